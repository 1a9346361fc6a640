#pragma once
// The quick view (frmView) as plain data: the current standard as a finished
// portrait page, reduced or at double size. A click toggles the size; the
// mouse release before it moves the window so that the part of the page the
// user pointed at comes to the middle of the screen. Sizes and positions are
// in twips (1/1440 inch); the Qt window maps them onto the screen.
#include <string>
#include <string_view>

#include "drawing/drawing_surface.h"
#include "drawing/page_composition.h"

namespace korvath {

// The two magnifier cursors: frmMagGlass over the reduced page, frmMagGlass2 over the enlarged one.
enum class MagnifierCursor { Reduced, Enlarged };

struct TwipsRect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipsRect&) const = default;
};

// A page state: its size, the font of the page and of its gauge label, the cursor.
struct QuickViewPage {
  double width = 0, height = 0;
  std::string_view fontName;
  double fontSize = 0;
  MagnifierCursor cursor = MagnifierCursor::Reduced;
};

// The page's height over its width, as its frame's: a drawing unit is as long
// down the page as across it, so the drawing keeps its proportions (the
// form's 8769.8 and 17539.6 twips stretched it 3.5 % down).
inline constexpr double kQuickViewPageAspect = (kQuickViewPageFrame.top - kQuickViewPageFrame.bottom) /
                                               (kQuickViewPageFrame.right - kQuickViewPageFrame.left);
inline constexpr QuickViewPage kReducedPage{5907, 5907 * kQuickViewPageAspect, "Small Fonts", 4,
                                            MagnifierCursor::Reduced};
inline constexpr QuickViewPage kEnlargedPage{11814, 11814 * kQuickViewPageAspect, "verdana", 9,
                                             MagnifierCursor::Enlarged};

class QuickViewModel {
 public:
  // Opening: the reduced page centred over the main frame; the system's
  // default printer name is remembered for the print dialog.
  QuickViewModel(const TwipsRect& mainFrame, std::string defaultPrinterName);

  static constexpr std::string_view kCaption = "Quick View";

  // "yes" while the reduced page is shown.
  const std::string& viewReduced() const { return viewReduced_; }
  bool reduced() const { return viewReduced_ == "yes"; }
  // Printing sets it to "no" for the print page's fonts and restores it after.
  void setViewReduced(std::string value) { viewReduced_ = std::move(value); }

  const QuickViewPage& page() const { return *page_; }
  // Where the page window stands: left, top, and the page's size.
  TwipsRect place() const { return {left_, top_, page_->width, page_->height}; }
  // The drawing units the page shows, the same in both sizes.
  SurfaceFrame pageFrame() const { return kQuickViewPageFrame; }
  const std::string& defaultPrinterName() const { return defaultPrinterName_; }

  // A drawing-unit y of the page at a distance (twips) below its top edge.
  double pageY(double twipsFromTop) const;

  // A press on the page arms its click; the second press of a double-click
  // does not, so a double-click toggles once.
  void press(bool secondOfDoubleClick);
  // The armed press released: true when it was released on the page, and the
  // release and the click go ahead; a press released elsewhere does nothing.
  bool takeClick(bool releasedOnPage);

  // Mouse release at page y (drawing units), before the click of the same
  // press: below 530 or above 1750 the window moves (screen size in twips).
  void release(double pageY, double screenWidth, double screenHeight);
  // Click: reduced becomes enlarged (centred across over the main frame) and back.
  void click(const TwipsRect& mainFrame);

 private:
  const QuickViewPage* page_ = &kReducedPage;
  std::string viewReduced_ = "yes";
  std::string defaultPrinterName_;
  double left_ = 0, top_ = 0;
  bool pressed_ = false;
};

// The page on the screen. A page that fits the screen's available area shows
// whole where its place says; a larger one shows in a scroll area as large as
// the area allows, kept on the screen with the part of the page its place
// would have shown there scrolled into view, so the menus stay in reach.
struct QuickViewScreenPlace {
  TwipsRect viewport;         // the page's visible part on the screen
  double scrollAcross = 0;    // page twips hidden left of the viewport
  double scrollDown = 0;      // and above it
  bool barAcross = false;     // a horizontal scroll bar below the viewport
  bool barDown = false;       // a vertical one at its right
};
// `page`: where the page would stand and its size; `available`: the screen's
// room for the page and its scroll bars (menus and window border taken off);
// `scrollBar`: a scroll bar's thickness. All in screen twips.
QuickViewScreenPlace fitOnScreen(const TwipsRect& page, const TwipsRect& available, double scrollBar);

}  // namespace korvath
