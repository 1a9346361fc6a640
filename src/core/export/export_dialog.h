#pragma once
// The "Export As" flow: the user chooses where the exported drawing goes, in
// the folder of the last export (DATA/GENSETS/ExportPath.txt); an existing
// file is replaced only after a Yes; the drawing-number counter moves on after
// every export; a written drawing is confirmed.
#include <filesystem>
#include <optional>
#include <string>

#include "data/reference_lists.h"
#include "ground/current_support.h"
#include "ground/user_interface.h"

namespace korvath {

// What the save dialog is opened with.
struct SaveDialogRequest {
  std::string title;                      // "Export As"
  std::string fileName;                   // outputDrawingNumber + ".dxf"
  std::string initialFolder;              // the export folder
  std::string defaultSuffix;              // "dxf": added to a name typed without one
  std::string filterName;                 // "All Files (*.dxf)"
  std::string filterPattern;              // "*.dxf"
  bool operator==(const SaveDialogRequest&) const = default;
};

// The system's save dialog.
class SaveDialogPort {
 public:
  virtual ~SaveDialogPort() = default;
  // The chosen full path, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> chooseSaveFile(const SaveDialogRequest& request) = 0;
};

// Reads the export folder (a folder ending in "/"). "default" stands for the
// user's home folder, which is written back at once. A file that cannot be
// read shows "An error has occured at LoadExportPath " with the folder as it
// stood, a blank and the error number; the folder then stays as it was.
void LoadExportPath(const std::filesystem::path& baseFolder, const std::filesystem::path& homeFolder,
                    std::string& exportFolder, UserInterface& ui);
// Writes the export folder; a failure shows "An error has occured at SaveExportPath".
void SaveExportPath(const std::filesystem::path& baseFolder, const std::string& exportFolder, UserInterface& ui);

enum class ExportOutcome {
  Cancelled,  // the save dialog was cancelled: nothing happened
  Exported,   // the drawing was written and confirmed: the output options dialog closes
  Failed,     // the drawing could not be written (reported); the counter moved on all the same
};

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::Cancelled;
  std::filesystem::path exportPath;  // the file chosen, when one was
};

// The export of the current standard, after the output options have been
// confirmed: the save dialog until a new file or a Yes to replacing one, then
// the folder is remembered, the drawing written, the counter advanced and a
// written drawing confirmed ("Your drawing has been exported to <path>").
// exportFolder holds the folder of the last export between calls.
ExportResult ExportAs(CurrentSupport& support, ReferenceLists& references, UserInterface& ui, SaveDialogPort& dialog, const std::filesystem::path& homeFolder,
                      std::string& exportFolder);

}  // namespace korvath
