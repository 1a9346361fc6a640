/*
 * Shows a modal save dialog filled from a SaveDialogRequest and returns the chosen path, or
 * nothing when no file was chosen.
 */
#include "qt_save_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace korvath {

std::optional<std::filesystem::path> QtSaveDialog::chooseSaveFile(const SaveDialogRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(QString::fromStdString(request.initialFolder));
  dialog.selectFile(QString::fromStdString(request.fileName));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
  dialog.setNameFilter(QString::fromStdString(request.filterName));
  // An accepted dialog that reports no selected file also counts as cancelled; otherwise the first
  // selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

}  // namespace korvath
