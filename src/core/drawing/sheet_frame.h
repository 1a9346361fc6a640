#pragma once
// The support sheet's coordinate frame: 1,600 drawing units high in a wide
// window, the full 2,240-unit width in a tall one, set from the support
// window's outer size in twips.
#include "drawing/drawing_surface.h"

namespace korvath {

struct SheetWindowSize {
  double widthTwips = 0;   // outer width, 1/1440 inch
  double heightTwips = 0;  // outer height
  bool minimised = false;
};

// The frame a new sheet starts with: the usable sheet, x 0 to 2240, y -200 to 1400.
inline constexpr SurfaceFrame kInitialSheetFrame{0, 1400, 2240, -200};

// Re-frames the sheet for the window and sets circleAspect. Returns false,
// changing nothing, while the window is minimised or smaller than 9,000 by
// 7,000 twips. At a width-to-height ratio of exactly 1.6 the frame stays.
bool SetSheetFrame(DrawingSurface& sheet, const SheetWindowSize& window, double& circleAspect);

}  // namespace korvath
