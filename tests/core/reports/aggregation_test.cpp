// The summary, the drawing list and the material list built from report rows.
#include <gtest/gtest.h>

#include "report_tree.h"
#include "reports/aggregation.h"

namespace korvath::testing {
namespace {

// Placed keeps only the support number and quantity of a summary row, so a whole summary can be
// checked against an expected list in one equality test.
struct Placed {
  std::string supportNumber;
  std::string quantity;
  bool operator==(const Placed&) const = default;
};

// placed copies each summary row's number and quantity in the summary's own order, which is what
// the sort order tests compare.
std::vector<Placed> placed(const std::vector<SummaryRow>& summary) {
  std::vector<Placed> out;
  for (const SummaryRow& row : summary) out.push_back({row.supportNumber, row.quantity});
  return out;
}

// material fills only the fields these tests compare and leaves the rest at their defaults; the
// description defaults to ITEM, and passing empty ID, size and description gives the nameless line
// that the uniqueness step drops.
MaterialLine material(std::string id, std::string size, std::string quantity, std::string units,
                      std::string description = "ITEM") {
  MaterialLine line;
  line.materialId = std::move(id);
  line.size = std::move(size);
  line.description = std::move(description);
  line.quantity = std::move(quantity);
  line.units = std::move(units);
  return line;
}

// Each test gets its own ReportTree, a data folder on disk whose sort order file and references
// the tests change, with a recording UI whose messages they read, and a default SupportLists.
class AggregationTest : public ::testing::Test {
 protected:
  // Messages that BuildSummary shows land in tree.ui, so a test can check that a run raised none.
  std::vector<SummaryRow> summary(const std::vector<ReportRow>& rows) {
    return BuildSummary(rows, lists, tree.base(), tree.ui);
  }
  // The path finder is loaded afresh from the tree on every call, and the settings default to a
  // value-initialized MaterialListSettings.
  std::vector<MaterialLine> materials(const std::vector<ReportRow>& rows, MaterialListSettings settings = {}) {
    return BuildMaterialList(rows, LoadPathFinder(tree.base(), tree.ui), settings, tree.references, tree.base(),
                             tree.ui);
  }

