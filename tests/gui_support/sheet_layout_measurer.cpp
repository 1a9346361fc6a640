#include "sheet_layout_measurer.h"

namespace korvath::testing {

TextMeasurer sheetMeasurer(QPainterSurface& surface) {
  return [&surface](const RecordedText& call, std::string_view text) {
    surface.setMeasurerFont(call.font, call.size, call.bold);
    const TextExtent extent = surface.measureText(text);
    return TextMeasure{extent.width, extent.height, surface.measurerAscent()};
  };
}

// The font a QPainter surface measures with from the start.
void restoreSheetMeasurer(QPainterSurface& surface) { surface.setMeasurerFont("Verdana", 8.25, true); }

}  // namespace korvath::testing
