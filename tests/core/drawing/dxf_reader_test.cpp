/*
 * Tests the reader that keeps windows of items from a drawing file and the parsers that build
 * line, arc and text tables from them. captureDxfItems keeps, from each AcDbEntity marker, that
 * item and the 24 after it, never any of the file's first 27 items, numbering kept items from 1.
 * ParseLines, ParseArcs and ParseTexts then read their tables from that list. LoadDXF,
 * LoadDXFPickList and LoadBorder find their files from support fields whatever the letter case and
 * report failures to the user interface, while readDrawingFile captures and parses from bytes
 * alone.
 */
#include "recording_user_interface.h"
#include "drawing/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dxf_fixture.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::DxfFixture;

// EXPECT rather than ASSERT: a wrong result is recorded and the list is still returned for the
// caller's checks.
DxfItemList capture(const DxfFixture& file, DxfCaptureResult expected = DxfCaptureResult::Captured) {
  DxfItemList items;
  EXPECT_EQ(captureDxfItems(file.bytes(), DxfSource::MainDrawing, items), expected);
  return items;
}

// Runs the three parsers over the same list into one set of tables, in the order lines, arcs,
// texts.
DrawingTables parseAll(const DxfItemList& items, RecordingUserInterface& ui) {
  DrawingTables tables;
  ParseLines(items, tables, ui);
  ParseArcs(items, tables, ui);
  ParseTexts(items, tables, ui);
  return tables;
}

TEST(DxfCapture, FirstTwentySevenItemsAreNeverRetained) {
  // A marker at item 26 is lost with its entity; one at item 27 is kept.
  for (int filler : {23, 24}) {
    // Filler 23 writes eleven header pairs and one odd item, putting the marker at 26; filler 24
    // puts it at 27. In both files every item from 27 to the end is kept, but with the marker at
    // 26 the list starts one item after it, so no line is parsed.
    DxfFixture file(filler);
    int marker = file.nextMarkerNumber();
    file.line(300, 400, 500, 600).end();
    DxfItemList items = capture(file);
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(items, ui);
    SCOPED_TRACE(marker);
    // Either way the marker's window reaches the end of this short file, but
    // only items from number 27 on are kept.
    EXPECT_EQ(items.itemCount(), static_cast<std::size_t>(file.itemNumber() - 27));
    if (marker <= 26) {
      EXPECT_TRUE(tables.lines.empty());
      EXPECT_NE(items.item(1), "AcDbEntity");
    } else {
      ASSERT_EQ(tables.lines.size(), 1u);
      EXPECT_EQ(items.item(1), "AcDbEntity");
    }
  }
}

// The first window holds the marker, the line's 20 items and the first two filler pairs, and the
// second marker is kept item 26. The total is 25 + 23 = 48. Index 0 and any index past the count
// give an empty string.
TEST(DxfCapture, KeepsTwentyFiveItemsFromEachMarker) {
  DxfFixture file;
  file.line(300, 1, 400, 2);
  for (int k = 0; k < 30; ++k) file.pair("999", "between");  // dropped: outside any window
  int second = file.nextMarkerNumber();
  file.line(500, 3, 600, 4).end();
  DxfItemList items = capture(file);
  ASSERT_EQ(items.itemCount(), static_cast<std::size_t>(25 + file.itemNumber() - second));
  EXPECT_EQ(items.item(1), "AcDbEntity");
  EXPECT_EQ(items.item(26), "AcDbEntity");
  EXPECT_EQ(items.item(24), "999");  // the first filler pair after the line's 20 items
  EXPECT_EQ(items.item(25), "between");
  EXPECT_EQ(items.item(0), "");
  EXPECT_EQ(items.item(51), "");
}

// A quoted text with doubled quotes is read as one with single quotes, and
// is kept whole beside the items that stand in the file as they are.
TEST(DxfCapture, AQuotedTextWithDoubledQuotesIsKeptAsRead) {
  DxfFixture file;
  // The raw value is the quoted form: the outer quotes are dropped and each doubled quote becomes
  // one.
  file.text(10, 20, "\"4\"\" NB\"").text(30, 40, "PLAIN").end();
  DxfItemList items = capture(file);
  RecordingUserInterface ui;
  DrawingTables tables = parseAll(items, ui);
  ASSERT_EQ(tables.texts.size(), 2u);
  EXPECT_EQ(tables.texts[0].text, "4\" NB");
  EXPECT_EQ(tables.texts[1].text, "PLAIN");
}

