#pragma once
// frmSplashScreen: the first window of a run, centred on the screen, showing
// the program's name and "VERSION " with the running version.
#include <QString>
#include <QWidget>

namespace korvath {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(const QString& versionText, QWidget* parent = nullptr);
  QString versionLine() const { return versionLine_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString versionLine_;
};

}  // namespace korvath
