// Writes exported drawings for the checks with outside CAD programs
// (tests/scripts/test_export_dxf.sh): the first standard of every series in
// both unit systems, with the output fields the output options propose.
//
//   korvath-export-samples DATA-FOLDER OUT-FOLDER
//
// The DATA tree is copied to OUT-FOLDER/tree first (dispatches write settings
// files). Each drawing goes to OUT-FOLDER/<units>/<drawing number>.dxf and
// gets a line in OUT-FOLDER/exports.tsv: units, file, drawing number, the
// title, number off, drawing number and custom note fields as exported.
// Exit status 1 when any export fails or shows a message.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "recording_user_interface.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "units/text_conversions.h"

namespace fs = std::filesystem;
using namespace korvath;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: korvath-export-samples DATA-FOLDER OUT-FOLDER\n";
    return 2;
  }
  const fs::path data = argv[1];
  const fs::path out = argv[2];
  std::error_code error;
  fs::create_directories(out / "tree", error);
  fs::copy(data, out / "tree" / "DATA", fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error) {
    std::cerr << "cannot copy " << data << ": " << error.message() << "\n";
    return 1;
  }

  std::ofstream manifest(out / "exports.tsv");
  int failures = 0;
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    const fs::path folder = out / std::string(unitSystemText(units));
    fs::create_directories(folder);
    RecordingUserInterface ui;
    Session session(ui);
    CurrentSupport& support = session.support;
    support.baseFolder = out / "tree";
    support.unitSystem = units;
    std::set<std::string> seriesDone;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      if (!seriesDone.insert(row.seriesCode()).second) continue;
      support.drawingNumber = row.drawingNumber;
      DispatchStandard(session);
      OutputOptionsModel options(support, OutputAction::ExportToCad);
      options.drawingNumber = "D-" + std::to_string(seriesDone.size());
      options.customNote = "CHECKED AGAINST THE CAD PROGRAMS";
      options.Continue(support, ui);
      const fs::path file = folder / (row.drawingNumber + ".dxf");
      const bool written = WriteExportDxf(session.support, session.references, session.ui, file);
      for (const std::string& text : ui.texts()) std::cerr << row.drawingNumber << ": " << text << "\n";
      if (!written || !ui.messages.empty()) ++failures;
      ui.clear();
      manifest << unitSystemText(units) << '\t' << file.string() << '\t' << support.drawingNumber << '\t'
               << HeightsToInches(support.outputTitle) << '\t' << support.supportQuantity << '\t'
               << support.outputDrawingNumber << '\t' << "CUSTOM NOTE: " << support.customNote << '\n';
    }
  }
  return failures == 0 ? 0 : 1;
}