TEST(DxfCapture, OverlappingWindowsKeepBothEntitiesWhole) {
  DxfFixture file;
  // A text entity has 18 items after its marker, so the next marker comes 21 items on and its
  // window starts inside the first. Colour 3 is stored as code 2.
  int first = file.nextMarkerNumber();
  file.text(300, 700, "FIRST");
  ASSERT_LT(file.nextMarkerNumber() - first, 25);
  file.line(250.5, 10, 260, 20, "3").end();
  DxfItemList items = capture(file);
  RecordingUserInterface ui;
  DrawingTables tables = parseAll(items, ui);
  ASSERT_EQ(tables.texts.size(), 1u);
  EXPECT_EQ(tables.texts[0].text, "FIRST");
  ASSERT_EQ(tables.lines.size(), 1u);
  EXPECT_EQ(tables.lines[0].x1, 250.5);
  EXPECT_EQ(tables.lines[0].y2, 20);
  EXPECT_EQ(tables.lines[0].colour, 2);
  // The second window starts inside the first: every item from the first marker on is kept.
  EXPECT_EQ(items.itemCount(), static_cast<std::size_t>(file.itemNumber() - first));
  EXPECT_TRUE(ui.messages.empty());
}

// Each window's anchor is held in 16 bits. A marker at 32767 loads its whole window: the marker,
// 20 line items and the end pair. A marker at 32768 makes LoadDXF report with an Error title and
// exclamation icon and leaves the list empty.
TEST(DxfCapture, AnchorIsSixteenBit) {
  struct Case {
    int markerNumber;
    bool loads;
  } cases[] = {{32767, true}, {32768, false}};
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    DxfFixture file;
    while (file.nextMarkerNumber() < c.markerNumber) file.item("999");
    ASSERT_EQ(file.nextMarkerNumber(), c.markerNumber);
    file.line(300, 1, 400, 2).end();
    CurrentSupport support;
    support.baseFolder = folder.path();
    support.seriesCode = "PS-06";
    support.drawingName = "PS-06-01";
    support.variantType = "Type_A";
    folder.write("DATA/DATA_Metric/PS-06/PS-06-01/PS-06-01-A.dxf", file.bytes());
    RecordingUserInterface ui;
    DxfItemList items;
    LoadDXF(support, items, ui);
    SCOPED_TRACE(c.markerNumber);
    if (c.loads) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(items.itemCount(), static_cast<std::size_t>(file.itemNumber() - c.markerNumber));
    } else {
      ASSERT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDXF"});
      EXPECT_EQ(ui.messages[0].title, "Error");
      EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
      EXPECT_EQ(items.itemCount(), 0u);
    }
  }
}

TEST(DxfParse, CoordinatesAreTruncatedToThreeDecimalsTowardsMinusInfinity) {
  struct Case {
    double written;
    double stored;
  } cases[] = {{104.9996, 104.999}, {-0.0004, -0.001}, {1.001, 1.001}, {250.0, 250.0}, {-12.3456, -12.346}};
  for (const Case& c : cases) {
    DxfFixture file;
    file.line(c.written, c.written, c.written, c.written).end();
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(capture(file), ui);
    ASSERT_EQ(tables.lines.size(), 1u);
    SCOPED_TRACE(c.written);
    EXPECT_DOUBLE_EQ(tables.lines[0].x1, c.stored);
    EXPECT_DOUBLE_EQ(tables.lines[0].y1, c.stored);
    EXPECT_DOUBLE_EQ(tables.lines[0].x2, c.stored);
    EXPECT_DOUBLE_EQ(tables.lines[0].y2, c.stored);
  }
}

