#include "units/text_conversions.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <cmath>
#include <locale>

#include "ground/decimal_numbers.h"
#include "ground/number_text.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Trailing "in" of a text longer than one character becomes the inch mark
// (the inch system's first step on every surface).
void markTrailingInches(std::string& text) {
  if (text.size() > 1 && endsWith(text, "in")) {
    text.resize(text.size() - 2);
    text += kInchMark;
  }
}

// Walks the positions 0 .. n-2 of the text as it changes; the bound n is
// fixed before the walk, and a position past the current end never matches.
// On the sheet an "in" and the character after it become mark and blank; in
// drawing texts the "in" alone becomes the mark.
enum class InnerInches { MarkAndBlank, MarkOnly };

void markInnerInches(std::string& text, InnerInches mode) {
  // One pass: the walk's position i in the changing text always stands at the
  // end of what is written so far, so the changing text never needs copying.
  const std::string original = std::move(text);
  const std::size_t n = original.size();
  std::string out;
  out.reserve(n + 1);
  std::size_t i = 0;  // position of the walk in the changing text
  std::size_t j = 0;  // next character of the original not yet written
  while (i + 1 < n && j + 1 < original.size()) {
    if (original[j] == 'i' && original[j + 1] == 'n') {
      out += kInchMark;
      if (mode == InnerInches::MarkAndBlank) {
        out += ' ';  // a blank never starts an "in": the walk steps over it
        j = std::min(j + 3, original.size());
        i += 2;
      } else {
        j += 2;
        i += 1;
      }
    } else {
      out += original[j++];
      ++i;
    }
  }
  out.append(original, j);
  text = std::move(out);
}

// Inserts the thousands separator into a run of integer digits.
std::string groupThousands(std::string_view digits, std::string_view separator) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string InchMarksForSheet(std::string_view text, UnitSystem units) {
  std::string result(text);
  if (units == UnitSystem::Inches) markTrailingInches(result);
  markInnerInches(result, InnerInches::MarkAndBlank);
  return result;
}

std::string InchMarksForPage(std::string_view text, UnitSystem units) {
  if (units != UnitSystem::Inches) return InchMarksForSheet(text, units);
  std::string withUnit(text);
  withUnit += "in";
  return InchMarksForSheet(withUnit, units);
}

std::span<const SectionEquivalent> partsListEquivalentsInForce(const ReferenceLists& lists) {
  std::size_t count = static_cast<std::size_t>(std::max(lists.partsListEquivalentCount, 0));
  count = std::min(count, lists.partsListEquivalents.size());
  return std::span<const SectionEquivalent>(lists.partsListEquivalents.data(), count);
}

std::string InchMarksForText(std::string_view text, UnitSystem units, SteelStandard steel,
                             std::span<const SectionEquivalent> partsListEquivalents) {
  std::string result(text);
  if (steel != SteelStandard::UK) {
    for (const SectionEquivalent& row : partsListEquivalents)
      if (result == row.base) result = steel == SteelStandard::US ? row.us : row.european;
  }
  if (units == UnitSystem::Inches) markTrailingInches(result);
  markInnerInches(result, InnerInches::MarkOnly);
  return result;
}

std::string HeightsToInches(std::string_view text) {
  struct Height {
    std::string_view ending;
    std::string_view inches;
  };
  static constexpr Height kHeights[] = {
      {"100 HIGH", "4"}, {"150 HIGH", "6"}, {"200 HIGH", "8"}, {"250 HIGH", "10"}, {"300 HIGH", "12"}};
  std::string result(text);
  for (const Height& height : kHeights) {
    if (!endsWith(result, height.ending)) continue;
    result.resize(result.size() - height.ending.size());
    result += height.inches;
    result += kInchMark;
    result += " HIGH";
  }
  return result;
}

