#pragma once
// Sizes that say their own mass, so that the unit-mass file needs no row for
// them: a plate or flat bar "LxWxT" (millimetres, or inches in the inch tree)
// weighs its volume times its material's density, and a rolled section whose
// name ends in its mass per length ("203x203x46 UC" is 46 kg/m, "W8x31" is
// 31 lb/ft) weighs what its name says.
#include <optional>
#include <string_view>

#include "ground/unit_system.h"

namespace korvath {

// One pound per foot in kilograms per metre.
inline constexpr double kKilogramsPerMetreInPoundPerFoot = 0.45359237 / 0.3048;

// A size text without a trailing inch mark or "in", blanks trimmed.
std::string_view withoutInchMark(std::string_view size);

// A number as sizes write it: "150", "12.5", "9/16" or "10-1/4" (ten and a
// quarter); nothing for any other text.
std::optional<double> sizeNumber(std::string_view text);

struct PlateDimensions {
  double length = 0;
  double width = 0;
  double thickness = 0;
};

// The three dimensions of "LxWxT" (an inch mark after the last allowed);
// nothing unless the size is exactly three positive numbers.
std::optional<PlateDimensions> plateDimensions(std::string_view size);

// The mass of one plate of the dimensions: millimetres and kg/m3 give kg,
// inches and lb/ft3 give lb.
double plateMass(const PlateDimensions& plate, double density, UnitSystem units);

// The mass per length a section's name carries, converted to the unit
// system's (kg/m or lb/ft): UK names "DxBxM UB", "UC", "PFC", "UBP", "RSJ",
// "J" carry kg/m, US names "W8x31", "HP8x36", "MC8x22.8", "C4x7.25", "S8x18.4",
// "M12x11.8" and the tees "WT", "MT", "ST" carry lb/ft. Nothing for any other
// name (angles, hollow sections, plates).
std::optional<double> massPerLengthInName(std::string_view size, UnitSystem units);

}  // namespace korvath
