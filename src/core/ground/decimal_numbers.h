#pragma once
// Numbers written as texts: quantities, totals and weights. These helpers write a number the
// way a parts list holds it and cut it to a number of decimals without the
// binary fractions of a double getting in the way (0.333 x 1000 is
// 332.99999999999994, yet must cut to 333 thousandths).
#include <string>

namespace korvath {

// The number with at most 15 significant digits, no exponent and no trailing
// zeros: 1.25, 3, 0.666, -4. Not-finite values give "0".
std::string plainNumber(double value);

// floor(value x 10^decimals) / 10^decimals, where the scaled value is first
// rounded to 15 significant digits.
double floorToDecimals(double value, int decimals);

}  // namespace korvath
