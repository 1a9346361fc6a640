// The parts lists of report rows: the path finder, the path of a row's list
// (kept inside the data tree) and AddPartsList with its "VAR" lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parts/report_parts.h"
#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Titles and values here are unquoted, so this covers bare lists as well as quoted ones.
constexpr const char* kTitles = "ITEM,ID,SIZE,DESCRIPTION,STANDARD,QTY,UNITS,ALLOWANCE\r\n";
// Each error message is this text followed by the name of the function that failed.
constexpr const char* kError = "An error has occured at ";

// Builds a report row from its drawing number and four length texts, each defaulting to "0".
ReportRow row(std::string number, std::string l = "0", std::string h = "0", std::string l1 = "0",
              std::string l2 = "0") {
  return {std::move(number), std::move(l), std::move(h), std::move(l1), std::move(l2), "NOTE", {}};
}

class ReportPartsTest : public ::testing::Test {
 protected:
  // Writes a path finder with a repeated number, a ".." folder and a number starting with "..".
  // Then it writes two lists. The PS-57 list has a padded VAR with allowance 100. The PS-01-02
  // list ends after six values of its second line, with no line end.
  void SetUp() override {
    folder.write("DATA/GENSETS/PathFinder.txt",
                 "\"PS-57-02-A\",\"PS-57-01\"\r\n"
                 "\"PS-01-03-A\",\"PS-01-01\"\r\n"
                 "\"PS-01-03-A\",\"PS-01-02\"\r\n"  // the last pair wins
                 "\"PS-02-01-A\",\"..\"\r\n"
                 "\"PS-03-01-A\",\"PS-03-01\"\r\n"
                 "\"../01-01-A\",\"PS-01-02\"\r\n");
    folder.write("DATA/DATA_Metric/PS-57/PS-57-01/PS-57-01-A-PartsList.csv",
                 std::string(kTitles) + "1,ST01,UC 152,\"BRACKET MEMBER\",X, VAR ,MTRS,100\r\n"
                                        "2,BT01,M16,BOLT,X,4,NUMBER,0\r\n");
    folder.write("DATA/DATA_Metric/PS-01/PS-01-02/PS-01-02-A-PartsList.csv",
                 std::string(kTitles) + "1,PL01,10 THK,PLATE,X,1,NUMBER,0\r\n2,PL02,12 THK,PLATE,X,2");
    pathFinder = LoadPathFinder(folder.path(), ui);
  }

  ScratchFolder folder;
  RecordingUserInterface ui;
  PathFinder pathFinder;
};

// count() and pairs() keep repeats in file order. folderFor gives the folder of the last pair with
// that number, here PS-01-02, and nothing for an unknown number.
TEST_F(ReportPartsTest, PathFinderKeepsPairsInOrderAndTheLastPairOfANumberWins) {
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(pathFinder.count(), 6);
  EXPECT_EQ(pathFinder.pairs()[1], (std::pair<std::string, std::string>{"PS-01-03-A", "PS-01-01"}));
  EXPECT_EQ(pathFinder.folderFor("PS-01-03-A").value_or(""), "PS-01-02");
  EXPECT_FALSE(pathFinder.folderFor("PS-01-03-B"));
}

// The file ends after the first value of its second pair. The complete first pair is kept, and one
// message names LoadPathFinder.
TEST_F(ReportPartsTest, PathFinderEndingInsideAPairKeepsThePairsBefore) {
  folder.write("DATA/GENSETS/PathFinder.txt", "\"PS-01-01-A\",\"PS-01-01\"\r\n\"PS-01-02-A\"");
  PathFinder partial = LoadPathFinder(folder.path(), ui);
  EXPECT_EQ(partial.count(), 1);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{std::string(kError) + "LoadPathFinder"});
}

// For PS-57-02-A, whose folder is PS-57-01, the path takes the series PS-57, that folder and the
// suffix A, inside DATA_Metric under the base folder.
TEST_F(ReportPartsTest, RowPathIsBuiltFromSeriesFolderAndSuffixAndStaysInTheTree) {
  std::optional<std::filesystem::path> path = FindPartsListForRow(row("PS-57-02-A"), pathFinder, folder.path(),
                                                                  UnitSystem::Metric);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, folder.path() / "DATA/DATA_Metric/PS-57/PS-57-01/PS-57-01-A-PartsList.csv");
  // Not in the path finder, a folder of "..", a series that would climb out: none.
  for (const char* number : {"PS-57-02-B", "PS-02-01-A", "../01-01-A", ""})
    EXPECT_FALSE(FindPartsListForRow(row(number), pathFinder, folder.path(), UnitSystem::Metric)) << number;
}

// Only the first line's VAR takes the row's lengths. The bolt keeps its 4, and the quoted
// description loses its quotes.
TEST_F(ReportPartsTest, VariableLengthOfAPs57RowAddsTheSeriesExtra) {
  std::vector<MaterialLine> raw;
  AddPartsList(row("PS-57-02-A", "1000", "500"), pathFinder, folder.path(), UnitSystem::Metric, raw, ui);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(raw.size(), 2u);
  // (1000 + 500 + 100) / 1000 + 0.5 + 0.41 + 1.0
  EXPECT_EQ(raw[0].quantity, "3.51");
  EXPECT_EQ(raw[0].description, "BRACKET MEMBER");
  EXPECT_EQ(raw[1].quantity, "4");
}

