#pragma once
// The export's save dialog as a real file dialog. Qt's own dialog rather than
// the platform's, so that it looks the same everywhere and can be driven in
// tests. Replacing an existing file is asked by the export itself.
#include <QPointer>
#include <QWidget>

#include "export/export_dialog.h"

namespace korvath {

class QtSaveDialog : public SaveDialogPort {
 public:
  explicit QtSaveDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::filesystem::path> chooseSaveFile(const SaveDialogRequest& request) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace korvath
