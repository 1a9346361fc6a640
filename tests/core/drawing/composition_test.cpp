/*
 * Tests how a support sheet and a printed page are composed from drawing files written into a
 * scratch folder. The SheetComposition fixture fills a CurrentSupport and writes the main drawing
 * and pick list under DATA/DATA_Metric/<series>/<drawing>. It then calls prepareSheetTexts, and
 * each test calls drawSupportSheet on a RecordingSurface and checks the kind, order, place and
 * style of the recorded calls. PageComposition adds a border file under DATA/GENSETS and
 * PageInputs, and drives ComposePage instead. Load failures reach the RecordingUserInterface and
 * are checked through its texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "recording_user_interface.h"
#include "drawing/page_composition.h"
#include "drawing/recording_surface.h"
#include "drawing/sheet_composition.h"
#include "dxf_fixture.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::DxfFixture;

// A pick list from which exactly `retained` items are kept: one line in a full
// window, full windows of filler, and a last window cut short by the file's end.
std::string pickListRetaining(int retained) {
  // Worked for 400: the fixture's 40-item header lies before the first marker and outside every
  // window. The line's marker, its 20 items and four fillers make 25, so rest starts at 375. The
  // loop takes 14 full windows down to 25, and the last window is the bare marker, 22 fillers and
  // the two end items: 25 + 350 + 25 = 400.
  DxfFixture file;
  file.line(2000, 900, 2200, 900);
  for (int k = 0; k < 4; ++k) file.item("5");  // fills the line's window to 25
  int rest = retained - 25;
  // Stopping once rest is 27 or less leaves a last window of exactly rest items: its marker, rest
  // - 3 fillers and the two end items written by end().
  while (rest > 25 + 2) {
    file.item("AcDbEntity");
    for (int k = 0; k < 24; ++k) file.item("5");
    rest -= 25;
  }
  file.item("AcDbEntity");
  for (int k = 0; k < rest - 3; ++k) file.item("5");
  file.end();
  return file.bytes();
}

// Support PS-36-01, variant B of three, metric, with cells (1,2,1) and (3,2,1) filled and row 1
// current; every test starts from this sheet ready to draw.
class SheetComposition : public ::testing::Test {
 protected:
  void SetUp() override {
    support.baseFolder = folder.path();
    support.drawingNumber = "PS-36-01-B";
    support.seriesCode = "PS-36";
    support.drawingName = "PS-36-01";
    support.variantType = "Type_B";
    support.variantCount = 3;
    support.title = "CANTILEVER - 12 Kg";
    support.dbColumnCount = 3;
    support.dbCells.set(1, 2, 1, "PS-36-01");
    support.dbCells.set(3, 2, 1, "H 1000 MAX");
    support.currentRow = 1;

    // One entity of each kind the sheet test looks for: a colour 3 line, the marker, an arc and a
    // text holding an asterisk.
    DxfFixture main;
    main.line(300, 400, 900, 400, "3")
        .line(600, 500, 603, 500, "2")  // a marker naming column 3
        .arc(700, 700, 50, 0, 180)
        .text(400, 300, "45*")
        .end();
    folder.write("DATA/DATA_Metric/PS-36/PS-36-01/PS-36-01-B.dxf", main.bytes());
    writePickList(pickListRetaining(400));

    sheet.outerHeightTwips = 9000;
    // Runs only after every support field is set; InchTitle calls it again after each change of
    // title and units, before drawing.
    prepareSheetTexts(sheet, support, surface);
  }
  void writePickList(const std::string& bytes) {
    folder.write("DATA/DATA_Metric/PS-36/PS-36-01/PS-36-01.dxf", bytes);
  }

  testing::ScratchFolder folder;
  CurrentSupport support;
  SupportSheet sheet;
  RecordingSurface surface{10.0, 19.0};
  RecordingUserInterface ui;
};

// The calls are checked by index, so any extra or reordered call fails. The expected order is the
// white background, the variant cell as two rectangles, the heading, the title, the main drawing
// in file order and the pick list last, eleven calls in all.
TEST_F(SheetComposition, PaintsWhiteMarkerHeadingTitleDrawingAndPickListInOrder) {
  drawSupportSheet(surface, sheet, support, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(sheet.formatterHeight, 19);
  const auto& calls = surface.calls();
  ASSERT_GE(calls.size(), 9u);
  auto rect = [&](std::size_t i) { return std::get<RecordedRect>(calls.at(i)); };
  EXPECT_EQ(rect(0).x1, -1000);
  EXPECT_EQ(rect(0).y2, 16000);
  EXPECT_EQ(rect(0).colour, kWhite);
  // Variant B's cell: navy, then white 10 units inside.
  EXPECT_EQ(rect(1).x1, 1911);
  EXPECT_EQ(rect(1).y1, 854);
  EXPECT_EQ(rect(1).x2, 2235);
  EXPECT_EQ(rect(1).y2, 1087);
  EXPECT_EQ(rect(1).colour, kNavy);
  // Each edge moves 10 inward: 1911 + 10 = 1921, 854 + 10 = 864, 2235 - 10 = 2225, 1087 - 10 =
  // 1077.
  EXPECT_EQ(rect(2).x1, 1921);
  EXPECT_EQ(rect(2).y1, 864);
  EXPECT_EQ(rect(2).x2, 2225);
  EXPECT_EQ(rect(2).y2, 1077);
  EXPECT_EQ(rect(2).colour, kWhite);

  auto heading = std::get<RecordedText>(calls.at(3));
  EXPECT_EQ(heading.text, "PS-36-01-B    ");
  // The heading carries four trailing blanks, and its x is 350 past 19, the same value the sheet
  // holds as formatterHeight after drawing.
  EXPECT_DOUBLE_EQ(heading.x, 19 + 350);
  EXPECT_DOUBLE_EQ(heading.y, 1280);
  EXPECT_EQ(heading.size, 16);
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.colour, kNavy);
  EXPECT_EQ(heading.font, "Verdana");
  auto title = std::get<RecordedText>(calls.at(4));
  EXPECT_EQ(title.text, "CANTILEVER - 12 Kg");
  EXPECT_DOUBLE_EQ(title.y, 1220);
  EXPECT_EQ(title.size, 8);

  // Main drawing: the line, the marker's value, the arc with the sheet's aspect, the text.
  auto line = std::get<RecordedLine>(calls.at(5));
  EXPECT_EQ(line.x1, 300);
  EXPECT_EQ(line.colour, kNavy);
  // Only the type is checked: the marker's short line is drawn as a point, and std::get throws,
  // failing the test, if it is anything else.
  std::get<RecordedPoint>(calls.at(6));
  auto value = std::get<RecordedText>(calls.at(7));
  EXPECT_EQ(value.text, "H 1000 MAX");
  auto arc = std::get<RecordedArc>(calls.at(8));
  EXPECT_EQ(arc.centreX, 700);
  auto text = std::get<RecordedText>(calls.at(9));
  // The file's asterisk is replaced by this two-byte sequence, and the text is drawn bold.
  EXPECT_EQ(text.text, "45\xC2\xBA");
  EXPECT_TRUE(text.bold);
  // Then the pick list's line.
  auto pick = std::get<RecordedLine>(calls.at(10));
  EXPECT_EQ(pick.x1, 2000);
  // The 400-item pick list adds its one line and nothing else.
  EXPECT_EQ(calls.size(), 11u);
}

// A single variant gives no marker. Otherwise the bottom edge depends on type and count; Type_A of
// two shares 1087 with Type_B of three from the first test.
TEST_F(SheetComposition, VariantMarkerOnlyWhenThereIsAChoice) {
  struct Case {
    const char* type;
    int count;
    bool marked;
    double bottom;
  } cases[] = {{"Type_A", 1, false, 0}, {"Type_A", 2, true, 1087}, {"Type_F", 6, true, -78}, {"Type_C", 3, true, 621}};
  for (const Case& c : cases) {
    support.variantType = c.type;
    support.variantCount = c.count;
    SCOPED_TRACE(c.type);
    auto marker = variantMarkerFor(support);
    ASSERT_EQ(marker.has_value(), c.marked);
    if (c.marked) {
      EXPECT_EQ(marker->bottom, c.bottom);
    }
  }
}

// At 6500 twips, with the surface already at size 12, the heading keeps size 12 and is drawn at
// 1260 instead of 1280.
TEST_F(SheetComposition, ShortWindowKeepsTheHeadingSizeAndLowersIt) {
  sheet.outerHeightTwips = 6500;
  surface.setFontSize(12);
  drawSupportSheet(surface, sheet, support, ui);
  auto texts = surface.recorded<RecordedText>();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].size, 12);
  EXPECT_DOUBLE_EQ(texts[0].y, 1260);
  // The next composition starts from the title's size.
  surface.clearCalls();
  drawSupportSheet(surface, sheet, support, ui);
  EXPECT_EQ(surface.recorded<RecordedText>()[0].size, 8);
}

// In inches the title's values are shown converted, 100 becoming 4" and 12.5 Kg becoming 27.55 lb,
// while the metric title is shown as written.
TEST_F(SheetComposition, InchTitle) {
  struct Case {
    UnitSystem units;
    const char* title;
    const char* shown;
  } cases[] = {
      {UnitSystem::Inches, "SHOE - 36 INCH NB x 100 HIGH", "SHOE - 36\"NB x 4\" HIGH"},
      {UnitSystem::Metric, "SHOE - 36 INCH NB x 100 HIGH", "SHOE - 36 INCH NB x 100 HIGH"},
      {UnitSystem::Inches, "LUG = 12.5 Kg", "LUG = 27.55 lb"},
  };
  for (const Case& c : cases) {
    support.unitSystem = c.units;
    support.title = c.title;
    prepareSheetTexts(sheet, support, surface);
    // Composing twice shows the same title: the stored text is not converted in place.
    for (int k = 0; k < 2; ++k) {
      surface.clearCalls();
      drawSupportSheet(surface, sheet, support, ui);
      auto texts = surface.recorded<RecordedText>();
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts[1].text, c.shown);
    }
  }
}

// The item count is checked against the number asked of pickListRetaining. The lines are the main
// drawing's and, when the pick list draws, its line at x 2000. Of 380, 381 and 382 kept items,
// only 381 draws nothing, and no message is raised for any of them.
TEST_F(SheetComposition, PickListOfExactly381ItemsDrawsNothing) {
  struct Case {
    int retained;
    bool drawn;
  } cases[] = {{380, true}, {381, false}, {382, true}};
  for (const Case& c : cases) {
    writePickList(pickListRetaining(c.retained));
    surface.clearCalls();
    drawSupportSheet(surface, sheet, support, ui);
    SCOPED_TRACE(c.retained);
    EXPECT_EQ(sheet.items.itemCount(), static_cast<std::size_t>(c.retained));
    auto lines = surface.recorded<RecordedLine>();
    ASSERT_EQ(lines.size(), c.drawn ? 2u : 1u);
    if (c.drawn) {
      EXPECT_EQ(lines.back().x1, 2000);
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SheetComposition, AnUnreadableDrawingIsReportedAndTheRestDrawn) {
  // Without the main drawing, only the loader's message appears, and the heading, title and pick
  // list are still drawn.
  std::filesystem::remove(folder.path() / "DATA/DATA_Metric/PS-36/PS-36-01/PS-36-01-B.dxf");
  drawSupportSheet(surface, sheet, support, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDXF"});
  auto lines = surface.recorded<RecordedLine>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, 2000);  // the pick list
  EXPECT_EQ(surface.recorded<RecordedText>().size(), 2u);  // heading and title
}

// Adds a border with one line, a full circle at x 1000 and the texts TITLE and MAT1_2. The page
// shows these as the output title and as material cell (1,2).
class PageComposition : public SheetComposition {
 protected:
  void SetUp() override {
    SheetComposition::SetUp();
    DxfFixture border;
    border.line(50, -800, 2100, -800).arc(1000, -700, 20, 0, 360).text(60, -780, "TITLE").text(60, -760, "MAT1_2").end();
    folder.write("DATA/GENSETS/ActiveBorder.dxf", border.bytes());
    support.outputTitle = "CANTILEVER - 12 Kg";
    support.lengthH = "900";  // the page shows the chosen height, not the maximum
    inputs.material.set(1, 2, "PLATE 10 THK");
    inputs.dateTime = "12/12/26   22:40";
  }
  PageInputs inputs;
};

// The quick view page draws the main arc once; the print page draws it twice and adds the border's
// circle. On both pages the texts are the height 900 in place of the marker's cell value, the main
// drawing's text, the filled-in TITLE and the material, and the two lines are the main drawing's
// and the border's.
TEST_F(PageComposition, BorderArcsOnlyOnThePrintPage) {
  struct Case {
    SurfaceKind page;
    std::vector<double> arcCentres;
  } cases[] = {{SurfaceKind::QuickViewPage, {700}}, {SurfaceKind::PrintPage, {700, 700, 1000}}};
  for (const Case& c : cases) {
    inputs.page = c.page;
    RecordingSurface page;
    ComposePage(page, support, inputs, ui);
    std::vector<double> centres;
    for (const auto& arc : page.recorded<RecordedArc>()) centres.push_back(arc.centreX);
    EXPECT_EQ(centres, c.arcCentres);
    std::vector<std::string> texts;
    for (const auto& text : page.recorded<RecordedText>()) texts.push_back(text.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"900", "45\xC2\xBA", "TITLE:  CANTILEVER - 12 Kg", "PLATE 10 THK"}));
    EXPECT_EQ(page.recorded<RecordedLine>().size(), 2u);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The first composition shows that the border loads. After it is removed, only LoadBorder's
// message appears, and the main drawing is still drawn once, not repeated.
TEST_F(PageComposition, AMissingBorderDoesNotRedrawTheMainDrawing) {
  inputs.page = SurfaceKind::PrintPage;
  RecordingSurface page;
  ComposePage(page, support, inputs, ui);
  EXPECT_TRUE(ui.messages.empty());
  std::filesystem::remove(folder.path() / "DATA/GENSETS/ActiveBorder.dxf");
  RecordingSurface without;
  ComposePage(without, support, inputs, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadBorder"});
  // Only the main drawing's line and text, once each; its arc twice (the print page's second pass).
  EXPECT_EQ(without.recorded<RecordedLine>().size(), 1u);
  EXPECT_EQ(without.recorded<RecordedText>().size(), 2u);
  EXPECT_EQ(without.recorded<RecordedArc>().size(), 2u);
}

}  // namespace
}  // namespace korvath
