#include "drawing/dxf_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

constexpr std::string_view kEntityMarker = "AcDbEntity";
constexpr std::size_t kSkippedLeadingItems = 27;  // items 0..26 are never kept
constexpr std::size_t kWindowLength = 25;         // the marker and 24 items after it
constexpr std::size_t kLastAnchor = std::numeric_limits<std::int16_t>::max();

// Colour number (group 62, trimmed) to colour code; unknown numbers give the
// default instead of carrying over the previous entity's colour.
int colourCode(std::string_view colourNumber) {
  std::string_view n = trimBlanks(colourNumber);
  if (n == "131") return 3;
  if (n == "10" || n == "1") return 12;
  if (n == "2") return kColourMarker;
  if (n == "3") return 2;
  if (n == "4") return kColourLightGrey;
  if (n == "5") return kColourNotDrawn;
  return kColourDefault;  // "6", "7" and anything else
}

// Step 1 of the line and arc layouts: "CENTER" and "DASHED" count only in the
// long layout. "Continuous" in the short layout, and anything that matches no
// layout, read as continuous rather than carrying over the previous entity's.
LineType lineTypeCode(const DxfItemList& items, std::size_t i, std::string_view subclass) {
  std::string_view name = items.item(i + 4);
  if (name == "CENTER" && items.item(i + 10) == subclass) return LineType::Centre;
  if (name == "DASHED" && items.item(i + 10) == subclass) return LineType::Dashed;
  return LineType::Continuous;
}

bool isEntityOf(const DxfItemList& items, std::size_t i, std::string_view subclass) {
  return items.item(i) == kEntityMarker && (items.item(i + 8) == subclass || items.item(i + 10) == subclass);
}

// floor(value x 1000) / 1000, except that a value already on a thousandth
// (1.001 is 1000.9999... after scaling) keeps it.
double truncateToThousandths(double value) {
  double scaled = value * 1000.0;
  double nearest = std::round(scaled);
  if (std::fabs(scaled - nearest) < 1e-6) return nearest / 1000.0;
  return std::floor(scaled) / 1000.0;
}

double radiansFromDegrees(double degrees) { return degrees / 360.0 * 6.28; }

double numberAt(const DxfItemList& items, std::size_t i) { return LeadingNumber(items.item(i)); }

// The parse loops below report a full table only once, through this.
void reportTableFull(const DxfItemList& items, UserInterface* ui) {
  if (ui) reportError(*ui, loadOperationName(items.source()));
}

// Each returns false when its table reached capacity and stopped.
bool parseLinesInto(const DxfItemList& items, DrawingTables& tables) {
  tables.lines.clear();
  for (std::size_t i = 1; i <= items.itemCount(); ++i) {
    if (!isEntityOf(items, i, "AcDbLine")) continue;
    if (tables.lines.size() >= DrawingTables::kLineCapacity) return false;
    DxfLineRecord line;
    line.lineType = lineTypeCode(items, i, "AcDbLine");
    line.colour = colourCode(items.item(i + 6));
    std::size_t first = line.lineType == LineType::Continuous ? i + 10 : i + 12;
    line.x1 = truncateToThousandths(numberAt(items, first));
    line.y1 = truncateToThousandths(numberAt(items, first + 2));
    line.x2 = truncateToThousandths(numberAt(items, first + 6));
    line.y2 = truncateToThousandths(numberAt(items, first + 8));
    tables.lines.push_back(line);
  }
  return true;
}

bool parseArcsInto(const DxfItemList& items, DrawingTables& tables) {
  for (std::size_t i = 1; i <= items.itemCount(); ++i) {
    if (!isEntityOf(items, i, "AcDbCircle")) continue;
    if (tables.arcs.size() >= DrawingTables::kArcCapacity) return false;
    DxfArcRecord arc;
    arc.lineType = lineTypeCode(items, i, "AcDbCircle");
    arc.colour = colourCode(items.item(i + 6));
    std::size_t first = arc.lineType == LineType::Continuous ? i + 10 : i + 12;
    arc.centreX = numberAt(items, first);
    arc.centreY = numberAt(items, first + 2);
    arc.radius = numberAt(items, first + 6);
    arc.startAngle = radiansFromDegrees(numberAt(items, first + 10));
    arc.endAngle = radiansFromDegrees(numberAt(items, first + 12));
    tables.arcs.push_back(arc);
  }
  return true;
}

// Group 72 of a text, when one of the pairs after its string holds it: with
// a style (7) first, or without. 3 and 5 (fitted between two points) and 4
// (middle) stand on their point's middle as far as the surfaces go.
std::optional<TextAlignment> textAlignment(const DxfItemList& items, std::size_t i) {
  for (std::size_t code : {i + 19, i + 21}) {
    if (trimBlanks(items.item(code)) != "72") continue;
    const double value = numberAt(items, code + 1);
    if (value == 0) return TextAlignment::Left;
    if (value == 2) return TextAlignment::Right;
    return TextAlignment::Centre;
  }
  return std::nullopt;
}

bool parseTextsInto(const DxfItemList& items, DrawingTables& tables) {
  tables.texts.clear();
  for (std::size_t i = 1; i <= items.itemCount(); ++i) {
    if (items.item(i) != kEntityMarker || items.item(i + 8) != "AcDbText") continue;
    if (tables.texts.size() >= DrawingTables::kTextCapacity) return false;
    tables.texts.push_back({numberAt(items, i + 10), numberAt(items, i + 12), std::string(items.item(i + 18)),
                            textAlignment(items, i)});
  }
  return true;
}

