#pragma once
// The filter box of the support window: which values a series can be filtered
// by (nominal bore, maximum load, maximum height or length), built from the
// series database the first time the series is shown.
#include <string>
#include <vector>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/reference_lists.h"

namespace korvath {

// FilterCombo and its label "Filter".
struct FilterBox {
  std::vector<std::string> items;
  std::string text;
  bool visible = false;
};

enum class FilterKind { NbDwg, MaxLoad, HMax, LMax };

// The first column (1..dbColumnCount) whose title in row 1 marks the filter's
// column: contains "NB DWG" / "MAX LOAD", or equals "H MAX" / "L MAX". 0: none.
int filterColumnFor(const CurrentSupport& support, FilterKind kind);

// The values a builder seeks in the filter column, in order ("H 250 MAX" ...).
// NB DWG seeks the pipe sizes 1-16 of the reference lists.
std::vector<std::string> soughtFilterValues(FilterKind kind, UnitSystem units, const ReferenceLists& references);

// The box items after "ALL": for each value sought, the untrimmed text of the
// first row of the column (rows 1..dbRowCount[1]) whose trimmed text equals it;
// values in no row are left out. MAX LOAD instead lists every row's text.
std::vector<std::string> filterBoxValues(const CurrentSupport& support, FilterKind kind, int column,
                                         const ReferenceLists& references);

// Shows the filter box when the series offers a filter (hides it otherwise),
// points filterColumn at its column and, unless the box is already built for
// the series (filterListBuilt), fills it with "ALL" and the values.
// The NB DWG builder reloads the pipe sizes first.
void ShowFilters(CurrentSupport& support, ReferenceLists& references, FilterBox& box, UserInterface& ui);

}  // namespace korvath
