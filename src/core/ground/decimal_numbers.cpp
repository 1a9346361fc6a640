#include "ground/decimal_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ground/number_text.h"

namespace korvath {
namespace {

double roundedToSignificantDigits(double value) {
  return decimalNumber(generalNumberText(value, 15)).value_or(value);
}

}  // namespace

std::string plainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  value = roundedToSignificantDigits(value);
  if (value == 0.0) return "0";  // also -0
  // Enough decimals for 15 significant digits of a small number; the
  // trailing zeros are cut below.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = std::clamp(14 - magnitude, 0, 340);
  std::string text = fixedNumberText(value, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

double floorToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(roundedToSignificantDigits(value * scale)) / scale;
}

namespace {

constexpr std::int64_t kLargestMillionths = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestMillionths = -kLargestMillionths;

// The millionths held for a value, and whether it lay beyond the range.
std::pair<std::int64_t, bool> held(long double millionths) {
  if (millionths >= static_cast<long double>(kLargestMillionths)) return {kLargestMillionths, true};
  if (millionths <= static_cast<long double>(kSmallestMillionths)) return {kSmallestMillionths, true};
  return {static_cast<std::int64_t>(std::llround(millionths)), false};
}

}  // namespace

ExactDecimal ExactDecimal::of(double value) {
  if (std::isnan(value)) return ExactDecimal();
  if (std::isinf(value)) return ExactDecimal(value > 0 ? kLargestMillionths : kSmallestMillionths, true);
  const auto [millionths, exceeded] = held(static_cast<long double>(value) * kScale);
  return ExactDecimal(millionths, exceeded);
}

ExactDecimal ExactDecimal::leadingNumberOf(std::string_view text) { return of(LeadingNumber(text)); }

ExactDecimal& ExactDecimal::operator+=(ExactDecimal other) {
  std::int64_t sum = 0;
  const bool overflow = __builtin_add_overflow(millionths_, other.millionths_, &sum) || sum < kSmallestMillionths;
  millionths_ = !overflow ? sum : other.millionths_ > 0 ? kLargestMillionths : kSmallestMillionths;
  exceeded_ = exceeded_ || other.exceeded_ || overflow;
  return *this;
}

ExactDecimal ExactDecimal::times(std::int64_t count) const {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(millionths_, count, &product) || product < kSmallestMillionths)
    return ExactDecimal((millionths_ > 0) == (count > 0) ? kLargestMillionths : kSmallestMillionths, true);
  return ExactDecimal(product, exceeded_);
}

std::string ExactDecimal::largestText() { return ExactDecimal(kLargestMillionths).text(); }

std::string ExactDecimal::text() const {
  const bool negative = millionths_ < 0;
  const auto magnitude = static_cast<std::uint64_t>(negative ? -millionths_ : millionths_);
  std::string digits = wholeNumberText(static_cast<std::int64_t>(magnitude / kScale));
  std::string fraction = wholeNumberText(static_cast<std::int64_t>(magnitude % kScale), 6);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) digits += "." + fraction;
  return negative ? "-" + digits : digits;
}

}  // namespace korvath
