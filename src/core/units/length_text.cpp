/*
 * Accepts a length only as an unsigned decimal within the digit limits, and builds the message a
 * report shows for a length that fails.
 */
#include "units/length_text.h"

#include <cctype>

#include "ground/value_reader.h"

namespace korvath {
namespace {

constexpr std::size_t kWholeDigits = 9;
constexpr std::size_t kDecimals = 6;

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end - at;
}

}  // namespace

bool isLengthText(std::string_view text) {
  text = trimBlanks(text);
  const std::size_t whole = digitsFrom(text, 0);
  if (whole > kWholeDigits) return false;
  // Digits only: "1200" passes; a blank or empty text has no digits and fails.
  if (whole == text.size()) return whole > 0;
  if (text[whole] != '.') return false;
  const std::size_t decimals = digitsFrom(text, whole + 1);
  // Only digits may follow the point: ".5" and "5." pass, "." alone fails because whole + decimals
  // is 0.
  return whole + 1 + decimals == text.size() && decimals <= kDecimals && whole + decimals > 0;
}

std::optional<std::string> reportLengthProblem(std::string_view column, std::string_view text) {
  // A blank or empty length is left for the caller and raises no problem.
  if (trimBlanks(text).empty() || isLengthText(text)) return std::nullopt;
  return std::string(column) + " \"" + std::string(text) +
         "\" is not a length (a number from 0 to 999999999 with at most six decimals)";
}

}  // namespace korvath
