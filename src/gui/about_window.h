#pragma once
// frmAbout, "About Korvath": the legal warning, the maker's web address as a
// link, and the acknowledgements, licence and disclaimer of DATA/GENSETS.
#include <QDialog>
#include <QString>
#include <filesystem>

class QLabel;
class QPlainTextEdit;

#include "ground/data_tree.h"

namespace korvath {

class UserInterface;

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(const std::filesystem::path& baseFolder, QString webAddress, UserInterface& ui,
              QWidget* parent = nullptr);

  QString shownText() const;

 private:
  // Loads a document of DATA/GENSETS into Text1; on failure reports the
  // operation and keeps what Text1 showed.
  void showDocument(GensetsFile document, const char* operation);

  std::filesystem::path baseFolder_;
  QString webAddress_;
  UserInterface& ui_;
  QPlainTextEdit* documentText_ = nullptr;
};

}  // namespace korvath
