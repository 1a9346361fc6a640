/*
 * Checks the drawing renderer's functions against a RecordingSurface, which keeps every line, arc,
 * point and text drawn along with the pen and text state left behind. Its two-number constructor
 * sets the width of one character and the height of one line for measuring text. Each test builds
 * DrawingTables by hand, a CurrentSupport from supportWithValues and a RenderContext from
 * Surfaces. It then asserts which records reach the support sheet, the quick-view page and the
 * print page, and with what colour, dash and place. Dimension markers are lines whose length picks
 * a database column, and PlaceDimensionValue turns each one into a white point and a value text.
 * TitleBlockField is called directly on placeholder texts.
 */
#include "drawing/drawing_renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <string>

#include "drawing/recording_surface.h"

namespace korvath {
namespace {

// A support whose current standard (row 2) has a value in columns 1-6.
CurrentSupport supportWithValues(UnitSystem units = UnitSystem::Metric) {
  // Row 1 holds the column titles and row 2 the values. The values cover the kinds the renderer
  // treats differently: a plain number, an empty cell, a text with MAX, an "in" suffix and "N/A".
  CurrentSupport support;
  support.unitSystem = units;
  support.dbColumnCount = 6;
  const char* titles[] = {"PS No", "A", "B", "L MAX", "E", "F"};
  const char* values[] = {"PS-36-01", "150", "", "L 1500 MAX", "2in", "N/A"};
  for (int c = 1; c <= 6; ++c) {
    support.dbCells.set(c, 1, 1, titles[c - 1]);
    support.dbCells.set(c, 2, 1, values[c - 1]);
  }
  support.currentRow = 1;
  // The pages show lengthL for column 4 instead of the cell's "L 1500 MAX", as
  // ValueTextPerSurfaceAndUnitSystem checks.
  support.lengthL = "1200";
  return support;
}

// With the defaults, colour 9 and continuous, the record is an ordinary line: navy and solid on
// the sheet, black on the pages.
DxfLineRecord line(double x1, double y1, double x2, double y2, int colour = 9, LineType type = LineType::Continuous) {
  DxfLineRecord record;
  record.x1 = x1;
  record.y1 = y1;
  record.x2 = x2;
  record.y2 = y2;
  record.colour = colour;
  record.lineType = type;
  return record;
}

// context stores pointers to support and material, so a Surfaces must outlive every RenderContext
// it returns. Tests that change support therefore make a fresh Surfaces for each case.
struct Surfaces {
  CurrentSupport support = supportWithValues();
  MaterialTable material;
  RenderContext context(SurfaceKind kind) const {
    RenderContext c;
    c.surface = kind;
    c.support = &support;
    c.material = &material;
    // The sheet draws arcs with this aspect, while the pages draw them with aspect 1 whatever it
    // holds, as the DrawArcs cases show.
    c.circleAspect = 0.96;
    // The quick-view page fills the DATE/TIME placeholder with this text.
    c.dateTime = "12/12/26   22:40";
    return c;
  }
};

TEST(DrawLines, WhichRecordsAreDrawnAndHow) {
  // On the sheet, the main drawing keeps x1 strictly between 200 and 2000 and hides colours 1, 15
  // and 16. Colour 7 is light grey, Dashed becomes Dot and Centre stays solid. The pages take any
  // x, draw in black and hide colours 1 and 16, and colour 7 turns dash-dot even when continuous.
  struct Case {
    SurfaceKind surface;
    LineTableKind kind;
    double x1;
    int colour;
    LineType type;
    bool drawn;
    Rgb colourDrawn;
    DashStyle dash;
  } cases[] = {
      // Support sheet, main drawing: only 200 < x1 < 2000, no hidden colours.
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 200, 9, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 200.001, 9, LineType::Continuous, true, kNavy, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 1999.999, 12, LineType::Continuous, true, kNavy, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 2000, 9, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 1, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 15, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 16, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 7, LineType::Continuous, true, kLightGrey, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 9, LineType::Dashed, true, kNavy, DashStyle::Dot},
      {SurfaceKind::SupportSheet, LineTableKind::MainDrawing, 500, 9, LineType::Centre, true, kNavy, DashStyle::Solid},
      // Pick list: anything right of x = 1, a marker colour included.
      {SurfaceKind::SupportSheet, LineTableKind::PickList, 1, 9, LineType::Continuous, false, {}, {}},
      {SurfaceKind::SupportSheet, LineTableKind::PickList, 1.001, 9, LineType::Continuous, true, kNavy, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::PickList, 2100, 6, LineType::Continuous, true, kNavy, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::PickList, 2100, 1, LineType::Continuous, true, kNavy, DashStyle::Solid},
      {SurfaceKind::SupportSheet, LineTableKind::PickList, 2100, 7, LineType::Dashed, true, kLightGrey, DashStyle::Dot},
      // Pages: any x, black; dashes for "2", dash-dot for colour 7, centre lines solid.
      {SurfaceKind::QuickViewPage, LineTableKind::MainDrawing, 200, 9, LineType::Continuous, true, kBlack, DashStyle::Solid},
      {SurfaceKind::PrintPage, LineTableKind::MainDrawing, 2000, 9, LineType::Continuous, true, kBlack, DashStyle::Solid},
      {SurfaceKind::QuickViewPage, LineTableKind::MainDrawing, -5, 9, LineType::Dashed, true, kBlack, DashStyle::Dash},
      {SurfaceKind::PrintPage, LineTableKind::MainDrawing, 500, 9, LineType::Centre, true, kBlack, DashStyle::Solid},
      {SurfaceKind::QuickViewPage, LineTableKind::MainDrawing, 500, 7, LineType::Dashed, true, kBlack, DashStyle::DashDot},
      {SurfaceKind::PrintPage, LineTableKind::MainDrawing, 500, 7, LineType::Continuous, true, kBlack, DashStyle::DashDot},
      {SurfaceKind::PrintPage, LineTableKind::MainDrawing, 500, 1, LineType::Continuous, false, {}, {}},
      {SurfaceKind::QuickViewPage, LineTableKind::MainDrawing, 500, 16, LineType::Continuous, false, {}, {}},
  };
  Surfaces s;
  for (const Case& c : cases) {
    DrawingTables tables;
    // The line runs from (x1, 10) to (x1 + 50, 20), so only x1 decides the x window here. Checking
    // y2 = 20 shows the end points pass through unchanged.
    tables.lines.push_back(line(c.x1, 10, c.x1 + 50, 20, c.colour, c.type));
    RecordingSurface surface;
    DrawLines(surface, tables, c.kind, s.context(c.surface));
    SCOPED_TRACE(::testing::Message() << "surface " << static_cast<int>(c.surface) << " kind "
                                      << static_cast<int>(c.kind) << " x1 " << c.x1 << " colour " << c.colour);
    auto lines = surface.recorded<RecordedLine>();
    // ASSERT rather than EXPECT, so a missing line stops the case before lines[0] is read.
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(lines[0].colour, c.colourDrawn);
      EXPECT_EQ(lines[0].dash, c.dash);
      EXPECT_EQ(lines[0].x1, c.x1);
      EXPECT_EQ(lines[0].y2, 20);
    }
    // Every record leaves the pen solid.
    EXPECT_EQ(surface.dash(), DashStyle::Solid);
    // After each record the pen width is back at 1 as well as solid.
    EXPECT_EQ(surface.penWidth(), 1);
  }
}

