// Writes the three report lists for the checks with LibreOffice
// (tests/scripts/test_report_spreadsheets.sh):
//
//   korvath-report-samples DATA-FOLDER OUT-FOLDER
//
// OUT-FOLDER/sample gets the lists of the bundled sample report;
// OUT-FOLDER/marks those of a small report whose notes and titles hold inch
// marks (double quotes) and commas. Reads the DATA tree, writes only to
// OUT-FOLDER. Exit status 1 when a list is not written or a message is shown.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "recording_user_interface.h"
#include "reports/reports_window_model.h"

namespace fs = std::filesystem;
using namespace korvath;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: korvath-report-samples DATA-FOLDER OUT-FOLDER\n";
    return 2;
  }
  const fs::path data = fs::absolute(argv[1]);
  const fs::path out = fs::absolute(argv[2]);
  fs::create_directories(out / "sample");
  fs::create_directories(out / "marks");
  {
    std::ofstream marks(out / "marks.csv", std::ios::binary);
    marks << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
             "PS-01-03-A,0,0,0,0,6\" LINE\r\n"
             "PS-01-03-A,0,0,0,0,\"LINE 4, GRID C2\"\r\n";
  }
  RecordingUserInterface ui;
  CurrentSupport support;
  support.baseFolder = data.parent_path();
  ReferenceLists references;
  ReportContext context{support.baseFolder, support, references, ui, kDefaultSupportEmail, {}};
  bool ok = WriteReportLists(data / "GENSETS" / "Sample Report.csv", out / "sample", context);
  ok = WriteReportLists(out / "marks.csv", out / "marks", context) && ok;
  for (const std::string& text : ui.texts()) std::cerr << "message: " << text << "\n";
  return ok && ui.messages.empty() ? 0 : 1;
}
