#pragma once
// What the subcommands that write one drawing's output file share (export,
// page): the drawing number, --out, the output options dialog's boxes as
// options (--L, --H, --L1, --L2, --qty, --drawing-no, --note), the dispatch,
// the dialog as it opens changed by the options, Continue, the file written
// and the drawing-number counter moved on for --drawing-no next.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "app/session.h"
#include "export/output_options.h"

namespace korvath::batch {

// One such subcommand.
struct DrawingOutput {
  const char* name;         // "export"
  const char* usage;        // after "korvath-batch <name> " in the help
  const char* description;  // the help's paragraph
  const char* fileName;     // the value --out names, "FILE.dxf"
  const char* fileKind;     // "DXF", in "The DXF file to write (required)."
  OutputAction action;      // the output options dialog's action
  // A title-block text (--note, --drawing-no) in the file's character set;
  // nothing when it has no such form. characterSet names that set in the usage error.
  std::optional<std::string> (*titleBlockText)(const QString& text);
  const char* characterSet;
  // Writes the file of the drawing set up in the session: nothing when
  // written, otherwise why not (empty when the session's port has said it).
  std::optional<std::string> (*write)(Session& session, const std::filesystem::path& file);
};

int runDrawingOutput(const DrawingOutput& output, const QStringList& arguments);

}  // namespace korvath::batch
