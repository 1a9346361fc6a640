/*
 * Parses size texts into numbers and derives masses from them. plateDimensions and sizeNumber turn
 * "LxWxT" into three positive lengths for plateMass. massPerLengthInName takes the UK path when a
 * blank precedes a section type and the US path otherwise; each path splits at crosses with
 * byCross and reads the parts with decimal. Units are converted only at the end, when the name's
 * unit differs from the tree's.
 */
#include "parts/mass_rules.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "ground/number_text.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// These divisors turn cubic millimetres into cubic metres, or cubic inches into cubic feet, to
// match a density given per cubic metre or per cubic foot.
constexpr double kCubicMillimetresPerCubicMetre = 1e9;
constexpr double kCubicInchesPerCubicFoot = 1728.0;

// A plain decimal number filling the whole text.
std::optional<double> decimal(std::string_view text) {
  return decimalNumber(text, NumberSign::Refused);
}

// A text without a slash is read as one decimal. "9/16" gives 0.5625, and a zero denominator or a
// side that is not a number gives nothing.
std::optional<double> fraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return decimal(text);
  const std::optional<double> numerator = decimal(text.substr(0, slash));
  const std::optional<double> denominator = decimal(text.substr(slash + 1));
  if (!numerator || !denominator || *denominator == 0) return std::nullopt;
  return *numerator / *denominator;
}

// Splits at every 'x' (or 'X'); the parts as they stand.
std::vector<std::string_view> byCross(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last part is pushed. "203x203x46" gives three
  // parts; a trailing or doubled cross gives an empty part.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != 'x' && text[i] != 'X') continue;
    parts.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

enum class NameUnit { KilogramsPerMetre, PoundsPerFoot };

// "203x203x46 UC": the type after the blank says the name's unit.
std::optional<double> ukNameMass(std::string_view designation, std::string_view type) {
  static constexpr std::array<std::string_view, 9> kTypes = {"UB", "UC", "PFC", "UBP", "UKB", "UKC", "UKPFC", "RSJ", "J"};
  bool known = false;
  for (std::string_view t : kTypes) known = known || t == type;
  if (!known) return std::nullopt;
  const std::vector<std::string_view> parts = byCross(designation);
  // The first two parts need only be numbers and their values are dropped; the third part is the
  // mass.
  if (parts.size() != 3 || !decimal(parts[0]) || !decimal(parts[1])) return std::nullopt;
  return decimal(parts[2]);
}

// "W8x31", "MC8x22.8": letters, the nominal depth, then the mass.
std::optional<double> usNameMass(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kShapes = {"W", "HP", "MC", "C", "S", "M", "WT", "MT", "ST"};
  std::size_t letters = 0;
  while (letters < name.size() && std::isupper(static_cast<unsigned char>(name[letters]))) ++letters;
  bool known = false;
  for (std::string_view shape : kShapes) known = known || shape == name.substr(0, letters);
  if (!known) return std::nullopt;
  const std::vector<std::string_view> parts = byCross(name.substr(letters));
  if (parts.size() != 2 || !decimal(parts[0])) return std::nullopt;
  return decimal(parts[1]);
}

}  // namespace

std::string_view withoutInchMark(std::string_view size) {
  std::string_view text = trimBlanks(size);
  if (text.ends_with('"')) text.remove_suffix(1);
  else if (text.ends_with("in")) text.remove_suffix(2);
  return trimBlanks(text);
}

std::optional<double> sizeNumber(std::string_view text) {
  // "10-1/4": a whole number, a hyphen, then a fraction.
  const std::size_t hyphen = text.find('-');
  // With no hyphen, or one at the start, the whole text goes to fraction. "10-1/4" gives 10 + 0.25
  // = 10.25, while "10-5" gives nothing because the part after the hyphen has no slash.
  if (hyphen == std::string_view::npos || hyphen == 0) return fraction(text);
  const std::string_view part = text.substr(hyphen + 1);
  const std::optional<double> whole = decimal(text.substr(0, hyphen));
  if (!whole || part.find('/') == std::string_view::npos) return std::nullopt;
  const std::optional<double> rest = fraction(part);
  if (!rest) return std::nullopt;
  return *whole + *rest;
}

std::optional<PlateDimensions> plateDimensions(std::string_view size) {
  const std::vector<std::string_view> parts = byCross(withoutInchMark(size));
  if (parts.size() != 3) return std::nullopt;
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<double> value = sizeNumber(parts[i]);
    if (!value || !(*value > 0)) return std::nullopt;
    values[i] = *value;
  }
  return PlateDimensions{values[0], values[1], values[2]};
}

double plateMass(const PlateDimensions& plate, double density, UnitSystem units) {
  const double volume = plate.length * plate.width * plate.thickness;
  // Worked example: 200x100x10 mm is 200000 mm3, which is 0.0002 m3; times 7850 kg/m3 that gives
  // 1.57 kg.
  const double perCubicUnit = units == UnitSystem::Inches ? kCubicInchesPerCubicFoot : kCubicMillimetresPerCubicMetre;
  return volume / perCubicUnit * density;
}

std::optional<double> massPerLengthInName(std::string_view size, UnitSystem units) {
  const std::string_view name = withoutInchMark(size);
  const std::size_t blank = name.rfind(' ');
  std::optional<double> mass;
  NameUnit unit = NameUnit::KilogramsPerMetre;
  // The type is the text after the last blank. A name holding a blank never falls back to the US
  // forms, so an unknown type gives nothing.
  if (blank != std::string_view::npos) {
    mass = ukNameMass(trimBlanks(name.substr(0, blank)), name.substr(blank + 1));
  } else {
    mass = usNameMass(name);
    unit = NameUnit::PoundsPerFoot;
  }
  if (!mass || !(*mass > 0)) return std::nullopt;
  // The factor is about 1.488, so 46 kg/m becomes about 30.9 lb/ft and 31 lb/ft becomes about 46.1
  // kg/m.
  if (units == UnitSystem::Inches && unit == NameUnit::KilogramsPerMetre) return *mass / kKilogramsPerMetreInPoundPerFoot;
  if (units == UnitSystem::Metric && unit == NameUnit::PoundsPerFoot) return *mass * kKilogramsPerMetreInPoundPerFoot;
  return mass;
}

}  // namespace korvath
