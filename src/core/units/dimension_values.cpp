/*
 * Turns a dimension marker's horizontal length into a database column and reads the current
 * support's cell there, and handles the maximum-length values those cells may hold. MarkerColumn
 * gives the column that DimensionText reads; both use dbColumnCount as the bound of the loaded
 * columns. MaximumLengthColumns finds columns by their titles in row 1. MaximumFromText keeps the
 * text between the first and last blanks, and SubstituteChosenLengths swaps a maximum value for
 * the support's chosen length.
 */
#include "units/dimension_values.h"

#include <cmath>

#include "ground/value_reader.h"

namespace korvath {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

int MarkerColumn(double x1, double x2) {
  const double length = std::fabs(x2 - x1);
  // The cap keeps the int cast in range; a length above kMaxColumn + 1 gives 0, which
  // DimensionText treats as no column.
  if (!std::isfinite(length) || length > DatabaseCells::kMaxColumn + 1) return 0;
  double whole = std::floor(length);
  const double fraction = length - whole;
  // Rounds half to even: 2.5 has fraction 0.5 and even whole 2, so it stays 2; 3.5 has odd whole
  // 3, so it gives 4; 2.6 gives 3.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole);
}

std::string DimensionText(const CurrentSupport& support, int column) {
  if (column < 1 || column > support.dbColumnCount) return {};
  // Read from row currentRow + 1; row 1 holds the titles that MaximumLengthColumns reads.
  return support.dbCells.at(column, support.currentRow + 1, 1);
}

std::string MaximumFromText(std::string_view text, UnitSystem units) {
  std::string result(text);
  if (text != "N/A") {
    const std::size_t first = text.find(' ');
    const std::size_t last = text.rfind(' ');
    // With one blank or none there is nothing between two blanks: "1500" gives the empty text.
    if (first == std::string_view::npos || first == last) return {};
    // "L 1500 MAX": first blank at 1, last at 6, so substr(1, 5) is " 1500", trimmed to "1500".
    result = std::string(trimBlanks(text.substr(first, last - first)));
  }
  if (units == UnitSystem::Inches) {
    if (result.size() < 2) return {};
    result.resize(result.size() - 2);
  }
  return result;
}

MaximumLengthColumnSet MaximumLengthColumns(const CurrentSupport& support) {
  MaximumLengthColumnSet columns;
  for (int column = 1; column <= support.dbColumnCount; ++column) {
    const std::string& title = support.dbCells.at(column, 1, 1);
    if (contains(title, "L MAX")) columns.l.push_back(column);
    if (contains(title, "H MAX")) columns.h.push_back(column);
    if (contains(title, "L1 MAX")) columns.l1.push_back(column);
    if (contains(title, "L2 MAX")) columns.l2.push_back(column);
  }
  return columns;
}

std::string SubstituteChosenLengths(std::string_view text, const CurrentSupport& support) {
  struct Test {
    std::string_view name;
    const std::string* length;
  };
  const Test tests[] = {{"H ", &support.lengthH}, {"L ", &support.lengthL}, {"L1 ", &support.lengthL1},
                        {"L2 ", &support.lengthL2}};
  std::string result(text);
  for (const Test& test : tests)
    if (contains(result, test.name) && contains(result, "MAX")) result = *test.length;
  return result;
}

}  // namespace korvath
