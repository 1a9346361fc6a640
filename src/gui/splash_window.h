#pragma once
// frmSplashScreen: the first window of a run, centred on the screen, showing
// the program's name, "VERSION " with the running version, and a line saying
// what the start is doing (the per-user copy of the data tree with its
// progress on a first start).
#include <QString>
#include <QWidget>
#include <cstddef>

namespace korvath {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(const QString& versionText, QWidget* parent = nullptr);
  QString versionLine() const { return versionLine_; }

  // Shows the line. The start runs outside the event loop: the window paints
  // it when the caller next lets events run.
  void showStatus(const QString& text);
  QString status() const { return status_; }

  // The line for the per-user copy: "Copying the catalogue to your data folder: 12 of 340 files".
  static QString copyStatus(std::size_t copied, std::size_t total);

 signals:
  void statusShown(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString versionLine_;
  QString status_;
};

}  // namespace korvath
