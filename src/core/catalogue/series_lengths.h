#pragma once
// Some series are built from more member length than the L and H the user
// chooses: posts that stand on a base as long as the post is high, braced
// frames whose brace follows the height. The total member length of a support
// is the sum of its chosen lengths plus this series extra.
#include <string_view>

namespace korvath {

// The extra member length of the drawing's series (its first five
// characters), from the leading numbers of the chosen L and H:
//   PS-36, PS-37, PS-45: H;  PS-55: L;  PS-56: 0.41 x H;
//   PS-57: H + 0.82 x H + L;  every other series: 0.
double AddSeriesLengths(std::string_view drawingNumber, std::string_view lengthL, std::string_view lengthH);

// The total member length of a support drawn with these lengths: the leading
// numbers of L, H, L1 and L2 plus the series extra.
double MemberLengthTotal(std::string_view drawingNumber, std::string_view lengthL, std::string_view lengthH,
                         std::string_view lengthL1, std::string_view lengthL2);

}  // namespace korvath
