/*
 * Formats sample database values for either unit system. Each SampleValue factory sets a kind and
 * fills only the fields that kind reads. render then switches on the kind: texts come back as
 * stored, lengths and sizes are divided by 25.4 and go through inchFractionText or millimetreText,
 * masses go through plainNumber, and maximum lengths go through a rounded millimetre count or
 * wholeInches.
 */
#include "sample_values.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace korvath::datagen {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPoundsPerKilogram = 2.20462;

// A maximum length in whole inches, as the filter box offers them (1..100).
int wholeInches(double millimetres) {
  int inches = static_cast<int>(std::lround(millimetres / kMillimetresPerInch));
  // The result is clamped to 1..100. For example, 1500 mm is 59.06 in and rounds to 59, while 3000
  // mm gives 118 and is cut to 100.
  return inches < 1 ? 1 : (inches > 100 ? 100 : inches);
}

}  // namespace

std::string plainNumber(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Zeros are stripped only after a decimal point, so a whole number printed with no decimals,
  // such as "100", keeps its zeros. "2.0" becomes "2", and "-0.0" ends as "-0", which is mapped to
  // "0" below.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string millimetreText(double millimetres) {
  // A value within 0.05 of a whole number prints without decimals, so 273.02 gives "273" while
  // 60.3 gives "60.3".
  return plainNumber(millimetres, std::fabs(millimetres - std::round(millimetres)) < 0.05 ? 0 : 1);
}

std::string inchFractionText(double inches) {
  const int denominator = inches < 1.0 ? 16 : 8;
  // The value is rounded to the nearest step. 2.375 in is 19 eighths, giving whole 2 and numerator
  // 3, so "2-3/8". 0.5 in is 8 sixteenths, reduced by a gcd of 8 to "1/2". 0.99 in rounds to 16
  // sixteenths and prints "1".
  long steps = std::lround(inches * denominator);
  long whole = steps / denominator;
  long numerator = steps % denominator;
  if (numerator == 0) return std::to_string(whole);
  long divisor = std::gcd(numerator, static_cast<long>(denominator));
  std::string fraction = std::to_string(numerator / divisor) + "/" + std::to_string(denominator / divisor);
  return whole == 0 ? fraction : std::to_string(whole) + "-" + fraction;
}

SampleValue SampleValue::text(std::string value) {
  SampleValue v;
  v.kind_ = Kind::Text;
  v.metric_ = std::move(value);
  return v;
}

SampleValue SampleValue::dual(std::string metric, std::string inches) {
  SampleValue v;
  v.kind_ = Kind::Dual;
  v.metric_ = std::move(metric);
  v.inches_ = std::move(inches);
  return v;
}

SampleValue SampleValue::length(double millimetres) {
  SampleValue v;
  v.kind_ = Kind::Length;
  v.first_ = millimetres;
  return v;
}

SampleValue SampleValue::size(double first, double second, std::string suffix) {
  SampleValue v;
  v.kind_ = Kind::Size;
  v.first_ = first;
  v.second_ = second;
  v.metric_ = std::move(suffix);
  return v;
}

SampleValue SampleValue::mass(double kilograms) {
  SampleValue v;
  v.kind_ = Kind::Mass;
  v.first_ = kilograms;
  return v;
}

SampleValue SampleValue::maximum(std::string letter, double millimetres) {
  SampleValue v;
  v.kind_ = Kind::Maximum;
  v.metric_ = std::move(letter);
  v.first_ = millimetres;
  return v;
}

std::string SampleValue::render(UnitSystem units) const {
  const bool metric = units == UnitSystem::Metric;
  switch (kind_) {
    case Kind::Text:
      return metric_;
    case Kind::Dual:
      return metric ? metric_ : inches_;
    case Kind::Length:
      return metric ? millimetreText(first_) : inchFractionText(first_ / kMillimetresPerInch) + "in";
    case Kind::Size: {
      std::string suffix = metric_.empty() ? std::string() : " " + metric_;
      if (metric) return millimetreText(first_) + "x" + millimetreText(second_) + suffix;
      return inchFractionText(first_ / kMillimetresPerInch) + "x" +
             inchFractionText(second_ / kMillimetresPerInch) + "in" + suffix;
    }
    case Kind::Mass:
      // Pounds are rounded to one decimal and trimmed, so 10 kg is 22.0462 lb and prints as "22
      // lb".
      return metric ? plainNumber(first_, 1) + " Kg" : plainNumber(first_ * kPoundsPerKilogram, 1) + " lb";
    case Kind::Maximum:
      if (metric) return metric_ + " " + std::to_string(std::lround(first_)) + " MAX";
      return metric_ + " " + std::to_string(wholeInches(first_)) + "in MAX";
  }
  return metric_;
}

}  // namespace korvath::datagen
