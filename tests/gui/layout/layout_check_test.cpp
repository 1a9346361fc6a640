// The layout check's rules on hand-made recordings, measured with fixed
// metrics: 10 units a character, 20 units high, the baseline 16 below the top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/recording_surface.h"
#include "sheet_layout_check.h"

namespace korvath::testing {
namespace {

TextMeasure fixedMeasure(const RecordedText&, std::string_view text) {
  return {10.0 * static_cast<double>(text.size()), 20, 16};
}

RecordedText text(double x, double y, std::string value) {
  return RecordedText{x, y, "Verdana", 8, true, kNavy, std::move(value)};
}
RecordedLine line(double x1, double y1, double x2, double y2) {
  return RecordedLine{x1, y1, x2, y2, kNavy, DashStyle::Solid, 1};
}

const SheetLimits kLimits{{0, 1400, 2240, -200}, 1911, 1};

TEST(SheetLayoutCheck, TextBoxesHangFromTheirPositionToTheBaselineOrBelowDescendersAndLeaveOutBlanks) {
  struct Case {
    const char* value;
    double left, right, bottom;
  };
  const Case cases[] = {
      {"  AB   ", 120, 140, 484},  // capitals end at the baseline
      {"10-5/8\"", 100, 170, 480},  // the slash reaches below it
      {"(TYP)", 100, 150, 480},
      {"Kg", 100, 120, 480},
      {"2204.6 lb", 100, 190, 484},
  };
  for (const Case& c : cases) {
    const TextBox box = textBox(text(100, 500, c.value), fixedMeasure);
    EXPECT_DOUBLE_EQ(box.left, c.left) << c.value;
    EXPECT_DOUBLE_EQ(box.right, c.right) << c.value;
    EXPECT_DOUBLE_EQ(box.top, 500) << c.value;
    EXPECT_DOUBLE_EQ(box.bottom, c.bottom) << c.value;
  }
  const TextBox blank = textBox(text(100, 500, "   "), fixedMeasure);
  EXPECT_EQ(blank.left, blank.right);
}

TEST(SheetLayoutCheck, FindsEachKindOfCollisionAndPassesClearLayouts) {
  struct Case {
    const char* name;
    std::vector<RecordedCall> calls;
    std::vector<std::string> kinds;  // what the first text meets, in order
  };
  const std::vector<Case> cases = {
      {"apart", {text(100, 500, "ABC"), text(200, 500, "DEF")}, {}},
      {"touching texts", {text(100, 500, "ABC"), text(130, 500, "DEF")}, {}},
      {"overlapping texts", {text(100, 500, "ABC"), text(125, 490, "DEF")}, {"text"}},
      {"line through", {text(100, 500, "ABC"), line(115, 400, 115, 600)}, {"line"}},
      {"line along the top edge", {text(100, 500, "ABC"), line(90, 500, 140, 500)}, {}},
      {"line under the baseline of capitals", {text(100, 500, "ABC"), line(90, 482, 140, 482)}, {}},
      {"line under a descender", {text(100, 500, "ABy"), line(90, 482, 140, 482)}, {"line"}},
      {"line just above the baseline", {text(100, 500, "ABC"), line(90, 486, 140, 486)}, {"line"}},
      {"extension line ending inside", {text(100, 500, "ABC"), line(115, 450, 115, 490)}, {"line"}},
      {"leader shelf ending at the text", {text(100, 500, "ABC"), line(40, 490, 100, 490)}, {}},
      {"leader shelf reaching a little in", {text(100, 500, "ABC"), line(180, 490, 125, 490)}, {}},
      {"line reaching far into the text", {text(100, 500, "ABC"), line(40, 490, 125, 490)}, {"line"}},
      {"arc through",
       {text(100, 500, "ABC"), RecordedArc{115, 440, 50, 0, 0, 1, kNavy, DashStyle::Solid}},
       {"arc"}},
      {"frame band",
       {RecordedRect{1911, 1087, 2235, 1321, kNavy}, RecordedRect{1921, 1097, 2225, 1311, kWhite},
        text(1935, 1130, "TYPE A")},
       {}},
      {"frame band touched",
       {text(1935, 1105, "TYPE A"), RecordedRect{1911, 1087, 2235, 1321, kNavy},
        RecordedRect{1921, 1097, 2225, 1311, kWhite}},
       {"frame"}},
      {"inside the frame's white", {text(1950, 1200, "TYPE A"), RecordedRect{1911, 1087, 2235, 1321, kNavy},
        RecordedRect{1921, 1097, 2225, 1311, kWhite}}, {}},
      {"across the pick-list edge", {text(1880, 500, "ABCDE")}, {"pick-list column"}},
      {"off the sheet", {text(2200, 500, "ABCDE")}, {"sheet edge"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> kinds;
    for (const LayoutCollision& found : findLayoutCollisions(c.calls, fixedMeasure, kLimits)) kinds.push_back(found.what);
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

}  // namespace
}  // namespace korvath::testing
