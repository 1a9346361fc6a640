// The generated UnitMasses.csv: read by the program's own reader, every mass
// positive, both trees alike, and a few values checked by hand against the
// engineering tables they come from. That every material line of the
// catalogue has its mass is the catalogue check's to say (test_app).
#include <gtest/gtest.h>

#include <cmath>

#include "parts/unit_masses.h"
#include "recording_user_interface.h"
#include "sample_tree_reader.h"

namespace korvath {
namespace {

class SampleUnitMasses : public ::testing::Test {
 protected:
  void SetUp() override {
    masses = LoadUnitMasses(sample::programFolder(), ui);
    ASSERT_TRUE(ui.messages.empty()) << ui.texts().front();
    ASSERT_TRUE(masses.present());
  }
  double mass(UnitSystem units, MassQuery query) const {
    const std::optional<double> value = masses.unitMassOf(units, query);
    EXPECT_TRUE(value) << query.materialId << " " << query.size;
    return value.value_or(0);
  }

  RecordingUserInterface ui;
  UnitMasses masses;
};

TEST_F(SampleUnitMasses, EveryRowIsForOneTreeWithAPositiveMassAndBothTreesHaveTheSameRows) {
  int metric = 0;
  int inches = 0;
  for (const UnitMassRow& row : masses.rows()) {
    ASSERT_TRUE(row.units()) << row.unitSystem;
    EXPECT_TRUE(row.value()) << row.materialId << " " << row.size << ": " << row.mass;
    ++(*row.units() == UnitSystem::Metric ? metric : inches);
  }
  EXPECT_GT(metric, 100);
  EXPECT_EQ(metric, inches);
}

TEST_F(SampleUnitMasses, ValuesAgreeWithTheTablesWorkedByHand) {
  const struct {
    UnitSystem units;
    MassQuery query;
    double expected;
    double tolerance;
  } cases[] = {
      // Schedule 40 pipe, (OD - t) t 0.02466 kg/m: (114.3 - 6.02) 6.02 0.02466 = 16.07.
      {UnitSystem::Metric, {"PP01", "114.3 OD x 6.02 WT", "TRUNNION PIPE", "MTRS"}, 16.07, 0.01},
      {UnitSystem::Inches, {"PP01", "4.500 OD x 0.237 WT", "TRUNNION PIPE", "FT"}, 10.79, 0.02},
      // BS EN 10056-1 equal angles, and the AISC angle the US list names.
      {UnitSystem::Metric, {"ST02", "50x50x6 RSA", "GUIDE ANGLE", "MTRS"}, 4.47, 1e-9},
      {UnitSystem::Inches, {"ST02", "L4x4x3/8\"", "GUIDE ANGLE", "FT"}, 9.8, 1e-9},
      // Names that carry their mass: no row needed.
      {UnitSystem::Metric, {"ST01", "203x203x46 UC", "MAIN MEMBER", "MTRS"}, 46, 1e-9},
      {UnitSystem::Inches, {"ST01", "W8x31", "MAIN MEMBER", "FT"}, 31, 1e-9},
      // 300 x 150 x 10 of steel at 7850 kg/m3 is 3.53 kg; 12 x 12 x 1 in at 490 lb/ft3 is 40.8 lb.
      {UnitSystem::Metric, {"PL01", "300x150x10", "SHOE BASE PLATE", "NUMBER"}, 3.5325, 1e-3},
      {UnitSystem::Inches, {"PL01", "12x12x1in", "BASE PLATE", "NUMBER"}, 40.84, 0.01},
      // ISO 7089 washer M16: 17 x 30 x 3 ring, 11.3 g; ISO 4032 nut M20, 64 g.
      {UnitSystem::Metric, {"WS01", "M16", "FLAT WASHER", "NUMBER"}, 0.0113, 1e-4},
      {UnitSystem::Metric, {"NT01", "M20", "HEX NUT", "NUMBER"}, 0.064, 1e-9},
      // ISO 4014 M16 x 50: head 39 g, 12 mm of shank and 38 mm of thread, 105 g.
      {UnitSystem::Metric, {"BT01", "M16x50", "HEX HEAD BOLT", "NUMBER"}, 0.105, 0.001},
      // 3 mm of filled PTFE at 2250 kg/m3.
      {UnitSystem::Metric, {"PT01", "3 THK", "PTFE SLIDE PAD", "SQ MTRS"}, 6.75, 1e-9},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(mass(c.units, c.query), c.expected, c.tolerance) << c.query.materialId << " " << c.query.size;
  // The inch tree weighs the same parts in pounds.
  EXPECT_NEAR(mass(UnitSystem::Inches, {"WS01", "5/8in", "FLAT WASHER", "NUMBER"}), 0.0113 / 0.45359237, 1e-3);
}

}  // namespace
}  // namespace korvath
