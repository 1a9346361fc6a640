// The mass of one unit of a material: the rows of UnitMasses.csv, plates and
// flats from their sizes and density, sections from the mass their names
// carry, and the reader of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "parts/mass_rules.h"
#include "parts/unit_masses.h"
#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Five columns: the unit system a row is for, ID, size, description and the mass of one unit.
constexpr const char* kTitles = "\"UNIT SYSTEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"UNIT MASS\"\r\n";

// Accepted forms are whole numbers, decimals, a fraction, and a whole number joined to a fraction
// by a dash, so 10-1/4 is 10 + 1/4. A sign, a zero divisor, a dash without a fraction, letters or
// two points give nothing.
TEST(MassRules, SizeNumbersReadDecimalsAndInchFractions) {
  const struct {
    std::string_view text;
    std::optional<double> number;
  } cases[] = {{"150", 150},    {"12.5", 12.5},      {"9/16", 0.5625},   {"10-1/4", 10.25}, {"1-3/8", 1.375},
               {"", std::nullopt}, {"-3", std::nullopt}, {"1/0", std::nullopt}, {"10-4", std::nullopt},
               {"M16", std::nullopt}, {"1.5.2", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(sizeNumber(c.text), c.number) << c.text;
}

// A plate size is exactly three positive numbers joined by x or X. Surrounding blanks are trimmed,
// and an "in" or inch mark after it is allowed. Two or four numbers, a zero or a section suffix
// give none.
TEST(MassRules, PlatesReadAsThreePositiveDimensions) {
  const struct {
    std::string_view size;
    std::optional<double> volume;  // length x width x thickness
  } cases[] = {{"300x150x10", 450000.0},
               {" 300X150x10 ", 450000.0},
               {"10-1/4x8-1/4x9/16in", 10.25 * 8.25 * 0.5625},
               {"7-7/8x5-7/8x3/8\"", 7.875 * 5.875 * 0.375},
               {"300x150", std::nullopt},
               {"300x150x10x5", std::nullopt},
               {"300x0x10", std::nullopt},
               {"203x133x25 UB", std::nullopt},
               {"SELECTED SIZE", std::nullopt}};
  for (const auto& c : cases) {
    const std::optional<PlateDimensions> plate = plateDimensions(c.size);
    ASSERT_EQ(plate.has_value(), c.volume.has_value()) << c.size;
    // Only the product is checked, so the order of the three fields is not fixed here.
    if (plate) EXPECT_DOUBLE_EQ(plate->length * plate->width * plate->thickness, *c.volume) << c.size;
  }
}

// Metric sizes are millimetres with density per cubic metre; inch sizes are inches with density
// per cubic foot.
TEST(MassRules, APlateWeighsItsVolumeTimesTheDensity) {
  // 300 x 150 x 10 mm of steel: 4.5e-4 m3 at 7850 kg/m3.
  EXPECT_NEAR(plateMass({300, 150, 10}, 7850, UnitSystem::Metric), 3.5325, 1e-9);
  // 12 x 12 x 1 in is one twelfth of a cubic foot: 490.06 lb/ft3 / 12.
  EXPECT_NEAR(plateMass({12, 12, 1}, 490.06, UnitSystem::Inches), 40.838, 1e-3);
}

// UK names with the shown suffixes carry kg/m as their third number, and US W, HP, MC and C names
// carry lb/ft as their second. A name from the other system is converted by the constant. Angles,
// HEA names, a missing or zero mass and bolt sizes give none.
TEST(MassRules, SectionNamesCarryTheirMassPerLength) {
  const double kgPerLbFt = kKilogramsPerMetreInPoundPerFoot;
  const struct {
    std::string_view name;
    UnitSystem units;
    std::optional<double> mass;
  } cases[] = {
      {"203x203x46 UC", UnitSystem::Metric, 46},
      {"203x133x25 UB", UnitSystem::Metric, 25},
      {"100x50x10 PFC", UnitSystem::Metric, 10},
      {"203x203x54 UBP", UnitSystem::Metric, 54},
      {"127x76x13 RSJ", UnitSystem::Metric, 13},
      {"203x203x46 UC", UnitSystem::Inches, 46 / kgPerLbFt},  // kg/m in the inch tree becomes lb/ft
      {"W8x31", UnitSystem::Inches, 31},
      {"W8x31", UnitSystem::Metric, 31 * kgPerLbFt},
      {"HP8x36", UnitSystem::Inches, 36},
      {"MC8x22.8", UnitSystem::Inches, 22.8},
      {"C4x7.25\"", UnitSystem::Inches, 7.25},  // the US list's inch mark after a channel
      {"50x50x6 RSA", UnitSystem::Metric, std::nullopt},  // angles name their thickness, not their mass
      {"L2x2x1/4\"", UnitSystem::Inches, std::nullopt},
      {"HEA 200", UnitSystem::Metric, std::nullopt},
      {"203x203 UC", UnitSystem::Metric, std::nullopt},
      {"203x203x0 UC", UnitSystem::Metric, std::nullopt},
      {"W8", UnitSystem::Inches, std::nullopt},
      {"M16", UnitSystem::Metric, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> mass = massPerLengthInName(c.name, c.units);
    ASSERT_EQ(mass.has_value(), c.mass.has_value()) << c.name;
    if (mass) EXPECT_NEAR(*mass, *c.mass, 1e-9) << c.name;
  }
  // 46 kg/m is 30.91 lb/ft.
  EXPECT_NEAR(*massPerLengthInName("203x203x46 UC", UnitSystem::Inches), 30.911, 1e-3);
}

// load writes the titles and the given rows to UnitMasses.csv in the scratch tree and reads them
// back, and messages collect in ui.
class UnitMassesTest : public ::testing::Test {
 protected:
  UnitMasses load(const std::string& rows) {
    folder.write("DATA/GENSETS/UnitMasses.csv", kTitles + rows);
    return LoadUnitMasses(folder.path(), ui);
  }
  ScratchFolder folder;
  RecordingUserInterface ui;
};

// Every row is kept in rows(), even those whose unit system or mass cannot be read. The L2x2x1/4"
// size is unquoted, so its inch mark stays part of the value.
TEST_F(UnitMassesTest, RowsRulesAndTheirOrder) {
  const UnitMasses masses = load(
      "\"Metric\",\"ST02\",\"50x50x6 RSA\",\"\",4.47\r\n"
      "\"Inches\",\"ST02\",\"50x50x6 RSA\",\"\",3.004\r\n"
      "\"Metric\",\"ST02\",L2x2x1/4\",\"\",4.747\r\n"
      "\"Metric\",\"UB01\",8\",\"U-BOLT\",1.2\r\n"
      "\"Metric\",\"PL01\",8\",\"SHOE WEB PLATE\",3.18\r\n"
      "\"Metric\",\"PL01\",8\",\"\",7.9\r\n"
      "\"Metric\",\"PL01\",\"DENSITY\",\"\",7850\r\n"
      "\"Inches\",\"PL01\",\"DENSITY\",\"\",490.06\r\n"
      "\"Metric\",\"ST03\",\"DENSITY\",\"\",7850\r\n"
      "\"Metric\",\"PL01\",\"300x150x10\",\"\",4\r\n"  // a row wins over the plate rule
      "\"Metric\",\"ST01\",\"203x203x46 UC\",\"MAIN MEMBER\",46.1\r\n"
      "\"Metric\",\"PT01\",\"3 THK\",\"\",6.75\r\n"
      "\"Metric\",\"PT01\",\"3 THK\",\"\",9\r\n"      // given twice: the first counts
      "\"Metric\",\"GR01\",\"25 THK\",\"\",-57.5\r\n"  // not a positive mass
      "\"Metric\",\"NT01\",\"M16\",\"\",abc\r\n"
      "\"Metrik\",\"WS01\",\"M16\",\"\",0.0113\r\n");
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(masses.rows().size(), 16u);
  EXPECT_EQ(masses.rows()[2].size, "L2x2x1/4\"");

  // A lookup trims ID and size and uses rows of the same unit system. A row with an empty
  // description fits any description, a row with a description fits only that exact text, and the
  // first fitting row counts, so PT01 gives 6.75. A fitting row wins over the rules, whatever the
  // units. The plate rule needs a DENSITY row for that ID and unit system plus a count of NUMBER;
  // the section rule needs a length unit. Rows with an unreadable mass or unit system are never
  // used.
  const struct {
    UnitSystem units;
    MassQuery query;
    std::optional<double> mass;
  } cases[] = {
      {UnitSystem::Metric, {"ST02", "50x50x6 RSA", "GUIDE ANGLE", "MTRS"}, 4.47},
      {UnitSystem::Metric, {" ST02 ", " 50x50x6 RSA ", "GUIDE ANGLE", "MTRS"}, 4.47},
      {UnitSystem::Inches, {"ST02", "50x50x6 RSA", "GUIDE ANGLE", "FT"}, 3.004},
      {UnitSystem::Metric, {"ST02", "L2x2x1/4\"", "GUIDE ANGLE", "MTRS"}, 4.747},
      {UnitSystem::Inches, {"ST02", "L2x2x1/4\"", "GUIDE ANGLE", "FT"}, std::nullopt},  // no inch row
      {UnitSystem::Metric, {"UB01", "8\"", "U-BOLT", "NUMBER"}, 1.2},
      {UnitSystem::Metric, {"UB01", "8\"", "U-BOLT TO SUIT", "NUMBER"}, std::nullopt},
      {UnitSystem::Metric, {"PL01", "8\"", "SHOE WEB PLATE", "NUMBER"}, 3.18},
      {UnitSystem::Metric, {"PL01", "8\"", "REINFORCING PAD", "NUMBER"}, 7.9},
      {UnitSystem::Metric, {"PL01", "300x150x10", "BASE PLATE", "NUMBER"}, 4},
      {UnitSystem::Metric, {"PL01", "200x100x10", "BASE PLATE", "NUMBER"}, 0.2 * 0.1 * 0.01 * 7850},
      {UnitSystem::Inches, {"PL01", "12x12x1in", "BASE PLATE", "NUMBER"}, 490.06 / 12},
      {UnitSystem::Metric, {"PL01", "200x100x10", "BASE PLATE", "SQ MTRS"}, std::nullopt},
      {UnitSystem::Metric, {"PL02", "200x100x10", "SHEET", "NUMBER"}, std::nullopt},  // no density for PL02
      {UnitSystem::Metric, {"ST03", "500x75x10", "FLAT BAR", "NUMBER"}, 0.5 * 0.075 * 0.01 * 7850},
      {UnitSystem::Metric, {"ST03", "500x75x10", "FLAT BAR", "MTRS"}, std::nullopt},  // a length has no LxWxT
      {UnitSystem::Inches, {"ST03", "20x3x3/8", "FLAT BAR", "NUMBER"}, std::nullopt},  // density given for Metric only
      {UnitSystem::Metric, {"ST01", "203x203x46 UC", "MAIN MEMBER", "MTRS"}, 46.1},
      {UnitSystem::Metric, {"ST01", "203x203x46 UC", "LEG", "MTRS"}, 46},
      {UnitSystem::Metric, {"ST01", "203x203x46 UC", "LEG", "NUMBER"}, std::nullopt},
      {UnitSystem::Inches, {"ST01", "W8x31", "LEG", "FT"}, 31},
      {UnitSystem::Metric, {"PT01", "3 THK", "PTFE SLIDE PAD", "SQ MTRS"}, 6.75},
      {UnitSystem::Metric, {"GR01", "25 THK", "GROUT", "SQ MTRS"}, std::nullopt},
      {UnitSystem::Metric, {"NT01", "M16", "NUT", "NUMBER"}, std::nullopt},
      {UnitSystem::Metric, {"WS01", "M16", "WASHER", "NUMBER"}, std::nullopt},
      {UnitSystem::Metric, {"XX01", "SELECTED SIZE", "?", "NUMBER"}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> mass = masses.unitMassOf(c.units, c.query);
    ASSERT_EQ(mass.has_value(), c.mass.has_value()) << c.query.materialId << " " << c.query.size;
    if (mass) EXPECT_NEAR(*mass, *c.mass, 1e-9) << c.query.materialId << " " << c.query.size;
  }
  // Row 14 holds the abc mass and row 15 the Metrik unit system, and both read as none.
  EXPECT_EQ(masses.rows()[14].value(), std::nullopt);
  EXPECT_EQ(masses.rows()[15].units(), std::nullopt);
}

// A missing file is simply absent, with no message. A file cut inside its second row is present,
// reports it once and keeps the first row, whose density alone serves the plate rule for the later
// check.
TEST_F(UnitMassesTest, AMissingFileIsNoFaultButAFaultyOneIsSaid) {
  const UnitMasses none = LoadUnitMasses(folder.path(), ui);
  EXPECT_FALSE(none.present());
  EXPECT_TRUE(none.rows().empty());
  EXPECT_TRUE(ui.messages.empty());

  // Ends inside its second row: the first stays.
  const UnitMasses cut = load("\"Metric\",\"PL01\",\"DENSITY\",\"\",7850\r\n\"Metric\",\"ST02\",\"50x50x6 RSA\"");
  EXPECT_TRUE(cut.present());
  ASSERT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadUnitMasses"});
  ASSERT_EQ(cut.rows().size(), 1u);
  EXPECT_TRUE(cut.unitMassOf(UnitSystem::Metric, {"PL01", "100x100x10", "", "NUMBER"}).has_value());

  // A folder in the file's place cannot be read.
  ui.clear();
  std::filesystem::remove(folder.path() / "DATA/GENSETS/UnitMasses.csv");
  // A folder at the file's path exists but cannot be read as a file.
  std::filesystem::create_directories(folder.path() / "DATA/GENSETS/UnitMasses.csv");
  EXPECT_TRUE(LoadUnitMasses(folder.path(), ui).rows().empty());
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadUnitMasses"});
}

}  // namespace
}  // namespace korvath