// In the pick list a marker-coloured record is drawn as a plain line. Unlike in the main drawing,
// no value point or text is placed for it.
TEST(DrawLines, PickListMarkerNamesNoValue) {
  Surfaces s;
  DrawingTables tables;
  tables.lines.push_back(line(2100, 500, 2101, 500, kColourMarker));
  RecordingSurface surface;
  DrawLines(surface, tables, LineTableKind::PickList, s.context(SurfaceKind::SupportSheet));
  EXPECT_EQ(surface.recorded<RecordedLine>().size(), 1u);
  EXPECT_TRUE(surface.recorded<RecordedText>().empty());
  EXPECT_TRUE(surface.recorded<RecordedPoint>().empty());
}

TEST(PlaceDimensionValue, CentresTheValueBelowTheMarkersFirstEnd) {
  // Measurer: 10 units a character, lines 19 high.
  struct Case {
    double x1, y1, length;
    double pointX, pointY;  // (round(x1) - w/2, round(y1 - 20 + 0.85 * 19) + 4)
    const char* text;
  } cases[] = {
      {500.4, 300, 1, 500 - 15, 296 + 4, "150"},      // column 1: "PS-36-01"? no: see below
      {500.5, 300, 1, 500 - 40, 296 + 4, "PS-36-01"}, // half goes to even: 500
      {501.5, 300, 1, 502 - 40, 296 + 4, "PS-36-01"},
  };
  // Column 1 is the standard code; use column 2 ("150") for the first case.
  cases[0].length = 2;
  // Worked example for the first case: "150" measures 30, so x is 500 - 15. y is round(300 - 20 +
  // 16.15) = 296, plus 4. In the other two cases "PS-36-01" is 8 characters, 80 wide, so half is
  // 40; 500.5 rounds to 500 and 501.5 to 502, both to even.
  Surfaces s;
  for (const Case& c : cases) {
    DrawingTables tables;
    tables.lines.push_back(line(c.x1, c.y1, c.x1 + c.length, c.y1, kColourMarker));
    RecordingSurface surface(10.0, 19.0);
    DrawLines(surface, tables, LineTableKind::MainDrawing, s.context(SurfaceKind::SupportSheet));
    SCOPED_TRACE(c.x1);
    EXPECT_TRUE(surface.recorded<RecordedLine>().empty());  // the marker itself is not drawn
    auto points = surface.recorded<RecordedPoint>();
    auto texts = surface.recorded<RecordedText>();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    // The white point and the navy text share the same x and y, the text's start.
    EXPECT_EQ(points[0].colour, kWhite);
    EXPECT_DOUBLE_EQ(points[0].x, c.pointX);
    EXPECT_DOUBLE_EQ(points[0].y, c.pointY);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].colour, kNavy);
    EXPECT_DOUBLE_EQ(texts[0].x, c.pointX);
    EXPECT_DOUBLE_EQ(texts[0].y, c.pointY);
  }
}

// The drawing's value text DATA<k> says how marker k's value stands on the
// marker, on the sheet as on the pages: the export writes the value there
// with the same alignment, so every CAD program shows it in the same place.
TEST(PlaceDimensionValue, StandsAsTheDrawingsValueTextSays) {
  // DATA<k> is matched to marker k, counting only marker lines in drawing order, and sets that
  // value's alignment.
  struct Case {
    const char* name;
    std::optional<TextAlignment> first, second;  // of DATA1 and DATA2; nothing: no such text
    double firstX, secondX;  // the values' left edges: "150" and "1200" measure 30 and 40
  } cases[] = {
      {"no value texts", std::nullopt, std::nullopt, 485, 580},
      {"left", TextAlignment::Left, std::nullopt, 500, 580},
      {"right", TextAlignment::Right, TextAlignment::Left, 470, 600},
      {"centred", TextAlignment::Centre, TextAlignment::Right, 485, 560},
  };
  for (SurfaceKind kind : {SurfaceKind::SupportSheet, SurfaceKind::PrintPage}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " on surface " << static_cast<int>(kind));
      Surfaces s;
      s.support.dbCells.set(3, 2, 1, "1200");
      DrawingTables tables;
      // Marker 1 is 2 long, so it shows column 2, "150", 30 wide. Marker 2 is 3 long, so it shows
      // column 3, set to "1200" above, 40 wide. Centred gives 500 - 15 = 485 and 600 - 20 = 580.
      // Left starts the text at x1 (500, 600). Right ends it at x1: 500 - 30 = 470 and 600 - 40 =
      // 560.
      tables.lines.push_back(line(500, 300, 502, 300, kColourMarker));
      tables.lines.push_back(line(400, 100, 450, 100));  // an ordinary line between them counts for nothing
      tables.lines.push_back(line(600, 300, 603, 300, kColourMarker));
      // DATA2 is pushed before DATA1, so a value text is found by its name, not by its place in
      // the text table.
      if (c.second) tables.texts.push_back({-1900, 1000, "DATA2", c.second});
      if (c.first) tables.texts.push_back({-1900, 1028, "DATA1", c.first});
      // With no DATA1, marker 1 stays centred at 485, which shows DATA10's Left is never applied
      // to marker 1.
      tables.texts.push_back({-1900, 1056, "DATA10", TextAlignment::Left});  // names no marker here
      RecordingSurface surface(10.0, 19.0);
      DrawLines(surface, tables, LineTableKind::MainDrawing, s.context(kind));
      const auto texts = surface.recorded<RecordedText>();
      // DrawLines places only the two values; the DATA texts themselves are not drawn by it.
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_DOUBLE_EQ(texts[0].x, c.firstX);
      EXPECT_DOUBLE_EQ(texts[1].x, c.secondX);
    }
  }
}

TEST(PlaceDimensionValue, HalfwayHeightsRoundToEven) {
  // With lines 10 high, y1 - 20 + 8.5 ends in .5.
  struct Case {
    // Worked: 300 - 20 + 8.5 = 288.5 rounds to 288, and 301 gives 289.5, which rounds to 290; each
    // then gets 4 added.
    double y1, pointY;
  } cases[] = {{300, 288 + 4}, {301, 290 + 4}};
  Surfaces s;
  for (const Case& c : cases) {
    RecordingSurface surface(10.0, 10.0);
    // Called directly with one marker record, so none of DrawLines' filtering applies.
    PlaceDimensionValue(surface, line(500, c.y1, 502, c.y1, kColourMarker), s.context(SurfaceKind::SupportSheet));
    ASSERT_EQ(surface.recorded<RecordedPoint>().size(), 1u);
    EXPECT_DOUBLE_EQ(surface.recorded<RecordedPoint>()[0].y, c.pointY);
  }
}

TEST(PlaceDimensionValue, ValueTextPerSurfaceAndUnitSystem) {
  // The sheet shows the cell as stored, except that "2in" becomes 2" in inches. The pages show
  // lengthL for column 4 and add an inch mark in inches, even to "N/A" and to the empty value.
  struct Case {
    SurfaceKind surface;
    UnitSystem units;
    int column;
    const char* shown;
  } cases[] = {
      {SurfaceKind::SupportSheet, UnitSystem::Metric, 4, "L 1500 MAX"},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, 4, "1200"},
      {SurfaceKind::PrintPage, UnitSystem::Inches, 4, "1200\""},
      {SurfaceKind::SupportSheet, UnitSystem::Inches, 5, "2\""},
      {SurfaceKind::SupportSheet, UnitSystem::Metric, 6, "N/A"},
      {SurfaceKind::PrintPage, UnitSystem::Inches, 6, "N/A\""},
      // An empty value places nothing visible on the sheet, a lone mark on inch pages.
      {SurfaceKind::SupportSheet, UnitSystem::Inches, 3, ""},
      {SurfaceKind::QuickViewPage, UnitSystem::Inches, 3, "\""},
      // A marker naming no loaded column shows the empty text.
      {SurfaceKind::SupportSheet, UnitSystem::Metric, 7, ""},
  };
  for (const Case& c : cases) {
    Surfaces s;
    s.support.unitSystem = c.units;
    RecordingSurface surface;
    // The marker's length, x2 - x1, is the number of the column whose value is shown.
    PlaceDimensionValue(surface, line(500, 300, 500 + c.column, 300, kColourMarker), s.context(c.surface));
    auto texts = surface.recorded<RecordedText>();
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.shown);
    EXPECT_EQ(texts[0].colour, c.surface == SurfaceKind::SupportSheet ? kNavy : kBlack);
  }
}

