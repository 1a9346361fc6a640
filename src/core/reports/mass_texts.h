#pragma once
// The take-off in words and numbers: kilograms and tonnes in the metric
// system, pounds and short tons in the inch system.
#include <optional>
#include <string>

#include "ground/unit_system.h"
#include "reports/take_off.h"
#include "units/text_conversions.h"

namespace korvath {

// "kg" or "lb".
std::string_view massUnitName(UnitSystem units);

// A mass as a list cell holds it, to the gram (or thousandth of a pound):
// "46.1"; the empty text for a mass that is not known.
std::string massCell(const std::optional<double>& mass);

// "TOTAL MASS 12,345.68 kg = 12.346 t", or "... lb = 13.608 short tons".
std::string totalMassText(const TakeOff& takeOff, const NumberFormat& format);

// The large unit's figure of the total alone, and its name: 12.346 and "t".
double totalInLargeUnit(const TakeOff& takeOff);
std::string_view largeMassUnitName(UnitSystem units);

// What the total leaves out, for the banner: "2 of 35 materials have no known
// mass: ..."; empty when every mass is known.
std::string unknownMassBanner(const TakeOff& takeOff);

}  // namespace korvath
