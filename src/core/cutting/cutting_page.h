#pragma once
// A cutting-plan page: a section's summary, then its bars drawn to scale as
// strips, each piece with its length and mark, the offcut labelled REMNANT
// or SCRAP. A landscape A4 page in millimetres; a section of many bars
// takes several pages.
#include <cstddef>
#include <string>

#include "cutting/cut_plan.h"
#include "drawing/drawing_surface.h"
#include "ground/unit_system.h"

namespace korvath {

inline constexpr double kCuttingPageWidth = 297;
inline constexpr double kCuttingPageHeight = 210;
inline constexpr std::size_t kBarsPerCuttingPage = 12;

// The pages a section's bars take.
std::size_t cuttingPagesOf(const SectionCutPlan& section);

// The section's summary in one line of text.
std::string sectionSummaryText(const SectionCutPlan& section, UnitSystem units);

// Draws page `page` (from 0) of the section on a surface whose device is the whole page.
void ComposeCuttingPage(DrawingSurface& surface, const SectionCutPlan& section, UnitSystem units, std::size_t page);

}  // namespace korvath
