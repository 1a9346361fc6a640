// Every drawing's material table as the pages and the DXF export show it, in
// both unit systems and with every steel standard, measured with the
// program's own text measurer: at the print page's font (the enlarged quick
// view's is the same size on the same page) and at the export's text height.
// No text may come nearer its cell's right line than it starts from its left
// one, so every column holds the longest text it is given.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "drawing/drawing_renderer.h"
#include "drawing/dxf_reader.h"
#include "export/export_writer.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "paint/fonts.h"
#include "paint/qpainter_surface.h"
#include "print/page_output.h"
#include "print/printing.h"
#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// The page prints a drawing text from 2.3 right of its insertion point; the
// export moves the border's texts 3 to the left.
constexpr double kPageIndent = 2.3;
constexpr double kExportShift = -3;

struct Cell {
  double x = 0;                // the "MAT<r>_<c>" text's insertion point
  double left = 0, right = 0;  // the lines either side of it
};

// The border's material cells by column, from its row 1 texts and the
// upright lines either side of each.
std::map<int, Cell> borderColumns(const fs::path& border) {
  const DrawingTables tables = readDrawingFile(readWholeFile(border, FileKind::Drawing).value_or("")).tables;
  std::map<int, Cell> columns;
  for (const DxfTextRecord& text : tables.texts) {
    if (!text.text.starts_with("MAT1_")) continue;
    Cell cell{text.x, -1e9, 1e9};
    for (const DxfLineRecord& line : tables.lines) {
      const bool upright = line.x1 == line.x2 && std::min(line.y1, line.y2) <= text.y &&
                           std::max(line.y1, line.y2) >= text.y;
      if (!upright) continue;
      if (line.x1 <= text.x) cell.left = std::max(cell.left, line.x1);
      if (line.x1 > text.x) cell.right = std::min(cell.right, line.x1);
    }
    columns[std::stoi(text.text.substr(5))] = cell;
  }
  return columns;
}

// The height the export writes the border's texts at: its placeholders' in the drawings.
double exportTextHeight(const fs::path& drawing) {
  const std::vector<std::string> items = splitExportItems(readWholeFile(drawing, FileKind::Drawing).value_or(""));
  for (std::size_t i = 0; i + 10 < items.size(); ++i)
    if (items[i] == "AcDbText" && items[i + 10].starts_with("BORDERDATA")) return LeadingNumber(items[i + 8]);
  return 0;
}

// The seventy material cells as the export's drawings carry them: one TEXT
// entity each, "AcDbText" 8 items after "AcDbEntity" and the string 10 after that.
ExportDrawing materialPlaceholders() {
  ExportDrawing drawing;
  for (int r = 1; r <= MaterialTable::kRows; ++r)
    for (int c = 1; c <= MaterialTable::kColumns; ++c)
      drawing.items.insert(drawing.items.end(),
                           {"AcDbEntity", "8", "0", "6", "Continuous", "62", "7", "100", "AcDbText", "10", "0", "20",
                            "0", "30", "0", "40", "12", "1", "MAT" + std::to_string(r) + "_" + std::to_string(c)});
  return drawing;
}

enum class Shown { Page, Export };

struct Seen {
  int column;
  Shown shown;
  std::string text;
  auto operator<=>(const Seen&) const = default;
};

// What one drawing's material table shows on both pages and in the export.
void collectTexts(Session& session, std::set<Seen>& seen) {
  const CurrentSupport& support = session.support;
  const PageInputs inputs = pageInputsFor(SurfaceKind::PrintPage, support, session.references, false, "", session.ui);
  for (SurfaceKind page : {SurfaceKind::PrintPage, SurfaceKind::QuickViewPage}) {
    RenderContext context;
    context.surface = page;
    context.support = &support;
    context.material = &inputs.material;
    context.partsListEquivalents = inputs.partsListEquivalents;
    for (int r = 1; r <= MaterialTable::kRows; ++r)
      for (int c = 1; c <= MaterialTable::kColumns; ++c)
        seen.insert({c, Shown::Page,
                     drawingTextFor("MAT" + std::to_string(r) + "_" + std::to_string(c), context)});
  }
  ExportDrawing drawing = materialPlaceholders();
  FillMaterialTexts(LoadPartsTable(support, session.references, session.ui), drawing);
  for (std::size_t i = 19, c = 1; i <= drawing.items.size(); i += 19, c = c % MaterialTable::kColumns + 1)
    seen.insert({static_cast<int>(c), Shown::Export, std::string(drawing.item(i))});
}

