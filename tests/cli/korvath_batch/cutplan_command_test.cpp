// korvath-batch cutplan: a fabricator's list planned into CutPlan.csv, read
// back and checked bar by bar; bad rows as problem lines with their numbers.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "batch_tool.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

using testing::BatchToolTest;
using testing::linesOf;
using testing::runTool;
using testing::ToolRun;

using KorvathBatchCutplan = BatchToolTest;

// from_chars leaves value at 0 when the text does not parse.
double number(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// CutPlan.csv as rows of values, the title row left out.
std::vector<std::vector<std::string>> planRows(const std::string& content) {
  std::vector<std::vector<std::string>> rows;
  ValueReader reader(content);
  std::vector<std::string> row;
  while (std::optional<std::string_view> value = reader.next()) {
    row.emplace_back(*value);
    // A row ends where the reader reports that the last value ended its line.
    if (reader.lastEndedLine()) {
      rows.push_back(std::move(row));
      row.clear();
    }
  }
  // Assumes the file has at least its title row.
  rows.erase(rows.begin());
  return rows;
}

TEST_F(KorvathBatchCutplan, EveryPieceIsCutOnceAndEveryBarAddsUpWithItsKerfsAndTrims) {
  scratch.write("pieces.csv",
                "\"SECTION\",\"LENGTH\",\"QTY\",\"MARK\"\r\n"
                "\"203x203x46 UC\",2450,4,\"B1\"\r\n"
                "\"203x203x46 UC\",3100,3,\"C2\"\r\n"
                "\"L50x50x6\",700,10,\"\"\r\n");
  const ToolRun run = runTool({"cutplan", (scratch.path() / "pieces.csv").string(), "--stock", "6000", "--kerf",
                               "3", "--trim", "10", "--out", (scratch.path() / "out").string()},
                              scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = linesOf(run.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Lengths in mm; kerf 3, trim 10 at each end.");
  EXPECT_NE(lines[2].find("203x203x46 UC"), std::string::npos);
  EXPECT_NE(lines[2].find("4 x 6000"), std::string::npos);
  EXPECT_NE(lines[2].find("proven minimum"), std::string::npos);

  // Each bar starts at 20, its two trims of 10. A piece adds its length plus one kerf of 3, and an
  // offcut adds just its length. For example, two 2450 pieces give 20 + 2453 + 2453 = 4926, and an
  // offcut of 1074 brings the bar to 6000.
  std::map<std::pair<std::string, std::string>, double> used;  // section and bar: trims, pieces, kerfs, offcut
  std::map<std::string, int> pieces;
  for (const std::vector<std::string>& row : planRows(scratch.read("out/CutPlan.csv"))) {
    ASSERT_EQ(row.size(), 7u);
    // Column 1 is the section and column 0 the bar, so bars with the same number in different
    // sections stay apart.
    const auto bar = std::make_pair(row[1], row[0]);
    EXPECT_EQ(row[3], "6000");
    if (!used.contains(bar)) used[bar] = 20;
    // Column 6 holds the piece's mark, or REMNANT or SCRAP for what is left of the bar.
    const bool offcut = row[6] == "REMNANT" || row[6] == "SCRAP";
    used[bar] += number(row[5]) + (offcut ? 0 : 3);
    // A piece with an empty mark keeps the trailing space, as in "L50x50x6 700 ".
    if (!offcut) ++pieces[row[1] + " " + row[5] + " " + row[6]];
  }
  for (const auto& [bar, total] : used) EXPECT_EQ(total, 6000) << bar.first << " bar " << bar.second;
  EXPECT_EQ(pieces, (std::map<std::string, int>{
                        {"203x203x46 UC 2450 B1", 4}, {"203x203x46 UC 3100 C2", 3}, {"L50x50x6 700 ", 10}}));
}

TEST_F(KorvathBatchCutplan, BadRowsAreProblemLinesAndTheRestIsStillPlanned) {
  scratch.write("pieces.csv",
                "SECTION,LENGTH,QTY\n"
                "UC,1000,2\n"
                "UC,-3,1\n"
                "UC,abc,1\n"
                "UC,0,1\n"
                "UC,13000,1\n");
  const ToolRun run =
      runTool({"cutplan", (scratch.path() / "pieces.csv").string(), "--out", scratch.path().string()}, scratch);
  // Exit code 4 for bad rows, though the good row is still planned.
  EXPECT_EQ(run.exitCode, 4);
  const std::string file = (scratch.path() / "pieces.csv").string();
  EXPECT_EQ(linesOf(run.errors),
            (std::vector<std::string>{
                "korvath-batch: " + file + ": line 3: the LENGTH \"-3\" is not a positive number",
                "korvath-batch: " + file + ": line 4: the LENGTH \"abc\" is not a positive number",
                "korvath-batch: " + file + ": line 5: the LENGTH \"0\" is not a positive number",
                "korvath-batch: " + file + ": line 6: a piece of UC 13000 long is longer than every stock length "
                                           "can give (11997 from a bar of 12000): it is not planned"}));
  // Only the 1000 row survives, giving two pieces on one bar plus what is left of it.
  EXPECT_EQ(planRows(scratch.read("CutPlan.csv")).size(), 3u);  // two pieces and an offcut

  // An unknown column refuses the whole file, so no CutPlan.csv is written.
  scratch.write("columns.csv", "SECTION,LENGTH,QTY,COLOUR\nUC,1000,1,red\n");
  const ToolRun columns =
      runTool({"cutplan", (scratch.path() / "columns.csv").string(), "--out", (scratch.path() / "c").string()}, scratch);
  EXPECT_EQ(columns.exitCode, 4);
  EXPECT_NE(columns.errors.find("line 1: unknown column \"COLOUR\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "c" / "CutPlan.csv"));

  // Bad option values give exit code 2.
  EXPECT_EQ(runTool({"cutplan", file, "--kerf", "-1"}, scratch).exitCode, 2);
  EXPECT_EQ(runTool({"cutplan", file, "--stock", "6000,x"}, scratch).exitCode, 2);
}

TEST_F(KorvathBatchCutplan, InchesTakeInchStockAndAnEighthKerf) {
  scratch.write("pieces.csv", "SECTION,LENGTH,QTY\nW8x31,119.875,2\n");
  const ToolRun run = runTool(
      {"cutplan", (scratch.path() / "pieces.csv").string(), "--units", "Inches", "--stock", "240", "--out",
       scratch.path().string()},
      scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Inches bring a kerf of 0.125 and no trim.
  EXPECT_EQ(linesOf(run.output)[0], "Lengths in in; kerf 0.125, trim 0 at each end.");
  // Two pieces and their kerfs fill 240 exactly.
  const auto rows = planRows(scratch.read("CutPlan.csv"));
  ASSERT_EQ(rows.size(), 3u);
  // 2 × (119.875 + 0.125) = 240, so the third row, the offcut after the two pieces, is 0 long and
  // marked SCRAP.
  EXPECT_EQ(rows[2][5], "0");
  EXPECT_EQ(rows[2][6], "SCRAP");
}

}  // namespace
}  // namespace korvath