TEST(DrawTexts, TextChangesPerSurface) {
  // The sheet turns "0" into "N/A", and every surface turns "*" into the degree sign. Only the
  // quick-view page turns "in" into an inch mark, even in metric ("Min"), and trims spaces.
  // SUPPORT_NO and DATE/TIME are filled from the support and the context, while TITLE stays as
  // plain text on the sheet.
  struct Case {
    SurfaceKind surface;
    UnitSystem units;
    const char* text;
    const char* shown;
  } cases[] = {
      {SurfaceKind::SupportSheet, UnitSystem::Metric, "0", "N/A"},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, "0", "0"},
      {SurfaceKind::PrintPage, UnitSystem::Metric, "0", "0"},
      {SurfaceKind::SupportSheet, UnitSystem::Metric, "45*", "45\xC2\xBA"},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, "45*", "45\xC2\xBA"},
      {SurfaceKind::PrintPage, UnitSystem::Inches, "45*", "45\xC2\xBA"},
      {SurfaceKind::SupportSheet, UnitSystem::Metric, "*0*", "\xC2\xBA" "0\xC2\xBA"},
      {SurfaceKind::QuickViewPage, UnitSystem::Inches, "2in", "2\""},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, "Min", "M\""},
      {SurfaceKind::PrintPage, UnitSystem::Inches, "2in", "2in"},
      {SurfaceKind::SupportSheet, UnitSystem::Inches, "2in", "2in"},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, "  NOTE  ", "NOTE"},
      {SurfaceKind::PrintPage, UnitSystem::Metric, "  NOTE  ", "  NOTE  "},
      {SurfaceKind::SupportSheet, UnitSystem::Metric, "TITLE", "TITLE"},
      {SurfaceKind::PrintPage, UnitSystem::Metric, "SUPPORT_NO", "PS-36-01-A"},
      {SurfaceKind::QuickViewPage, UnitSystem::Metric, "DATE/TIME", "12/12/26   22:40"},
  };
  for (const Case& c : cases) {
    Surfaces s;
    s.support.unitSystem = c.units;
    s.support.drawingNumber = "PS-36-01-A";
    DrawingTables tables;
    // No alignment is given, so the position check below holds for the record's default placement.
    tables.texts.push_back({100, 200, c.text, std::nullopt});
    RecordingSurface surface;
    surface.setBold(!(c.surface == SurfaceKind::SupportSheet));  // the opposite of what each leaves
    DrawTexts(surface, tables, s.context(c.surface));
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.surface) << " " << c.text);
    auto texts = surface.recorded<RecordedText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.shown);
    // On every surface the text lands offset by (2.3, 25) from the record's (100, 200).
    EXPECT_DOUBLE_EQ(texts[0].x, 102.3);
    EXPECT_DOUBLE_EQ(texts[0].y, 225);
    const bool sheet = c.surface == SurfaceKind::SupportSheet;
    EXPECT_EQ(texts[0].colour, sheet ? kNavy : kBlack);
    // DrawTexts leaves bold on for the sheet and off for the pages, and the text colour at black
    // either way.
    EXPECT_EQ(surface.bold(), sheet);
    EXPECT_EQ(surface.textColour(), kBlack);
  }
}

TEST(DrawArcs, WhichArcsAreDrawnAndHow) {
  // Arcs are drawn on the sheet when centreX > 0 and on the quick-view page when centreX > 1. On
  // the print page they are drawn when centreX > 0 or the colour is 7. Dashed becomes Dot
  // everywhere, and Centre stays solid on the sheet but becomes DashDot on the pages.
  struct Case {
    SurfaceKind surface;
    double centreX;
    int colour;
    LineType type;
    bool drawn;
    Rgb colourDrawn;
    DashStyle dash;
    // Unused in the skipped cases, where it is 0.
    double aspect;
  } cases[] = {
      {SurfaceKind::SupportSheet, 0, 9, LineType::Continuous, false, {}, {}, 0},
      {SurfaceKind::SupportSheet, 0.5, 9, LineType::Continuous, true, kNavy, DashStyle::Solid, 0.96},
      {SurfaceKind::SupportSheet, 500, 7, LineType::Dashed, true, kLightGrey, DashStyle::Dot, 0.96},
      {SurfaceKind::SupportSheet, 500, 9, LineType::Centre, true, kNavy, DashStyle::Solid, 0.96},
      {SurfaceKind::QuickViewPage, 1, 9, LineType::Continuous, false, {}, {}, 0},
      {SurfaceKind::QuickViewPage, 1.5, 9, LineType::Dashed, true, kBlack, DashStyle::Dot, 1},
      {SurfaceKind::QuickViewPage, 500, 9, LineType::Centre, true, kBlack, DashStyle::DashDot, 1},
      {SurfaceKind::QuickViewPage, -3, 7, LineType::Continuous, false, {}, {}, 0},
      {SurfaceKind::PrintPage, 0.5, 9, LineType::Continuous, true, kBlack, DashStyle::Solid, 1},
      {SurfaceKind::PrintPage, -3, 7, LineType::Centre, true, kBlack, DashStyle::DashDot, 1},
      {SurfaceKind::PrintPage, -3, 9, LineType::Continuous, false, {}, {}, 0},
  };
  Surfaces s;
  for (const Case& c : cases) {
    DrawingTables tables;
    DxfArcRecord arc;
    arc.centreX = c.centreX;
    arc.centreY = 100.5;  // halves go to the even number: 100
    arc.radius = 12.25;
    arc.colour = c.colour;
    arc.lineType = c.type;
    arc.startAngle = 0;
    arc.endAngle = 1.57;
    tables.arcs.push_back(arc);
    RecordingSurface surface;
    DrawArcs(surface, tables, s.context(c.surface));
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.surface) << " x " << c.centreX);
    auto arcs = surface.recorded<RecordedArc>();
    ASSERT_EQ(arcs.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(arcs[0].colour, c.colourDrawn);
      EXPECT_EQ(arcs[0].dash, c.dash);
      EXPECT_DOUBLE_EQ(arcs[0].aspect, c.aspect);
      EXPECT_DOUBLE_EQ(arcs[0].centreY, 100);
      // centreX passes unrounded (0.5 and 1.5 stay as they are), unlike centreY.
      EXPECT_DOUBLE_EQ(arcs[0].centreX, c.centreX);
      EXPECT_DOUBLE_EQ(arcs[0].radius, 12.25);
      EXPECT_DOUBLE_EQ(arcs[0].endAngle, 1.57);
    }
    // Drawn or skipped, the pen is left solid.
    EXPECT_EQ(surface.dash(), DashStyle::Solid);
  }
}

