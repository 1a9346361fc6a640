/*
 * Converts between doubles and decimal text without locale influence, and accumulates quantities
 * as whole millionths in a 64-bit integer. plainNumber and floorToDecimals first round through 15
 * significant digits to remove binary noise. ExactDecimal arithmetic saturates at a symmetric
 * bound instead of wrapping.
 */
#include "ground/decimal_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ground/value_reader.h"

namespace korvath {
namespace {

// std::to_chars and std::from_chars, never printf and strtod: the desktop
// program runs in the user's locale, whose decimal comma they would write.
double roundedToSignificantDigits(double value) {
  char buffer[64];
  // Fifteen digits fit easily in 64 bytes. If from_chars fails, rounded keeps the original value.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  double rounded = value;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

}  // namespace

std::string plainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  // 0.1 + 0.2 passes through "0.3" here and comes out as exactly 0.3.
  value = roundedToSignificantDigits(value);
  if (value == 0.0) return "0";  // also -0
  // Enough decimals for 15 significant digits of a small number; the
  // trailing zeros are cut below.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // For 1234.5 the magnitude is 3, giving 11 decimals. The upper clamp keeps tiny values such as
  // 1e-300 within the 512-byte buffer.
  const int decimals = std::clamp(14 - magnitude, 0, 340);
  std::string text(512, '\0');
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return "0";
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));
  // Trailing zeros are trimmed only after a point, so "1000" keeps its zeros.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

double floorToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // 1.005 with 2 decimals scales to 100.49999999999999, which rounds to 100.5; the floor then
  // gives 100, so the result is 1.
  return std::floor(roundedToSignificantDigits(value * scale)) / scale;
}

namespace {

constexpr std::int64_t kLargestMillionths = std::numeric_limits<std::int64_t>::max();
// The bound is -max, not the int64 minimum, so negating any held value in text() cannot overflow.
constexpr std::int64_t kSmallestMillionths = -kLargestMillionths;

std::int64_t held(long double millionths) {
  if (millionths >= static_cast<long double>(kLargestMillionths)) return kLargestMillionths;
  if (millionths <= static_cast<long double>(kSmallestMillionths)) return kSmallestMillionths;
  // Rounds to the nearest millionth only after the range checks, so llround always receives a
  // value that fits.
  return static_cast<std::int64_t>(std::llround(millionths));
}

}  // namespace

ExactDecimal ExactDecimal::of(double value) {
  if (!std::isfinite(value)) return ExactDecimal();
  return ExactDecimal(held(static_cast<long double>(value) * kScale));
}

ExactDecimal ExactDecimal::leadingNumberOf(std::string_view text) { return of(LeadingNumber(text)); }

ExactDecimal& ExactDecimal::operator+=(ExactDecimal other) {
  std::int64_t sum = 0;
  // Two values overflow only when they share a sign, so the sign of other gives the direction of
  // saturation.
  millionths_ = __builtin_add_overflow(millionths_, other.millionths_, &sum) ? (other.millionths_ > 0 ? kLargestMillionths : kSmallestMillionths)
                                                                              : std::clamp(sum, kSmallestMillionths, kLargestMillionths);
  return *this;
}

ExactDecimal ExactDecimal::times(std::int64_t count) const {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(millionths_, count, &product))
    return ExactDecimal((millionths_ > 0) == (count > 0) ? kLargestMillionths : kSmallestMillionths);
  return ExactDecimal(std::clamp(product, kSmallestMillionths, kLargestMillionths));
}

std::string ExactDecimal::text() const {
  const bool negative = millionths_ < 0;
  const auto magnitude = static_cast<std::uint64_t>(negative ? -millionths_ : millionths_);
  // 58,650,000 millionths split into "58" and "650000". Padding to six digits and trimming zeros
  // gives "58.65"; 5 millionths give "0.000005".
  std::string digits = std::to_string(magnitude / kScale);
  std::string fraction = std::to_string(magnitude % kScale);
  fraction.insert(0, 6 - fraction.size(), '0');
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) digits += "." + fraction;
  return negative ? "-" + digits : digits;
}

}  // namespace korvath