// False when the file could not be read; that is reported.
bool loadInto(const std::optional<std::filesystem::path>& path, DxfSource source, DxfItemList& items,
              UserInterface& ui) {
  items.clear();
  std::optional<std::string> bytes;
  if (path) bytes = readWholeFile(*path, FileKind::Drawing);
  if (!bytes || captureDxfItems(std::move(*bytes), source, items) != DxfCaptureResult::Captured) {
    items.clear();
    reportError(ui, loadOperationName(source));
    return false;
  }
  return true;
}


}  // namespace

std::string_view loadOperationName(DxfSource source) {
  switch (source) {
    case DxfSource::MainDrawing: return "LoadDXF";
    case DxfSource::PickList: return "LoadDXFPickList";
    case DxfSource::Border: return "LoadBorder";
  }
  return "LoadDXF";
}

DxfCaptureResult captureDxfItems(std::string bytes, DxfSource source, DxfItemList& items) {
  items.clear();
  items.source_ = source;
  items.bytes_ = std::move(bytes);
  const std::string_view content(items.bytes_);

  ValueReader reader(content);
  std::size_t c = 0;
  std::size_t anchor = 0;
  DxfCaptureResult result = DxfCaptureResult::Captured;
  for (auto item = reader.next(); item; item = reader.next(), ++c) {
    if (item->size() > kMaxItemLength) {
      result = DxfCaptureResult::ItemTooLong;
      break;
    }
    if (*item == kEntityMarker) {
      if (c > kLastAnchor) {
        result = DxfCaptureResult::AnchorOverflow;
        break;
      }
      anchor = c;
    }
    if (c < kSkippedLeadingItems || c - anchor >= kWindowLength) continue;
    if (items.spans_.size() >= DxfItemList::kCapacity) {
      result = DxfCaptureResult::TooManyItems;
      break;
    }
    // Most items are views into content; one whose doubled quotes the reader
    // made single lives in the reader, so it is kept in a text of the list's own.
    const auto at = reinterpret_cast<std::uintptr_t>(item->data());
    const auto start = reinterpret_cast<std::uintptr_t>(content.data());
    if (at >= start && at + item->size() <= start + content.size()) {
      items.spans_.push_back({static_cast<std::uint32_t>(at - start), static_cast<std::uint32_t>(item->size()), false});
    } else {
      items.spans_.push_back(
          {static_cast<std::uint32_t>(items.unquoted_.size()), static_cast<std::uint32_t>(item->size()), true});
      items.unquoted_.append(*item);
    }
  }
  if (result != DxfCaptureResult::Captured) items.clear();
  return result;
}

std::optional<std::filesystem::path> mainDrawingPath(const CurrentSupport& support) {
  return mainDrawingFile(support.baseFolder, support.unitSystem, support.seriesCode, support.drawingName,
                         support.variantLetter());
}

std::optional<std::filesystem::path> pickListPath(const CurrentSupport& support) {
  return pickListFile(support.baseFolder, support.unitSystem, support.seriesCode, support.drawingName);
}

void LoadDXF(const CurrentSupport& support, DxfItemList& items, UserInterface& ui) {
  const std::optional<std::filesystem::path> file = mainDrawingPath(support);
  if (loadInto(file, DxfSource::MainDrawing, items, ui) && items.itemCount() == 0)
    reportError(ui, loadOperationName(DxfSource::MainDrawing), file ? file->string() : std::string());
}

void LoadDXFPickList(const CurrentSupport& support, DxfItemList& items, UserInterface& ui) {
  loadInto(pickListPath(support), DxfSource::PickList, items, ui);
}

void LoadBorder(const std::filesystem::path& baseFolder, DxfItemList& items, UserInterface& ui) {
  loadInto(gensetsFile(baseFolder, GensetsFile::ActiveBorder), DxfSource::Border, items, ui);
}

void ParseLines(const DxfItemList& items, DrawingTables& tables, UserInterface& ui) {
  if (!parseLinesInto(items, tables)) reportTableFull(items, &ui);
}

void ParseArcs(const DxfItemList& items, DrawingTables& tables, UserInterface& ui) {
  if (!parseArcsInto(items, tables)) reportTableFull(items, &ui);
}

void ParseTexts(const DxfItemList& items, DrawingTables& tables, UserInterface& ui) {
  if (!parseTextsInto(items, tables)) reportTableFull(items, &ui);
}

void parseDrawing(const DxfItemList& items, DrawingTables& tables, UserInterface& ui) {
  ParseLines(items, tables, ui);
  ParseArcs(items, tables, ui);
  ParseTexts(items, tables, ui);
}

DrawingFileReading readDrawingFile(std::string bytes) {
  DrawingFileReading reading;
  DxfItemList items;
  reading.capture = captureDxfItems(std::move(bytes), DxfSource::MainDrawing, items);
  reading.itemCount = items.itemCount();
  bool linesFit = parseLinesInto(items, reading.tables);
  bool arcsFit = parseArcsInto(items, reading.tables);
  bool textsFit = parseTextsInto(items, reading.tables);
  reading.tableFull = !(linesFit && arcsFit && textsFit);
  return reading;
}

}  // namespace korvath
