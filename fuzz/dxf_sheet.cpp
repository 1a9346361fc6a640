// The drawing reader behind the support sheet: item capture and the line, arc
// and text parses on the bytes themselves, then the whole sheet composition
// (LoadDXF, the parses, the renderer) with the input as the main drawing and
// the pick list, drawn on a recording surface.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "drawing/dxf_reader.h"
#include "drawing/recording_surface.h"
#include "drawing/sheet_composition.h"
#include "fuzz_support.h"
#include "ground/data_tree.h"

using namespace korvath;

namespace {

void checkReading(const DrawingFileReading& reading) {
  if (reading.itemCount > DxfItemList::kCapacity) fuzz::fail("more items than the list holds");
  if (reading.tables.lines.size() > DrawingTables::kLineCapacity ||
      reading.tables.arcs.size() > DrawingTables::kArcCapacity ||
      reading.tables.texts.size() > DrawingTables::kTextCapacity)
    fuzz::fail("a table beyond its capacity");
}

bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// What reaches a real surface (a painter) must be a number it can draw.
void checkCalls(const RecordingSurface& surface) {
  for (const RecordedCall& call : surface.calls()) {
    bool ok = true;
    if (const auto* line = std::get_if<RecordedLine>(&call)) ok = finite({line->x1, line->y1, line->x2, line->y2});
    if (const auto* arc = std::get_if<RecordedArc>(&call))
      ok = finite({arc->centreX, arc->centreY, arc->radius, arc->startAngle, arc->endAngle, arc->aspect});
    if (const auto* text = std::get_if<RecordedText>(&call)) ok = finite({text->x, text->y, text->size});
    if (!ok) fuzz::fail("a drawing call with a number that is not finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  checkReading(readDrawingFile(std::string(input)));

  const UnitSystem units = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  const char letter = static_cast<char>('A' + size % 6);
  CurrentSupport support = fuzz::sampleStandard(units, letter);
  // The title line goes through the sheet's unit conversions.
  support.title = std::string(input.substr(0, std::min<std::size_t>(input.find_first_of("\r\n"), 200)));
  fuzz::writeFile(*mainDrawingPath(support), input);
  fuzz::writeFile(*pickListPath(support), input);

  fuzz::SilentUserInterface ui;
  RecordingSurface surface;
  SupportSheet sheet;
  sheet.outerHeightTwips = size % 3 ? 9000 : 5000;
  prepareSheetTexts(sheet, support, surface);
  drawSupportSheet(surface, sheet, support, ui);
  checkCalls(surface);
  return 0;
}
