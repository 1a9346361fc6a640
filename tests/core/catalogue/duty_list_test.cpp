// Duty lists and the values of a duty as designers write them.
#include "catalogue/duty_list.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvath {
namespace {

TEST(DutyList, ColumnsAreFoundByTheirTitlesAndQuotedCellsReadWhole) {
  const DutyList list = readDutyList(
      "\xEF\xBB\xBF" "note,Tag,TYPE,NB,H,L,qty\r\n"
      "\"RACK 3, BAY \"\"B\"\"\",SH-1,shoe with line stop,8\",150,,4\r\n"
      "\r\n"
      ",,,,,,\r\n"
      "  ,GP-1,goal post,, 900 ,1400,\n");
  EXPECT_TRUE(list.problems.empty());
  ASSERT_EQ(list.duties.size(), 2u);
  const Duty& shoe = list.duties[0];
  EXPECT_EQ(shoe.tag, "SH-1");
  EXPECT_EQ(shoe.type, "shoe with line stop");
  EXPECT_EQ(shoe.nb, "8\"");  // an inch mark inside a cell is no quote
  EXPECT_EQ(shoe.lengths[1], "150");
  EXPECT_EQ(shoe.quantity, "4");
  // Doubled quotes inside a quoted cell read as one quote, and the comma there stays in the cell.
  EXPECT_EQ(shoe.note, "RACK 3, BAY \"B\"");
  EXPECT_EQ(shoe.line, 2);
  const Duty& post = list.duties[1];
  // L fills lengths[0] and H lengths[1] whatever the column order; the padded 900 comes back
  // trimmed.
  EXPECT_EQ(post.lengths[0], "1400");
  EXPECT_EQ(post.lengths[1], "900");
  EXPECT_TRUE(post.load.empty());
  EXPECT_EQ(post.line, 5);
}

TEST(DutyList, ALineWithoutTagOrTypeIsAProblemAndNoDuty) {
  const DutyList list = readDutyList("TAG,TYPE,LOAD\nA,goal post,1000\n,goal post,1000\nC,,1000\nD,cantilever,\n");
  ASSERT_EQ(list.duties.size(), 2u);
  EXPECT_EQ(list.duties[1].tag, "D");
  EXPECT_EQ(list.problems,
            (std::vector<DutyListProblem>{{3, "no TAG; not a duty"}, {4, "no TYPE; not a duty"}}));
}

// Empty text, or a title line lacking a TAG or TYPE column, gives no duties and exactly one
// problem.
TEST(DutyList, ATitleLineWithoutTagOrTypeReadsNoDuty) {
  for (const char* text : {"", "NB,LOAD\n8in,100\n", "TAG,LOAD\nA,100\n"}) {
    const DutyList list = readDutyList(text);
    EXPECT_TRUE(list.duties.empty()) << text;
    EXPECT_EQ(list.problems.size(), 1u) << text;
  }
}

// kN becomes kg through 1000 / g, and lb through kilograms per pound. On an Inches tree results
// are in pounds, so kg is divided by that factor. A bare number takes the tree's units, while
// zero, negatives, tonnes, words and decimal commas give no value.
TEST(DutyValues, LoadsAreTakenInTheUnitsOfTheTree) {
  const double kN = 1000 / kStandardGravity;
  const double lb = kKilogramsPerPound;
  struct Case {
    const char* text;
    UnitSystem units;
    std::optional<double> expected;
  } cases[] = {
      {"2500kg", UnitSystem::Metric, 2500},
      {"2500 Kg", UnitSystem::Metric, 2500},
      {"2500", UnitSystem::Metric, 2500},
      {"24.5kN", UnitSystem::Metric, 24.5 * kN},
      {"24.5 KN", UnitSystem::Metric, 24.5 * kN},
      {"5500lb", UnitSystem::Metric, 5500 * lb},
      {"5500 lbs", UnitSystem::Metric, 5500 * lb},
      {"5500", UnitSystem::Inches, 5500},
      {"5500lb", UnitSystem::Inches, 5500},
      {"2500kg", UnitSystem::Inches, 2500 / lb},
      {"24.5kN", UnitSystem::Inches, 24.5 * kN / lb},
      {"", UnitSystem::Metric, std::nullopt},
      {"0kg", UnitSystem::Metric, std::nullopt},
      {"-5kg", UnitSystem::Metric, std::nullopt},
      {"2.5 t", UnitSystem::Metric, std::nullopt},
      {"heavy", UnitSystem::Metric, std::nullopt},
      {"2,5kN", UnitSystem::Metric, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> load = parseDutyLoad(c.text, c.units);
    ASSERT_EQ(load.has_value(), c.expected.has_value()) << c.text;
    if (load) EXPECT_NEAR(*load, *c.expected, 1e-9) << c.text;
  }
  // 24.5 kN is 2498.3 kg: just under the 2500 Kg a standard may be rated.
  EXPECT_NEAR(*parseDutyLoad("24.5kN", UnitSystem::Metric), 2498.31, 0.01);
}

// A metric tree reads plain or mm values, and an inch tree also takes in, the inch mark and
// fractions such as 1-1/2 = 1.5; 59in on a metric tree is refused rather than converted.
TEST(DutyValues, LengthsAreInTheUnitsOfTheTree) {
  struct Case {
    const char* text;
    UnitSystem units;
    std::optional<double> expected;
  } cases[] = {
      {"1400", UnitSystem::Metric, 1400}, {"1400mm", UnitSystem::Metric, 1400}, {"1400.5", UnitSystem::Metric, 1400.5},
      {"59", UnitSystem::Inches, 59},     {"59in", UnitSystem::Inches, 59},     {"59\"", UnitSystem::Inches, 59},
      {"1-1/2", UnitSystem::Inches, 1.5}, {"59.5", UnitSystem::Inches, 59.5},   {"-5", UnitSystem::Metric, std::nullopt},
      {"abc", UnitSystem::Metric, std::nullopt}, {"59in", UnitSystem::Metric, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDutyLength(c.text, c.units), c.expected) << c.text;
}

// DN200, 200 NB and NPS 8 all give 8 inches, and DN40 gives 1.5. Two sizes in one cell, sizes not
// listed such as 7in or DN 210, and plain words give nothing.
TEST(DutyValues, BoresInEverySpellingTheSearchTakes) {
  for (const char* text : {"8in", "8\"", "8 INCH", "8 inch pipe", "200 NB", "DN200", "dn 200", "NPS 8", "8"})
    EXPECT_EQ(parseDutyBore(text), 8.0) << text;
  EXPECT_EQ(parseDutyBore("1-1/2in"), 1.5);
  EXPECT_EQ(parseDutyBore("DN40"), 1.5);
  for (const char* text : {"", "banana", "8in 10in", "7in", "DN 210", "goal post"})
    EXPECT_EQ(parseDutyBore(text), std::nullopt) << text;
}

// Case and hyphens are ignored. A plain name may name several series (u-bolt gives 28 and 29),
// while a fuller one narrows it to one; an unknown type or series number gives an empty list.
TEST(DutyValues, TypesNameTheirSeries) {
  struct Case {
    const char* text;
    std::vector<int> series;
  } cases[] = {
      {"goal post", {36}},
      {"GOAL POST", {36}},
      {"Goal-Post", {36}},
      {"PS-36", {36}},
      {"ps36", {36}},
      {"cantilever", {34}},
      {"shoe with line stop", {6}},
      {"u-bolt", {28, 29}},
      {"U-BOLT (GRIPPED)", {28}},
      {"pipe clamp", {32, 33}},
      {"trunnion hold", {26}},
      {"gondola", {}},
      {"PS-99", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(seriesNamedBy(c.text), c.series) << c.text;
}

// Empty means one and spaces are trimmed; zero, negatives, fractions and words are refused.
TEST(DutyValues, AQuantityIsAWholeNumberFromOne) {
  EXPECT_EQ(parseDutyQuantity(""), 1);
  EXPECT_EQ(parseDutyQuantity(" 4 "), 4);
  for (const char* text : {"0", "-1", "2.5", "two"}) EXPECT_EQ(parseDutyQuantity(text), std::nullopt) << text;
}

}  // namespace
}  // namespace korvath
