/*
 * Converts the unit system and steel standard to and from their file texts. Parsing trims spaces
 * and tabs and compares case-sensitively, so "inches" reads as metric.
 */
#include "ground/unit_system.h"

#include "ground/value_reader.h"

namespace korvath {

std::string_view unitSystemText(UnitSystem units) {
  return units == UnitSystem::Inches ? "Inches" : "Metric";
}

UnitSystem parseUnitSystem(std::string_view text) {
  return trimBlanks(text) == "Inches" ? UnitSystem::Inches : UnitSystem::Metric;
}

std::string_view steelStandardText(SteelStandard steel) {
  switch (steel) {
    case SteelStandard::US: return "US";
    case SteelStandard::EU: return "EU";
    // UK shares the fallback return with any value outside the enumeration.
    case SteelStandard::UK: break;
  }
  return "UK";
}

std::optional<SteelStandard> parseSteelStandard(std::string_view text) {
  text = trimBlanks(text);
  if (text == "UK") return SteelStandard::UK;
  if (text == "US") return SteelStandard::US;
  if (text == "EU") return SteelStandard::EU;
  return std::nullopt;
}

}  // namespace korvath
