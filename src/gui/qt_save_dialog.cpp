#include "qt_save_dialog.h"

#include <QFileDialog>

namespace korvath {

std::optional<std::filesystem::path> QtSaveDialog::chooseSaveFile(const SaveDialogRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.initialFolder));
  dialog.setObjectName("ExportAsDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
  QString filter = QString::fromStdString(request.filterName);
  const QString pattern = QString::fromStdString(request.filterPattern);
  if (!filter.contains(pattern)) filter += " (" + pattern + ")";
  dialog.setNameFilter(filter);
  dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.first().toStdString());
}

}  // namespace korvath
