/*
 * Checks the shared table behind Catalogue::instance(): its size, its order and uniqueness of
 * drawing numbers, per-series row counts, the fields of chosen rows, and that find answers only
 * exact numbers. Every lookup is compared against the table's own rows, so the tests also pin that
 * find returns pointers into that table.
 */
#include "catalogue/catalogue_table.h"

#include <gtest/gtest.h>

#include <map>

namespace korvath {
namespace {

TEST(CatalogueTable, HoldsEveryDrawingOnceInAscendingOrder) {
  const auto& rows = Catalogue::instance().rows();
  ASSERT_EQ(rows.size(), 1677u);
  // Strict less-than between neighbours proves ascending order and, with it, that no drawing
  // number appears twice.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].drawingNumber, rows[i].drawingNumber);
  // Comparing addresses shows that find hands back the table's own row for each number rather than
  // an equal copy.
  for (const CatalogueRow& row : rows) EXPECT_EQ(Catalogue::instance().find(row.drawingNumber), &row);
}

TEST(CatalogueTable, SeriesCounts) {
  std::map<int, int> counts;
  for (const CatalogueRow& row : Catalogue::instance().rows()) ++counts[row.series];
  // Sixty-two distinct series keys; series 4 to 19 each hold 48 rows, and 43 and 46 hold more.
  EXPECT_EQ(counts.size(), 62u);
  for (int series = 4; series <= 19; ++series) EXPECT_EQ(counts[series], 48) << series;
  EXPECT_EQ(counts[43], 72);
  EXPECT_EQ(counts[46], 74);
}

struct RowCase {
  const char* number;
  const char* title;
  int variants;
  const char* drawing;
  const char* parts;
};

// PS-58-07-A takes its drawing and parts list from series 53, and both PS-41-07-A and PS-41-07-D
// report the same count of 4 variants.
TEST(CatalogueTable, RowsFollowTheSeriesRules) {
  const RowCase cases[] = {
      {"PS-26-05-B", "TRUNNION HOLD DOWN - 6in", 3, "PS-26-01", "PS-26-05"},
      {"PS-58-07-A", "REINFORCING PAD - 12in", 1, "PS-53-01", "PS-53-07"},
      {"PS-06-14-A", "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH", 1, "PS-06-01", "PS-06-02"},
      {"PS-01-01-A", "GUIDE - 2\" NB", 1, "PS-01-01", "PS-01-01"},
      {"PS-41-07-A", "TRIMMER (STYLE 2)", 4, "PS-41-03", "PS-41-06"},
      {"PS-41-07-D", "TRIMMER (STYLE 2)", 4, "PS-41-03", "PS-41-06"},
      {"PS-37-10-C", "BRACED CANTILEVER", 3, "PS-35-07", "PS-35-09"},
      {"PS-43-10-F", "TEE POST - EXTRA HEAVY", 6, "PS-43-05", "PS-43-09"},
      {"PS-10-48-A", "SHOE AND COLD INSULATING BLOCK - 36 INCH NB x 300 HIGH", 1, "PS-10-04", "PS-10-18"},
      {"PS-49-03-A", "RELIEF VALVE BRACKET HORIZONTAL - 1.5 INCH NB x 2.5\" NB", 1, "PS-49-01", "PS-49-03"},
      {"PS-60-01-A", "HANGER LUG - M12", 1, "PS-60-01", "PS-60-01"},
      {"PS-62-02-A", "SHEAR LUG - MAX LINE SIZE 6\" NB", 1, "PS-62-01", "PS-62-02"},
      {"PS-20-01-E", "TRUNNION", 5, "PS-20-01", "PS-20-01"},
      {"PS-28-01-A", "U-BOLT (GRIPPED) - 1/2 INCH", 1, "PS-28-01", "PS-28-01"},
  };
  for (const RowCase& c : cases) {
    const CatalogueRow* row = Catalogue::instance().find(c.number);
    ASSERT_NE(row, nullptr) << c.number;
    EXPECT_EQ(row->title, c.title) << c.number;
    EXPECT_EQ(row->variantCount, c.variants) << c.number;
    EXPECT_EQ(row->drawingName, c.drawing) << c.number;
    EXPECT_EQ(row->partsListName, c.parts) << c.number;
    // For each listed case, the database name is the row's own series code with -01 appended.
    EXPECT_EQ(row->databaseName, row->seriesCode() + "-01") << c.number;
  }
}

// Lower case, a missing variant letter, an absent variant, empty text, series 63 and a
// single-digit or space-padded series all give null.
TEST(CatalogueTable, UnknownNumbersAreNotKeys) {
  for (const char* number : {"PS-06-03-B", "ps-06-03-a", "PS-06-03", "", "PS-63-01-A", "PS-6-03-A "})
    EXPECT_EQ(Catalogue::instance().find(number), nullptr) << number;
}

}  // namespace
}  // namespace korvath
