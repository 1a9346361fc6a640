/*
 * Checks the number readers and writers. decimalNumber must use the whole text as a plain decimal,
 * wholeNumber accepts only digits, and LeadingNumber reads whatever number begins a text, giving 0
 * when none does. The writers match printf in the C locale, whatever the current locale is.
 */
#include "ground/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace korvath {
namespace {

// NumberSign::Refused rejects any sign, even "+2". Both modes refuse spaces, commas, a bare dot or
// sign, an unfinished exponent, inf, nan, hex and a value overflowing a double.
TEST(NumberText, DecimalNumbersFillTheWholeText) {
  const struct {
    const char* text;
    std::optional<double> signedValue;
    bool unsignedToo;
  } cases[] = {
      {"3.00", 3.0, true},  {"0.90", 0.9, true}, {"-12.5", -12.5, false}, {"+2", 2.0, false},
      {".5", 0.5, true},    {"5.", 5.0, true},   {"2E3", 2000.0, true},   {"1e-3", 0.001, true},
      {"3,00", std::nullopt, false},    // a decimal comma is not a number in a file
      {"1 000", std::nullopt, false},   {"1\u202f000", std::nullopt, false},
      {"", std::nullopt, false},        {".", std::nullopt, false},     {"-", std::nullopt, false},
      {"2E", std::nullopt, false},      {" 3", std::nullopt, false},    {"3 ", std::nullopt, false},
      {"inf", std::nullopt, false},     {"nan", std::nullopt, false},   {"0x10", std::nullopt, false},
      {"1e400", std::nullopt, false},   {"--3", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimalNumber(c.text), c.signedValue) << c.text;
    EXPECT_EQ(decimalNumber(c.text, NumberSign::Refused).has_value(), c.unsignedToo) << c.text;
  }
}

// The default refuses signs, trailing text, decimals and a value too large to hold, but accepts
// leading zeros; NumberSign::Allowed admits "-4".
TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(wholeNumber("1700000000"), 1700000000);
  EXPECT_EQ(wholeNumber("007"), 7);
  EXPECT_EQ(wholeNumber("-4", NumberSign::Allowed), -4);
  for (const char* text : {"-4", "+4", "7\"junk", "7 ", "", "1.5", "99999999999999999999"})
    EXPECT_EQ(wholeNumber(text), std::nullopt) << text;
}

// Leading spaces and tabs are skipped, and an incomplete exponent or a comma ends the number ("2E"
// gives 2, "3,5" gives 3). Overflow or no number at all gives 0.
TEST(NumberText, LeadingNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.5 Kg", 12.5}, {"  -3", -3},  {"N/A", 0},   {"2E3", 2000}, {"2E", 2},
               {"+.5in", 0.5},     {"3,5", 3},   {"1e999", 0}, {"", 0},       {"\t7x", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Ties round to even, as printf does (2.5 at zero decimals gives "2"), and -0.04 keeps its minus
// sign. 1e300 at two decimals is 301 digits, a dot and two decimals: 304 characters. For whole
// numbers the width counts digits only, so -5 at width 3 gives "-005", and base 16 writes
// lower-case digits.
TEST(NumberText, WrittenAsTheCLocaleWritesThem) {
  EXPECT_EQ(generalNumberText(60.0, 6), "60");
  EXPECT_EQ(generalNumberText(0.1 + 0.2, 15), "0.3");
  EXPECT_EQ(generalNumberText(1234567.0, 6), "1.23457e+06");
  EXPECT_EQ(generalNumberText(-0.000012345, 3), "-1.23e-05");
  EXPECT_EQ(fixedNumberText(25.0, 13), "25.0000000000000");
  EXPECT_EQ(fixedNumberText(2.5, 0), "2");  // to even, as printf
  EXPECT_EQ(fixedNumberText(-0.04, 1), "-0.0");
  EXPECT_EQ(fixedNumberText(1e300, 2).size(), 304u);
  EXPECT_EQ(wholeNumberText(42), "42");
  EXPECT_EQ(wholeNumberText(1234, 10), "0000001234");
  EXPECT_EQ(wholeNumberText(-5, 3), "-005");
  EXPECT_EQ(wholeNumberText(255, 2, 16), "ff");
  EXPECT_EQ(wholeNumberText(10, 2, 16), "0a");
}

}  // namespace
}  // namespace korvath