// Degrees become radians at 6.28 per turn: 90 gives 1.57, 180 gives 3.14 and 360 gives 6.28.
// Centre and radius keep all their decimals, unlike line coordinates; colour 4 is stored as 7, and
// CENTER in the long layout as the centre line type.
TEST(DxfParse, ArcAnglesUseSixPointTwoEightPerTurnAndKeepFullPrecision) {
  DxfFixture file;
  file.arc(1000.1234, 500.5678, 25.0005, 0, 90).arc(10, 20, 5, 180, 360, "4", "CENTER").end();
  RecordingUserInterface ui;
  DrawingTables tables = parseAll(capture(file), ui);
  ASSERT_EQ(tables.arcs.size(), 2u);
  EXPECT_DOUBLE_EQ(tables.arcs[0].startAngle, 0.0);
  EXPECT_DOUBLE_EQ(tables.arcs[0].endAngle, 1.57);
  EXPECT_DOUBLE_EQ(tables.arcs[0].centreX, 1000.1234);
  EXPECT_DOUBLE_EQ(tables.arcs[0].centreY, 500.5678);
  EXPECT_DOUBLE_EQ(tables.arcs[0].radius, 25.0005);
  EXPECT_EQ(tables.arcs[0].lineType, LineType::Continuous);
  EXPECT_DOUBLE_EQ(tables.arcs[1].startAngle, 3.14);
  EXPECT_DOUBLE_EQ(tables.arcs[1].endAngle, 6.28);
  EXPECT_EQ(tables.arcs[1].lineType, LineType::Centre);
  EXPECT_EQ(tables.arcs[1].colour, 7);
  EXPECT_DOUBLE_EQ(tables.arcs[1].centreX, 10);
  EXPECT_DOUBLE_EQ(tables.arcs[1].radius, 5);
}

// Parsing a second list clears the line and text tables before filling them, here leaving both
// empty, while its arcs are added after the first file's.
TEST(DxfParse, ArcsAppendWhileLinesAndTextsAreReplaced) {
  DxfFixture first;
  first.line(300, 0, 400, 0).arc(500, 500, 10, 0, 90).text(1, 2, "ONE").end();
  DxfFixture second;
  second.arc(600, 600, 20, 0, 180).end();
  RecordingUserInterface ui;
  DrawingTables tables = parseAll(capture(first), ui);
  DxfItemList items = capture(second);
  ParseLines(items, tables, ui);
  ParseArcs(items, tables, ui);
  ParseTexts(items, tables, ui);
  EXPECT_TRUE(tables.lines.empty());
  EXPECT_TRUE(tables.texts.empty());
  ASSERT_EQ(tables.arcs.size(), 2u);
  EXPECT_EQ(tables.arcs[0].centreX, 500);
  EXPECT_EQ(tables.arcs[1].centreX, 600);
}

// Only CENTER and DASHED in the long layout give their own type; every other name and layout pair
// gives continuous. In those, the coordinates are read from the short layout's places, which is
// why a long-layout file reads x1 as 0.
TEST(DxfParse, LineTypeCodeDependsOnNameAndLayout) {
  struct Case {
    const char* name;
    int longLayout;
    LineType expected;
    double x1;  // where the layout the code names puts x1
  } cases[] = {
      {"Continuous", 0, LineType::Continuous, 321},
      {"DASHED", 1, LineType::Dashed, 321},
      {"CENTER", 1, LineType::Centre, 321},
      // No code from the name: the fixed default is continuous, read in the
      // short layout, which finds the long layout's subclass item at i + 10.
      {"Continuous", 1, LineType::Continuous, 0},
      {"CENTER", 0, LineType::Continuous, 321},
      {"DASHED", 0, LineType::Continuous, 321},
      {"HIDDEN", 1, LineType::Continuous, 0},
  };
  for (const Case& c : cases) {
    DxfFixture file;
    file.line(321, 654, 700, 800, "7", c.name, c.longLayout).end();
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(capture(file), ui);
    SCOPED_TRACE(std::string(c.name) + (c.longLayout ? " long" : " short"));
    ASSERT_EQ(tables.lines.size(), 1u);
    EXPECT_EQ(tables.lines[0].lineType, c.expected);
    EXPECT_EQ(tables.lines[0].x1, c.x1);
  }
}

