/*
 * Builds the support window's filter box for the current series. ShowFilters checks the series'
 * filter flags and finds each flagged filter's column by its row-1 title with filterColumnFor. On
 * first showing it fills the box with "ALL" and the values filterBoxValues finds in that column,
 * looking for the values soughtFilterValues supplies. The filterListBuilt flag stops the box from
 * being rebuilt until that flag is cleared.
 */
#include "catalogue/standards_filters.h"

#include "ground/value_reader.h"

namespace korvath {
namespace {

const std::string& titleOf(const CurrentSupport& support, int column) { return support.dbCells.at(column, 1, 1); }

// ("H ", 250, " MAX") gives "H 250 MAX".
std::string numbered(std::string_view prefix, int value, std::string_view suffix) {
  return std::string(prefix) + std::to_string(value) + std::string(suffix);
}

}  // namespace

int filterColumnFor(const CurrentSupport& support, FilterKind kind) {
  for (int c = 1; c <= support.dbColumnCount; ++c) {
    const std::string& title = titleOf(support, c);
    bool matches = false;
    switch (kind) {
      case FilterKind::NbDwg: matches = title.find("NB DWG") != std::string::npos; break;
      case FilterKind::MaxLoad: matches = title.find("MAX LOAD") != std::string::npos; break;
      // Titles are compared untrimmed here, so "H MAX " matches no HMax column.
      case FilterKind::HMax: matches = title == "H MAX"; break;
      case FilterKind::LMax: matches = title == "L MAX"; break;
    }
    if (matches) return c;
  }
  return 0;
}

std::vector<std::string> soughtFilterValues(FilterKind kind, UnitSystem units, const ReferenceLists& references) {
  std::vector<std::string> values;
  const bool inches = units == UnitSystem::Inches;
  switch (kind) {
    case FilterKind::NbDwg:
      // These are the pipe sizes at indices 1 to 16 of the list, in its order.
      for (int k = 1; k <= 16; ++k) values.push_back(references.pipeSizes[k]);
      break;
    case FilterKind::MaxLoad:
      break;  // no search: every row is listed
    case FilterKind::HMax:
      // Inches seek 1 to 100 with an "in" suffix ("H 6in MAX"). Millimetres seek 250 to 5000 in
      // steps of 250, which is 20 values.
      if (inches)
        for (int v = 1; v <= 100; ++v) values.push_back(numbered("H ", v, "in MAX"));
      else
        for (int v = 250; v <= 5000; v += 250) values.push_back(numbered("H ", v, " MAX"));
      break;
    case FilterKind::LMax:
      // As for H: 1 to 100 in inches, or 50 to 5000 mm in steps of 50, which is 100 values.
      if (inches)
        for (int v = 1; v <= 100; ++v) values.push_back(numbered("L ", v, "in MAX"));
      else
        for (int v = 50; v <= 5000; v += 50) values.push_back(numbered("L ", v, " MAX"));
      break;
  }
  return values;
}

std::vector<std::string> filterBoxValues(const CurrentSupport& support, FilterKind kind, int column,
                                         const ReferenceLists& references) {
  const int rows = support.dbRowCount[1];
  std::vector<std::string> values;
  if (kind == FilterKind::MaxLoad) {
    // Row 1's place is taken by the box's "ALL"; equal loads appear as often as they occur.
    for (int r = 2; r <= rows; ++r) values.push_back(support.dbCells.at(column, r, 1));
    return values;
  }
  // Items follow the sought order, not the row order. Each sought value is added at most once,
  // from its first row. Row 1, the title row, is searched too.
  for (const std::string& sought : soughtFilterValues(kind, support.unitSystem, references)) {
    for (int r = 1; r <= rows; ++r) {
      const std::string& cell = support.dbCells.at(column, r, 1);
      if (trimBlanks(cell) == sought) {
        values.push_back(cell);
        break;
      }
    }
  }
  return values;
}

void ShowFilters(CurrentSupport& support, ReferenceLists& references, FilterBox& box, UserInterface& ui) {
  // The box stays hidden until a flagged builder is met.
  box.visible = false;
  const struct {
    bool flag;
    FilterKind kind;
  } builders[] = {{support.filterNbDwg, FilterKind::NbDwg},
                  {support.filterMaxLoad, FilterKind::MaxLoad},
                  {support.filterHMax, FilterKind::HMax},
                  {support.filterLMax, FilterKind::LMax}};
  for (const auto& builder : builders) {
    if (!builder.flag) continue;
    box.visible = true;
    // A builder whose column is not found leaves filterColumn as it was, so the values are read
    // from the column set before.
    if (int column = filterColumnFor(support, builder.kind)) support.filterColumn = column;
    // Only the first flagged builder fills the box; later flagged builders can still move
    // filterColumn.
    if (!support.filterListBuilt) {
      if (builder.kind == FilterKind::NbDwg) LoadPipeSizeFile(references, support.baseFolder, ui);
      // Assigning drops any earlier items.
      box.items.assign(1, "ALL");
      box.text = "ALL";
      for (std::string& value : filterBoxValues(support, builder.kind, support.filterColumn, references))
        box.items.push_back(std::move(value));
    }
    support.filterListBuilt = true;
  }
}

}  // namespace korvath
