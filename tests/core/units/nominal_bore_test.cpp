#include "units/nominal_bore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korvath {
namespace {

TEST(NominalBore, InchNumbersAsSizesAreWritten) {
  const struct {
    const char* text;
    std::optional<double> inches;
  } cases[] = {
      {"8", 8},           {"36", 36},          {"1.5", 1.5},        {"1.25", 1.25},  {"3/4", 0.75},
      {"1/2", 0.5},       {"1-1/2", 1.5},      {"2-1/2", 2.5},      {".5", 0.5},
      {"", std::nullopt}, {"8in", std::nullopt}, {"1.", std::nullopt}, {"3/0", std::nullopt},
      {"5/4", std::nullopt}, {"1-", std::nullopt}, {"-1/2", std::nullopt}, {"1-2", std::nullopt},
      {"36-03", std::nullopt}, {"12345", std::nullopt}, {"M12", std::nullopt}, {"1/2/3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInchNumber(c.text), c.inches) << c.text;
}

TEST(NominalBore, InchesAndDnArePaired) {
  EXPECT_EQ(boreOfMillimetres(200)->inches, 8);
  EXPECT_EQ(boreOfMillimetres(15)->inches, 0.5);
  EXPECT_EQ(boreOfMillimetres(40)->inches, 1.5);
  EXPECT_EQ(boreOfInches(36)->millimetres, 900);
  EXPECT_EQ(boreOfInches(1.25)->millimetres, 32);
  // Not bores: a DN of no inch size, an inch size of no DN.
  EXPECT_FALSE(boreOfMillimetres(210).has_value());
  EXPECT_FALSE(boreOfInches(7).has_value());
  // Every size of the catalogue's titles has its DN.
  for (double inches : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 14.0, 16.0,
                        18.0, 20.0, 22.0, 24.0, 28.0, 30.0, 32.0, 36.0})
    EXPECT_TRUE(boreOfInches(inches).has_value()) << inches;
  // One pairing both ways: each DN names one bore and each bore one DN.
  for (const NominalBore& bore : nominalBores()) {
    EXPECT_EQ(boreOfMillimetres(bore.millimetres)->inches, bore.inches);
    EXPECT_EQ(boreOfInches(bore.inches)->millimetres, bore.millimetres);
  }
}

TEST(NominalBore, BoresNamedInTitlesAndCells) {
  const struct {
    const char* text;
    std::vector<double> bores;
  } cases[] = {
      {"SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH", {8}},
      {"GUIDE - 2\" NB", {2}},
      {"8\" NB", {8}},
      {"1.5 INCH NB", {1.5}},
      {"TRUNNION HOLD DOWN - 6in", {6}},
      {"U-BOLT (GRIPPED) - 1/2 INCH", {0.5}},
      {"U-BOLT (GRIPPED) - 1.25 INCH", {1.25}},
      {"RELIEF VALVE BRACKET HORIZONTAL - 1.5 INCH NB x 2.5\" NB", {1.5, 2.5}},
      {"MAX LINE SIZE 6\" NB", {6}},
      {"PIPE - 1-1/2\" NB", {1.5}},
      // Heights, lengths, loads and rod threads name no bore.
      {"HANGER LUG - M12", {}},
      {"L 1500 MAX", {}},
      {"GOAL POST", {}},
      {"2500 Kg", {}},
      {"x 150 HIGH", {}},
      // "in" must end the word.
      {"2inside", {}},
      {"PS-06-14-A", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(boresNamedIn(c.text), c.bores) << c.text;
}

}  // namespace
}  // namespace korvath
