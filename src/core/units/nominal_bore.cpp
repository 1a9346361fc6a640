/*
 * Reads inch sizes and pairs them with DN sizes through a fixed table. digitRun, fraction and
 * decimal are the pieces parseInchNumber chooses between by looking for a dash or a slash.
 * boresNamedIn scans a text for a number that ends just before an inch mark, " INCH" or "in",
 * walks back with numberStart to where the number begins, and parses it with parseInchNumber.
 * boreOfMillimetres and boreOfInches search the table in order with a 1e-6 tolerance.
 */
#include "units/nominal_bore.h"

#include <cctype>
#include <cmath>

#include "ground/number_text.h"

namespace korvath {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool sameNumber(double a, double b) { return std::fabs(a - b) < 1e-6; }

// A run of digits as a whole number; nothing for an empty run or one too long
// to be a size.
std::optional<int> digitRun(std::string_view digits) {
  // At most four digits, so the value stays at or below 9999 and cannot overflow int.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    // Any other character rejects the run, so signs, blanks and a second '.' or '/' all fail.
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "3/4": a proper fraction of small whole numbers.
std::optional<double> fraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<int> top = digitRun(text.substr(0, slash));
  const std::optional<int> bottom = digitRun(text.substr(slash + 1));
  // Only proper fractions: "3/4" gives 0.75, while "4/4", "5/4" and "1/0" give nothing.
  if (!top || !bottom || *bottom == 0 || *top >= *bottom) return std::nullopt;
  return static_cast<double>(*top) / *bottom;
}

// "8" or "1.25".
std::optional<double> decimal(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    const std::optional<int> whole = digitRun(text);
    return whole ? std::optional<double>(*whole) : std::nullopt;
  }
  // A leading point reads as whole 0, so ".5" gives 0.5.
  const std::optional<int> whole = point == 0 ? std::optional<int>(0) : digitRun(text.substr(0, point));
  const std::string_view decimals = text.substr(point + 1);
  // Rejects "5." (no decimals), "1.2.3" (the decimals hold a point) and more than four decimal
  // digits.
  if (!whole || decimals.empty() || !digitRun(decimals)) return std::nullopt;
  return decimalNumber(text, NumberSign::Refused);
}

// Where the number that ends at `end` (exclusive) starts: digits with at most
// one '.', '/' or inner "-" of a mixed fraction ("1-1/2").
std::size_t numberStart(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0) {
    const char c = text[start - 1];
    if (isDigit(c) || c == '.' || c == '/') {
      --start;
    } else if (c == '-' && start >= 2 && isDigit(text[start - 2]) && text.substr(start, end - start).find('/') != std::string_view::npos) {
      --start;
    } else {
      break;
    }
  }
  return start;
}

}  // namespace

const std::vector<NominalBore>& nominalBores() {
  // Ordered by inches, each entry pairs an inch size with its DN; the table is built once on first
  // call.
  static const std::vector<NominalBore> bores = {
      {0.5, 15},  {0.75, 20}, {1, 25},    {1.25, 32}, {1.5, 40},  {2, 50},    {2.5, 65},  {3, 80},
      {3.5, 90},  {4, 100},   {5, 125},   {6, 150},   {8, 200},   {10, 250},  {12, 300},  {14, 350},
      {16, 400},  {18, 450},  {20, 500},  {22, 550},  {24, 600},  {26, 650},  {28, 700},  {30, 750},
      {32, 800},  {34, 850},  {36, 900},  {40, 1000}, {42, 1050}, {48, 1200},
  };
  return bores;
}

std::optional<NominalBore> boreOfMillimetres(double millimetres) {
  for (const NominalBore& bore : nominalBores())
    if (sameNumber(bore.millimetres, millimetres)) return bore;
  return std::nullopt;
}

std::optional<NominalBore> boreOfInches(double inches) {
  for (const NominalBore& bore : nominalBores())
    if (sameNumber(bore.inches, inches)) return bore;
  return std::nullopt;
}

std::optional<double> parseInchNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // "1-1/2": a whole number and a fraction.
  if (const std::size_t dash = text.find('-'); dash != std::string_view::npos) {
    const std::optional<int> whole = digitRun(text.substr(0, dash));
    const std::optional<double> part = fraction(text.substr(dash + 1));
    if (!whole || !part) return std::nullopt;
    return *whole + *part;
  }
  // A slash without a dash must be a proper fraction alone: "3/4" gives 0.75.
  if (text.find('/') != std::string_view::npos) return fraction(text);
  return decimal(text);
}

std::vector<double> boresNamedIn(std::string_view text) {
  std::vector<double> bores;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Only the last digit of a run ends a number; a digit followed by a digit, '.', '/' or '-' is
    // passed over, so "1-1/2\"" is tested at its final 2.
    if (!isDigit(text[at]) || (at + 1 < text.size() && (isDigit(text[at + 1]) || text[at + 1] == '.' ||
                                                         text[at + 1] == '/' || text[at + 1] == '-')))
      continue;
    // text[at] ends a number: what follows must make it an inch size.
    const std::string_view after = text.substr(at + 1);
    const bool inchMark = after.starts_with('"');
    // The word must end there: " INCHES" does not mark a size.
    const bool inchWord = after.starts_with(" INCH") && (after.size() == 5 || !isLetter(after[5]));
    // "6in" marks a size, "6inner" does not.
    const bool inSuffix = after.starts_with("in") && (after.size() == 2 || !isLetter(after[2]));
    if (!inchMark && !inchWord && !inSuffix) continue;
    // The walk starts just after the number's last digit.
    const std::size_t start = numberStart(text, at + 1);
    // A number glued to letters before it ("M12") is no size.
    if (start > 0 && isLetter(text[start - 1])) continue;
    // A number that does not parse, such as "5/4", names no bore and is left out.
    if (std::optional<double> inches = parseInchNumber(text.substr(start, at + 1 - start))) bores.push_back(*inches);
  }
  return bores;
}

}  // namespace korvath
