#pragma once
// What a length given for a drawing may be: a plain number from 0 up, in the
// unit system's length unit, with at most nine digits before the point and
// six after ("1200", "47.5", ".5"). No sign, no exponent, no "NaN": such a
// text would reach the drawing as a negative, huge or meaningless dimension.
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

// True for a length as above; blanks around it are allowed.
bool isLengthText(std::string_view text);

// Why a report row's length cannot be used ("L= \"-500\" is not a length ...");
// nothing for a length or an empty text. `column` is the report's heading.
std::optional<std::string> reportLengthProblem(std::string_view column, std::string_view text);

}  // namespace korvath
