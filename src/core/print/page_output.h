#pragma once
// The finished page of the current standard as the quick view and the printer
// show it: its parts table is loaded into the title block's material cells
// here, the one place that does so, and the page is then composed.
#include <string>

#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "data/reference_lists.h"
#include "drawing/drawing_surface.h"
#include "drawing/page_composition.h"

namespace korvath {

// Loads the current standard's parts table (and with it the parts-list
// section equivalents) and gathers what ComposePage reads. dateTime fills
// "DATE/TIME"; the program passes currentDateTimeText().
PageInputs pageInputsFor(SurfaceKind page, const CurrentSupport& support, ReferenceLists& references,
                         bool quickViewReduced, std::string dateTime, UserInterface& ui);

// pageInputsFor, then ComposePage on the surface, whose frame and fonts the caller has set.
void ComposeOutputPage(DrawingSurface& surface, SurfaceKind page, const CurrentSupport& support,
                       ReferenceLists& references, bool quickViewReduced, std::string dateTime, UserInterface& ui);

}  // namespace korvath