  ReportTree tree;
  SupportLists lists;
};

// Five rows, three of them kA: each distinct row appears once with its count as quantity, and rows
// are placed in the order the sort order file lists their numbers.
TEST_F(AggregationTest, SummaryCountsRowsAndFollowsTheSortOrderFile) {
  const std::vector<ReportRow> rows = {reportRow(kA), reportRow(kB), reportRow(kA), reportRow(kC), reportRow(kA)};
  struct Case {
    std::vector<std::string> order;
    std::vector<Placed> expected;
  };
  const Case cases[] = {
      {{kA, kB, kC}, {{kA, "3"}, {kB, "1"}, {kC, "1"}}},
      {{kC, kA, kB}, {{kC, "1"}, {kA, "3"}, {kB, "1"}}},
      // Missing numbers are left out; a number listed twice is placed twice.
      {{kB, kA, kB}, {{kB, "1"}, {kA, "3"}, {kB, "1"}}},
  };
  // The sort order is rewritten before each case on the same tree, so no case sees the order of
  // the one before.
  for (const Case& c : cases) {
    tree.setSortOrder(c.order);
    EXPECT_EQ(placed(summary(rows)), c.expected);
  }
  // No case raises a message, so neither an unlisted number nor a repeated one is treated as an
  // error.
  EXPECT_TRUE(tree.ui.messages.empty());
}

// Rows of one support that differ only in note or in L are separate summary rows, and the L value
// is kept as the text given.
TEST_F(AggregationTest, RowsThatDifferInNoteOrLengthTextAreDistinct) {
  const std::vector<SummaryRow> rows =
      summary({reportRow(kA, "NOTE 1"), reportRow(kA, "NOTE 2"), reportRow(kA, "NOTE 1", "500.0")});
  EXPECT_EQ(placed(rows), (std::vector<Placed>{{kA, "1"}, {kA, "1"}, {kA, "1"}}));
  EXPECT_EQ(rows[1].customNote, "NOTE 2");
  EXPECT_EQ(rows[2].lengthL, "500.0");
  EXPECT_EQ(rows[0].shortDescription, "PIPE GUIDE");
}

// The empty row is dropped and the second kA folded into the first; a row with only its seventh
// field set, the short description, survives.
TEST_F(AggregationTest, RowOfSevenEmptyFieldsIsDropped) {
  const std::vector<SummaryRow> unique =
      DetermineUniqueItems({reportRow(kA), ReportRow{}, reportRow(kA), ReportRow{"", "", "", "", "", "", "X"}});
  ASSERT_EQ(unique.size(), 2u);
  EXPECT_EQ(unique[1].shortDescription, "X");
}

// Without the sort order file nothing is placed and exactly one message is shown, compared word
// for word.
TEST_F(AggregationTest, SortOrderFileThatCannotBeReadPlacesNothing) {
  std::filesystem::remove(tree.base() / "DATA/GENSETS/SortOrderFile.txt");
  EXPECT_TRUE(summary({reportRow(kA)}).empty());
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at Load Sort Order File"});
}

// Counts of 1000 and 1500 come out as plain digit strings, with no grouping and no message.
TEST_F(AggregationTest, QuantitiesOfAThousandAndMoreArePlacedLikeAnyOther) {
  std::vector<ReportRow> rows(1000, reportRow(kA));
  rows.insert(rows.end(), 1500, reportRow(kB));
  rows.push_back(reportRow(kC));
  EXPECT_EQ(placed(summary(rows)), (std::vector<Placed>{{kA, "1000"}, {kB, "1500"}, {kC, "1"}}));
  EXPECT_TRUE(tree.ui.messages.empty());
}

// The 12,000 rows alternate kA and kB with distinct notes, plus one more row repeating N11998, an
// even index and so kA. The repeat raises that row's quantity to 2 instead of adding a row, so the
// summary stays at 12,000: kA's 6,000 take places 0 to 5999, and kB's begin at 6000 with N1.
TEST_F(AggregationTest, MoreThanTenThousandDistinctRowsAllReachTheSummary) {
  std::vector<ReportRow> rows;
  for (int i = 0; i < 12000; ++i) rows.push_back(reportRow(i % 2 ? kB : kA, "N" + std::to_string(i)));
  rows.push_back(reportRow(kA, "N11998"));
  const std::vector<SummaryRow> rowsPlaced = summary(rows);
  ASSERT_EQ(rowsPlaced.size(), 12000u);
  // All of A first (first-appearance order within it), then all of B.
  EXPECT_EQ(rowsPlaced[0].customNote, "N0");
  EXPECT_EQ(rowsPlaced[5999].customNote, "N11998");
  EXPECT_EQ(rowsPlaced[5999].quantity, "2");
  EXPECT_EQ(rowsPlaced[6000].customNote, "N1");
  EXPECT_EQ(rowsPlaced[11999].supportNumber, kB);
}

// The drawing list follows the summary's order and gives each support its standard's title, empty
// for PS-09-01-A; kC, not in the sort order, never reaches the summary. The counter comes back
// reread from the tree as 00041, not the 00007 passed in.
TEST_F(AggregationTest, DrawingListTakesTheTitleOfTheStandardAndRereadsTheCounter) {
  tree.setSortOrder({kB, kA, "PS-09-01-A"});
  const std::vector<SummaryRow> rows = summary({reportRow(kA), reportRow(kB), reportRow("PS-09-01-A"), reportRow(kC)});
  std::string counter = "00007";
  const std::vector<DrawingListRow> drawings = BuildDrawingList(rows, lists, counter, tree.base(), tree.ui);
  EXPECT_EQ(drawings, (std::vector<DrawingListRow>{{kB, "SHOE 4 INCH"},
                                                   {kA, "PIPE GUIDE 2 INCH WIDE"},  // last entry of PS-01-01
                                                   {"PS-09-01-A", ""}}));
  EXPECT_EQ(counter, "00041");
}

// Three kA rows and one kB: each material's quantity is summed over every row that uses it, lines
// come out in master index order ST01, BT01, PL01, and the grade comes from the index.
TEST_F(AggregationTest, MaterialsOfRepeatedSupportsAreTotalledInIndexOrder) {
  const std::vector<MaterialLine> list = materials({reportRow(kA), reportRow(kB), reportRow(kA), reportRow(kA)});
  ASSERT_EQ(list.size(), 3u);  // ZZ99 is in no index row
  EXPECT_EQ(list[0].materialId, "ST01");
  EXPECT_EQ(list[0].quantity, "4.5");
  EXPECT_EQ(list[0].materialGrade, "S275JR");
  EXPECT_EQ(list[1].materialId, "BT01");
  EXPECT_EQ(list[1].quantity, "12");
  EXPECT_EQ(list[1].units, "NUMBER");
  EXPECT_EQ(list[2].materialId, "PL01");
  EXPECT_EQ(list[2].quantity, "1");
  EXPECT_TRUE(tree.ui.messages.empty());
}

// The variable lengths are added into the same first line as A's fixed quantity, not placed on a
// line of their own.
TEST_F(AggregationTest, VariableMembersAddTheirLengthsToTheSameMaterial) {
  // 1.5 from A, then (500 + 300 + 200) / 1000 from C.
  const std::vector<MaterialLine> list = materials({reportRow(kA), reportRow(kC)});
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].quantity, "2.5");
}

// Each case totals a single raw line in inch mode. FT and SQ FT totals keep a leading blank,
// totals below 0.01 are raised to 0.01 in FT and NUMBER alike and then have no blank, and 3 NUMBER
// stays bare.
TEST_F(AggregationTest, InchTotalsAreFeetAlreadyAndAreLifted) {
  struct Case {
    const char* quantity;
    const char* units;
    const char* expected;
  };
  const Case cases[] = {
      {"2", "FT", " 2"},  // the inch lists hold feet: no metre factor, the leading blank stays
      {"13.16", "FT", " 13.16"},
      {"1", "SQ FT", " 1"},
      {"0.001", "FT", "0.01"},
      {"0.001", "NUMBER", "0.01"},
      {"3", "NUMBER", "3"},
  };
  // Fresh raw and unique lists in each case, so no total carries over.
  for (const Case& c : cases) {
    std::vector<MaterialLine> raw = {material("ST01", "S", c.quantity, c.units)};
    std::vector<MaterialLine> unique = DetermineUniqueItemsMatList(raw);
    TotalUniqueItemsMatList(unique, raw, {UnitSystem::Inches, SteelStandard::UK}, tree.references);
    EXPECT_EQ(unique[0].quantity, c.expected) << c.quantity << " " << c.units;
  }
}

