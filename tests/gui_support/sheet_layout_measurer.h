#pragma once
// The sheet's own measurer for the layout check: the QPainter surface the
// sheet was composed on, switched to each text's font in turn.
#include "paint/qpainter_surface.h"
#include "sheet_layout_check.h"

namespace korvath::testing {

// Measures with `surface` at the recorded text's font and frame. The surface's
// measurer font is left changed: call restoreSheetMeasurer before composing again.
TextMeasurer sheetMeasurer(QPainterSurface& surface);
void restoreSheetMeasurer(QPainterSurface& surface);

}  // namespace korvath::testing
