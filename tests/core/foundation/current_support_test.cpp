// The current-support record's helpers: title, drawing-number parts, database cells, unit texts.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/current_support.h"
#include "catalogue/drawing_number.h"
#include "data/database_cells.h"
#include "units/unit_system.h"

namespace korvath {
namespace {

// Only a dash followed by a space splits the title. "U-BOLT" and "GUIDE -8 INCH" stay whole, and a
// title starting with "- " leaves nothing.
TEST(SetSupportTitle, ShortTitleIsTheTextBeforeTheLastDash) {
  const struct {
    const char* title;
    const char* shortTitle;
  } cases[] = {
      {"SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH", "SHOE WITH LINE STOP"},
      {"TRUNNION - TYPE 2 - 12 INCH NB", "TRUNNION - TYPE 2"},
      {"U-BOLT", "U-BOLT"},
      {"GUIDE -8 INCH", "GUIDE -8 INCH"},
      {"- 8 INCH", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    CurrentSupport support;
    support.title = c.title;
    // A null caption pointer means only the short title is set.
    SetSupportTitle(support, nullptr);
    EXPECT_EQ(support.shortTitle, c.shortTitle) << c.title;
  }
}

TEST(SetSupportTitle, TitleBecomesTheWindowCaption) {
  CurrentSupport support;
  support.title = "GUIDE - 2 INCH NB";
  std::string caption = "old";
  SetSupportTitle(support, &caption);
  EXPECT_EQ(caption, "GUIDE - 2 INCH NB");
}

// Parts are cut by character position rather than split at dashes, which is why "PS-06/14/A" still
// gives series PS-06.
TEST(DrawingNumber, PartsAreTakenByPosition) {
  EXPECT_EQ(seriesCodeOf("PS-06-14-A"), "PS-06");
  EXPECT_EQ(standardCodeOf("PS-06-14-A"), "PS-06-14");
  EXPECT_EQ(seriesNumberOf("PS-06-14-A"), "06");
  EXPECT_EQ(standardNumberOf("PS-06-14-A"), "14");
  EXPECT_EQ(variantLetterOf("PS-06-14-A"), "A");
  EXPECT_EQ(ComposeDrawingNumber("PS-26-05", "C"), "PS-26-05-C");
  // Short or odd texts give what they have, never more.
  for (const char* text : {"", "P", "PS-0", "PS-06-1", "PS-06-14-"}) {
    EXPECT_LE(seriesCodeOf(text).size(), 5u);
    EXPECT_EQ(variantLetterOf(text), "");
  }
  // With one character left, the standard number is just that character.
  EXPECT_EQ(standardNumberOf("PS-06-1"), "1");
  EXPECT_EQ(seriesCodeOf("PS-06/14/A"), "PS-06");
}

// The letter is read by position from variantType: "Type_C" gives its sixth character, C. An empty
// type gives empty text.
TEST(CurrentSupport, VariantLetterIsCharacterSixOfTheVariantType) {
  CurrentSupport support;
  EXPECT_EQ(support.variantLetter(), "");
  support.variantType = "Type_C";
  EXPECT_EQ(support.variantLetter(), "C");
}

// at(1, 1) reads the cell set with a third index of 1. Valid addresses run to 1000 rows, 1000
// columns and a third index of 5. Unset cells and out-of-range addresses both read as empty text.
TEST(DatabaseCells, StoresOnlyWhatIsSetAndRefusesAddressesOutsideItsRoom) {
  DatabaseCells cells;
  EXPECT_TRUE(cells.set(1, 1, 1, "STANDARD"));
  EXPECT_TRUE(cells.set(1000, 1000, 5, "corner"));
  EXPECT_EQ(cells.at(1, 1), "STANDARD");
  EXPECT_EQ(cells.at(1000, 1000, 5), "corner");
  EXPECT_EQ(cells.at(2, 1), "");
  EXPECT_EQ(cells.at(-1, 1), "");
  EXPECT_EQ(cells.at(1, -1), "");
  EXPECT_EQ(cells.at(1, 1, 6), "");
  // set returns false, and stores nothing, for an address past any limit or negative.
  EXPECT_FALSE(cells.set(1001, 1, 1, "x"));
  EXPECT_FALSE(cells.set(1, 1001, 1, "x"));
  EXPECT_FALSE(cells.set(1, 1, 6, "x"));
  EXPECT_FALSE(cells.set(-1, 1, 1, "x"));
  // clear empties every cell, including the far corner.
  cells.clear();
  EXPECT_EQ(cells.at(1, 1), "");
  EXPECT_EQ(cells.at(1000, 1000, 5), "");
}

// Only "Inches" is recognised, after trimming spaces and with case mattering; every other text,
// empty or unknown, falls back to Metric.
TEST(UnitSystem, MillimetresAndEmptyTextsAreMetric) {
  EXPECT_EQ(parseUnitSystem("Inches"), UnitSystem::Inches);
  EXPECT_EQ(parseUnitSystem(" Inches "), UnitSystem::Inches);
  for (const char* text : {"Metric", "Millimetres", "", "inches", "junk"})
    EXPECT_EQ(parseUnitSystem(text), UnitSystem::Metric) << text;
  EXPECT_EQ(unitSystemText(UnitSystem::Inches), "Inches");
  EXPECT_EQ(unitSystemText(UnitSystem::Metric), "Metric");
}

// Unlike parseUnitSystem, an unknown or empty name gives nullopt rather than a default.
TEST(SteelStandard, ReadsTheThreeNamesOnly) {
  for (SteelStandard steel : {SteelStandard::UK, SteelStandard::US, SteelStandard::EU})
    EXPECT_EQ(parseSteelStandard(steelStandardText(steel)), steel);
  EXPECT_EQ(parseSteelStandard("DIN"), std::nullopt);
  EXPECT_EQ(parseSteelStandard(""), std::nullopt);
}

}  // namespace
}  // namespace korvath