// Values no drawing holds, from a damaged file, are not drawn.
TEST(DrawArcs, ValuesFromDamagedFilesAreSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double centreX, centreY, radius, start, end;
    bool drawn;      // the arc
    bool lineDrawn;  // a line through the same values: (centreX, centreY) to (radius, 0)
  } cases[] = {
      {500, 500, 10, 0, 1.57, true, true},  {500, 500, 10, 0, 1e20, true, true},
      {500, 500, 10, nan, 1, false, true},  {500, 500, 10, 0, inf, false, true},
      {500, 500, 1e20, 0, 1, false, false}, {500, 1e300, 10, 0, 1, false, false},
      {inf, 500, 10, 0, 1, false, false},
  };
  // An end angle of 1e20 is still drawn, but a NaN or infinite angle, a radius of 1e20, a centre
  // of 1e300 or an infinite centre skips the arc. The line reuses only the centre and radius, so
  // only those last three cases skip it too.
  Surfaces s;
  for (const Case& c : cases) {
    DrawingTables tables;
    DxfArcRecord arc;
    arc.centreX = c.centreX;
    arc.centreY = c.centreY;
    arc.radius = c.radius;
    arc.startAngle = c.start;
    arc.endAngle = c.end;
    tables.arcs.push_back(arc);
    // Left at its default colour and type, which the print page draws when the values are usable.
    DxfLineRecord line;
    line.x1 = c.centreX;
    line.y1 = c.centreY;
    line.x2 = c.radius;
    line.y2 = 0;
    tables.lines.push_back(line);
    RecordingSurface surface;
    // Both tables go onto one surface; the recorder keeps arcs and lines apart by type.
    DrawArcs(surface, tables, s.context(SurfaceKind::PrintPage));
    DrawLines(surface, tables, LineTableKind::MainDrawing, s.context(SurfaceKind::PrintPage));
    EXPECT_EQ(surface.recorded<RecordedArc>().size(), c.drawn ? 1u : 0u) << c.centreY << " " << c.radius;
    EXPECT_EQ(surface.recorded<RecordedLine>().size(), c.lineDrawn ? 1u : 0u) << c.centreY << " " << c.radius;
  }
}

TEST(DrawLines, PrintPageSetsItsFontPerRecordAndEndsBlack) {
  struct Case {
    bool reduced;
    const char* font;
    double size;
  } cases[] = {{false, "Verdana", 9}, {true, "Small Fonts", 4}};
  for (const Case& c : cases) {
    Surfaces s;
    RenderContext context = s.context(SurfaceKind::PrintPage);
    // A reduced quick view switches the print page's value font from Verdana 9 to Small Fonts 4.
    context.quickViewReduced = c.reduced;
    DrawingTables tables;
    tables.lines.push_back(line(500, 300, 502, 300, kColourMarker));
    RecordingSurface surface;
    // Navy is set first so that black at the end proves DrawLines set it back.
    surface.setTextColour(kNavy);
    DrawLines(surface, tables, LineTableKind::MainDrawing, context);
    auto texts = surface.recorded<RecordedText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font, c.font);
    EXPECT_EQ(texts[0].size, c.size);
    EXPECT_EQ(surface.textColour(), kBlack);
  }
}

