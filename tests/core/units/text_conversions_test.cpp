/*
 * Checks the unit and number conversions in units/text_conversions.h against tables of input and
 * expected output. It covers inch marks on sheets, pages and drawing texts, section names swapped
 * by steel standard, heights in titles, kilogram weights and report numbers written with regional
 * punctuation. Each table-driven test loops over its cases and streams the input into the failure
 * message, so a failing row names itself. The locale tests build a std::locale around a custom
 * numpunct facet, and the environment test sets LC_ALL for one call and then puts back the value
 * it found.
 */
#include "units/text_conversions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvath {
namespace {

// Short aliases keep each case row on one line.
constexpr UnitSystem kMetric = UnitSystem::Metric;
constexpr UnitSystem kInches = UnitSystem::Inches;

// One input text with the outputs expected for the sheet and for the page under one unit system.
struct MarkCase {
  const char* text;
  UnitSystem units;
  const char* sheet;
  const char* page;
};

// The rows show that only Inches adds a closing mark to page text, and never to sheet text: "150"
// stays "150" on the sheet but becomes "150\"" on the page, while under Metric both stay "150". A
// lower-case "in" is marked under either system.
TEST(InchMarks, SheetAndPage) {
  const MarkCase cases[] = {
      {"150", kMetric, "150", "150"},
      {"150", kInches, "150", "150\""},
      {"Min 50", kMetric, "M\" 50", "M\" 50"},
      {"2in", kMetric, "2\" ", "2\" "},
      {"2in", kInches, "2\"", "2\" "},
      {"2in x 3in", kInches, "2\" x 3\"", "2\" x 3\" "},
      {"2in x 3in", kMetric, "2\" x 3\" ", "2\" x 3\" "},
      {"N/A", kMetric, "N/A", "N/A"},
      {"N/A", kInches, "N/A", "N/A\""},
      // One character never gets a trailing mark; "in" alone is two.
      {"n", kInches, "n", "n\""},
      {"in", kInches, "\"", "\" "},
      {"", kInches, "", "\""},
      {"", kMetric, "", ""},
      // Consecutive "in"s: each match swallows the character after it.
      {"ininin", kMetric, "\" n\" ", "\" n\" "},
      {"2\" NB", kInches, "2\" NB", "2\" NB\""},
      {"L 60in MAX", kInches, "L 60\" MAX", "L 60\" MAX\""},
  };
  for (const MarkCase& c : cases) {
    // The unit system is cast to int so that a failure prints it as a number.
    EXPECT_EQ(InchMarksForSheet(c.text, c.units), c.sheet) << c.text << " units " << static_cast<int>(c.units);
    EXPECT_EQ(InchMarksForPage(c.text, c.units), c.page) << c.text << " units " << static_cast<int>(c.units);
  }
}

// One drawing text, with the unit system and steel standard it is shown in and the text expected
// back.
struct TextCase {
  const char* text;
  UnitSystem units;
  SteelStandard steel;
  const char* expected;
};

// Each section row gives a UK name, its EU name and its US name. A text must equal a UK name as a
// whole: "2 OFF UC 152x152x23" matches no row. The EU lookup chains through a second row ("UB
// 203x133x25" gives "IPE 200", then "IPE 200 (2)"), but the US lookup does not ("W8x18").
TEST(InchMarks, DrawingTexts) {
  const std::vector<SectionEquivalent> sections = {
      {"UC 152x152x23", "HEB 160", "W6x25"},
      {"ANGLE 50x50x6", "L 50x50x6", "L2x2x1/4"},
      // Chained rows: the second row applies to the first row's EU result.
      {"UB 203x133x25", "IPE 200", "W8x18"},
      {"IPE 200", "IPE 200 (2)", "W8x18 (2)"},
  };
  // Inch marks apply after the section lookup and match only a lower-case "in": "Line" becomes
  // "L\"e", while "LINE" under Inches stays as it is.
  const TextCase cases[] = {
      {"UC 152x152x23", kMetric, SteelStandard::UK, "UC 152x152x23"},
      {"UC 152x152x23", kMetric, SteelStandard::EU, "HEB 160"},
      {"UC 152x152x23", kMetric, SteelStandard::US, "W6x25"},
      {"2 OFF UC 152x152x23", kMetric, SteelStandard::EU, "2 OFF UC 152x152x23"},
      {"UB 203x133x25", kMetric, SteelStandard::EU, "IPE 200 (2)"},
      {"UB 203x133x25", kMetric, SteelStandard::US, "W8x18"},
      // The US name of an angle ends in "4", no "in" to mark.
      {"ANGLE 50x50x6", kInches, SteelStandard::US, "L2x2x1/4"},
      {"2in", kInches, SteelStandard::UK, "2\""},
      {"2in", kMetric, SteelStandard::UK, "2\""},
      {"PLATE 6in THK", kInches, SteelStandard::UK, "PLATE 6\" THK"},
      {"Line", kMetric, SteelStandard::UK, "L\"e"},
      {"LINE", kInches, SteelStandard::UK, "LINE"},
      {"x", kInches, SteelStandard::UK, "x"},
      {"in", kInches, SteelStandard::UK, "\""},
      {"ininin", kMetric, SteelStandard::UK, "\"\"\""},  // each match shifts the text left
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(InchMarksForText(c.text, c.units, c.steel, sections), c.expected)
        << c.text << " steel " << static_cast<int>(c.steel);
}

// Only the first partsListEquivalentCount rows are used, capped at the number of rows held. A
// count of 1 leaves the angle row out, so "ANGLE 50x50x6" comes back unchanged. A count of 7 over
// two rows yields 2 rows.
TEST(InchMarks, OnlyTheSectionRowsInForceApply) {
  ReferenceLists lists;
  lists.partsListEquivalents = {{"UC 152x152x23", "HEB 160", "W6x25"}, {"ANGLE 50x50x6", "L 50x50x6", "L2x2x1/4"}};
  lists.partsListEquivalentCount = 1;  // a failed later load left an extra row
  auto rows = partsListEquivalentsInForce(lists);
  EXPECT_EQ(InchMarksForText("UC 152x152x23", kMetric, SteelStandard::EU, rows), "HEB 160");
  EXPECT_EQ(InchMarksForText("ANGLE 50x50x6", kMetric, SteelStandard::EU, rows), "ANGLE 50x50x6");
  lists.partsListEquivalentCount = 7;  // more than the list holds
  EXPECT_EQ(partsListEquivalentsInForce(lists).size(), 2u);
}

// The tables show HeightsToInches mapping 100, 150, 200, 250 and 300 before " HIGH" to 4", 6", 8",
// 10" and 12". InchTitle also turns "N INCH NB" into N"NB. A title with "in" or an existing mark
// passes through both steps unchanged.
TEST(Titles, HeightsAndInchTitles) {
  struct Case {
    const char* title;
    const char* heights;
    const char* inchTitle;
  };
  const Case cases[] = {
      {"SHOE WITH LINE STOP - 2 INCH NB x 200 HIGH", "SHOE WITH LINE STOP - 2 INCH NB x 8\" HIGH",
       "SHOE WITH LINE STOP - 2\"NB x 8\" HIGH"},
      {"SHOE - 36 INCH NB x 100 HIGH", "SHOE - 36 INCH NB x 4\" HIGH", "SHOE - 36\"NB x 4\" HIGH"},
      {"SHOE - 3 INCH NB x 150 HIGH", "SHOE - 3 INCH NB x 6\" HIGH", "SHOE - 3\"NB x 6\" HIGH"},
      {"SHOE AND COLD INSULATING BLOCK - 10 INCH NB x 250 HIGH",
       "SHOE AND COLD INSULATING BLOCK - 10 INCH NB x 10\" HIGH",
       "SHOE AND COLD INSULATING BLOCK - 10\"NB x 10\" HIGH"},
      {"SHOE - 24 INCH NB x 300 HIGH", "SHOE - 24 INCH NB x 12\" HIGH", "SHOE - 24\"NB x 12\" HIGH"},
      // A height not in the table stays; the inch step still applies.
      {"SHOE - 4 INCH NB x 175 HIGH", "SHOE - 4 INCH NB x 175 HIGH", "SHOE - 4\"NB x 175 HIGH"},
      {"TRUNNION HOLD DOWN - 6in", "TRUNNION HOLD DOWN - 6in", "TRUNNION HOLD DOWN - 6in"},
      {"GUIDE - 2\" NB", "GUIDE - 2\" NB", "GUIDE - 2\" NB"},
      // Too short to hold the size form: only the height step.
      {"100 HIGH", "4\" HIGH", "4\" HIGH"},
      {"HIGH", "HIGH", "HIGH"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeightsToInches(c.title), c.heights) << c.title;
    EXPECT_EQ(InchTitle(c.title), c.inchTitle) << c.title;
  }
}

TEST(Weights, KgToLb) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"WEIGHT = 1 Kg", "WEIGHT = 2.2 lb"},
      {"WEIGHT = 12.5 Kg", "WEIGHT = 27.55 lb"},
      {"  WEIGHT = 12.5 Kg  ", "WEIGHT = 27.55 lb"},
      {"W = 10 Kg", "W = 22.04 lb"},     // 22.0462 truncated
      {"W = 0.1 Kg", "W = 0.22 lb"},     // 0.220462 truncated
      {"W = 100 Kg", "W = 220.46 lb"},
      {"SWL = 2500 Kg", "SWL = 5511.55 lb"},   // cut on the decimal product, not a binary one just below
      {"SWL = 5000 Kg", "SWL = 11023.1 lb"},
      {"SWL = 250 Kg", "SWL = 551.15 lb"},     // 551.155 cut
      {"SWL = 1250.5 Kg", "SWL = 2756.87 lb"},
      {"W = 0 Kg", "W = 0 lb"},
      {"A = 1 = 2 Kg", "A = 1 = 4.4 lb"},  // the last "=" counts
      {"WEIGHT = 1 kg", "WEIGHT = 1 kg"},  // lower case: not a weight
      {"  WEIGHT = 1 kg ", "WEIGHT = 1 kg"},
      {"Kg", "Kg"},                          // shorter than four
      {" Kg", " Kg"},
      {"WEIGHT 5 Kg", "WEIGHT 5 Kg"},        // no "=": nothing to convert
      {"A= Kg", "A= Kg"},                    // no room for a weight
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KgToLb(c.text), c.expected) << '"' << c.text << '"';
}

