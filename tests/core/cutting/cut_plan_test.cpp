// Plans of sections with their marks, problems, CutPlan.csv and the summary.
#include "cutting/cut_plan.h"

#include <gtest/gtest.h>

#include "cutting/piece_list.h"
#include "cutting/stock_list.h"
#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath {
namespace {

// By the column order shown in the stock-lengths test, the fields are one 6000 stock length, a
// kerf of 3, no end trim, and 1000 as the shortest offcut kept as a remnant.
const StockRule kSixMetres{{6000}, 3, 0, 1000};

// The lookup ignores its first argument and returns rule only for the named section. Any other
// section gets no stock.
StockLookup onlyFor(const std::string& section, StockRule rule) {
  return [section, rule](const std::string&, const std::string& asked) -> std::optional<StockRule> {
    if (asked == section) return rule;
    return std::nullopt;
  };
}

TEST(CutPlan, WritesEveryPieceAndEveryOffcutWithPositionsAlongTheBar) {
  const std::vector<PieceToCut> pieces{{"ST01", "UC", 2500, "1 / PS-01 / 00001", "row 1"},
                                       {"ST01", "UC", 2500, "1 / PS-01 / 00002", "row 2"},
                                       {"ST01", "UC", 4000, "2 / PS-02 / 00003", "row 3"}};
  // Bar 1 holds 2500+3+2500+3 = 5006, leaving 994, which is under 1000 and so scrapped. Bar 2
  // holds 4000+3 = 4003, leaving 1997, which is kept.
  const CutPlan plan = PlanCuts(pieces, onlyFor("UC", kSixMetres));
  ASSERT_EQ(plan.problems, std::vector<CutProblem>{});
  ASSERT_EQ(plan.sections.size(), 1u);
  const SectionCutPlan& section = plan.sections[0];
  ASSERT_EQ(section.bars.size(), 2u);
  EXPECT_EQ(section.barsAboveBound(), 0);
  // The fuller bar first: 2500 + 3 twice, offcut 994 scrapped; then 4000 + 3,
  // offcut 1997 kept.
  EXPECT_EQ(cutPlanCsv(plan),
            "\"BAR\",\"SECTION\",\"ID\",\"STOCK LENGTH\",\"POSITION\",\"LENGTH\",\"MARK\"\r\n"
            "1,\"UC\",\"ST01\",6000,1,2500,\"1 / PS-01 / 00001\"\r\n"
            "1,\"UC\",\"ST01\",6000,2,2500,\"1 / PS-01 / 00002\"\r\n"
            "1,\"UC\",\"ST01\",6000,3,994,\"SCRAP\"\r\n"
            "2,\"UC\",\"ST01\",6000,1,4000,\"2 / PS-02 / 00003\"\r\n"
            "2,\"UC\",\"ST01\",6000,2,1997,\"REMNANT\"\r\n");
  // The piece at index 1 starts 2503 along the bar: the first piece's 2500 plus its kerf of 3,
  // with no end trim.
  EXPECT_EQ(section.piecePosition(section.bars[0], 1), 2503);

  const SectionSummary summary = summariseSection(section);
  EXPECT_EQ(summary.pieces, 3u);
  EXPECT_EQ(summary.pieceLength, 9000);
  EXPECT_EQ(barsByStockText(summary), "2 x 6000");
  EXPECT_EQ(summary.remnants, 1u);
  EXPECT_EQ(summary.remnantLength, 1997);
  // Kerfs (9) and scrap (994) of 12000 bought.
  EXPECT_NEAR(summary.wastePercent, 100.0 * 1003 / 12000, 1e-9);
}

TEST(CutPlan, APieceNoBarCanGiveAndASectionWithoutStockAreProblemsNotCut) {
  const std::vector<PieceToCut> pieces{{"ST01", "UC", 5998, "fits", "line 2"},
                                       {"ST01", "UC", 5998.001, "too long with its kerf", "line 3"},
                                       {"ST02", "L50", 100, "no stock", "line 4"},
                                       {"ST02", "L50", 200, "no stock either", "line 5"},
                                       {"ST01", "UC", 0, "nothing", "line 6"}};
  // The longest stock, 6000, less a kerf of 2 gives 5998 at most. So 5998.001 is refused, while
  // 5998 fits with no offcut.
  StockRule rule{{3000, 6000}, 2, 0, 0};
  const CutPlan plan = PlanCuts(pieces, onlyFor("UC", rule));
  ASSERT_EQ(plan.problems.size(), 3u);
  EXPECT_EQ(plan.problems[0].source, "line 3");
  EXPECT_EQ(plan.problems[0].text,
            "a piece of UC 5998.001 long is longer than every stock length can give (5998 from a bar of 6000): it "
            "is not planned");
  EXPECT_EQ(plan.problems[1], (CutProblem{"line 4", "no stock is given for ST02 L50: its pieces are not planned"}));
  EXPECT_EQ(plan.problems[2].source, "line 6");
  ASSERT_EQ(plan.sections.size(), 1u);
  ASSERT_EQ(plan.sections[0].pieces.size(), 1u);
  // The 5998 piece and its kerf fill the bar exactly. An offcut of 0 is not marked as a remnant
  // even though the shortest remnant is 0.
  EXPECT_EQ(plan.sections[0].bars[0].offcut, 0);
  EXPECT_FALSE(plan.sections[0].bars[0].remnant);
}

TEST(CutPlan, BoundResultsAreWordedForTheShop) {
  // 0 reads as a proven minimum. Other counts use "bar" for one and "bars" for more.
  EXPECT_EQ(boundResultText(0), "proven minimum");
  EXPECT_EQ(boundResultText(1), "1 bar above the lower bound");
  EXPECT_EQ(boundResultText(2), "2 bars above the lower bound");
}

TEST(PieceList, ReadsColumnsInAnyOrderAndEachRowQuantityTimes) {
  const PieceListReading reading =
      ReadPieceList("\"qty\",\"SECTION\",\"LENGTH\",\"MARK\"\r\n2,\"203x203x46 UC\",2450.5,\"B1\"\r\n\r\n1,L50,700,\r\n");
  ASSERT_EQ(reading.problems, std::vector<CutProblem>{});
  ASSERT_EQ(reading.pieces.size(), 3u);
  EXPECT_EQ(reading.pieces[0], (PieceToCut{"", "203x203x46 UC", 2450.5, "B1", "line 2"}));
  EXPECT_EQ(reading.pieces[1], reading.pieces[0]);
  EXPECT_EQ(reading.pieces[2], (PieceToCut{"", "L50", 700, "", "line 4"}));
}

TEST(PieceList, BadInputIsAProblemOfItsLine) {
  struct Case {
    const char* content;
    CutProblem problem;
    bool columnsRead;
  };
  // columnsRead is false when the header line itself is refused and true when the fault is in a
  // data row. Each case yields exactly one problem, so valid rows before a bad one add none.
  const Case cases[] = {
      {"SECTION,LENGTH,QTY,COLOUR\n", {"line 1", "unknown column \"COLOUR\" (the columns are SECTION, LENGTH, QTY and MARK)"}, false},
      {"SECTION,QTY\n", {"line 1", "the column LENGTH is missing"}, false},
      {"SECTION,LENGTH,QTY\nUC,-5,1\n", {"line 2", "the LENGTH \"-5\" is not a positive number"}, true},
      {"SECTION,LENGTH,QTY\nUC,1,1\nUC,0,1\n", {"line 3", "the LENGTH \"0\" is not a positive number"}, true},
      {"SECTION,LENGTH,QTY\nUC,12.5m,1\n", {"line 2", "the LENGTH \"12.5m\" is not a positive number"}, true},
      {"SECTION,LENGTH,QTY\nUC,1,1.5\n", {"line 2", "the QTY \"1.5\" is not a whole number from 1 to 1000000"}, true},
      {"SECTION,LENGTH,QTY\n,100,1\n", {"line 2", "no SECTION is given"}, true},
      {"SECTION,LENGTH,QTY\nUC,100,1,X\n", {"line 2", "the row has 4 values for 3 columns"}, true},
  };
  for (const Case& c : cases) {
    const PieceListReading reading = ReadPieceList(c.content);
    ASSERT_EQ(reading.problems.size(), 1u) << c.content;
    EXPECT_EQ(reading.problems[0], c.problem) << c.content;
    EXPECT_EQ(reading.columnsRead, c.columnsRead) << c.content;
  }
}

TEST(StockLengths, ASizeRowComesBeforeTheRowOfItsIdAndBadRowsGiveNoRule) {
  korvath::testing::ScratchFolder folder;
  folder.write("DATA/GENSETS/StockLengths.csv",
               "\"UNIT SYSTEM\",\"ID\",\"SIZE\",\"STOCK LENGTHS\",\"KERF\",\"END TRIM\",\"SHORTEST REMNANT\"\r\n"
               "\"Metric\",\"ST01\",\"\",\"12000 6000\",3,5,1000\r\n"
               "\"Metric\",\"ST01\",\"L50x50x6\",\"6000\",2,0,500\r\n"
               "\"Inches\",\"ST01\",\"\",\"240 480\",0.125,0,36\r\n"
               "\"Metric\",\"ST02\",\"\",\"6000 x\",3,0,0\r\n"
               "\"Metric\",\"ST03\",\"\",\"6000\",-1,0,0\r\n");
  RecordingUserInterface ui;
  const StockList list = LoadStockLengths(folder.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  // The row with a blank SIZE is the id's general rule, and the order of its stock lengths ("12000
  // 6000") comes back as 6000, 12000.
  EXPECT_EQ(list.ruleFor(UnitSystem::Metric, "ST01", "203x203x46 UC"), (StockRule{{6000, 12000}, 3, 5, 1000}));
  // A row naming the size gives that size its own rule.
  EXPECT_EQ(list.ruleFor(UnitSystem::Metric, "ST01", "L50x50x6"), (StockRule{{6000}, 2, 0, 500}));
  EXPECT_EQ(list.ruleFor(UnitSystem::Inches, "ST01", "W8x31"), (StockRule{{240, 480}, 0.125, 0, 36}));
  // ST02 has an unreadable stock length, ST03 a negative kerf, and PP01 has no row, so none of
  // them yields a rule.
  EXPECT_EQ(list.ruleFor(UnitSystem::Metric, "ST02", ""), std::nullopt);
  EXPECT_EQ(list.ruleFor(UnitSystem::Metric, "ST03", ""), std::nullopt);
  EXPECT_EQ(list.ruleFor(UnitSystem::Metric, "PP01", ""), std::nullopt);
  std::string why;
  // rows() excludes the header, so index 3 is the ST02 row. rule writes its reason through the
  // pointer it is given.
  EXPECT_FALSE(list.rows()[3].rule(&why));
  EXPECT_EQ(why, "the stock length \"x\" is not a positive number");

  korvath::testing::ScratchFolder empty;
  // A missing stock file gives a list that is not present and raises no message.
  EXPECT_FALSE(LoadStockLengths(empty.path(), ui).present());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath
