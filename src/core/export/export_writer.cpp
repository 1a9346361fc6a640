/*
 * Turns a support's drawing file into an exported drawing by working on its lines as numbered
 * items. LoadDxfForExport splits the file, records the dimension markers and moves every marker
 * line out of view. PlaceBorder swaps border placeholder lines and BORDERDATA texts for the
 * border's own, and FillDimensionTexts and FillMaterialTexts put marker values and parts-table
 * cells into DATA and MAT texts. PrepareExportDrawing runs these four in that order; the title
 * block is filled last, on a copy, so one prepared drawing can be stamped with any date and time.
 * Items are joined with CRLF.
 */
#include "export/export_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "ground/character_count.h"
#include "ground/error_numbers.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "drawing/dxf_reader.h"
#include "drawing/title_block.h"
#include "export/dxf_text.h"
#include "ground/decimal_numbers.h"
#include "units/dimension_values.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

constexpr std::string_view kEntityMarker = "AcDbEntity";
constexpr std::size_t kFirstExaminedItem = 27;  // the file's opening items hold no entity
// A line whose item six after its entity marker holds this is taken as a dimension marker.
constexpr std::string_view kMarkerColour = "2";
constexpr std::size_t kMaterialCellLength = 25;

// Where a marker goes: a point below the sheet that no view shows.
constexpr std::string_view kHiddenMarkerX = "129.7560";
constexpr std::string_view kHiddenMarkerY = "-747.5840";
// Where a border placeholder without a border line goes.
constexpr std::string_view kHiddenPlaceholderX = "139.7560";
constexpr std::string_view kHiddenPlaceholderY = "-747.5830";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Item positions of a LINE record's start and end points, by layout.
struct LinePositions {
  std::size_t x1, y1, x2, y2;
};

// Two layouts: with "AcDbLine" eight items after the marker, the start point is at +10/+12 and the
// end at +16/+18; with it ten after, each shifts by two. Example: a marker at item 100 with
// AcDbLine at 108 gives x1 110, y1 112, x2 116, y2 118.
std::optional<LinePositions> linePositions(const ExportDrawing& drawing, std::size_t i) {
  if (drawing.item(i) != kEntityMarker) return std::nullopt;
  if (drawing.item(i + 8) == "AcDbLine") return LinePositions{i + 10, i + 12, i + 16, i + 18};
  if (drawing.item(i + 10) == "AcDbLine") return LinePositions{i + 12, i + 14, i + 18, i + 20};
  return std::nullopt;
}

// Only the first layout; PlaceBorder and hidePlaceholderLeftOver rely on its fixed +10 and +16
// offsets.
bool isShortLine(const ExportDrawing& drawing, std::size_t i) {
  return drawing.item(i) == kEntityMarker && drawing.item(i + 8) == "AcDbLine";
}

bool isText(const ExportDrawing& drawing, std::size_t i) {
  return drawing.item(i) == kEntityMarker && drawing.item(i + 8) == "AcDbText";
}

// Text alignment points are optional in a drawing file: a value goes only
// where the item before it holds the group code it belongs to, so a text
// without one never overwrites the items of the entity after it.
void setGroupValue(ExportDrawing& drawing, std::size_t i, std::string_view code, std::string value) {
  if (trimBlanks(drawing.item(i - 1)) == code) drawing.setItem(i, std::move(value));
}

double numberAt(const ExportDrawing& drawing, std::size_t i) { return LeadingNumber(drawing.item(i)); }

// A border placeholder line starts at x = -200.
bool isPlaceholderStart(double x) { return x > -201 && x < -199; }

// The number n of a text "<prefix><n>" (no blanks, no leading zero) within
// 1..last, or 0.
int placeholderNumber(std::string_view text, std::string_view prefix, int last) {
  // With prefix DATA and last 20: DATA12 gives 12, while DATA012, DATA, DATA3x and DATA21 give 0.
  // A number too large for int fails from_chars and also gives 0.
  if (!text.starts_with(prefix)) return 0;
  std::string_view digits = text.substr(prefix.size());
  if (digits.empty() || digits.front() == '0') return 0;
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number >= 1 && number <= last ? number : 0;
}

// The shortest text that reads back as the same single-precision number.
std::string singlePrecisionText(double value) {
  char buffer[64];
  // The value is narrowed to float first, so a double such as 0.1 prints as "0.1"; a failed
  // conversion gives "0".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

struct MaterialCell {
  int row, column;
};

// The cell a text "MAT<r>_<c>" names (rows 1-10, columns 1-7), or nothing.
std::optional<MaterialCell> materialCellOf(std::string_view text) {
  // Trying rows in turn tells MAT1_ from MAT10_: "MAT10_3" does not start with "MAT1_", so it
  // matches only at row 10.
  for (int r = 1; r <= MaterialTable::kRows; ++r) {
    const std::string prefix = "MAT" + std::to_string(r) + "_";
    if (!text.starts_with(prefix)) continue;
    if (int c = placeholderNumber(text, prefix, MaterialTable::kColumns)) return MaterialCell{r, c};
  }
  return std::nullopt;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The names WriteTitleBlock replaces an item for, in the order it tests them.
constexpr std::array<std::string_view, 7> kTitleBlockFields = {"NUMBER_OFF", "DRAWING_NO", "SUPPORT_NO", "DATE/TIME",
                                                               "TITLE",      "CUSTOM_NOTE", "BORDERDATA"};

// A plain substring test: any item with a field name anywhere in it counts, such as "SUBTITLE" for
// TITLE.
bool holdsTitleBlockField(std::string_view item) {
  return std::any_of(kTitleBlockFields.begin(), kTitleBlockFields.end(),
                     [&](std::string_view name) { return contains(item, name); });
}

// A value typed by the user or read from a list could hold a line end, which
// would split the item and with it the drawing's group structure.
std::string withoutLineEnds(std::string_view item) {
  std::string result(item);
  for (char& c : result)
    if (c == '\r' || c == '\n') c = ' ';
  return result;
}

// A border placeholder that found no border line shrinks to a hidden point.
void hidePlaceholderLeftOver(ExportDrawing& drawing, std::size_t i) {
  // Runs after PlaceBorder, so a line still starting near x = -200 is one whose length matched no
  // kept border line.
  if (!isShortLine(drawing, i) || !isPlaceholderStart(numberAt(drawing, i + 10))) return;
  drawing.setItem(i + 10, std::string(kHiddenPlaceholderX));
  drawing.setItem(i + 16, std::string(kHiddenPlaceholderX));
  drawing.setItem(i + 12, std::string(kHiddenPlaceholderY));
  drawing.setItem(i + 18, std::string(kHiddenPlaceholderY));
}

void reportSaveCheck(UserInterface& ui, std::error_code error, const std::filesystem::path& exportPath) {
  // A permission error gets its own text and any other the temporary-path advice, unless
  // speaksForItself holds, when the system's message replaces either.
  const bool denied = errorNumberOf(error) == kErrorPermissionDenied;
  std::string text = denied ? "Permission denied - The file may be open"
                            : "Un-Known error. The temporary file path may be write protected. This path can be "
                              "changed by altering TempFilePath.txt in the GENSETS folder";
  // A full disk is no unknown error: say so rather than give advice that cannot help.
  if (speaksForItself(error)) text = "The drawing could not be written to " + exportPath.string() + ": " + error.message();
  ui.showMessage({text, "Save Check", MessageIcon::Exclamation, MessageButtons::Ok});
}

bool writeExportFile(const std::filesystem::path& exportPath, std::string_view bytes, UserInterface& ui) {
  // A nonzero error code from the write is reported here and the export counts as failed.
  if (std::error_code error = writeFileReplacing(exportPath, bytes)) {
    reportSaveCheck(ui, error, exportPath);
    return false;
  }
  return true;
}

}  // namespace

std::string_view ExportDrawing::item(std::size_t i) const {
  // Items are numbered from 1; index 0 or any index past the end reads as empty, so lookups at
  // fixed offsets beyond the last entity simply fail their comparisons.
  if (i == 0 || i > items.size()) return {};
  return items[i - 1];
}

void ExportDrawing::setItem(std::size_t i, std::string value) {
  // Out-of-range writes are dropped without a word, for the same offset arithmetic.
  if (i == 0 || i > items.size()) return;
  items[i - 1] = std::move(value);
}

std::vector<std::string> splitExportItems(std::string_view bytes) {
  std::vector<std::string> items;
  // A drawing has thousands of items: one allocation for all of them.
  items.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    // Lines may end in CRLF, LF or a lone CR; each line is one item.
    std::string_view line = bytes.substr(pos, end - pos);
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    // Leading blanks and one pair of enclosing quotes are removed; trailing blanks stay. Example:
    // the line   "AcDbLine" becomes AcDbLine.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    items.emplace_back(line);
    // A final line end adds no empty item, since the loop stops at the end of the bytes; a blank
    // line in between still gives an empty item.
    pos = end;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return items;
}

bool LoadDxfForExport(const CurrentSupport& support, ExportDrawing& drawing, UserInterface& ui) {
  // Reset first, so a reused ExportDrawing never keeps items or markers from an earlier load.
  drawing.items.clear();
  drawing.markers = {};
  drawing.markersFound = 0;
  std::optional<std::string> bytes;
  if (std::optional<std::filesystem::path> file = mainDrawingPath(support)) bytes = readWholeFile(*file, FileKind::Drawing);
  if (bytes) drawing.items = splitExportItems(*bytes);
  // A drawing with no path, a failed read and an empty file all end here with the same report.
  if (drawing.items.empty()) {
    reportError(ui, "LoadDxfForExport", support.drawingNumber);
    return false;
  }

  // Each item is tested as a possible entity marker; reads past the end come back empty, so i can
  // run to the last item.
  for (std::size_t i = kFirstExaminedItem; i <= drawing.items.size(); ++i) {
    std::optional<LinePositions> at = linePositions(drawing, i);
    if (!at || trimBlanks(drawing.item(i + 6)) != kMarkerColour) continue;
    const double x1 = numberAt(drawing, at->x1);
    const double y1 = numberAt(drawing, at->y1);
    const double x2 = numberAt(drawing, at->x2);
    // Only the first kMarkerTextCount markers get a value and position; the count keeps rising so
    // the warning below can say how many were dropped.
    if (drawing.markersFound < kMarkerTextCount) {
      ExportMarker& marker = drawing.markers[static_cast<std::size_t>(drawing.markersFound)];
      marker.value = SubstituteChosenLengths(DimensionText(support, MarkerColumn(x1, x2)), support);
      marker.x = singlePrecisionText(x1);
      marker.y = singlePrecisionText(y1);
    }
    ++drawing.markersFound;
    // Every marker leaves the sheet, also one without a value text.
    drawing.setItem(at->x1, std::string(kHiddenMarkerX));
    drawing.setItem(at->x2, std::string(kHiddenMarkerX));
    drawing.setItem(at->y1, std::string(kHiddenMarkerY));
    drawing.setItem(at->y2, std::string(kHiddenMarkerY));
  }

  if (drawing.markersFound > kMarkerTextCount) {
    std::string text = "The drawing " + support.drawingNumber + " has " + std::to_string(drawing.markersFound) +
                       " dimension markers, but only " + std::to_string(kMarkerTextCount) +
                       " value texts: the values of markers " + std::to_string(kMarkerTextCount + 1) + " to " +
                       std::to_string(drawing.markersFound) + " are missing from the exported drawing.";
    ui.showMessage({text, "Korvath", MessageIcon::Exclamation, MessageButtons::Ok});
  }
  return true;
}

void PlaceBorder(const std::filesystem::path& baseFolder, ExportDrawing& drawing, UserInterface& ui) {
  DxfItemList borderItems;
  DrawingTables border;
  LoadBorder(baseFolder, borderItems, ui);
  ParseLines(borderItems, border, ui);
  ParseTexts(borderItems, border, ui);
  // Only border lines with x1 above 0 are kept, and their order in the border file gives the
  // numbers placeholder lengths select.
  drawing.borderLines.clear();
  for (const DxfLineRecord& line : border.lines)
    if (line.x1 > 0) drawing.borderLines.push_back(line);
  drawing.borderTexts = border.texts;

  const int lineCount = static_cast<int>(drawing.borderLines.size());
  const int textCount = static_cast<int>(drawing.borderTexts.size());
  for (std::size_t i = 1; i <= drawing.items.size(); ++i) {
    if (isShortLine(drawing, i)) {
      // Every line in the first layout has its item four after the marker set to "Continuous",
      // placeholder or not.
      drawing.setItem(i + 4, "Continuous");
      const double startX = numberAt(drawing, i + 10);
      if (!isPlaceholderStart(startX)) continue;
      // The length picks the first border line j with j-1 < length < j+1. Lengths 3 and 3.6 both
      // take the third kept line; a length of 0 takes none and the line is later hidden by
      // FillTitleBlock.
      const double length = numberAt(drawing, i + 16) - startX;
      for (int j = 1; j <= lineCount; ++j) {
        if (!(j - 1 < length && length < j + 1)) continue;
        const DxfLineRecord& line = drawing.borderLines[static_cast<std::size_t>(j - 1)];
        drawing.setItem(i + 10, plainNumber(line.x1));
        drawing.setItem(i + 12, plainNumber(line.y1));
        drawing.setItem(i + 16, plainNumber(line.x2));
        drawing.setItem(i + 18, plainNumber(line.y2));
        break;
      }
    } else if (isText(drawing, i)) {
      // BORDERDATA<n> takes the nth border text; a number past textCount leaves the text as it is,
      // for FillTitleBlock to blank.
      const int j = placeholderNumber(drawing.item(i + 18), "BORDERDATA", textCount);
      if (j == 0) continue;
      const DxfTextRecord& text = drawing.borderTexts[static_cast<std::size_t>(j - 1)];
      drawing.setItem(i + 18, text.text);
      // Insertion and alignment points move alike, each only where its group code is present.
      setGroupValue(drawing, i + 10, "10", plainNumber(text.x - 3));
      setGroupValue(drawing, i + 12, "20", plainNumber(text.y + 17));
      setGroupValue(drawing, i + 22, "11", plainNumber(text.x - 3));
      setGroupValue(drawing, i + 24, "21", plainNumber(text.y + 17));
    }
  }
}

void FillDimensionTexts(UnitSystem units, ExportDrawing& drawing) {
  for (std::size_t i = 1; i <= drawing.items.size(); ++i) {
    if (!isText(drawing, i)) continue;
    // The prefix must start the text, so BORDERDATA texts left over from PlaceBorder are not taken
    // here.
    const int j = placeholderNumber(drawing.item(i + 18), "DATA", kMarkerTextCount);
    if (j == 0) continue;
    const ExportMarker& marker = drawing.markers[static_cast<std::size_t>(j - 1)];
    // Unlike the sheet, a metric value keeps an inner "in" as it is.
    std::string value = marker.value;
    // A value of one character is left as it is.
    if (units == UnitSystem::Inches && value.size() > 1) value = InchMarksForSheet(value, units);
    drawing.setItem(i + 18, std::move(value));
    // The alignment point is set only when both group codes sit where this layout puts them.
    if (drawing.item(i + 23) == "11" && drawing.item(i + 25) == "21") {
      drawing.setItem(i + 24, marker.x);
      drawing.setItem(i + 26, marker.y);
    } else {
      // A value text without an alignment point stands at its insertion point instead.
      setGroupValue(drawing, i + 10, "10", marker.x);
      setGroupValue(drawing, i + 12, "20", marker.y);
    }
  }
}

void FillMaterialTexts(const PartsTable& table, ExportDrawing& drawing) {
  for (std::size_t i = 1; i <= drawing.items.size(); ++i) {
    if (!isText(drawing, i)) continue;
    // The cell text is cut to the first kMaterialCellLength characters, as firstCharacters counts
    // them.
    if (std::optional<MaterialCell> cell = materialCellOf(drawing.item(i + 18)))
      drawing.setItem(i + 18, std::string(firstCharacters(table.cell(cell->row, cell->column), kMaterialCellLength)));
  }
}

void FillTitleBlock(const CurrentSupport& support, std::string_view dateTime, ExportDrawing& drawing) {
  // One pass does two jobs: field names are replaced, and border placeholder lines that
  // PlaceBorder left in place are hidden.
  for (std::size_t i = 1; i <= drawing.items.size(); ++i) {
    // Nearly every item holds no field name: those are left as they are.
    if (!holdsTitleBlockField(drawing.item(i))) {
      hidePlaceholderLeftOver(drawing, i);
      continue;
    }
    std::string item(drawing.item(i));
    // Each test sees the result of the one before.
    // The texts given to the drawing go in its character set.
    if (contains(item, "NUMBER_OFF")) item = dxfTextOf(support.supportQuantity).bytes;
    if (contains(item, "DRAWING_NO")) item = dxfTextOf(titleBlockDrawingNumber(support)).bytes;
    if (contains(item, "SUPPORT_NO")) item = dxfTextOf(support.drawingNumber).bytes;
    // The date and time go in as given, without conversion.
    if (contains(item, "DATE/TIME")) item = std::string(dateTime);
    if (contains(item, "TITLE")) item = dxfTextOf(HeightsToInches(support.outputTitle)).bytes;
    // The prefix stays outside the conversion and is written as it stands.
    if (contains(item, "CUSTOM_NOTE")) item = "CUSTOM NOTE: " + dxfTextOf(support.customNote).bytes;
    // A BORDERDATA name still here got no border text in PlaceBorder; it becomes a single blank.
    if (contains(item, "BORDERDATA")) item = " ";
    drawing.setItem(i, std::move(item));
    hidePlaceholderLeftOver(drawing, i);
  }
}

std::string exportFileBytes(const ExportDrawing& drawing) {
  std::size_t size = 0;
  // Two bytes per item for the CRLF that follows each one.
  for (const std::string& item : drawing.items) size += item.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& item : drawing.items) {
    // Only an item holding a line end is copied again to blank it out.
    if (item.find_first_of("\r\n") == std::string::npos)
      bytes += item;
    else
      bytes += withoutLineEnds(item);
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTitleBlock(const CurrentSupport& support, std::string_view dateTime, ExportDrawing& drawing,
                     const std::filesystem::path& exportPath, UserInterface& ui) {
  // Fills the caller's drawing in place, so the title block stays filled in it afterwards.
  FillTitleBlock(support, dateTime, drawing);
  return writeExportFile(exportPath, exportFileBytes(drawing), ui);
}

std::optional<ExportDrawing> PrepareExportDrawing(const CurrentSupport& support, ReferenceLists& references,
                                                  UserInterface& ui) {
  // The title block is left out here, so the prepared drawing can be stamped more than once.
  ExportDrawing drawing;
  if (!LoadDxfForExport(support, drawing, ui)) return std::nullopt;
  PlaceBorder(support.baseFolder, drawing, ui);
  FillDimensionTexts(support.unitSystem, drawing);
  FillMaterialTexts(LoadPartsTable(support, references, ui), drawing);
  return drawing;
}

// Taken by value: the title block is filled on a copy, and ExportDxfBytes moves its own drawing in
// to avoid that copy.
std::string stampedExportBytes(ExportDrawing drawing, const CurrentSupport& support, std::string_view dateTime) {
  FillTitleBlock(support, dateTime, drawing);
  return exportFileBytes(drawing);
}

bool WritePreparedExport(const ExportDrawing& drawing, const CurrentSupport& support, std::string_view dateTime,
                         const std::filesystem::path& exportPath, UserInterface& ui) {
  // The const prepared drawing is copied into stampedExportBytes, so it can be written again with
  // another date.
  return writeExportFile(exportPath, stampedExportBytes(drawing, support, dateTime), ui);
}

std::optional<std::string> ExportDxfBytes(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                                          std::string_view dateTime) {
  std::optional<ExportDrawing> drawing = PrepareExportDrawing(support, references, ui);
  if (!drawing) return std::nullopt;
  return stampedExportBytes(std::move(*drawing), support, dateTime);
}

bool WriteExportDxf(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                    const std::filesystem::path& exportPath) {
  // Stamps the current date and time.
  return WriteExportDxf(support, references, ui, exportPath, currentDateTimeText());
}

bool WriteExportDxf(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui,
                    const std::filesystem::path& exportPath, std::string_view dateTime) {
  // Without its drawing there is nothing to export: stop before anything is written.
  const std::optional<std::string> bytes = ExportDxfBytes(support, references, ui, dateTime);
  // When preparation failed, nothing is written and no Save Check is shown.
  return bytes && writeExportFile(exportPath, *bytes, ui);
}

}  // namespace korvath
