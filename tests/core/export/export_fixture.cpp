/*
 * Builds the files the export tests run against. ExportDxf appends group-code/value lines with
 * CRLF endings to a string, and bytes() closes it with EOF. ExportTree writes a border drawing,
 * CSV lists, the counter and path files, and one main drawing per unit system into a scratch
 * folder, then fills the session's support record so that it points at them. exportedTexts and
 * findText read TEXT records back from an exported item list by fixed offsets from "AcDbEntity".
 */
#include "export_fixture.h"

#include <cstdio>

#include "ground/value_writer.h"
#include "export/export_writer.h"

namespace korvath::testing {

ExportDxf::ExportDxf() {
  // A header long enough that the first entity lies beyond the items the export never examines.
  pair("0", "SECTION").pair("2", "HEADER");
  for (int k = 0; k < 15; ++k) pair("999", "header");
  // The ENTITIES section is left open. bytes() appends only EOF, with no ENDSEC.
  pair("0", "ENDSEC").pair("0", "SECTION").pair("2", "ENTITIES");
}

// Adds two lines, the code exactly as given (leading blanks kept, as in "  0") and then the value.
// The export strips those blanks, which the writer test checks.
ExportDxf& ExportDxf::pair(std::string_view code, std::string_view value) {
  bytes_ += code;
  bytes_ += "\r\n";
  bytes_ += value;
  bytes_ += "\r\n";
  return *this;
}

// Adds one line on its own, for items that do not fit the code/value pair form.
ExportDxf& ExportDxf::raw(std::string_view item) {
  bytes_ += item;
  bytes_ += "\r\n";
  return *this;
}

// Four decimals, so num(803.2) gives "803.2000". Read-back comparisons of original coordinates
// build their expected strings through this same function.
std::string ExportDxf::num(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

// The long layout inserts a 48 pair before "AcDbLine", which moves it from 8 to 10 items after
// "AcDbEntity". The writer test checks both offsets for this reason.
ExportDxf& ExportDxf::line(double x1, double y1, double x2, double y2, std::string_view colour,
                           std::string_view lineType, std::string_view layer, bool shortLayout) {
  pair("  0", "LINE").pair("100", "AcDbEntity").pair("8", layer).pair("6", lineType).pair(" 62", colour);
  if (lineType != "Continuous" && !shortLayout) pair("48", "1.0");
  pair("100", "AcDbLine");
  pair(" 10", num(x1)).pair(" 20", num(y1)).pair(" 30", "0.0");
  pair(" 11", num(x2)).pair(" 21", num(y2)).pair(" 31", "0.0");
  return *this;
}

// Items after "AcDbEntity" are: x at +10, y at +12, text at +18. A border field then has its
// alignment point at +22 and +24. A dimension value first adds a 72 pair, which pushes that point
// to +24 and +26. This is the layout exportedTexts reads.
ExportDxf& ExportDxf::text(double x, double y, std::string_view text, Alignment alignment, double alignX,
                           double alignY, std::string_view layer) {
  pair("  0", "TEXT").pair("100", "AcDbEntity").pair("8", layer).pair("6", "Continuous").pair(" 62", "7");
  pair("100", "AcDbText").pair(" 10", num(x)).pair(" 20", num(y)).pair(" 30", "0.0").pair(" 40", "12.0");
  pair("  1", text);
  if (alignment != Alignment::None) {
    pair("  7", "Standard");
    if (alignment == Alignment::DimensionValue) pair(" 72", "1");
    pair(" 11", num(alignX)).pair(" 21", num(alignY)).pair(" 31", "0.0");
  }
  pair("100", "AcDbText");
  // Only dimension values close with a 73 pair after the second "AcDbText".
  if (alignment == Alignment::DimensionValue) pair(" 73", "3");
  return *this;
}

namespace {

// Eight border lines (and one at x = 0, which is not a border line) and six texts.
std::string borderDrawing() {
  ExportDxf border;
  border.line(10, 20, 30, 40).line(11, 21, 31, 41).line(0, 5, 50, 5).line(12, 22, 32, 42);
  for (int k = 4; k <= 8; ++k) border.line(10 + k, 20 + k, 30 + k, 40 + k);
  border.text(100, 200, "TITLE").text(110, 210, "MAT1_4").text(120, 220, "MAT2_4");
  border.text(130, 230, "SUPPORT_NO").text(140, 240, "DATE/TIME").text(150, 250, "SHEET 1 OF 1");
  return border.bytes();
}

}  // namespace

ExportDxf ExportTree::standardDrawing() {
  using A = ExportDxf::Alignment;
  ExportDxf drawing;
  drawing.line(300, 400, 500, 400);                              // an ordinary line
  drawing.line(300, 420, 500, 420, "7", "CENTER");               // long layout: keeps its line type
  drawing.line(300, 440, 500, 440, "7", "DASHED", "0", true);    // short layout: becomes Continuous
  // Colour-2 lines are markers. The writer test expects the 3 and 3.2 lengths to take column 3 and
  // the 5 length to take column 5. The third marker's colour has blanks around it.
  drawing.line(600, 700, 603, 700, "2");                         // marker 1: column 3
  drawing.line(800, 900, 803.2, 900, "2", "DASHED");             // marker 2: column 3, long layout
  drawing.line(1000, 500, 1005, 500, " 2 ");                     // marker 3: column 5
  // Nine colour-5 lines at x = -200 with lengths 1 to 9. The writer test expects line n to take
  // border line n, and the ninth, which has no border line, to shrink to a hidden point.
  for (int n = 1; n <= 9; ++n) drawing.line(-200, 1150 - 6 * n, -200 + n, 1150 - 6 * n, "5");
  // Seven border fields and four value texts, 28 apart. For k = 1, y = 1100 - 28 = 1072.
  for (int n = 1; n <= 7; ++n) drawing.text(-1900, 1100 - 28 * n, "BORDERDATA" + std::to_string(n), A::BorderField, -1900, 1100 - 28 * n);
  for (int k = 1; k <= 4; ++k) drawing.text(-2160, 1100 - 28 * k, "DATA" + std::to_string(k), A::DimensionValue, -2160, 1100 - 28 * k);
  drawing.text(400, 300, "SEE NOTE 3, SHEET 2");                 // a comma inside a text
  drawing.text(400, 280, "   PLATE 10 THK");                     // leading blanks are dropped
  drawing.text(400, 260, "CUSTOM_NOTE");
  drawing.text(400, 240, "NUMBER_OFF");
  drawing.text(400, 220, "DRAWING_NO");
  return drawing;
}

ExportTree::ExportTree() {
  folder.write("DATA/GENSETS/ActiveBorder.dxf", borderDrawing());
  folder.write("DATA/GENSETS/MasterMaterialsIndex.csv",
               "\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n");
  folder.write("DATA/GENSETS/Equivalents_ForPartsList.csv", "\"152x152x23 UC\",\"HEA 140\",\"W6x15\"\r\n");
  folder.write("DATA/GENSETS/SupportList.csv", "\"PS-10-01-A\",\"SHOE - 2 INCH NB x 100 HIGH\"\r\n");
  folder.write("DATA/GENSETS/DRAWING_NO.txt", ValueWriter().text("41").content());
  folder.write("DATA/GENSETS/ExportPath.txt", ValueWriter().text("default").content());
  // The same parts list goes under both unit folders, so either unit system finds it.
  for (const char* units : {"Metric", "Inches"})
    folder.write(std::string("DATA/DATA_") + units + "/PS-10/PS-10-01/PS-10-01-A-PartsList.csv",
                 "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n"
                 "1,\"ST01\",\"100x50x10 PFC\",\"MAIN MEMBER CUT TO LENGTH ON SITE\",\"ANY\",\"VAR\",\"MTRS\",50\r\n"
                 "2,\"PL01\",\"SELECTED SIZE\",\"BASE PLATE\",\"ANY\",2,\"NUMBER\",0\r\n");
  // A main drawing exists for both unit systems, so tests can switch unitSystem without writing
  // files.
  writeMainDrawing(standardDrawing(), UnitSystem::Metric);
  writeMainDrawing(standardDrawing(), UnitSystem::Inches);

  support.baseFolder = folder.path();
  support.drawingNumber = "PS-10-01-A";
  support.seriesCode = "PS-10";
  support.standardCode = "PS-10-01";
  support.drawingName = "PS-10-01";
  support.partsListName = "PS-10-01";
  support.databaseName = "PS-10-01";
  support.variantType = "Type_A";
  support.currentRow = 1;
  // Columns 1 to 5 and 13 are filled, which leaves dbColumnCount at 13.
  setColumn(1, "STANDARD", "PS-10-01");
  setColumn(2, "L MAX", "L 1500 MAX");
  setColumn(3, "A", "120");
  setColumn(4, "B", "45");
  setColumn(5, "C", "60");
  setColumn(13, "NB", "2");
  support.lengthL = "1200";
  support.lengthTotal = 1200;
  support.supportQuantity = "3";
  support.outputDrawingNumber = "00041";
  support.customNote = "HOT DIP GALVANISED";
  support.outputTitle = "SHOE - 2 INCH NB x 100 HIGH";
}

// Row 1 takes the title and row 2 the value. The column count only ever grows.
void ExportTree::setColumn(int column, const std::string& title, const std::string& value) {
  support.dbCells.set(column, 1, 1, title);
  support.dbCells.set(column, 2, 1, value);
  if (column > support.dbColumnCount) support.dbColumnCount = column;
}

void ExportTree::writeMainDrawing(const ExportDxf& drawing, UnitSystem units) {
  folder.write("DATA/DATA_" + std::string(unitSystemText(units)) + "/PS-10/PS-10-01/PS-10-01-A.dxf", drawing.bytes());
}

std::vector<ExportedText> exportedTexts(const std::vector<std::string>& items) {
  std::vector<ExportedText> texts;
  // Positions past the end yield an empty string, so a record cut short by the end of the list
  // reads as blanks.
  auto at = [&](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == "AcDbEntity" && at(i + 8) == "AcDbText")
      texts.push_back({at(i + 10), at(i + 12), at(i + 18), at(i + 22), at(i + 24), at(i + 26)});
  return texts;
}

// Returns the first match, as a pointer into texts that stays valid while the vector is unchanged.
const ExportedText* findText(const std::vector<ExportedText>& texts, std::string_view text) {
  for (const ExportedText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

}  // namespace korvath::testing
