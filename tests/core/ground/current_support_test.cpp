// The current-support record's helpers: title, drawing-number parts, database cells, unit texts.
#include <gtest/gtest.h>

#include <string>

#include "ground/current_support.h"
#include "ground/drawing_number.h"
#include "ground/database_cells.h"
#include "ground/unit_system.h"

namespace korvath {
namespace {

// Only a dash followed by a space splits, and the last one wins: "TRUNNION - TYPE 2 - 12 INCH NB"
// keeps "TRUNNION - TYPE 2", while "U-BOLT" and "GUIDE -8 INCH" stay whole and "- 8 INCH" leaves
// an empty short title.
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
    // A null caption pointer is accepted, and the short title is still set.
    SetSupportTitle(support, nullptr);
    EXPECT_EQ(support.shortTitle, c.shortTitle) << c.title;
  }
}

// When a caption string is passed, the full title replaces whatever it held.
TEST(SetSupportTitle, TitleBecomesTheWindowCaption) {
  CurrentSupport support;
  support.title = "GUIDE - 2 INCH NB";
  std::string caption = "old";
  SetSupportTitle(support, &caption);
  EXPECT_EQ(caption, "GUIDE - 2 INCH NB");
}

// Each part is a fixed slice of the text, not a split at separators: the series code is the first
// five characters, the standard code the first eight, the numbers are the two-digit slices after
// them, and the variant letter follows the third dash position, so "PS-06/14/A" still yields
// "PS-06".
TEST(DrawingNumber, PartsAreTakenByPosition) {
  const DrawingNumber number = *DrawingNumber::from("PS-06-14-A");
  EXPECT_EQ(number.seriesCode(), "PS-06");
  EXPECT_EQ(number.standardCode(), "PS-06-14");
  EXPECT_EQ(number.seriesNumber(), "06");
  EXPECT_EQ(number.standardNumber(), "14");
  EXPECT_EQ(number.variantLetter(), "A");
  EXPECT_EQ(ComposeDrawingNumber("PS-26-05", "C"), "PS-26-05-C");
  // Short or odd texts give what they have, never more.
  for (const char* text : {"P", "PS-0", "PS-06-1", "PS-06-14-"}) {
    const DrawingNumber odd = *DrawingNumber::from(text);
    EXPECT_LE(odd.seriesCode().size(), 5u);
    EXPECT_EQ(odd.variantLetter(), "");
  }
  // A slice that runs off the end gives only the characters there: "PS-06-1" yields "1".
  EXPECT_EQ(DrawingNumber::from("PS-06-1")->standardNumber(), "1");
  EXPECT_EQ(seriesCodeOf("PS-06/14/A"), "PS-06");
  EXPECT_EQ(standardCodeOf(""), "");
}

// Made once from text: what could leave the data tree is refused, what the
// files may hold in other forms is kept, and only "PS-dd-dd-L" is the catalogue's.
TEST(DrawingNumber, IsCheckedOnceWhenMade) {
  // accepted means from() returned a value; catalogueForm is checked only for accepted texts.
  struct Case {
    std::string text;
    bool accepted;
    bool catalogueForm;
  };
  // Lower case, single digits, the letter G and two letters are kept but are not catalogue form,
  // and "..PS" passes because it is neither "." nor "..". Slashes, backslashes, a NUL, empty text,
  // "." and ".." are refused.
  const Case cases[] = {
      {"PS-06-14-A", true, true},     {"PS-62-02-F", true, true},    {"ps-06-03-a", true, false},
      {"PS-6-1-A", true, false},      {"PS-06-14-G", true, false},   {"PS-06-14-AB", true, false},
      {"..PS", true, false},          {"", false, false},            {".", false, false},
      {"..", false, false},           {"PS-06/../x", false, false},  {"PS-06\\14", false, false},
      {std::string("PS-06\0-A", 8), false, false},
  };
  for (const Case& c : cases) {
    std::optional<DrawingNumber> number = DrawingNumber::from(c.text);
    EXPECT_EQ(number.has_value(), c.accepted) << c.text;
    if (number) {
      // An accepted number gives back its text unchanged, even when it is not in catalogue form.
      EXPECT_EQ(number->text(), c.text);
      EXPECT_EQ(number->isCatalogueForm(), c.catalogueForm) << c.text;
    }
  }
}

// The letter is read at index five: "Type_C" gives "C", and an empty variant type gives "".
TEST(CurrentSupport, VariantLetterIsCharacterSixOfTheVariantType) {
  CurrentSupport support;
  EXPECT_EQ(support.variantLetter(), "");
  support.variantType = "Type_C";
  EXPECT_EQ(support.variantLetter(), "C");
}

// The two-argument at() reads the third address as 1. Addresses run to 1000, 1000 and 5. Beyond
// that or below it, set() returns false and at() returns "", as it does for any cell never set.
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
  EXPECT_FALSE(cells.set(1001, 1, 1, "x"));
  EXPECT_FALSE(cells.set(1, 1001, 1, "x"));
  EXPECT_FALSE(cells.set(1, 1, 6, "x"));
  EXPECT_FALSE(cells.set(-1, 1, 1, "x"));
  // clear() empties every cell, the far corner included.
  cells.clear();
  EXPECT_EQ(cells.at(1, 1), "");
  EXPECT_EQ(cells.at(1000, 1000, 5), "");
}

// Only "Inches", compared after trimming spaces and with case kept, gives Inches; anything else,
// even "inches", falls back to Metric.
TEST(UnitSystem, MillimetresAndEmptyTextsAreMetric) {
  EXPECT_EQ(parseUnitSystem("Inches"), UnitSystem::Inches);
  EXPECT_EQ(parseUnitSystem(" Inches "), UnitSystem::Inches);
  for (const char* text : {"Metric", "Millimetres", "", "inches", "junk"})
    EXPECT_EQ(parseUnitSystem(text), UnitSystem::Metric) << text;
  EXPECT_EQ(unitSystemText(UnitSystem::Inches), "Inches");
  EXPECT_EQ(unitSystemText(UnitSystem::Metric), "Metric");
}

// Each of the three names reads back to its standard, but an unknown or empty name gives nullopt
// rather than a default.
TEST(SteelStandard, ReadsTheThreeNamesOnly) {
  for (SteelStandard steel : {SteelStandard::UK, SteelStandard::US, SteelStandard::EU})
    EXPECT_EQ(parseSteelStandard(steelStandardText(steel)), steel);
  EXPECT_EQ(parseSteelStandard("DIN"), std::nullopt);
  EXPECT_EQ(parseSteelStandard(""), std::nullopt);
}

}  // namespace
}  // namespace korvath
