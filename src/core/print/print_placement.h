#pragma once
// The print window on the paper. The window (11814 twips across) holds
// the page's drawing with empty room around it; what lands on the paper
// centred is the part the page drew on, within the printer's printable area.
// Sizes are twips (1/1440 inch), measured from the paper's top left corner.
#include <vector>

#include "drawing/drawing_surface.h"
#include "drawing/recording_surface.h"
#include "print/quick_view.h"

namespace korvath {

// The window is as tall as the print page's frame makes it at its width: a
// drawing unit is as long down the paper as across it, so the drawing keeps
// its proportions (the form's own 17539.6 twips stretched it 9.6 % across).
inline constexpr double kPrintWindowWidth = 11814;
inline constexpr double kPrintWindowHeight =
    kPrintWindowWidth * (kPrintPageFrame.top - kPrintPageFrame.bottom) / (kPrintPageFrame.right - kPrintPageFrame.left);

// A portrait sheet of paper and the margins its printer cannot print in.
struct Paper {
  double width = 0, height = 0;
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};
inline constexpr Paper kA4Paper{11905.5, 16837.8};
inline constexpr Paper kLetterPaper{12240, 15840};

// The least margin on every side, where the printer asks for less: 5 mm.
inline constexpr double kLeastPrintMargin = 5 / 25.4 * 1440;

struct PrintPlacement {
  TwipsRect window;   // the whole print window on the paper
  double scale = 1;   // paper twips per window twip
};

// The box within the print window (twips from its top left corner) that holds
// the window's part of every line and arc the page drew in a colour other
// than white, with the ink of their pens, and the corner of every text in the
// window; the whole window when nothing was drawn there.
TwipsRect drawnArea(const std::vector<RecordedCall>& calls, const SurfaceFrame& frame);

// The window placed so that its drawn area stands centred in the printable
// area: the paper less, on each side, the printer's margin or 5 mm, whichever
// is wider. Where the area is too small the window is scaled down evenly; it
// is never enlarged. Margins that leave no room at all are ignored.
PrintPlacement placePrintWindow(const Paper& paper, const TwipsRect& drawn);

}  // namespace korvath
