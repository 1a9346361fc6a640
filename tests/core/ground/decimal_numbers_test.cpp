/*
 * Checks the decimal helpers. plainNumber writes a double at fifteen significant digits without an
 * exponent, and floorToDecimals cuts downward to a number of decimals. ExactDecimal reads leading
 * numbers, sums and scales them exactly, and holds at a largest value while flagging that it did.
 */
#include "ground/decimal_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvath {
namespace {

// Zero of either sign and infinity are written as "0", and a large value is written out in full:
// 1e20 as twenty-one digits.
TEST(QuantityText, PlainNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.25, "1.25"}, {3, "3"},         {0.666, "0.666"},      {-4, "-4"},      {0, "0"},
      {-0.0, "0"},    {1e-5, "0.00001"}, {1234567.5, "1234567.5"}, {1e20, "100000000000000000000"},
      {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary fraction
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

// The cut is toward minus infinity, so -0.0004 becomes -0.001 and 40.0009 becomes 40. A product a
// hair below a whole count, such as 0.333 giving 332.99999999999994 thousandths, is read as that
// whole count before flooring.
TEST(QuantityText, FloorToDecimals) {
  const struct {
    double value;
    int decimals;
    double cut;
  } cases[] = {
      {0.333, 3, 0.333},      // 332.99999999999994 thousandths read as 333
      {0.3334, 3, 0.333},     {0.6664, 3, 0.666}, {37.0 / 12, 2, 3.08}, {36.0 / 12, 2, 3},
      {40.0009, 3, 40},       {-0.0004, 3, -0.001}, {1.15 * 12 / 12, 2, 1.15},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(floorToDecimals(c.value, c.decimals), c.cut) << c.value;
}

// Spaces before the number and text after it are ignored, text with no number reads as 0,
// exponents are read ("2E3" is 2000), and values round to six decimals, so 1.0000004 gives 1 and
// 1.0000006 gives 1.000001. Adding 0.01955 three thousand times gives exactly 58.65.
TEST(ExactDecimal, ReadsSumsAndWritesWithoutBinaryNoise) {
  const struct {
    const char* text;
    std::int64_t times;
    const char* written;
  } cases[] = {
      {"0.01955", 3000, "58.65"}, {"0.1", 3, "0.3"},        {" 6.55 FT", 2, "13.1"}, {"-0.5", 1, "-0.5"},
      {"VAR", 7, "0"},            {"1.0000004", 1, "1"},    {"1.0000006", 1, "1.000001"},
      {"2E3", 1, "2000"},         {"1e300", 1, "9223372036854.775807"},  // held at the largest
  };
  for (const auto& c : cases) {
    ExactDecimal added;
    for (std::int64_t i = 0; i < c.times; ++i) added += ExactDecimal::leadingNumberOf(c.text);
    EXPECT_EQ(added.text(), c.written) << c.text;
    // times() must equal the repeated sum; the check is skipped for large counts.
    if (c.times < 100) EXPECT_EQ(ExactDecimal::leadingNumberOf(c.text).times(c.times), added) << c.text;
  }
  EXPECT_EQ(ExactDecimal::leadingNumberOf("4.5").times(1'000'000).text(), "4500000");
  // of() keeps six decimals, so 0.009999 stays below 0.01.
  EXPECT_LT(ExactDecimal::of(0.009999), ExactDecimal::of(0.01));
}

// The largest is just over 9.22 million million, so 9e12 fits and twice it does not. Once set, the
// flag stays through later additions, and both times(2) and times(-2) overflow. By contrast, -9e12
// plus 9e12 returns to 0 without ever leaving the range.
TEST(ExactDecimal, SaysWhenATotalLeavesItsRange) {
  const ExactDecimal big = ExactDecimal::leadingNumberOf("9000000000000");
  EXPECT_FALSE(big.exceedsRange());
  ExactDecimal sum = big;
  sum += big;  // 18 million million: beyond the largest
  EXPECT_TRUE(sum.exceedsRange());
  EXPECT_EQ(sum.text(), ExactDecimal::largestText());
  sum += ExactDecimal::leadingNumberOf("-1");  // once beyond, the total stays wrong, and says so
  EXPECT_TRUE(sum.exceedsRange());
  EXPECT_TRUE(big.times(2).exceedsRange());
  EXPECT_TRUE(big.times(-2).exceedsRange());
  EXPECT_FALSE(big.times(1).exceedsRange());
  EXPECT_TRUE(ExactDecimal::leadingNumberOf("1e300").exceedsRange());
  EXPECT_TRUE(ExactDecimal::leadingNumberOf("-1e300").exceedsRange());
  ExactDecimal fine;
  fine += ExactDecimal::leadingNumberOf("-9000000000000");
  fine += big;
  EXPECT_FALSE(fine.exceedsRange());
  EXPECT_EQ(fine.text(), "0");
}

}  // namespace
}  // namespace korvath
