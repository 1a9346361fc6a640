/*
 * Writes the files a dispatch reads into a scratch folder. The constructor writes the printer
 * settings, and each writer call adds one file under DATA/DATA_Metric, placed by the leading
 * characters of the drawing number. For example, "PS-26-05-B" gives the series folder "PS-26" and
 * the standard folder "PS-26-05".
 */
#include "dispatch_fixture.h"

#include "catalogue/catalogue_table.h"
#include "data/sector_settings.h"
#include "ground/value_writer.h"

namespace korvath::testing {

DispatchTree::DispatchTree() {
  folder.write("DATA/GENSETS/PrinterSettings.set", ValueWriter().text("PDF").text("A4").content());
}

void DispatchTree::writeDrawingSettings(const std::string& drawingNumber, int currentRow,
                                        const std::string& namedDrawing) {
  CurrentSupport support;
  support.standardCode = drawingNumber.substr(0, 8);
  // An empty namedDrawing makes the settings file name its own drawing; any other value makes it
  // name that drawing instead.
  support.drawingNumber = namedDrawing.empty() ? drawingNumber : namedDrawing;
  support.currentRow = static_cast<std::int16_t>(currentRow);
  folder.write("DATA/DATA_Metric/" + drawingNumber.substr(0, 5) + "/" + drawingNumber.substr(0, 8) + "/" +
                   drawingNumber + ".set",
               perDrawingSettingsContent(support, PrinterSettings{"PDF", "A4"}));
}

void DispatchTree::writeDatabase(const std::string& seriesCode, const std::vector<int>& standards) {
  // The file starts with a fixed first line and a title row. Each standard then adds one row:
  // standard 5 in series "PS-26" gives "PS-26-05,2 INCH NB,50".
  std::string content = " 3, 2, 3\r\nSTANDARD,NB DWG,A\r\n";
  for (int standard : standards)
    content += seriesCode + "-" + twoDigits(standard) + ",2 INCH NB," + std::to_string(standard * 10) + "\r\n";
  // The database sits in the series' "-01" folder, e.g.
  // DATA/DATA_Metric/PS-26/PS-26-01/PS-26-01.csv.
  folder.write("DATA/DATA_Metric/" + seriesCode + "/" + seriesCode + "-01/" + seriesCode + "-01.csv", content);
}

void DispatchTree::writeSeriesSettings(const std::string& seriesCode, const std::string& drawingNumber) {
  folder.write("DATA/DATA_Metric/" + seriesCode + "/" + seriesCode + ".set",
               ValueWriter().text(drawingNumber).content());
}

}  // namespace korvath::testing
