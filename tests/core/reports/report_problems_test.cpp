// What the project lists leave out: every row that cannot be listed and every
// material the master index lacks, each with its report lines and reason.
#include <gtest/gtest.h>

#include "report_tree.h"
#include "reports/report_problems.h"
#include "reports/reports_window_model.h"

namespace korvath::testing {
namespace {

// The second test below adds this number to the sort order, so there its problem becomes the
// missing path-finder entry instead.
constexpr const char* kNotSorted = "PS-04-01-A";  // a drawing of the catalogue the tree's sort order leaves out

// Consecutive lines join into a dash range, as 4 to 7 in the fourth case, but two adjacent lines
// such as 4 and 5 stay apart; no lines give an empty text.
TEST(LinesText, JoinsRuns) {
  const struct {
    std::vector<int> lines;
    const char* text;
  } cases[] = {{{4}, "4"}, {{4, 9}, "4, 9"}, {{4, 5}, "4, 5"}, {{4, 5, 6, 7, 12}, "4-7, 12"}, {{}, ""}};
  for (const auto& c : cases) EXPECT_EQ(linesText(c.lines), c.text);
}

class ReportProblemsTest : public ::testing::Test {
 protected:
  // Writes the report into the scratch tree, keeps its parsed rows in state and builds the lists
  // from them; the parse result is dereferenced without a check, so the report must be readable.
  ReportLists build(const std::string& report) {
    state.reportRows = *readReportRows(tree.writeReport("report.csv", report));
    std::string counter;
    return BuildReportLists(state, counter, context);
  }

  ReportTree tree;
  // Initialised from tree, which is declared first and so is already built.
  ReportContext context = tree.context();
  ReportState state;
};

TEST_F(ReportProblemsTest, EveryRowLeftOutIsListedWithItsLineAndReason) {
  const std::string pathFinder = "PathFinder.txt";
  const ReportLists lists = build(
      "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
      "PS-01-01-A,500,300,0,0,GOOD\r\n"           // 2
      "PS-99-01-A,500,300,0,0,UNKNOWN\r\n"        // 3
      "PS-01-01-A,NaN,300,0,0,BAD\r\n"            // 4
      "PS-01-01-A,abc,300,0,0,BAD\r\n"            // 5
      "PS-01-01-A,-500,300,0,0,BAD\r\n"           // 6
      "PS-01-01-A,500,1e308,0,0,BAD\r\n"          // 7
      "PS-99-01-A,,,,,UNKNOWN\r\n"                // 8
      "PS-04-01-A,500,300,0,0,NOT SORTED\r\n"     // 9
      "PS-01-01-A,500,300, 12.5 ,,GOOD TOO\r\n"  // 10
      "PS-01-01-A,500,300,0,0,NOTE, WITH A COMMA\r\n"  // 11: seven values
      "PS-01-01-A,500,300,0\r\n");                // 12: four
  const std::vector<ReportProblem> expected = {
      {"PS-99-01-A", "not a drawing of the catalogue; left out of the lists", {3, 8}},
      {"PS-01-01-A",
       "L= \"NaN\" is not a length (a number from 0 to 999999999 with at most six decimals); left out of the lists",
       {4}},
      {"PS-01-01-A",
       "L= \"abc\" is not a length (a number from 0 to 999999999 with at most six decimals); left out of the lists",
       {5}},
      {"PS-01-01-A",
       "L= \"-500\" is not a length (a number from 0 to 999999999 with at most six decimals); left out of the lists",
       {6}},
      {"PS-01-01-A",
       "H= \"1e308\" is not a length (a number from 0 to 999999999 with at most six decimals); left out of the lists",
       {7}},
      {kNotSorted, "not listed in SortOrderFile.txt; left out of the lists", {9}},
      {"PS-01-01-A", "7 values where a report line has 6; left out of the lists", {11}},
      {"PS-01-01-A", "4 values where a report line has 6; left out of the lists", {12}},
  };
  EXPECT_EQ(lists.problems.entries(), expected);
  // problemText puts the line list first, then the drawing number, then the reason.
  EXPECT_EQ(problemText(lists.problems.entries()[0]),
            "lines 3, 8: PS-99-01-A: not a drawing of the catalogue; left out of the lists");
  // The lists hold the two good rows only, the material list as much as the summary.
  ASSERT_EQ(lists.summary.size(), 2u);
  EXPECT_EQ(lists.summary[0].customNote, "GOOD");
  EXPECT_EQ(lists.summary[1].customNote, "GOOD TOO");
  ASSERT_EQ(lists.materials.size(), 2u);
  EXPECT_EQ(lists.materials[0].quantity, "3");  // 1.5 m twice
  // Four bolts in A's parts list, for each of the two kept rows.
  EXPECT_EQ(lists.materials[1].quantity, "8");
  // Building also drops the left-out rows from state.reportRows.
  EXPECT_EQ(state.reportRows.size(), 2u);
  // Problems are collected in the list, not shown as messages.
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST_F(ReportProblemsTest, RowsWithoutAPartsListAndMaterialsOutsideTheIndexAreListed) {
  tree.setSortOrder({kA, kB, kC, kNotSorted});
  // C's parts list is gone, so C's row becomes a problem of its own.
  std::filesystem::remove(tree.base() / "DATA/DATA_Metric/PS-03/PS-03-01/PS-03-01-A-PartsList.csv");
  const ReportLists lists = build(
      "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
      "PS-02-01-A,0,0,0,0,A\r\n"
      "PS-04-01-A,0,0,0,0,B\r\n"
      "PS-03-01-A,0,0,0,0,C\r\n"
      "PS-02-01-A,0,0,0,0,D\r\n");
  const std::string missing =
      (tree.base() / "DATA/DATA_Metric/PS-03/PS-03-01/PS-03-01-A-PartsList.csv").string();
  const std::vector<ReportProblem> expected = {
      {kNotSorted, "PathFinder.txt names no parts-list folder for it; left out of the lists", {3}},
      {kC, "its parts list " + missing + " is missing; left out of the lists", {4}},
      {kB, "material \"ZZ99\" (?, UNLISTED) is not in MasterMaterialsIndex.csv; left out of the material list", {2}},
  };
  EXPECT_EQ(lists.problems.entries(), expected);
  // A material outside the index leaves only the material list, so both B rows stay in the
  // summary.
  EXPECT_EQ(lists.summary.size(), 2u);
  ASSERT_EQ(lists.materials.size(), 1u);
  EXPECT_EQ(lists.materials[0].materialId, "PL01");
  // One plate per B row, two rows.
  EXPECT_EQ(lists.materials[0].quantity, "2");
}

TEST_F(ReportProblemsTest, ACleanReportLeavesNothingOut) {
  // C's row has empty L and H, and its parts list gives a VAR quantity; neither counts as a
  // problem.
  const ReportLists lists = build(reportFileOf({reportRow(kA), reportRow(kC, "X", "", "")}));
  EXPECT_TRUE(lists.problems.empty());
  EXPECT_EQ(problemsSummary(lists.problems), "No rows or materials left out");
  EXPECT_EQ(lists.summary.size(), 2u);
}

}  // namespace
}  // namespace korvath::testing