TEST(TitleBlockField, FillsPlaceholders) {
  CurrentSupport support;
  support.drawingNumber = "PS-06-14-A";
  support.supportQuantity = "3";
  support.outputDrawingNumber = "KV-0042";
  support.customNote = "SHOP PRIMED";
  support.outputTitle = "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH";
  MaterialTable material;
  // MATr_c reads the cell set at (r, c). Column 4 keeps at most 24 characters, so 30 is cut to 24
  // and 22 is kept. Column 5 keeps 31 but cuts 32 to 24.
  material.set(3, 4, std::string(30, 'x'));
  material.set(3, 5, std::string(31, 'y'));
  material.set(4, 5, std::string(32, 'z'));
  material.set(1, 1, "1");
  material.set(10, 7, "TITLE");
  material.set(2, 4, std::string(22, 'w'));
  // The lengths count characters: a degree sign is one, though two bytes.
  const std::string degree = "\xC2\xBA";
  // 25 characters: two degree signs after 23 letters, cut back to 24 characters, which keeps one
  // degree sign.
  material.set(5, 4, std::string(23, 'x') + degree + degree);
  std::string degrees;
  for (int i = 0; i < 22; ++i) degrees += degree;
  material.set(6, 4, degrees);
  material.set(5, 5, std::string(30, 'y') + degree);
  // An unset cell such as MAT7_5 gives a single space. MAT11_1 and MAT1_8 are left as written, and
  // MAT10_7 holds "TITLE", so it is filled as the TITLE placeholder is. Placeholders match only
  // exactly: a trailing space or lower case leaves the text unchanged.
  struct Case {
    const char* text;
    std::string shown;
  } cases[] = {
      {"MAT3_4", std::string(24, 'x')},
      {"MAT2_4", std::string(22, 'w')},
      {"MAT3_5", std::string(31, 'y')},
      {"MAT4_5", std::string(24, 'z')},
      {"MAT5_4", std::string(23, 'x') + degree},
      {"MAT6_4", degrees},
      {"MAT5_5", std::string(30, 'y') + degree},
      {"MAT1_1", "1"},
      {"MAT7_5", " "},
      {"MAT11_1", "MAT11_1"},
      {"MAT1_8", "MAT1_8"},
      {"MAT10_7", "TITLE:  SHOE WITH LINE STOP - 8 INCH NB x 6\" HIGH"},
      {"DATE/TIME", "01/02/27   09:15"},
      {"SUPPORT_NO", "PS-06-14-A"},
      {"NUMBER_OFF", "3"},
      {"DRAWING_NO", "KV-0042"},
      {"CUSTOM_NOTE", "CUSTOM NOTE: SHOP PRIMED"},
      {"TITLE", "TITLE:  SHOE WITH LINE STOP - 8 INCH NB x 6\" HIGH"},
      {"TITLE ", "TITLE "},
      {"title", "title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The fourth argument is the date text that fills DATE/TIME.
    EXPECT_EQ(TitleBlockField(c.text, support, material, "01/02/27   09:15"), c.shown);
  }
}

TEST(TitleBlockField, ShowsAKnownRevisionBesideTheDrawingNumber) {
  CurrentSupport support;
  support.outputDrawingNumber = "00042";
  const MaterialTable material;
  const struct {
    const char* revision;
    const char* shown;
  } cases[] = {{"", "00042"}, {"A", "00042 REV A"}, {"AB", "00042 REV AB"}};
  for (const auto& c : cases) {
    // An empty revision shows the number alone, and any other adds " REV " and the revision.
    // titleBlockDrawingNumber gives the same text as the DRAWING_NO placeholder.
    support.outputRevision = c.revision;
    EXPECT_EQ(TitleBlockField("DRAWING_NO", support, material, ""), c.shown);
    EXPECT_EQ(titleBlockDrawingNumber(support), c.shown);
  }
}

}  // namespace
}  // namespace korvath
