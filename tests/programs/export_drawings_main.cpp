// Exports every main drawing of a DATA tree once in each unit system, for the
// scripted checks that read them with a CAD library:
//
//   korvath-export-drawings BASE-FOLDER OUTDIR
//
// BASE-FOLDER holds the DATA tree, which is worked on in place (dispatches
// write settings files): pass a copy.
// Each drawing file is exported with the first standard of the catalogue
// that shows it, through the same dispatch, output options and writer as
// EXPORT TO CAD, to OUTDIR/<Metric|Inches>/<drawing number>.dxf; the files'
// value texts stand where every standard of the drawing puts its values.
// Prints the number of files written; exits 1 when any export failed.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "drawing/dxf_reader.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "recording_user_interface.h"

namespace fs = std::filesystem;
using namespace korvath;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvath-export-drawings BASE-FOLDER OUTDIR\n");
    return 2;
  }
  const fs::path base = argv[1], out = argv[2];
  int written = 0, failed = 0;
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    const fs::path folder = out / std::string(unitSystemText(units));
    fs::create_directories(folder);
    RecordingUserInterface ui;
    Session session(ui);
    session.support.baseFolder = base;
    session.support.unitSystem = units;
    std::set<fs::path> exported;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      session.support.drawingNumber = row.drawingNumber;
      DispatchStandard(session);
      const std::optional<fs::path> drawing = mainDrawingPath(session.support);
      if (!drawing || !exported.insert(*drawing).second) continue;
      OutputOptionsModel(session.support, OutputAction::ExportToCad).Continue(session.support, ui);
      const fs::path target = folder / (row.drawingNumber + ".dxf");
      if (WriteExportDxf(session.support, session.references, ui, target, "01/02/27   09:15") && ui.messages.empty()) {
        ++written;
      } else {
        std::fprintf(stderr, "%s %s: %s\n", std::string(unitSystemText(units)).c_str(), row.drawingNumber.c_str(),
                     ui.messages.empty() ? "not written" : ui.texts().front().c_str());
        ++failed;
      }
      ui.clear();
    }
  }
  std::printf("%d\n", written);
  return failed == 0 && written > 0 ? 0 : 1;
}