// The colour 3 line before each case shows that a colour is not carried to the next entity. Blanks
// around the number are ignored, 1 and 10 both give 12, and numbers outside the table, such as 8
// and 256, give 9.
TEST(DxfParse, ColourNumbersMapToColourCodes) {
  struct Case {
    const char* number;
    int code;
  } cases[] = {{"131", 3}, {"10", 12}, {"1", 12}, {"2", 6}, {"3", 2}, {"4", 7}, {"5", 1},
               {"6", 9},   {"7", 9},   {"  4", 7}, {"4  ", 7}, {"8", 9}, {"256", 9}};
  for (const Case& c : cases) {
    DxfFixture file;
    file.line(300, 0, 400, 0, "3").line(300, 0, 400, 0, c.number).arc(500, 0, 5, 0, 90, c.number).end();
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(capture(file), ui);
    SCOPED_TRACE(c.number);
    ASSERT_EQ(tables.lines.size(), 2u);
    // No carry-over from the entity before: each unknown number gets the default.
    EXPECT_EQ(tables.lines[1].colour, c.code);
    ASSERT_EQ(tables.arcs.size(), 1u);
    EXPECT_EQ(tables.arcs[0].colour, c.code);
  }
}

// Leading blanks are dropped, the text stops before the first comma, trailing blanks stay, and an
// empty value gives an empty text.
TEST(DxfParse, TextsLoseLeadingBlanksAndEndAtAComma) {
  struct Case {
    const char* written;
    const char* stored;
  } cases[] = {{"A, B", "A"}, {"   PS No", "PS No"}, {"45*", "45*"}, {"L1 ", "L1 "}, {"", ""}};
  for (const Case& c : cases) {
    DxfFixture file;
    file.text(12.5, -7.25, c.written).end();
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(capture(file), ui);
    SCOPED_TRACE(c.written);
    ASSERT_EQ(tables.texts.size(), 1u);
    EXPECT_EQ(tables.texts[0].text, c.stored);
    EXPECT_EQ(tables.texts[0].x, 12.5);
    EXPECT_EQ(tables.texts[0].y, -7.25);
  }
}

// The 72 pair is found right after the string or after one 7 pair: 0 is left, 1 and 4 centre, 2
// right. A 72 after an 11 pair, or no 72 at all, leaves the alignment unset.
TEST(DxfParse, TextsKeepTheirAlignment) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> after;  // pairs after the string
    std::optional<TextAlignment> alignment;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"style, then left", {{"7", "Standard"}, {"72", "0"}, {"11", "5.0"}}, TextAlignment::Left},
      {"style, then centred", {{"7", "Standard"}, {"72", "1"}, {"11", "5.0"}}, TextAlignment::Centre},
      {"right without a style", {{"72", "2"}, {"11", "5.0"}}, TextAlignment::Right},
      {"middle", {{"72", "4"}}, TextAlignment::Centre},
      {"an alignment point alone", {{"7", "Standard"}, {"11", "5.0"}, {"21", "6.0"}}, std::nullopt},
      {"72 too far on", {{"7", "Standard"}, {"11", "5.0"}, {"72", "2"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    DxfFixture file;
    file.text(12.5, -7.25, "DATA1");
    for (const auto& [code, value] : c.after) file.pair(code, value);
    file.pair("100", "AcDbText").end();
    RecordingUserInterface ui;
    DrawingTables tables = parseAll(capture(file), ui);
    SCOPED_TRACE(c.name);
    ASSERT_EQ(tables.texts.size(), 1u);
    EXPECT_EQ(tables.texts[0].alignment, c.alignment);
    EXPECT_EQ(tables.texts[0].x, 12.5);
  }
}

// A table holds at most 1000 entries. The 1001st arc is dropped with a message naming the load
// operation for the list's source, for the main drawing and the border alike, while exactly 1000
// stays silent.
TEST(DxfParse, ATableStopsAtItsCapacityWithTheFilesMessage) {
  struct Case {
    DxfSource source;
    int arcs;
    bool reported;
  } cases[] = {{DxfSource::MainDrawing, 1000, false},
               {DxfSource::MainDrawing, 1001, true},
               {DxfSource::Border, 1001, true}};
  for (const Case& c : cases) {
    DxfFixture file;
    for (int k = 0; k < c.arcs; ++k) file.arc(300 + k, 0, 5, 0, 90);
    file.end();
    DxfItemList items;
    ASSERT_EQ(captureDxfItems(file.bytes(), c.source, items), DxfCaptureResult::Captured);
    RecordingUserInterface ui;
    DrawingTables tables;
    ParseArcs(items, tables, ui);
    EXPECT_EQ(tables.arcs.size(), 1000u);
    EXPECT_EQ(tables.arcs.back().centreX, 300 + 999);
    if (c.reported)
      EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at " + std::string(loadOperationName(c.source))});
    else
      EXPECT_TRUE(ui.messages.empty());
  }
}

// Inch units, so files are looked for under DATA_Inches for series PS-06, drawing PS-06-01,
// variant B.
class DxfFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    support.baseFolder = folder.path();
    support.unitSystem = UnitSystem::Inches;
    support.seriesCode = "PS-06";
    support.drawingName = "PS-06-01";
    support.variantType = "Type_B";
  }
  testing::ScratchFolder folder;
  CurrentSupport support;
  RecordingUserInterface ui;
  DxfItemList items;
};

