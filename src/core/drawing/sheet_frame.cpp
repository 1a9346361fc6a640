#include "drawing/sheet_frame.h"

namespace korvath {

bool SetSheetFrame(DrawingSurface& sheet, const SheetWindowSize& window, double& circleAspect) {
  const double W = window.widthTwips;
  const double H = window.heightTwips;
  if (window.minimised || !(W >= 9000 && H >= 7000)) return false;

  sheet.fillRect(0, 0, 2240, 1600, kWhite);
  const double ratio = W / H;
  if (ratio > 1.6) {
    const double w = 1600 * W / H;
    const double left = (2240 - w) / 2;
    sheet.setFrame({left, 1400, left + w, -200});
    sheet.fillRect(left, 0, left + w, 1250, kWhite);
  } else if (ratio < 1.6) {
    const double h = 2240 * H / W;
    const double p = (1250 - h) / 2;
    sheet.setFrame({0, p + h - 25, 2240, p - 25});
    sheet.fillRect(0, p, 1750, p + h, kWhite);
  }
  // The outer height includes the caption bar, which the drawing area lacks:
  // arcs are squeezed by as much to stay round.
  circleAspect = (H - 300) / H;
  return true;
}

}  // namespace korvath