std::string InchTitle(std::string_view title) {
  std::string result(title);
  // "<type> - <size> INCH NB x <height> HIGH": the " INCH " before the last
  // 13 characters ("NB x 100 HIGH") becomes a bare mark. A text too short to
  // hold that form is left to the height step alone.
  constexpr std::size_t kInchWordAndTail = 19;  // " INCH " + "NB x 100 HIGH"
  constexpr std::size_t kTail = 13;
  if (endsWith(result, "HIGH") && result.size() >= kInchWordAndTail) {
    std::string head = result.substr(0, result.size() - kInchWordAndTail);
    std::string tail = result.substr(result.size() - kTail);
    result = head + kInchMark + tail;
  }
  return HeightsToInches(result);
}

std::string KgToLb(std::string_view text) {
  if (text.size() < 4) return std::string(text);
  std::string_view trimmed = trimBlanks(text);
  if (!endsWith(trimmed, "Kg")) return std::string(trimmed);
  const std::size_t n = trimmed.size();
  // The last "=" before the final character; the weight stands between the
  // blank after it and the blank before "Kg".
  std::size_t equals = trimmed.substr(0, n - 1).rfind('=');
  // Without an "=" (or without room for a weight after it) there is no weight
  // to convert: the text stays as it is.
  if (equals == std::string_view::npos || equals + 4 >= n) return std::string(text);
  std::string_view weightText = trimmed.substr(equals + 2, n - 4 - equals);
  // Cut on the decimal product, not on the binary one: 2500 Kg is 5511.55 lb
  // although 2500 x 2.20462 is stored just below that.
  std::string number = plainNumber(floorToDecimals(LeadingNumber(weightText) * 2.20462, 2));

  std::string result(trimmed.substr(0, equals + 1));
  result += ' ';
  result += number;
  result += " lb";
  return result;
}

NumberFormat numberFormatOf(const std::locale& locale) {
  NumberFormat format;
  const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
  format.decimalPoint = std::string(1, punctuation.decimal_point());
  // A separator that does not fit one byte comes back as NUL: use the comma,
  // or the point where the comma is the decimal point.
  if (punctuation.thousands_sep() != '\0' && punctuation.thousands_sep() != punctuation.decimal_point())
    format.thousandsSeparator = std::string(1, punctuation.thousands_sep());
  else
    format.thousandsSeparator = punctuation.decimal_point() == ',' ? "." : ",";
  return format;
}

NumberFormat userNumberFormat() {
  try {
    return numberFormatOf(std::locale(""));
  } catch (const std::runtime_error&) {
    return NumberFormat{};
  }
}

std::string FormatNumber(double value, int decimals, const NumberFormat& format) {
  // Round half away from zero on the decimal digits (fifteen significant
  // digits, as the number is shown), not on the binary value: 2.675 gives
  // 2.68 although the double just below 2.675 is stored.
  decimals = std::clamp(decimals, 0, 6);
  const std::string digits = fixedNumberText(std::fabs(value), 9);
  const std::size_t point = digits.find('.');
  std::string all = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
  if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    // Add one in the last kept place, as a decimal number.
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      all.insert(all.begin(), '1');
    else
      ++all[static_cast<std::size_t>(i)];
  }
  const std::string whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  const std::string fraction = all.substr(all.size() - static_cast<std::size_t>(decimals));

  std::string result;
  // A value that rounds to zero is shown without a sign.
  if (value < 0 && all.find_first_not_of('0') != std::string::npos) result += '-';
  result += groupThousands(whole, format.thousandsSeparator);
  if (decimals > 0) {
    result += format.decimalPoint;
    result += fraction;
  }
  return result;
}

std::string FormatReportNumber(std::string_view text, const NumberFormat& format) {
  const std::optional<double> number = decimalNumber(trimBlanks(text));
  if (!number) return std::string(text);
  const double value = *number;
  if (std::fabs(value) >= 1000000.0) return std::string(text);
  return FormatNumber(value, 2, format) + ' ';
}

}  // namespace korvath
