/*
 * Turns the member lengths of a support into the quantity written for a "VAR" line, in metres or
 * in feet.
 */
#include "parts/variable_length.h"

#include "ground/decimal_numbers.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kInchesPerFoot = 12.0;
constexpr int kFeetDecimals = 2;

}  // namespace

bool isVariableQuantity(std::string_view quantity) { return trimBlanks(quantity) == "VAR"; }

std::string variableLengthQuantity(UnitSystem units, double lengthTotal, std::string_view lengthAllowance) {
  const double total = lengthTotal + LeadingNumber(lengthAllowance);
  // For example 100 inches and an allowance "0" give 8.333… feet, floored to 8.33; 1500 mm and
  // "50" give 1.55.
  if (units == UnitSystem::Inches) return plainNumber(floorToDecimals(total / kInchesPerFoot, kFeetDecimals));
  return plainNumber(total / kMillimetresPerMetre);
}

}  // namespace korvath
