// The generator's annotation layout on small hand-made drawings: text widths
// by the sheet font's advances, arrowheads, and groups moved clear of what
// they meet while their leaders keep their arrows and their values keep their
// distance from their lines.
#include "annotation_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvath::datagen {
namespace {

DxfLine outline(double x1, double y1, double x2, double y2) {
  return {x1, y1, x2, y2, DxfLineType::Continuous, dxf_colour::kOutline, "OUTLINE"};
}
DxfLine dimension(double x1, double y1, double x2, double y2) {
  return {x1, y1, x2, y2, DxfLineType::Continuous, dxf_colour::kDimension, "DIMENSIONS"};
}
DxfText note(double x, double y, std::string text) {
  return {x, y, 16, std::move(text), DxfTextAlignment::None, dxf_colour::kOutline, "NOTES"};
}

// A text's extent on the sheet at the default window size, as the layout estimates it.
struct Span {
  double left, right, bottom, top;
};
Span spanOf(const DxfText& t) {
  return {t.x + 2.3, t.x + 2.3 + textEms(t.text) * kSheetEm, t.y - 11, t.y + 25};
}
bool crossesUpright(const Span& s, double x, double y1, double y2) {
  return x > s.left && x < s.right && std::max(y1, y2) > s.bottom && std::min(y1, y2) < s.top;
}

TEST(AnnotationLayout, TextWidthsAreTheSheetFontsAdvancesInWholePixels) {
  struct Case {
    const char* text;
    double pixels;  // at 11 pixels to the em, each advance rounded up
  };
  const Case cases[] = {
      {"", 0}, {"0", 8}, {"10", 16}, {"W", 13}, {"H 250 MAX", 71}, {"3/8\"", 8 + 5 + 8 + 6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(textEms(c.text) * 11, c.pixels) << c.text;
}

TEST(AnnotationLayout, ArrowheadsPointAtTheirTipFromTheirLine) {
  const auto head = arrowHead(100, 50, 200, 50);
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(head[0].first, (std::pair<double, double>{100, 50}));
  EXPECT_EQ(head[0].second, (std::pair<double, double>{118, 54.5}));
  EXPECT_EQ(head[1].second, (std::pair<double, double>{118, 45.5}));
  EXPECT_EQ(head[2].second, (std::pair<double, double>{100, 50}));
  EXPECT_TRUE(arrowHead(100, 50, 100, 50).empty());
}

// A leader from (600, 600) to a knee at (700, 700), a shelf to 760 and its text.
struct LeaderDrawing {
  DxfDocument doc;
  std::vector<AnnotationGroup> groups;
  std::size_t textIndex = 0;

  explicit LeaderDrawing(double shelfLength = 60) {
    AnnotationGroup g;
    g.kind = AnnotationGroup::Kind::Leader;
    g.stretched.push_back({doc.lines().size(), 2});
    doc.addLine(dimension(600, 600, 700, 700));
    for (const auto& [a, b] : arrowHead(600, 600, 700, 700)) {
      g.arrow.push_back(doc.lines().size());
      doc.addLine(dimension(a.first, a.second, b.first, b.second));
    }
    g.moved.push_back(doc.lines().size());
    doc.addLine(dimension(700, 700, 700 + shelfLength, 700));
    g.anchor = AnnotationGroup::Anchor::LineEnd;
    g.anchorIndex = g.moved.back();
    textIndex = doc.texts().size();
    g.anchored.push_back({true, textIndex, 4, -8});
    g.texts.push_back(textIndex);
    doc.addText(note(700 + shelfLength + 4, 692, "PTFE SHEET"));
    groups.push_back(g);
  }
};

const ValueExtents kNoValues = [](int) { return ValueExtent{3}; };

// At full size, and shrunk to fit as the generator shrinks a large drawing.
TEST(AnnotationLayout, ALeaderCrossedByTheDrawingMovesItsKneeAndKeepsItsArrow) {
  for (double scale : {1.0, 0.75}) {
    LeaderDrawing d;
    d.doc.transform(scale, 150, 100);
    const double wall = d.doc.texts()[d.textIndex].x + 100;  // an upright outline through the text
    d.doc.addLine(outline(wall, 300, wall, 1000));
    ASSERT_TRUE(crossesUpright(spanOf(d.doc.texts()[d.textIndex]), wall, 300, 1000));
    const DxfLine before = d.doc.lines()[0];

    EXPECT_EQ(layOutAnnotations(d.doc, d.groups, kNoValues), 0) << scale;

    const DxfText& text = d.doc.texts()[d.textIndex];
    EXPECT_FALSE(crossesUpright(spanOf(text), wall, 300, 1000)) << scale;
    const DxfLine& leader = d.doc.lines()[0];
    const DxfLine& shelf = d.doc.lines()[4];
    EXPECT_EQ(leader.x1, before.x1) << scale;
    EXPECT_EQ(leader.y1, before.y1) << scale;
    EXPECT_TRUE(leader.x2 != before.x2 || leader.y2 != before.y2) << scale;
    EXPECT_EQ(leader.x2, shelf.x1) << scale;
    EXPECT_EQ(leader.y2, shelf.y1) << scale;
    EXPECT_EQ(text.x, shelf.x2 + 4) << scale;
    EXPECT_EQ(text.y, shelf.y2 - 8) << scale;
    // The arrowhead stands at the leader's start, pointing along the moved leader.
    const auto head = arrowHead(leader.x1, leader.y1, leader.x2, leader.y2);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(d.doc.lines()[1 + k].x1, head[k].first.first, 0.125) << scale;
      EXPECT_NEAR(d.doc.lines()[1 + k].y1, head[k].first.second, 0.125) << scale;
      EXPECT_NEAR(d.doc.lines()[1 + k].x2, head[k].second.first, 0.125) << scale;
      EXPECT_NEAR(d.doc.lines()[1 + k].y2, head[k].second.second, 0.125) << scale;
    }
  }
}

TEST(AnnotationLayout, AShrunkLeaderGetsItsTextBackAtFullDistanceFromTheShelf) {
  LeaderDrawing d(30);
  d.doc.editTexts()[d.textIndex].x = 715;  // as a drawing shrunk to half its size leaves it
  EXPECT_EQ(layOutAnnotations(d.doc, d.groups, kNoValues), 0);
  EXPECT_EQ(d.doc.texts()[d.textIndex].x, 734);
  EXPECT_EQ(d.doc.texts()[d.textIndex].y, 692);
}

TEST(AnnotationLayout, ClearTextsStayAndOverlappingOnesPart) {
  struct Case {
    const char* name;
    std::vector<DxfText> texts;
    int moved;  // how many of the texts move
  };
  const std::vector<Case> cases = {
      {"apart", {note(400, 600, "END VIEW"), note(1200, 600, "PLAN")}, 0},
      {"two lines apart", {note(400, 600, "NOTES:"), note(400, 520, "1. ALL DIMENSIONS IN INCHES.")}, 0},
      {"on top of each other", {note(400, 600, "END VIEW"), note(430, 590, "PLAN")}, 1},
  };
  for (const Case& c : cases) {
    DxfDocument doc;
    std::vector<AnnotationGroup> groups;
    for (const DxfText& t : c.texts) {
      AnnotationGroup g;
      g.texts.push_back(doc.texts().size());
      doc.addText(t);
      groups.push_back(g);
    }
    EXPECT_EQ(layOutAnnotations(doc, groups, kNoValues), 0) << c.name;
    int moved = 0;
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      moved += doc.texts()[i].x != c.texts[i].x || doc.texts()[i].y != c.texts[i].y;
    EXPECT_EQ(moved, c.moved) << c.name;
    const Span first = spanOf(doc.texts()[0]), second = spanOf(doc.texts()[1]);
    const bool apart = first.right <= second.left || second.right <= first.left || first.top <= second.bottom ||
                       second.top <= first.bottom;
    EXPECT_TRUE(apart) << c.name;
  }
}

TEST(AnnotationLayout, ADimensionValueMeetingTheDrawingMovesAlongOrAwayAndItsExtensionLinesFollow) {
  DxfDocument doc;
  AnnotationGroup g;
  g.kind = AnnotationGroup::Kind::Dimension;
  // A level dimension 500 wide at y 400 under a plate at y 500.
  for (double x : {500.0, 1000.0}) {
    g.stretched.push_back({doc.lines().size(), 2});
    doc.addLine(dimension(x, 494, x, 390));
  }
  g.moved.push_back(doc.lines().size());
  g.anchor = AnnotationGroup::Anchor::LineMiddle;
  g.anchorIndex = doc.lines().size();
  doc.addLine(dimension(500, 400, 1000, 400));
  g.valueMarker = doc.lines().size();
  g.moved.push_back(g.valueMarker);
  g.anchored.push_back({false, g.valueMarker, 0, 24});
  doc.addLine({750, 424, 754, 424, DxfLineType::Continuous, dxf_colour::kMarker, "MARKERS"});
  g.outwardY = -1;
  g.alongX = 1;
  g.beyondEnds = 40;
  // A rib standing down through the middle of the value.
  doc.addLine(outline(750, 500, 750, 410));
  const std::vector<AnnotationGroup> groups{g};
  const ValueExtents values = [](int column) { return ValueExtent{column == 4 ? 4.0 : 3.0}; };

  EXPECT_EQ(layOutAnnotations(doc, groups, values), 0);

  // The value stands clear of the rib: beside it, or the dimension lower down.
  const DxfLine& marker = doc.lines()[3];
  const double half = 4 * kSheetEm / 2;
  const bool beside = marker.x1 - half > 750 || marker.x1 + half < 750, below = marker.y1 + 15 < 410;
  EXPECT_TRUE(beside || below) << marker.x1 << "," << marker.y1;
  EXPECT_EQ(marker.x2 - marker.x1, 4);  // the column it names
  const DxfLine& line = doc.lines()[2];
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(doc.lines()[i].y1, 494);  // extension lines start where they did
    EXPECT_EQ(doc.lines()[i].y2, line.y1 - 10);
  }
}

// A dimension 60 wide at y 400 between extension lines rising from a plate
// at y 300, its value over the middle: a value of 4 ems (121 units) finds no
// room between the extension lines and stands beside an end instead, its near
// end 10 beyond the line's end.
TEST(AnnotationLayout, AValueTooWideForItsLineStandsBesideAnEndStartingOrEndingThere) {
  DxfDocument doc;
  AnnotationGroup g;
  g.kind = AnnotationGroup::Kind::Dimension;
  for (double x : {800.0, 860.0}) {
    g.stretched.push_back({doc.lines().size(), 2});
    doc.addLine(dimension(x, 306, x, 408));
  }
  g.anchor = AnnotationGroup::Anchor::LineMiddle;
  g.anchorIndex = doc.lines().size();
  g.moved.push_back(g.anchorIndex);
  doc.addLine(dimension(800, 400, 860, 400));
  g.valueMarker = doc.lines().size();
  g.moved.push_back(g.valueMarker);
  g.anchored.push_back({false, g.valueMarker, 0, 24});
  doc.addLine({830, 424, 834, 424, DxfLineType::Continuous, dxf_colour::kMarker, "MARKERS"});
  g.outwardY = 1;
  g.alongX = 1;
  g.beyondEnds = 16;
  g.outsideRise = 24;
  g.outsideGap = 10;
  // Something right of the line, so that only the left end has room.
  doc.addLine(outline(900, 380, 900, 700));
  const std::vector<AnnotationGroup> groups{g};
  const ValueExtents values = [](int) { return ValueExtent{4}; };

  EXPECT_EQ(layOutAnnotations(doc, groups, values), 0);

  const DxfLine& marker = doc.lines()[3];
  EXPECT_EQ(marker.x1, 790);
  EXPECT_EQ(marker.y1, 424);
  EXPECT_EQ(marker.valueJustify, DxfJustify::Right);
  EXPECT_EQ(marker.x2 - marker.x1, 4);  // the column it names
}

// An upright dimension whose value meets the drawing on its side takes the
// other side, and with it keeps its other end at the line.
TEST(AnnotationLayout, AValueBesideAnUprightLineChangesSidesWithItsNearEnd) {
  DxfDocument doc;
  AnnotationGroup g;
  g.kind = AnnotationGroup::Kind::Dimension;
  for (double y : {400.0, 700.0}) {
    g.stretched.push_back({doc.lines().size(), 2});
    doc.addLine(dimension(594, y, 508, y));
  }
  g.anchor = AnnotationGroup::Anchor::LineMiddle;
  g.anchorIndex = doc.lines().size();
  g.moved.push_back(g.anchorIndex);
  doc.addLine(dimension(500, 400, 500, 700));
  g.valueMarker = doc.lines().size();
  g.moved.push_back(g.valueMarker);
  g.anchored.push_back({false, g.valueMarker, -10, 8});
  g.valueJustify = DxfJustify::Right;
  doc.addLine({490, 558, 493, 558, DxfLineType::Continuous, dxf_colour::kMarker, "MARKERS", DxfJustify::Right});
  g.outwardX = -1;
  g.alongY = 1;
  g.beyondEnds = 20;
  // Hatching left of the line, as far as the dimension could move out.
  for (double x = 250; x <= 470; x += 20) doc.addLine(outline(x, 200, x, 900));
  const std::vector<AnnotationGroup> groups{g};

  EXPECT_EQ(layOutAnnotations(doc, groups, kNoValues), 0);

  const DxfLine& marker = doc.lines()[3];
  const DxfLine& line = doc.lines()[2];
  EXPECT_EQ(marker.x1, line.x1 + 10);
  EXPECT_EQ(marker.valueJustify, DxfJustify::Left);
  EXPECT_EQ(line.x1, 500);  // the line itself has not moved into the hatching
}

}  // namespace
}  // namespace korvath::datagen