// English output has two decimals, rounds halves away from zero, groups thousands and ends with a
// space. A value of one million or more by size, a non-number and the empty string all come back
// unchanged, with no added space. "-0.001" rounds to "0.00 " without a sign, and "1E3" is read as
// 1000.
TEST(ReportNumbers, EnglishFormat) {
  // The first string is the decimal point and the second is the thousands separator, as the German
  // row below confirms.
  const NumberFormat english{".", ","};
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"1234.5", "1,234.50 "},
      {"5", "5.00 "},
      {"-5", "-5.00 "},
      {"0", "0.00 "},
      {"0.5", "0.50 "},
      {"9.999", "10.00 "},
      {"99.995", "100.00 "},
      {"2.675", "2.68 "},     // halves away from zero on the decimal digits
      {"-2.675", "-2.68 "},
      {"1.004", "1.00 "},
      {"-0.001", "0.00 "},
      {"12345.678", "12,345.68 "},
      {"123456", "123,456.00 "},
      {"999999.994", "999,999.99 "},
      {"999999.999", "1,000,000.00 "},  // mask chosen before rounding
      {"1000000", "1000000"},
      {"-1000000", "-1000000"},
      {"2500000.5", "2500000.5"},
      {"", ""},
      {" 42 ", "42.00 "},
      {"1E3", "1,000.00 "},
      // Not a number: there is nothing to format.
      {"N/A", "N/A"},
      {"12 OFF", "12 OFF"},
      {"-", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReportNumber(c.text, english), c.expected) << c.text;
}