// All four length texts are added to the allowance, and an empty text counts as nothing: 250 + 300
// + 50 + 25 + 75 = 700 mm gives 0.7 m. In inches, 158 / 12 = 13.166... is cut to 13.16, not
// rounded.
TEST(ReportRowVariableQuantity, IsTheDrawingsOwnQuantityInEitherUnitSystem) {
  const struct {
    const char* number;
    SupportLengths lengths;
    const char* allowance;
    UnitSystem units;
    const char* quantity;
  } cases[] = {
      {"PS-01-01-A", {"250", "300", "50", "25"}, "75", UnitSystem::Metric, "0.7"},
      {"PS-57-02-A", {"1000", "500", "", ""}, "100", UnitSystem::Metric, "3.51"},
      // Inch lengths give feet, cut down to two decimals: (60 + 48 + 48 extra + 2) / 12.
      {"PS-36-03-A", {"60", "48", "", ""}, "2", UnitSystem::Inches, "13.16"},
      {"PS-01-01-A", {"30", "", "", ""}, "6", UnitSystem::Inches, "3"},
      {"PS-01-01-A", {"31", "", "", ""}, "6", UnitSystem::Inches, "3.08"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reportRowVariableQuantity(c.number, c.lengths, c.allowance, c.units), c.quantity) << c.number;
}

// problemFor says why a row's list cannot be read without posting a message. PS-01-03-A follows
// its last pair to the cut PS-01-02 list.
TEST_F(ReportPartsTest, ProblemOfAListSaysWhyItCannotBeRead) {
  // Writing the file and then removing it leaves its folders in place with no file inside.
  folder.write("DATA/DATA_Metric/PS-03/PS-03-01/PS-03-01-A-PartsList.csv", "");
  std::filesystem::remove(folder.path() / "DATA/DATA_Metric/PS-03/PS-03-01/PS-03-01-A-PartsList.csv");
  ReportPartsReader reader(pathFinder, folder.path(), UnitSystem::Metric);
  const std::string tree = (folder.path() / "DATA/DATA_Metric").string();
  const struct {
    const char* number;
    std::optional<std::string> problem;
  } cases[] = {
      {"PS-57-02-A", std::nullopt},
      {"PS-99-01-A", "PathFinder.txt names no parts-list folder for it"},
      {"PS-02-01-A", "its parts-list folder \"..\" in PathFinder.txt names no file"},
      {"PS-03-01-A", "its parts list " + tree + "/PS-03/PS-03-01/PS-03-01-A-PartsList.csv is missing"},
      {"PS-01-03-A", "its parts list " + tree + "/PS-01/PS-01-02/PS-01-02-A-PartsList.csv cannot be read whole"},
  };
  for (const auto& c : cases) EXPECT_EQ(reader.problemFor(c.number), c.problem) << c.number;
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportPartsTest, ListEndingInsideALineKeepsTheLinesBeforeAndSaysSo) {
  std::vector<MaterialLine> raw;
  AddPartsList(row("PS-01-03-A"), pathFinder, folder.path(), UnitSystem::Metric, raw, ui);
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].materialId, "PL01");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{std::string(kError) + "AddPartsList"});
}

// A missing file posts a message. A number the path finder does not know adds nothing and posts
// nothing.
TEST_F(ReportPartsTest, MissingListSaysSoAndARowWithoutAPathAddsNothingSilently) {
  std::vector<MaterialLine> raw;
  AddPartsList(row("PS-03-01-A"), pathFinder, folder.path(), UnitSystem::Metric, raw, ui);
  AddPartsList(row("PS-99-01-A"), pathFinder, folder.path(), UnitSystem::Metric, raw, ui);
  EXPECT_TRUE(raw.empty());
  EXPECT_EQ(ui.texts(), std::vector<std::string>{std::string(kError) + "AddPartsList"});
}

// A reader that keeps lists between rows must match fresh reads. reused[3] is the VAR line of the
// second PS-57 row, worked from that row's own lengths and not from the first row's.
TEST_F(ReportPartsTest, ReaderThatReusesListsGivesWhatSeparateReadsGive) {
  const std::vector<ReportRow> rows = {row("PS-57-02-A", "1000", "500"), row("PS-01-03-A"), row("PS-57-02-A", "2000"),
                                       row("PS-03-01-A"), row("PS-01-03-A")};
  std::vector<MaterialLine> separate;
  RecordingUserInterface separateUi;
  for (const ReportRow& r : rows) AddPartsList(r, pathFinder, folder.path(), UnitSystem::Metric, separate, separateUi);
  std::vector<MaterialLine> reused;
  ReportPartsReader reader(pathFinder, folder.path(), UnitSystem::Metric);
  for (const ReportRow& r : rows) reader.AddPartsList(r, reused, ui);
  EXPECT_EQ(reused, separate);
  EXPECT_EQ(ui.texts(), separateUi.texts());
  EXPECT_EQ(ui.messages.size(), 3u);  // two short lists and one missing list
  EXPECT_EQ(reused[3].quantity, "4.1");  // (2000 + 100) / 1000 + 2.0
}

}  // namespace
}  // namespace korvath
