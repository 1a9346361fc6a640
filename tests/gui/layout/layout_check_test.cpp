// The layout check's rules on hand-made recordings, measured with fixed
// metrics: 10 units a character, 20 units high, the baseline 16 below the top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include "drawing/recording_surface.h"
#include "sheet_attachment_check.h"
#include "sheet_layout_check.h"

namespace korvath::testing {
namespace {

// Ignores the recorded text's font, so a width is 10 per character, blanks included: "ABC" is 30
// wide.
TextMeasure fixedMeasure(const RecordedText&, std::string_view text) {
  return {10.0 * static_cast<double>(text.size()), 20, 16};
}

RecordedText text(double x, double y, std::string value) {
  return RecordedText{x, y, "Verdana", 8, true, kNavy, std::move(value)};
}
RecordedLine line(double x1, double y1, double x2, double y2) {
  return RecordedLine{x1, y1, x2, y2, kNavy, DashStyle::Solid, 1};
}

// The sheet rectangle is left 0, top 1400, right 2240, bottom -200. The cases treat x 1911 as the
// pick-list column's left edge.
const SheetLimits kLimits{{0, 1400, 2240, -200}, 1911, 1};

// An arrowhead as the drawings draw it: 18 long, 9 wide, its tip at (x, y)
// pointing away from (fromX, fromY).
std::vector<RecordedCall> arrow(double x, double y, double fromX, double fromY, double size = 1) {
  // u is the unit vector from the tip toward (fromX, fromY). The base centre lies 18 * size along
  // it, with the corners 4.5 * size to either side. From tip (300, 200) toward (500, 200): u = (1,
  // 0), the base is at 318, and the corners are (318, 204.5) and (318, 195.5).
  const double length = std::hypot(fromX - x, fromY - y), ux = (fromX - x) / length, uy = (fromY - y) / length;
  const double bx = x + 18 * size * ux, by = y + 18 * size * uy, px = -uy * 4.5 * size, py = ux * 4.5 * size;
  return {line(x, y, bx + px, by + py), line(bx + px, by + py, bx - px, by - py), line(bx - px, by - py, x, y)};
}

// A value as the renderer places it: a white point, then the text from there.
std::vector<RecordedCall> value(double x, double y, std::string text) {
  return {RecordedPoint{x, y, kWhite}, RecordedText{x, y, "Verdana", 8, true, kNavy, std::move(text)}};
}

std::vector<RecordedCall> joined(std::initializer_list<std::vector<RecordedCall>> parts) {
  std::vector<RecordedCall> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A leader from an arrow at (x - 100, 500) to a knee at (x, 600), its shelf 60 long to the right or left.
std::vector<RecordedCall> leader(double shelf, double x = 600) {
  // The arrow's tip is the leader's far end at (x - 100, 500), pointing back along it. The shelf's
  // free end is x + shelf, so leader(-60, 1200) ends at 1140.
  return joined({{line(x - 100, 500, x, 600)}, arrow(x - 100, 500, x, 600), {line(x, 600, x + shelf, 600)}});
}

// A level dimension line from 300 to 500 at y = 200, arrows at both ends.
std::vector<RecordedCall> dimension() {
  return joined({{line(300, 200, 500, 200)}, arrow(300, 200, 500, 200), arrow(500, 200, 300, 200)});
}

// The position is the box's top, and y grows upward. Blanks are trimmed, so "  AB   " spans 120 to
// 140. Capitals end at the baseline, 500 - 16 = 484, while a character reaching below it, such as
// '/', '(' or 'g', takes the box the full 20 down to 480.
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

// "ABC" at x 100 spans 100 to 130 and y 484 to 500. Texts meeting edge to edge pass. A line at 482
// clears capitals but meets "ABy", whose box goes down to 480. A level line entering 5 units from
// the right passes, while one covering 25 units from the left end is reported.
TEST(SheetLayoutCheck, FindsEachKindOfCollisionAndPassesClearLayouts) {
  struct Case {
    const char* name;
    std::vector<RecordedCall> calls;
    std::vector<std::string> kinds;  // what the first text meets, in order
  };
  // The frame is a navy rectangle with a white one 10 inside, leaving a 10-unit band. A text whose
  // box reaches into the band is reported even when drawn before the rectangles, while one within
  // the white is not. "ABCDE" at 1880 ends at 1930, across 1911; at 2200 it ends at 2250, past
  // 2240.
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
    // Only each collision's what is compared, in the order found.
    for (const LayoutCollision& found : findLayoutCollisions(c.calls, fixedMeasure, kLimits)) kinds.push_back(found.what);
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

// Leaders and dimension lines are known by the 18 by 9 arrowheads at their ends. A closed triangle
// 60 along and 30 deep is no arrowhead, so the line meeting it is no leader, and everything right
// of x 1911 is left out. Shelves keep their knee and free end, so a left-going shelf has freeX
// below kneeX.
TEST(SheetAttachmentCheck, RecognisesShelvesAndDimensionLinesByTheirArrowheads) {
  const auto calls = joined({leader(60), leader(-60, 1200), dimension(),
                             // A line from a triangle too stout for an arrowhead is no leader.
                             {line(800, 800, 860, 800), line(860, 800, 830, 830), line(830, 830, 800, 800)},
                             {line(800, 800, 700, 700), line(700, 700, 640, 700)},
                             // Nor is anything in the pick-list column.
                             arrow(2000, 500, 2100, 500), {line(2000, 500, 2100, 500)}});
  const LabelledGeometry geometry = findLabelledGeometry(calls, kLimits);
  ASSERT_EQ(geometry.shelves.size(), 2u);
  EXPECT_DOUBLE_EQ(geometry.shelves[0].kneeX, 600);
  EXPECT_DOUBLE_EQ(geometry.shelves[0].freeX, 660);
  EXPECT_DOUBLE_EQ(geometry.shelves[1].kneeX, 1200);
  EXPECT_DOUBLE_EQ(geometry.shelves[1].freeX, 1140);
  ASSERT_EQ(geometry.dimensionLines.size(), 1u);
  EXPECT_DOUBLE_EQ(geometry.dimensionLines[0].x1, 300);
  EXPECT_DOUBLE_EQ(geometry.dimensionLines[0].x2, 500);
}

// The shelf from leader(60) runs at y 600 from x 600 to 660. A label may start just beyond the
// free end, at 666 or 670, with its top at 612. One starting at 616, inside the shelf, or sitting
// above it (top 640, bottom 624) is reported both for the shelf and as a floating value. A
// dimension value with its top at 226 sits 10 above its line at 200 and passes; at 262 it is 46
// above and fails.
TEST(SheetAttachmentCheck, LabelsKeepToTheirShelvesAndValuesToTheirLines) {
  // Texts are 10 a character and 20 high: half a text height is 10.
  struct Case {
    const char* name;
    std::vector<RecordedCall> calls;
    std::vector<std::string> kinds;
  };
  // An empty value placed where the label goes satisfies the shelf, though a shelf with nothing
  // beside it is reported. On the left shelf, from 600 back to 540, "4-M20" from 484 to 534 ends 6
  // short and passes.
  const std::vector<Case> cases = {
      {"value starting beyond the free end", joined({leader(60), value(666, 612, "152x152x23 UC")}), {}},
      {"value ending before a left shelf's end", joined({leader(-60), value(484, 612, "4-M20")}), {}},
      {"drawing text as the label", joined({leader(60), {text(668, 612, "PTFE SHEET")}}), {}},
      {"value half a text height off", joined({leader(60), value(670, 612, "22")}), {}},
      {"value centred on a marker beyond the free end",
       joined({leader(60), value(616, 612, "203x203x46 UC")}),
       {"leader shelf", "dimension value"}},
      {"label of a left shelf ending 50 short of it",
       joined({leader(-60), value(340, 612, "4-M20")}),
       {"leader shelf", "dimension value"}},
      {"label above its shelf's level", joined({leader(60), value(666, 640, "22")}), {"leader shelf", "dimension value"}},
      {"shelf with no text at all", leader(60), {"leader shelf"}},
      {"empty value where the label would be", joined({leader(60), value(666, 612, "")}), {}},
      {"value over its dimension line", joined({dimension(), value(385, 226, "200")}), {}},
      {"value beside an upright line's end", joined({{line(700, 100, 700, 400)}, arrow(700, 100, 700, 400),
                                                      arrow(700, 400, 700, 100), value(710, 408, "H 1000 MAX")}),
       {}},
      {"value floating off its line", joined({dimension(), value(385, 262, "200")}), {"dimension value"}},
      {"value with no geometry", value(385, 262, "200"), {"dimension value"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> kinds;
    for (const LayoutCollision& found : findDetachedLabels(c.calls, fixedMeasure, kLimits)) kinds.push_back(found.what);
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

}  // namespace
}  // namespace korvath::testing
