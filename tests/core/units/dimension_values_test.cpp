/*
 * Tests the helpers that turn a marker's drawn span into a table column, read that column's text
 * from the support's current database row, pull out or replace the maximum length in texts like "L
 * 1500 MAX", and add inch marks for the sheet and the page. supportWithTable builds one small
 * table that several tests share. The last test chains the steps in order: column from marker,
 * text from row, substitution, then inch marks.
 */
#include "units/dimension_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "units/text_conversions.h"

namespace korvath {
namespace {

TEST(DimensionValues, MarkerColumnRoundsHalvesToEven) {
  struct Case {
    double x1, x2;
    int column;
  };
  const Case cases[] = {
      {100, 104.999, 5},  // a marker drawn to 104.9996, stored as 104.999
      {100, 104.9996, 5},
      {0, 2.5, 2},
      {0, 3.5, 4},
      {10, 7.5, 2},  // drawn right to left
      {0, 4.5, 4},
      {0, 4.5000001, 5},
      {0, 0.4, 0},
      {0, 0.5, 0},
      {0, 1.5, 2},
      {-3, 9, 12},
      {0, 1e12, 0},  // names no column the table can hold
      {0, std::numeric_limits<double>::infinity(), 0},
      {0, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkerColumn(c.x1, c.x2), c.column) << c.x1 << " to " << c.x2;
}

// Seven columns of table 1: a title row and two data rows. The set arguments are column, row and a
// fixed 1 that matches dbRowCount[1].
CurrentSupport supportWithTable() {
  CurrentSupport support;
  const char* titles[] = {"STANDARD", "NB", "L MAX", "H MAX", "L1 MAX", "L2 MAX", "A"};
  const char* first[] = {"PS-34-01", "2\" NB", "L 1500 MAX", "H 900 MAX", "L1 600 MAX", "L2 300 MAX", ""};
  const char* second[] = {"PS-34-02", "3\" NB", "L 2000 MAX", "N/A", "L1 800 MAX", "L2 400 MAX", "75"};
  for (int column = 1; column <= 7; ++column) {
    support.dbCells.set(column, 1, 1, titles[column - 1]);
    support.dbCells.set(column, 2, 1, first[column - 1]);
    support.dbCells.set(column, 3, 1, second[column - 1]);
  }
  // A leftover beyond the loaded columns must not show.
  support.dbCells.set(8, 3, 1, "stale");
  support.dbColumnCount = 7;
  support.dbRowCount[1] = 3;
  support.currentRow = 2;  // row 3: PS-34-02
  return support;
}

// currentRow counts data rows below the title row. Columns outside 1..dbColumnCount give empty
// text, so the stale cell in column 8 stays hidden even though it is on the current row.
TEST(DimensionValues, DimensionTextReadsTheCurrentRow) {
  CurrentSupport support = supportWithTable();
  EXPECT_EQ(DimensionText(support, 1), "PS-34-02");
  EXPECT_EQ(DimensionText(support, 3), "L 2000 MAX");
  EXPECT_EQ(DimensionText(support, 7), "75");
  EXPECT_EQ(DimensionText(support, 0), "");
  EXPECT_EQ(DimensionText(support, -1), "");
  EXPECT_EQ(DimensionText(support, 8), "");
  EXPECT_EQ(DimensionText(support, 5000), "");
  support.currentRow = 1;
  EXPECT_EQ(DimensionText(support, 7), "");  // an empty cell
  EXPECT_EQ(DimensionText(support, 2), "2\" NB");
}

// The value is the trimmed text between the first and the last blank. In inches two more
// characters are cut from its end, so 1500 becomes 15. N/A has no blanks and is kept whole in
// metric, then loses two characters in inches to become N.
TEST(DimensionValues, MaximumFromText) {
  struct Case {
    const char* text;
    UnitSystem units;
    const char* expected;
  };
  const Case cases[] = {
      {"L 1500 MAX", UnitSystem::Metric, "1500"},
      {"L 60in MAX", UnitSystem::Inches, "60"},
      {"L 1500 MAX", UnitSystem::Inches, "15"},  // two characters go, "in" or not
      {"H 2 500 MAX", UnitSystem::Metric, "2 500"},
      {"L1   900   MAX", UnitSystem::Metric, "900"},
      {"N/A", UnitSystem::Metric, "N/A"},
      {"N/A", UnitSystem::Inches, "N"},
      // Fewer than two separate blanks: no number inside.
      {"1500", UnitSystem::Metric, ""},
      {"L 1500", UnitSystem::Metric, ""},
      {"L  MAX", UnitSystem::Metric, ""},
      {"L  MAX", UnitSystem::Inches, ""},
      {"L 1 MAX", UnitSystem::Inches, ""},
      {"", UnitSystem::Metric, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaximumFromText(c.text, c.units), c.expected) << c.text;
}

// A column counts for each of L MAX, H MAX, L1 MAX and L2 MAX its title contains, so column 7
// joins both l and h. L MAX does not match inside L1 MAX.
TEST(DimensionValues, MaximumLengthColumnsByTitle) {
  CurrentSupport support = supportWithTable();
  support.dbCells.set(7, 1, 1, "H MAX (L MAX)");
  MaximumLengthColumnSet columns = MaximumLengthColumns(support);
  EXPECT_EQ(columns.l, (std::vector<int>{3, 7}));
  EXPECT_EQ(columns.h, (std::vector<int>{4, 7}));
  EXPECT_EQ(columns.l1, (std::vector<int>{5}));
  EXPECT_EQ(columns.l2, (std::vector<int>{6}));
  // Only loaded columns count.
  support.dbColumnCount = 4;
  columns = MaximumLengthColumns(support);
  EXPECT_EQ(columns.l, (std::vector<int>{3}));
  EXPECT_TRUE(columns.l1.empty());
}

// When the text is a maximum, the first length it names followed by a blank decides the result,
// and the whole text becomes that chosen length. HMAX, L 1500, plain numbers and N/A come back
// unchanged.
TEST(DimensionValues, SubstituteChosenLengths) {
  CurrentSupport support;
  support.lengthL = "1200";
  support.lengthH = "800";
  support.lengthL1 = "450";
  support.lengthL2 = "";
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"L 1500 MAX", "1200"},
      {"H MAX", "800"},
      {"HMAX", "HMAX"},
      {"L1 900 MAX", "450"},  // not "L ": the L is followed by a digit
      {"L2 900 MAX", ""},     // an empty chosen length empties the value
      {"H 900 MAX (L 50)", "800"},
      {"L 1500", "L 1500"},
      {"150", "150"},
      {"N/A", "N/A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteChosenLengths(c.text, support), c.expected) << c.text;
}

// A marker from 10 to 13 is 3 wide, which selects the L MAX column. The sheet shows the raw text;
// the page shows the substituted 1200, with an inch mark added in inches. With an empty chosen
// length only the mark is left.
TEST(DimensionValues, DisplayOnSheetAndPage) {
  CurrentSupport support = supportWithTable();
  support.lengthL = "1200";
  const int column = MarkerColumn(10, 13);
  ASSERT_EQ(column, 3);
  std::string value = DimensionText(support, column);
  EXPECT_EQ(InchMarksForSheet(value, UnitSystem::Metric), "L 2000 MAX");
  EXPECT_EQ(InchMarksForPage(SubstituteChosenLengths(value, support), UnitSystem::Metric), "1200");
  EXPECT_EQ(InchMarksForPage(SubstituteChosenLengths(value, support), UnitSystem::Inches), "1200\"");
  support.lengthL = "";
  EXPECT_EQ(InchMarksForPage(SubstituteChosenLengths(value, support), UnitSystem::Inches), "\"");
}

}  // namespace
}  // namespace korvath
