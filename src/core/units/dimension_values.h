#pragma once
// Dimension values of the current standard. A drawing marks where a number
// belongs with a dimension marker whose length names a database column; the
// value is the current standard's cell in that column, looked up when the
// marker is drawn or exported.
#include <string>
#include <string_view>
#include <vector>

#include "ground/current_support.h"
#include "ground/unit_system.h"

namespace korvath {

// The column a marker from x1 to x2 names: its horizontal length rounded to
// the nearest whole number, halves to the even one (2.5 names 2, 3.5 names 4).
// A length that cannot name a column (not finite, huge) gives 0.
int MarkerColumn(double x1, double x2);

// The current standard's cell of table 1 in the column, as loaded; the empty
// text for column 0 or any column outside the loaded ones.
std::string DimensionText(const CurrentSupport& support, int column);

// The number inside a maximum-length value: "L 1500 MAX" gives "1500"; in the
// inch system the last two characters (the unit "in") are dropped as well.
// "N/A" is taken whole. A text with fewer than two separate blanks holds no
// number and gives the empty text.
std::string MaximumFromText(std::string_view text, UnitSystem units);

// The columns whose title (row 1) marks the maximum of each chosen length.
struct MaximumLengthColumnSet {
  std::vector<int> l;   // titles containing "L MAX"
  std::vector<int> h;   // "H MAX"
  std::vector<int> l1;  // "L1 MAX"
  std::vector<int> l2;  // "L2 MAX"
};
MaximumLengthColumnSet MaximumLengthColumns(const CurrentSupport& support);

// A value that stands for a variable length ("L 1500 MAX") becomes the length
// chosen for output; other values are returned unchanged.
std::string SubstituteChosenLengths(std::string_view text, const CurrentSupport& support);

}  // namespace korvath