// Both separators are substituted as given: the German format swaps the two, and the Swiss format
// groups with an apostrophe.
TEST(ReportNumbers, RegionalSeparators) {
  const NumberFormat german{",", "."};
  EXPECT_EQ(FormatReportNumber("1234.5", german), "1.234,50 ");
  EXPECT_EQ(FormatReportNumber("123456.25", german), "123.456,25 ");
  const NumberFormat swiss{".", "'"};
  EXPECT_EQ(FormatReportNumber("999999.999", swiss), "1'000'000.00 ");
}

// Punctuation of a regional format, as a locale facet the standard library reads.
class Punctuation : public std::numpunct<char> {
 public:
  // The facet answers the standard library's punctuation queries with the two characters fixed
  // here.
  Punctuation(char point, char separator) : point_(point), separator_(separator) {}

 protected:
  char do_decimal_point() const override { return point_; }
  char do_thousands_sep() const override { return separator_; }

 private:
  char point_, separator_;
};

// numberFormatOf copies the locale's characters into strings. A '\0' separator is replaced by
// whichever of "." and "," is not the decimal point, as the last two rows show.
TEST(ReportNumbers, FormatIsReadFromTheLocale) {
  struct Case {
    char point, separator;
    const char* expectedPoint;
    const char* expectedSeparator;
    const char* formatted;
  };
  const Case cases[] = {
      {',', '.', ",", ".", "1.234,50 "},
      {'.', '\'', ".", "'", "1'234.50 "},
      {',', ' ', ",", " ", "1 234,50 "},
      // No one-byte separator: one that differs from the decimal point.
      {',', '\0', ",", ".", "1.234,50 "},
      {'.', '\0', ".", ",", "1,234.50 "},
  };
  for (const Case& c : cases) {
    // The locale takes ownership of the facet created with new and deletes it when the last copy
    // of the locale goes.
    std::locale locale(std::locale::classic(), new Punctuation(c.point, c.separator));
    NumberFormat format = numberFormatOf(locale);
    EXPECT_EQ(format.decimalPoint, c.expectedPoint);
    EXPECT_EQ(format.thousandsSeparator, c.expectedSeparator);
    EXPECT_EQ(FormatReportNumber("1234.5", format), c.formatted);
  }
}

// An LC_ALL naming a locale that does not exist leaves userNumberFormat on "." and ",".
TEST(ReportNumbers, UnknownLocaleInTheEnvironmentKeepsThePlainFormat) {
  const char* saved = std::getenv("LC_ALL");
  // The value is copied, because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  ::setenv("LC_ALL", "no_such_locale.UTF-8", 1);
  NumberFormat format = userNumberFormat();
  EXPECT_EQ(format.decimalPoint, ".");
  EXPECT_EQ(format.thousandsSeparator, ",");
  // EXPECT failures do not return, so this restore runs even when the checks above fail, and later
  // tests see the original environment.
  if (saved)
    ::setenv("LC_ALL", previous.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace korvath
