#pragma once
// A parts-list line of quantity "VAR" is a member cut to the support's
// lengths: as long as the support's member length total plus the line's
// allowance. The drawing's own material table and the project material list
// both take its quantity from here, so the two agree.
#include <string>
#include <string_view>

#include "ground/unit_system.h"

namespace korvath {

// True for a quantity of "VAR", blanks around it allowed.
bool isVariableQuantity(std::string_view quantity);

// The member's quantity for a length total (in the unit system's length unit)
// and the line's allowance: millimetres / 1000 as a plain number of metres,
// or inches / 12 cut down to two decimals of feet.
std::string variableLengthQuantity(UnitSystem units, double lengthTotal, std::string_view lengthAllowance);

}  // namespace korvath
