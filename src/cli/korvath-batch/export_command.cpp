#include "export_command.h"

#include <iostream>

#include "batch_command.h"
#include "drawing/title_block.h"
#include "drawing_output.h"
#include "export/dxf_text.h"
#include "export/export_writer.h"

namespace korvath::batch {
namespace {

// A title-block text as given: the export writes it in the drawing's
// character set, a character with no form there as "?" (said before writing).
std::optional<std::string> titleBlockText(const QString& text) { return text.toStdString(); }

std::optional<std::string> writeDxf(Session& session, const std::filesystem::path& file) {
  for (const std::string& warning : titleBlockTextWarnings(session.support))
    std::cerr << kProgram << ": warning: " << warning << "\n";
  // A failure has been shown through the session's port.
  if (WriteExportDxf(session.support, session.references, session.ui, file, dateTimeText(runMoment()))) return std::nullopt;
  return std::string();
}

constexpr DrawingOutput kExport{
    "export",
    "DRAWING --out FILE.dxf [options]",
    "Exports drawing DRAWING (PS-ss-nn-V) of the catalogue to FILE.dxf as EXPORT TO CAD does: the drawing\n"
    "is set up, the output fields take the values the output options dialog proposes, changed by the\n"
    "options given, and the main drawing is written with its dimensions, title block and material table\n"
    "filled in. An existing FILE.dxf is replaced. The title block's date and time are now, or SOURCE_DATE_EPOCH\n"
    "when set. Prints the path written.",
    "FILE.dxf",
    "DXF",
    OutputAction::ExportToCad,
    titleBlockText,
    "Unicode",
    writeDxf,
};

}  // namespace

int runExport(const QStringList& arguments) { return runDrawingOutput(kExport, arguments); }

}  // namespace korvath::batch