// The print page as the printer paints it, at 1200 dots an inch; measures only.
class PageMeasurer {
 public:
  PageMeasurer()
      : device_(1, 1, QImage::Format_RGB32),
        surface_(device_, QRectF(0, 0, kPrintWindowWidth * kDpi / 1440, kPrintWindowHeight * kDpi / 1440), kDpi / 72) {
    surface_.setFrame(kPrintPageFrame);
  }
  // The width of a text at a font size in points.
  double width(const std::string& text, double points) {
    surface_.setMeasurerFont("Verdana", points, false);
    return surface_.measureText(text).width;
  }
  // The size in points at which the font's capitals stand `height` drawing units tall.
  double pointsForCapitals(double height) const {
    const QFontMetricsF metrics(drawingFont("Verdana", 1000, false, 1.0));
    const double unitsPerPoint = (kPrintPageFrame.right - kPrintPageFrame.left) / (kPrintWindowWidth / 20);
    return height / (metrics.capHeight() / 1000) / unitsPerPoint;
  }

 private:
  static constexpr double kDpi = 1200;
  QImage device_;
  QPainterSurface surface_;
};

class MaterialTables : public ::testing::TestWithParam<UnitSystem> {};

TEST_P(MaterialTables, EveryTextFitsItsCellOnThePagesAndInTheExport) {
  ScratchFolder scratch;
  fs::copy(sampleDataFolder(), scratch.path() / "DATA", fs::copy_options::recursive);
  const std::map<int, Cell> columns = borderColumns(gensetsFile(scratch.path(), GensetsFile::ActiveBorder));
  ASSERT_EQ(columns.size(), static_cast<std::size_t>(MaterialTable::kColumns));

  RecordingUserInterface ui;
  Session session(ui);
  session.support.baseFolder = scratch.path();
  session.support.unitSystem = GetParam();
  std::set<Seen> seen;
  double exportHeight = 0;
  int tables = 0;
  for (SteelStandard steel : {SteelStandard::UK, SteelStandard::US, SteelStandard::EU}) {
    session.support.steelStandard = steel;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      session.support.drawingNumber = row.drawingNumber;
      DispatchStandard(session);
      if (exportHeight == 0) exportHeight = exportTextHeight(mainDrawingPath(session.support).value_or(""));
      collectTexts(session, seen);
      ASSERT_TRUE(ui.messages.empty()) << row.drawingNumber << ": " << ui.texts().front();
      ++tables;
    }
  }
  EXPECT_EQ(tables, 3 * 1677);
  ASSERT_GT(exportHeight, 0);

  PageMeasurer measurer;
  const double exportPoints = measurer.pointsForCapitals(exportHeight);
  std::map<int, std::pair<double, std::string>> widest;
  std::vector<std::string> faults;
  for (const Seen& s : seen) {
    const Cell& cell = columns.at(s.column);
    const bool page = s.shown == Shown::Page;
    const double left = cell.x + (page ? kPageIndent : kExportShift);
    const double width = measurer.width(s.text, page ? 9 : exportPoints);
    // The text keeps as far from its right line as it starts from its left one.
    const double room = cell.right - cell.left - 2 * (left - cell.left);
    if (page) widest[s.column] = std::max(widest[s.column], {width, s.text});
    if (width > room)
      faults.push_back("column " + std::to_string(s.column) + (page ? " on the page" : " in the export") + ": \"" +
                       s.text + "\" is " + std::to_string(static_cast<int>(width)) + " wide, room " +
                       std::to_string(static_cast<int>(room)));
  }
  std::string longest;
  for (const auto& [column, found] : widest)
    longest += "\n  column " + std::to_string(column) + ": \"" + found.second + "\" " +
               std::to_string(static_cast<int>(found.first)) + " on the page";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts wider than their cells, first ones:\n  "
                              << [&] {
                                   std::string first;
                                   for (std::size_t i = 0; i < faults.size() && i < 15; ++i) first += faults[i] + "\n  ";
                                   return first;
                                 }()
                              << "widest per column:" << longest;
}

INSTANTIATE_TEST_SUITE_P(BothUnitSystems, MaterialTables, ::testing::Values(UnitSystem::Metric, UnitSystem::Inches),
                         [](const ::testing::TestParamInfo<UnitSystem>& info) {
                           return std::string(unitSystemText(info.param));
                         });

}  // namespace
}  // namespace korvath::testing