// The expectation is the exact text 58.65, so any rounding residue left in the sum fails it.
TEST_F(AggregationTest, TotalsAreExactDecimals) {
  // 3,000 lines of 0.01955 add up to 58.65; summed as binary fractions they gave 58.6500000000025.
  const std::vector<MaterialLine> raw(3000, material("ST01", "S", "0.01955", "MTRS"));
  std::vector<MaterialLine> unique = DetermineUniqueItemsMatList(raw);
  TotalUniqueItemsMatList(unique, raw, {}, tree.references);
  EXPECT_EQ(unique[0].quantity, "58.65");
}

// LoadEquivalents has to run first so tree.references holds the equivalents. Under the US standard
// metric sections become US names, the blanks around a size are trimmed before the lookup, and the
// angle gains a trailing inch mark; EU and UK keep the name, and M16, which has no equivalent,
// passes through unchanged.
TEST_F(AggregationTest, UsStandardGivesUsSizesWithTheInchMarkWhereTheNameTakesOne) {
  LoadEquivalents(tree.references, tree.base(), tree.ui);
  struct Case {
    const char* size;
    SteelStandard steel;
    const char* expected;
  };
  const Case cases[] = {
      {"152x152x23 UC", SteelStandard::US, "W6x15"},  {" 254x254 UC ", SteelStandard::US, "HP10x42"},
      {"100x50 PFC", SteelStandard::US, "MC4x13.8"},  {"50x50x6 L", SteelStandard::US, "L2x2x1/4\""},
      {"152x152x23 UC", SteelStandard::EU, "152x152x23 UC"}, {"152x152x23 UC", SteelStandard::UK, "152x152x23 UC"},
      {"M16", SteelStandard::US, "M16"},
  };
  for (const Case& c : cases) {
    std::vector<MaterialLine> raw = {material("ST01", c.size, "1", "MTRS")};
    std::vector<MaterialLine> unique = DetermineUniqueItemsMatList(raw);
    TotalUniqueItemsMatList(unique, raw, {UnitSystem::Metric, c.steel}, tree.references);
    EXPECT_EQ(unique[0].size, c.expected) << c.size;
  }
}

// Uniqueness compares fields exactly, so "S" and "S " stay two lines, but totalling compares them
// trimmed, so each line sums both raws: 1 + 2 = 3.
TEST_F(AggregationTest, LinesMatchExactlyForUniquenessAndTrimmedForTotals) {
  const std::vector<MaterialLine> raw = {material("ST01", "S", "1", "MTRS"), material("ST01", "S ", "2", "MTRS"),
                                         material("", "", "5", "MTRS", "")};
  std::vector<MaterialLine> unique = DetermineUniqueItemsMatList(raw);
  ASSERT_EQ(unique.size(), 2u);  // the nameless line is dropped
  TotalUniqueItemsMatList(unique, raw, {}, tree.references);
  EXPECT_EQ(unique[0].quantity, "3");
  EXPECT_EQ(unique[1].quantity, "3");
}

// Every third size is ST01 (i % 3 == 0, 4,000 lines) and the rest PL01; the extra SIZE 0 line of 2
// joins the first ST01 line to make 3. Sorting by the master index puts all 4,000 ST01 lines ahead
// of the PL01 lines and gives PL01 its grade, S355J2.
TEST_F(AggregationTest, MoreThanTenThousandDistinctMaterialsAllReachTheList) {
  std::vector<MaterialLine> raw;
  for (int i = 0; i < 12000; ++i) raw.push_back(material(i % 3 ? "PL01" : "ST01", "SIZE " + std::to_string(i), "1", "NUMBER"));
  raw.push_back(material("ST01", "SIZE 0", "2", "NUMBER"));
  std::vector<MaterialLine> unique = DetermineUniqueItemsMatList(raw);
  ASSERT_EQ(unique.size(), 12000u);
  TotalUniqueItemsMatList(unique, raw, {}, tree.references);
  const std::vector<MaterialLine> list = SortInMasterMaterialsIndex(unique, tree.base(), tree.ui);
  ASSERT_EQ(list.size(), 12000u);
  EXPECT_EQ(list[0].size, "SIZE 0");
  EXPECT_EQ(list[0].quantity, "3");
  EXPECT_EQ(list[3999].materialId, "ST01");
  EXPECT_EQ(list[4000].materialId, "PL01");
  EXPECT_EQ(list[4000].materialGrade, "S355J2");
}

}  // namespace
}  // namespace korvath::testing