// The main file keeps 23 items: the marker, the line's 20 and the end pair. The pick list's two
// markers sit 24 items apart, so their windows meet and 21 + 3 + 23 = 47 items are kept. Each load
// replaces the list and records its source. In the border, TITLE is kept item 19, after the marker
// and 17 entity items.
TEST_F(DxfFiles, ReadsTheThreeFilesFromTheirFolders) {
  DxfFixture main, pick, border;
  main.line(300, 1, 400, 1).end();
  pick.line(300, 1, 400, 1).line(300, 2, 400, 2).end();
  border.text(0, 0, "TITLE").end();
  // Folder names differ in letter case from the ones the program asks for.
  folder.write("data/data_inches/ps-06/ps-06-01/ps-06-01-b.dxf", main.bytes());
  folder.write("data/data_inches/ps-06/ps-06-01/PS-06-01.DXF", pick.bytes());
  folder.write("data/Gensets/activeborder.dxf", border.bytes());
  LoadDXF(support, items, ui);
  EXPECT_EQ(items.itemCount(), 23u);
  EXPECT_EQ(items.source(), DxfSource::MainDrawing);
  LoadDXFPickList(support, items, ui);
  EXPECT_EQ(items.itemCount(), 47u);
  EXPECT_EQ(items.source(), DxfSource::PickList);
  LoadBorder(support.baseFolder, items, ui);
  EXPECT_EQ(items.item(19), "TITLE");
  EXPECT_TRUE(ui.messages.empty());
}

// A failed read empties the list and reports the loader's name. The LoadDXF in between succeeds
// silently, so the border's failure is what leaves the list at 0.
TEST_F(DxfFiles, AFileThatCannotBeReadReportsAndEmptiesTheList) {
  DxfFixture main;
  main.line(300, 1, 400, 1).end();
  folder.write("DATA/DATA_Inches/PS-06/PS-06-01/PS-06-01-B.dxf", main.bytes());
  // A folder where the pick list should be: it cannot be read as a file.
  std::filesystem::create_directories(folder.path() / "DATA/DATA_Inches/PS-06/PS-06-01/PS-06-01.dxf");

  LoadDXF(support, items, ui);
  ASSERT_EQ(items.itemCount(), 23u);
  LoadDXFPickList(support, items, ui);
  EXPECT_EQ(items.itemCount(), 0u);
  LoadDXF(support, items, ui);
  LoadBorder(support.baseFolder, items, ui);  // missing
  EXPECT_EQ(items.itemCount(), 0u);
  EXPECT_EQ(ui.texts(), (std::vector<std::string>{"An error has occured at LoadDXFPickList",
                                                  "An error has occured at LoadBorder"}));
}

// Needs neither support nor user interface. Colour 2 is stored as kColourMarker, and tableFull
// stays false for these three entities.
TEST(DxfReadDrawingFile, ReadsBytesWithoutASession) {
  DxfFixture file;
  file.line(300, 1, 400, 1, "2").arc(500, 500, 10, 0, 90).text(1, 2, "X").end();
  DrawingFileReading reading = readDrawingFile(file.bytes());
  EXPECT_EQ(reading.capture, DxfCaptureResult::Captured);
  EXPECT_EQ(reading.tables.lines.size(), 1u);
  EXPECT_EQ(reading.tables.lines[0].colour, kColourMarker);
  EXPECT_EQ(reading.tables.arcs.size(), 1u);
  EXPECT_EQ(reading.tables.texts.size(), 1u);
  EXPECT_FALSE(reading.tableFull);
}

}  // namespace
}  // namespace korvath
