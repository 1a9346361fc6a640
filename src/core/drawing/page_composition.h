#pragma once
// The finished page: the standard's main drawing with its dimension values,
// then the border with the title block, onto the quick-view or print page.
#include <span>
#include <string>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/reference_lists.h"
#include "drawing/drawing_renderer.h"
#include "drawing/drawing_surface.h"
#include "drawing/title_block.h"

namespace korvath {

// The page frames: the sheet's drawing units across a portrait page.
inline constexpr SurfaceFrame kQuickViewPageFrame{39.756, 2139.756, 2122.417, -847.583};
inline constexpr SurfaceFrame kPrintPageFrame{39.756, 2139.756, 2122.417, -1247.583};

struct PageInputs {
  SurfaceKind page = SurfaceKind::QuickViewPage;  // QuickViewPage or PrintPage
  // The current standard's material cells, filled from its parts table (one
  // place does that: ComposeOutputPage of the print layer). All blanks show
  // no material, as a standard without a parts list does.
  MaterialTable material;
  std::span<const SectionEquivalent> partsListEquivalents;
  bool quickViewReduced = false;  // the quick view's viewReduced flag
  std::string dateTime;           // "DATE/TIME"; currentDateTimeText() in the program
};

// Draws the page. The caller has set the page's frame and fonts. The border's
// arcs follow the main drawing's in the arc table; only the print page draws
// the arc table a second time, after the border.
void ComposePage(DrawingSurface& page, const CurrentSupport& support, const PageInputs& inputs, UserInterface& ui);

}  // namespace korvath
