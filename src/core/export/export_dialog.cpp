/*
 * Runs the Export As flow and keeps the export folder in a settings file between runs. ExportAs
 * reloads that folder before each save dialog and asks before replacing an existing file. It then
 * saves the folder, writes the drawing through WriteExportDxf and moves the drawing-number counter
 * on whether or not the write succeeded. Warnings about characters the drawing cannot hold are
 * shown only after a successful write, ahead of the confirmation.
 */
#include "export/export_dialog.h"

#include <cerrno>

#include "ground/error_numbers.h"
#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"
#include "export/drawing_number_counter.h"
#include "export/dxf_text.h"
#include "export/export_writer.h"

namespace korvath {
namespace {

std::filesystem::path exportPathFile(const std::filesystem::path& baseFolder) {
  return gensetsFile(baseFolder, GensetsFile::ExportPath);
}

// Adds one trailing slash when missing; an empty folder becomes "/".
std::string asFolder(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The classic number of a read that failed.
int readErrorNumber(const std::filesystem::path& file, int readErrno) {
  std::error_code error;
  // A file that is missing, or whose existence cannot be checked, gets kErrorFileNotFound whatever
  // errno said; otherwise the saved errno becomes the number.
  if (!std::filesystem::exists(file, error)) return kErrorFileNotFound;
  return errorNumberOf(std::error_code(readErrno, std::generic_category()));
}

bool askOverwrite(const std::filesystem::path& exportPath, UserInterface& ui) {
  Message question{exportPath.string() + " already exists. Do you want to replace it?", "Korvath",
                   MessageIcon::Exclamation, MessageButtons::YesNo};
  // Only Yes counts as consent; any other answer makes ExportAs open the save dialog again.
  return ui.showMessage(question) == MessageAnswer::Yes;
}

}  // namespace

void LoadExportPath(const std::filesystem::path& baseFolder, const std::filesystem::path& homeFolder,
                    std::string& exportFolder, UserInterface& ui) {
  const std::filesystem::path file = exportPathFile(baseFolder);
  // errno is cleared before the read and saved right after, so the number reported comes from this
  // read and not from a later call.
  errno = 0;
  std::optional<std::string> content = readWholeFile(file, FileKind::Settings);
  const int readErrno = errno;
  // A copy: a value the reader unquoted lives only as long as the reader.
  std::optional<std::string> value;
  if (content) {
    ValueReader reader(*content);
    // Only the first value counts; a file that reads but yields none is reported as
    // kErrorInputPastEnd.
    if (std::optional<std::string_view> read = reader.next()) value = std::string(*read);
  }
  if (!value) {
    const int number = content ? kErrorInputPastEnd : readErrorNumber(file, readErrno);
    // The message shows the folder as it stood before the call, and the folder is left that way.
    reportError(ui, "LoadExportPath", " " + exportFolder + " " + std::to_string(number));
    return;
  }
  if (*value == "default") {
    exportFolder = asFolder(homeFolder.string());
    // Writing the home folder back means the next load finds a real folder, not "default".
    SaveExportPath(baseFolder, exportFolder, ui);
    return;
  }
  // A stored value is taken as it is, without asFolder adding a slash.
  exportFolder = *value;
}

void SaveExportPath(const std::filesystem::path& baseFolder, const std::string& exportFolder, UserInterface& ui) {
  // writeFileReplacing returns an error code, so a true result here means the write failed.
  if (writeFileReplacing(exportPathFile(baseFolder), ValueWriter().text(exportFolder).content()))
    reportError(ui, "SaveExportPath");
}

ExportResult ExportAs(CurrentSupport& support, ReferenceLists& references, UserInterface& ui, SaveDialogPort& dialog, const std::filesystem::path& homeFolder,
                      std::string& exportFolder) {
  ExportResult result;
  for (;;) {
    // Reloaded on every pass, so after a No the dialog opens in the stored folder again unless
    // that file cannot be read.
    LoadExportPath(support.baseFolder, homeFolder, exportFolder, ui);
    SaveDialogRequest request{"Export As", support.outputDrawingNumber + ".dxf", exportFolder, "dxf",
                              "All Files (*.dxf)", "*.dxf"};
    std::optional<std::filesystem::path> chosen = dialog.chooseSaveFile(request);
    // A cancel, or a path with no file name, returns the Cancelled outcome with nothing written
    // and the counter untouched.
    if (!chosen || chosen->filename().empty()) return result;

    // A name with any extension, such as plan.txt, is kept as typed; only a bare name gets .dxf.
    result.exportPath = *chosen;
    // The dialog adds the suffix to a bare name; a dialog that does not still writes a .dxf file.
    if (!result.exportPath.has_extension()) result.exportPath += ".dxf";
    // The chosen file's folder, not the one the dialog opened in, becomes the export folder.
    exportFolder = asFolder(result.exportPath.parent_path().string());

    std::error_code error;
    // When existence cannot be checked, exists returns false and the file is treated as new.
    if (std::filesystem::exists(result.exportPath, error) && !askOverwrite(result.exportPath, ui)) continue;
    break;
  }

  // Saved before the drawing is written, so the folder is remembered even when the write fails.
  SaveExportPath(support.baseFolder, exportFolder, ui);
  // Said once the drawing is written, of the texts it was written with.
  const std::vector<std::string> textWarnings = titleBlockTextWarnings(support);
  const bool written = WriteExportDxf(support, references, ui, result.exportPath);
  // The number was used for this drawing whether or not it could be written.
  SaveDrawingNo(support.baseFolder, support.outputDrawingNumber, ui);
  if (!written) {
    // The writer has already reported the failure; no warnings or confirmation follow.
    result.outcome = ExportOutcome::Failed;
    return result;
  }
  for (const std::string& warning : textWarnings)
    ui.showMessage({warning, "Export To Cad", MessageIcon::Exclamation, MessageButtons::Ok});
  ui.showMessage({"Your drawing has been exported to " + result.exportPath.string(), "Confirmation",
                          MessageIcon::Information, MessageButtons::Ok});
  result.outcome = ExportOutcome::Exported;
  return result;
}

}  // namespace korvath
