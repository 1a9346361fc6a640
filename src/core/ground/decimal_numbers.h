#pragma once
// Numbers written as texts: quantities, totals and weights. These helpers write a number the
// way a parts list holds it and cut it to a number of decimals without the
// binary fractions of a double getting in the way (0.333 x 1000 is
// 332.99999999999994, yet must cut to 333 thousandths).
#include <cstdint>
#include <string>
#include <string_view>

namespace korvath {

// The number with at most 15 significant digits, no exponent and no trailing
// zeros: 1.25, 3, 0.666, -4. Not-finite values give "0".
std::string plainNumber(double value);

// floor(value x 10^decimals) / 10^decimals, where the scaled value is first
// rounded to 15 significant digits.
double floorToDecimals(double value, int decimals);

// A decimal quantity held exactly, as whole millionths, so that totals of
// many quantities carry no binary noise: 3,000 quantities that add up to 58.65
// give 58.65, not 58.6499999999999. Beyond about nine million million the
// value stays at the largest it can hold and says so (exceedsRange), so that
// a total that cannot be right is reported rather than shown.
class ExactDecimal {
 public:
  static constexpr std::int64_t kScale = 1'000'000;

  constexpr ExactDecimal() = default;
  // The value to the nearest millionth.
  static ExactDecimal of(double value);
  // The leading number of a text, as LeadingNumber reads it.
  static ExactDecimal leadingNumberOf(std::string_view text);

  ExactDecimal& operator+=(ExactDecimal other);
  // The value taken `count` times.
  ExactDecimal times(std::int64_t count) const;

  std::int64_t millionths() const { return millionths_; }
  // Whether this value, or one it was made from, lay beyond the range (it then holds the largest it can).
  bool exceedsRange() const { return exceeded_; }
  // The largest magnitude a value holds, as text.
  static std::string largestText();
  double value() const { return static_cast<double>(millionths_) / kScale; }
  // Plain digits with no trailing zeros: "58.65", "3", "-0.5".
  std::string text() const;

  auto operator<=>(const ExactDecimal&) const = default;

 private:
  explicit constexpr ExactDecimal(std::int64_t millionths, bool exceeded = false)
      : millionths_(millionths), exceeded_(exceeded) {}
  std::int64_t millionths_ = 0;
  bool exceeded_ = false;
};

}  // namespace korvath
