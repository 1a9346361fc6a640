#include "export_command.h"

#include <algorithm>
#include <iterator>

#include "drawing_output.h"
#include "export/export_writer.h"

namespace korvath::batch {
namespace {

// A title-block text in the drawing's character set, Windows-1252 (the DXF
// header says ANSI_1252). A character outside it would come out garbled in a
// CAD program: such a text gives nothing.
std::optional<std::string> titleBlockText(const QString& text) {
  // The characters Windows-1252 puts at 0x80 to 0x9F (0 where it has none).
  static constexpr char16_t kHighControls[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string bytes;
  for (QChar c : text) {
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes += static_cast<char>(code);
      continue;
    }
    const auto* found = std::find(std::begin(kHighControls), std::end(kHighControls), code);
    if (code < 0xA0 || found == std::end(kHighControls)) return std::nullopt;
    bytes += static_cast<char>(0x80 + (found - std::begin(kHighControls)));
  }
  return bytes;
}

std::optional<std::string> writeDxf(Session& session, const std::filesystem::path& file) {
  // A failure has been shown through the session's port.
  if (WriteExportDxf(session.support, session.references, session.ui, file)) return std::nullopt;
  return std::string();
}

constexpr DrawingOutput kExport{
    "export",
    "DRAWING --out FILE.dxf [options]",
    "Exports drawing DRAWING (PS-ss-nn-V) of the catalogue to FILE.dxf as EXPORT TO CAD does: the drawing\n"
    "is set up, the output fields take the values the output options dialog proposes, changed by the\n"
    "options given, and the main drawing is written with its dimensions, title block and material table\n"
    "filled in. An existing FILE.dxf is replaced. Prints the path written.",
    "FILE.dxf",
    "DXF",
    OutputAction::ExportToCad,
    titleBlockText,
    "Windows-1252, the drawing's character set",
    writeDxf,
};

}  // namespace

int runExport(const QStringList& arguments) { return runDrawingOutput(kExport, arguments); }

}  // namespace korvath::batch
