#include "ground/decimal_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvath {
namespace {

double roundedToSignificantDigits(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return std::strtod(buffer, nullptr);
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
  std::string text(512, '\0');
  int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  if (length < 0) return "0";
  text.resize(static_cast<std::size_t>(std::min<int>(length, static_cast<int>(text.size()) - 1)));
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

}  // namespace korvath
