#pragma once
// The system's save dialog for the core's flows that ask where a file goes.
#include "export/export_dialog.h"

class QWidget;

namespace korvath {

class QtSaveDialog : public SaveDialogPort {
 public:
  explicit QtSaveDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::filesystem::path> chooseSaveFile(const SaveDialogRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace korvath
