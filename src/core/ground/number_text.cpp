/*
 * Reads and writes numbers with std::from_chars and std::to_chars, so the text never depends on
 * the locale. numberLength measures the decimal number at a text's start and valueOf converts
 * exactly that span. decimalNumber needs the measure to cover the whole text, while LeadingNumber
 * takes whatever prefix it finds. CNumbersForThisThread switches only the calling thread to the C
 * locale for its lifetime.
 */
#include "ground/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvath {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of text (sign, digits with
// at most one point, an exponent only when digits follow it); 0 when no digit
// is there.
std::size_t numberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // A sign or a point alone is no number, so "-" and "." give 0. ".5" and "5." each count one
  // digit.
  if (digits == 0) return 0;
  // An exponent is taken only with a digit after it: for "2E" the length stays 1, and for "2E-3"
  // it becomes 4.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && isDigit(text[e])) {
      while (e < text.size() && isDigit(text[e])) ++e;
      i = e;
    }
  }
  return i;
}

// The value of a number that numberLength has measured; nothing beyond a double's range.
std::optional<double> valueOf(std::string_view number) {
  // from_chars takes no '+'.
  if (number.starts_with('+')) number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports a value beyond a double's range as an error, so "1e999" gives nothing
  // rather than infinity.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> decimalNumber(std::string_view text, NumberSign sign) {
  if (text.empty()) return std::nullopt;
  if (sign == NumberSign::Refused && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  // Any character the measure does not cover makes it fall short: "2E" measures 1 of 2 and is
  // refused.
  if (numberLength(text) != text.size()) return std::nullopt;
  return valueOf(text);
}

std::optional<std::int64_t> wholeNumber(std::string_view text, NumberSign sign) {
  // '+' is never accepted here, even when signs are allowed.
  if (text.empty() || text.front() == '+') return std::nullopt;
  if (text.front() == '-' && sign == NumberSign::Refused) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

double LeadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  const std::size_t length = numberLength(text);
  if (length == 0) return 0.0;
  return valueOf(text.substr(0, length)).value_or(0.0);
}

std::string generalNumberText(double value, int significantDigits) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                          std::clamp(significantDigits, 1, 17));
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string fixedNumberText(double value, int decimals) {
  // The largest double has 309 digits before the point.
  std::string text(330 + static_cast<std::size_t>(std::clamp(decimals, 0, 400)), '\0');
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                          std::clamp(decimals, 0, 400));
  if (error != std::errc()) return "0";
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

std::string wholeNumberText(std::int64_t value, int width, int base) {
  char buffer[72];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
  std::string digits(buffer, error == std::errc() ? end : buffer);
  const bool negative = !digits.empty() && digits.front() == '-';
  const std::size_t shown = digits.size() - (negative ? 1 : 0);
  // Zeros go after the sign: -42 with width 5 shows 2 digits, so 3 zeros are inserted at index 1,
  // giving "-00042".
  if (width > 0 && shown < static_cast<std::size_t>(width))
    digits.insert(negative ? 1 : 0, static_cast<std::size_t>(width) - shown, '0');
  return digits;
}

CNumbersForThisThread::CNumbersForThisThread() : cLocale_(::newlocale(LC_ALL_MASK, "C", nullptr)) {
  // When newlocale fails, nothing changes. Otherwise uselocale returns the thread's previous
  // locale, possibly the global one, for the destructor to restore.
  if (cLocale_) previous_ = ::uselocale(cLocale_);
}

CNumbersForThisThread::~CNumbersForThisThread() {
  // The previous locale is restored before the C locale is freed, since a locale the thread still
  // uses must not be freed.
  if (!cLocale_) return;
  ::uselocale(previous_);
  ::freelocale(cLocale_);
}

}  // namespace korvath
