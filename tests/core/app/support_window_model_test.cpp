/*
 * Tests SupportWindowModel, which lists the standards of the current series from the session's
 * database cells and builds and applies a filter box over one column. It also hit-tests variant
 * thumbnails, sends toolbar commands to a window port, and composes the sheet and its status
 * panels. SetUp fills session.support with a PS-36 series that has three variants, an eight-row
 * database, printer settings, a small DXF main drawing and the series folders. FakePort records
 * which dialogs are requested, and RecordingFrame records which drawings the model asks the frame
 * to show. The fixture declares the model last, so the session, surface and port it uses are built
 * first.
 */
#include "recording_user_interface.h"
#include "app/support_window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/recording_surface.h"
#include "test_support.h"

namespace korvath {
namespace {

class FakePort : public SupportWindowPort {
 public:
  // Tests set activeCaption to choose which window appears active when a toolbar command runs.
  std::string activeWindowCaption() const override { return activeCaption; }
  void openOutputOptions() override { opened.push_back("output options"); }
  void closeOutputOptions() override { opened.push_back("close output options"); }
  void openReports() override { opened.push_back("reports"); }
  void openConfiguration() override { opened.push_back("configuration"); }
  void focusActiveWindow() override { opened.push_back("focus"); }
  // Always true, so every window number counts as the current support window.
  bool isCurrentSupportWindow(int) const override { return true; }

  std::string activeCaption;
  std::vector<std::string> opened;
};

// Stands in for the frame: remembers which drawing it was asked to show.
class RecordingFrame : public FramePort {
 public:
  explicit RecordingFrame(Session& session) : session_(session) {}
  void OpenSupport() override { shown.push_back(session_.support.drawingNumber); }
  std::vector<std::string> shown;

 private:
  Session& session_;
};

class SupportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    session.frame = &frame;
    CurrentSupport& s = session.support;
    s.baseFolder = folder.path();
    s.drawingNumber = "PS-36-05-B";
    s.seriesCode = "PS-36";
    s.variantType = "Type_B";
    s.variantCount = 3;
    s.title = "GOAL POST";
    s.shortTitle = "GOAL POST";
    s.listTable = 1;
    s.filterHMax = true;
    s.filterNbDwg = s.filterMaxLoad = s.filterLMax = false;
    // Variant slots are numbered from 1: k = 1 gives "PS-36-05-A" and k = 3 gives "PS-36-05-C".
    for (int k = 1; k <= 3; ++k) s.variantDrawings[k] = std::string("PS-36-05-") + char('A' + k - 1);
    // Row 5, PS-36-05, is the current standard; the H MAX values mix sought, unsought, duplicated
    // and blank-padded cells.
    setDatabase({"PS No", "B", "H MAX"},
                {{"PS-36-01", "10", "H 500 MAX"},
                 {"PS-36-02", "20", "H 1000 MAX"},
                 {"PS-36-03", "30", " H 1000 MAX"},  // equal once trimmed: not listed by the exact filter
                 {"PS-36-04", "40", "H 1000 MAX"},
                 {"PS-36-05", "50", "H 2500 MAX"},
                 {"PS-36-06", "60", "H 750 MAX"},
                 {"PS-36-07", "70", "H 300 MAX"},  // not a value the builder seeks
                 {"PS-36-08 ", "80", "H 500 MAX"}});
    // Printer settings file with an empty first line and "A4" on the second.
    folder.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"A4\"\r\n");
    // A main drawing of one text and an empty pick list: the sheet composes without messages.
    s.drawingName = "PS-36-01";
    std::string mainDrawing;
    // Thirty DXF comment groups (code 999) come before the entity.
    for (int k = 0; k < 30; ++k) mainDrawing += "999\r\nheader\r\n";
    // One TEXT entity on layer 0, linetype Continuous, colour 7, at 500,500 with height 10,
    // reading NOTE, then EOF.
    mainDrawing += "0\r\nTEXT\r\n5\r\n1\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n6\r\nContinuous\r\n62\r\n7\r\n"
                   "100\r\nAcDbText\r\n10\r\n500\r\n20\r\n500\r\n30\r\n0\r\n40\r\n10\r\n1\r\nNOTE\r\n0\r\nEOF\r\n";
    folder.write("DATA/DATA_Metric/PS-36/PS-36-01/PS-36-01-B.dxf", mainDrawing);
    folder.write("DATA/DATA_Metric/PS-36/PS-36-01/PS-36-01.dxf", "0\r\nEOF\r\n");
    // Creates the folders PS-36-01 to PS-36-08 under the series folder.
    for (int n = 1; n <= 8; ++n)
      std::filesystem::create_directories(folder.path() / "DATA/DATA_Metric/PS-36" / ("PS-36-0" + std::to_string(n)));
  }

  // Replaces the database: titles go in row 1, data rows from row 2, and the row count includes
  // the title row, so eight data rows give 9.
  void setDatabase(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows) {
    CurrentSupport& s = session.support;
    s.dbCells.clear();
    s.dbColumnCount = static_cast<int>(titles.size());
    for (int c = 1; c <= s.dbColumnCount; ++c) s.dbCells.set(c, 1, 1, titles[c - 1]);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) s.dbCells.set(static_cast<int>(c) + 1, static_cast<int>(r) + 2, 1, rows[r][c]);
    s.dbRowCount[1] = static_cast<int>(rows.size()) + 1;
  }

  // Collects the visible text of each listed standard in list order.
  std::vector<std::string> listTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : model.standards()) texts.push_back(item.text);
    return texts;
  }

  testing::ScratchFolder folder;
  RecordingUserInterface ui;
  Session session{ui};
  RecordingFrame frame{session};
  FakePort port;
  // The second value, 19, is the height the list-height and formatter-height tests expect per row.
  RecordingSurface surface{10.0, 19.0};
  SupportWindowModel model{session, surface, port};
};

TEST_F(SupportWindow, ListsEveryStandardAndSelectsTheCurrentOne) {
  model.FillStandardsList();
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"PS-36-01", "PS-36-02", "PS-36-03", "PS-36-04", "PS-36-05",
                                                   "PS-36-06", "PS-36-07", "PS-36-08"}));
  // itemData is the database row minus one: PS-36-01 sits in row 2, so it gets 1.
  EXPECT_EQ(model.standards()[0].itemData, 1);  // row - 1
  EXPECT_EQ(model.standards()[7].itemData, 8);
  // The current drawing PS-36-05-B matches the fifth item, index 4.
  EXPECT_EQ(model.selectedStandard(), 4);
  // Eight items plus one row give 9 x 19.
  EXPECT_DOUBLE_EQ(model.standardsListHeight(), 9 * 19);
  EXPECT_FALSE(model.secondSizeListVisible());
  EXPECT_TRUE(frame.shown.empty());
}

TEST_F(SupportWindow, ListHeightIsCappedAtAThousand) {
  struct Case {
    int rows;
    double height;
  } cases[] = {{52, 53 * 19}, {53, 1000}, {0, 19}};  // 52 x 19 = 988, 53 x 19 = 1007
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> rows;
    // Names run from PS-36-10 upward; the other cells are empty.
    for (int r = 0; r < c.rows; ++r) rows.push_back({"PS-36-" + std::to_string(10 + r), "", ""});
    setDatabase({"PS No", "B", "H MAX"}, rows);
    model.FillStandardsList();
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(model.standards().size(), static_cast<std::size_t>(c.rows));
    EXPECT_DOUBLE_EQ(model.standardsListHeight(), c.height);
  }
}

// Only sought values found in the column are listed, in the sought order: H 300 is not sought, and
// H 1000 is listed once.
TEST_F(SupportWindow, HeightFilterListsTheMetricValuesThatOccurInAscendingOrder) {
  model.FillStandardsList();
  model.ComposeSheet();
  const FilterBox& box = model.filterBox();
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.text, "ALL");
  EXPECT_EQ(box.items, (std::vector<std::string>{"ALL", "H 500 MAX", "H 750 MAX", "H 1000 MAX", "H 2500 MAX"}));
  // Column 3 is found by its title "H MAX" and stored on the session.
  EXPECT_EQ(session.support.filterColumn, 3);
  EXPECT_TRUE(session.support.filterListBuilt);
}

TEST_F(SupportWindow, ChoosingAFilterValueListsExactMatchesAndOpensTheFirst) {
  model.FillStandardsList();
  model.ComposeSheet();
  model.filterClick("H 1000 MAX");
  // PS-36-03 is left out because its cell has a leading blank.
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"PS-36-02", "PS-36-04"}));
  // With a filter, itemData counts positions in the filtered list instead of database rows.
  EXPECT_EQ(model.standards()[0].itemData, 0);  // counted among the filtered items
  EXPECT_EQ(model.standards()[1].itemData, 1);
  EXPECT_EQ(model.selectedStandard(), 0);
  EXPECT_EQ(model.filterBox().text, "H 1000 MAX");
  EXPECT_TRUE(session.support.filterActive);
  EXPECT_FALSE(session.support.filterJustChanged);
  // The variant letter stays.
  EXPECT_EQ(frame.shown, std::vector<std::string>{"PS-36-02-B"});
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});

  // "ALL" lists everything again and keeps the current standard selected.
  frame.shown.clear();
  model.filterClick("ALL");
  EXPECT_EQ(model.standards().size(), 8u);
  // Index 1 because the filter made PS-36-02-B the current drawing.
  EXPECT_EQ(model.selectedStandard(), 1);
  EXPECT_FALSE(session.support.filterActive);
  EXPECT_TRUE(frame.shown.empty());
}

TEST_F(SupportWindow, CurrentStandardOutsideTheFilterSelectsNothing) {
  model.FillStandardsList();
  session.support.filterActive = true;
  session.support.filterJustChanged = false;
  session.support.filterValue = "H 500 MAX";
  session.support.filterColumn = 3;
  // The second fill applies the filter that was set directly on the session, without calling
  // ComposeSheet.
  model.FillStandardsList();
  // PS-36-08 has a trailing blank in its cell: listed, trimmed.
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"PS-36-01", "PS-36-08"}));
  // The current standard PS-36-05 is not among the filtered items, so nothing is selected.
  EXPECT_EQ(model.selectedStandard(), -1);
  EXPECT_TRUE(frame.shown.empty());
}

TEST_F(SupportWindow, FilterValueInNoRowListsNothingAndStaysOnTheCurrentStandard) {
  model.FillStandardsList();
  // Set by hand because ComposeSheet, which would find the column, is not called here.
  session.support.filterColumn = 3;
  model.filterClick("H 4000 MAX");
  // A value found in no row leaves the list empty without opening anything or changing the
  // drawing.
  EXPECT_TRUE(model.standards().empty());
  EXPECT_EQ(model.selectedStandard(), -1);
  EXPECT_TRUE(frame.shown.empty());
  EXPECT_EQ(session.support.drawingNumber, "PS-36-05-B");
  EXPECT_FALSE(session.support.filterJustChanged);
}

TEST_F(SupportWindow, FilterBoxIsBuiltOncePerSeries) {
  model.FillStandardsList();
  model.ComposeSheet();
  // The same series again: the box keeps its items even when the column changes.
  setDatabase({"PS No", "H MAX", "X"}, {{"PS-36-01", "H 5000 MAX", ""}});
  model.FillStandardsList();
  model.ComposeSheet();
  EXPECT_EQ(model.filterBox().items.size(), 5u);
  // The column follows the title "H MAX" to column 2, while the items stay the five built for
  // PS-36.
  EXPECT_EQ(session.support.filterColumn, 2);
  // Another series (a search or an activation can move there): rebuilt for it,
  // and a filter chosen in the old series no longer applies.
  session.support.filterActive = true;
  session.support.filterValue = "H 1000 MAX";
  session.support.drawingNumber = "PS-38-01-A";
  session.support.seriesCode = "PS-38";
  // In the new series the old filter is dropped, and the one database row is listed.
  model.FillStandardsList();
  EXPECT_EQ(model.standards().size(), 1u);
  EXPECT_FALSE(session.support.filterActive);
  model.ComposeSheet();
  // The box is rebuilt from the new database, whose only sought value is H 5000 MAX.
  EXPECT_EQ(model.filterBox().items, (std::vector<std::string>{"ALL", "H 5000 MAX"}));
}

TEST_F(SupportWindow, AFilterChosenInOneSeriesDoesNotFilterAnother) {
  model.FillStandardsList();
  model.ComposeSheet();
  model.filterClick("H 1000 MAX");
  ASSERT_EQ(model.standards().size(), 2u);
  // A second window shows another series from the same record.
  RecordingSurface otherSurface;
  // Both models share one session, so moving to PS-38 here changes the record the first window
  // reads.
  SupportWindowModel other(session, otherSurface, port);
  session.support.drawingNumber = "PS-38-01-A";
  session.support.seriesCode = "PS-38";
  other.FillStandardsList();
  EXPECT_EQ(other.standards().size(), 8u);
  EXPECT_FALSE(session.support.filterActive);
  other.ComposeSheet();
  // Back in the first window's series: everything is listed and the box says so.
  session.support.drawingNumber = "PS-36-02-B";
  session.support.seriesCode = "PS-36";
  model.FillStandardsList();
  model.ComposeSheet();
  EXPECT_EQ(model.standards().size(), 8u);
  EXPECT_EQ(model.filterBox().text, "ALL");
  EXPECT_EQ(model.filterBox().items.size(), 5u);
  // PS-36-02-B, opened by the filter earlier, is the second item.
  EXPECT_EQ(model.selectedStandard(), 1);
}

TEST_F(SupportWindow, FilterColumnKeepsItsValueWhenNoTitleMatches) {
  setDatabase({"PS No", "B", "H MAX (MM)"}, {{"PS-36-01", "10", "H 500 MAX"}});
  // "H MAX (MM)" does not match the filter's title, so the column is left at 7 and the box shows
  // only "ALL" but stays visible.
  session.support.filterColumn = 7;
  model.FillStandardsList();
  model.ComposeSheet();
  EXPECT_EQ(session.support.filterColumn, 7);
  EXPECT_EQ(model.filterBox().items, std::vector<std::string>{"ALL"});
  EXPECT_TRUE(model.filterBox().visible);
}

TEST_F(SupportWindow, SeriesWithoutAFilterHidesTheBox) {
  session.support.filterHMax = false;
  model.FillStandardsList();
  model.ComposeSheet();
  EXPECT_FALSE(model.filterBox().visible);
}

// soughtFilterValues gives the fixed candidate list for each filter kind and unit system,
// independent of any database.
TEST(FilterValues, SoughtValuesPerBuilderAndUnitSystem) {
  ReferenceLists references;
  struct Case {
    FilterKind kind;
    UnitSystem units;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {FilterKind::HMax, UnitSystem::Metric, 20, "H 250 MAX", "H 5000 MAX"},
      {FilterKind::HMax, UnitSystem::Inches, 100, "H 1in MAX", "H 100in MAX"},
      {FilterKind::LMax, UnitSystem::Metric, 100, "L 50 MAX", "L 5000 MAX"},
      {FilterKind::LMax, UnitSystem::Inches, 100, "L 1in MAX", "L 100in MAX"},
  };
  for (const Case& c : cases) {
    auto values = soughtFilterValues(c.kind, c.units, references);
    ASSERT_EQ(values.size(), c.count);
    EXPECT_EQ(values.front(), c.first);
    EXPECT_EQ(values.back(), c.last);
  }
  auto metricH = soughtFilterValues(FilterKind::HMax, UnitSystem::Metric, references);
  // Metric H values start at H 250 MAX; the fourth one, index 3, is H 1000 MAX.
  EXPECT_EQ(metricH[3], "H 1000 MAX");
}

TEST_F(SupportWindow, MaxLoadListsEveryRowAsItOccurs) {
  session.support.filterHMax = false;
  session.support.filterMaxLoad = true;
  setDatabase({"PS No", "MAX LOAD (KN)"}, {{"PS-60-01", "5"}, {"PS-60-02", "10"}, {"PS-60-03", "5"}});
  model.FillStandardsList();
  model.ComposeSheet();
  // Maximum load values are listed for every row in row order, duplicates included, without a
  // sought list.
  EXPECT_EQ(model.filterBox().items, (std::vector<std::string>{"ALL", "5", "10", "5"}));
  EXPECT_EQ(session.support.filterColumn, 2);
}

TEST_F(SupportWindow, NominalBoreFilterSeeksThePipeSizes) {
  session.support.filterHMax = false;
  session.support.filterNbDwg = true;
  std::string sizes;
  for (const char* s : {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24", "28", "30", "32", "36"})
    sizes += std::string(s) + "\r\n";
  // The pipe sizes file supplies the sought sizes; 5 is not among them.
  folder.write("DATA/GENSETS/PipeSizeFile.csv", sizes);
  setDatabase({"PS No", "PIPE NB DWG"},
              {{"PS-01-01", "6\" NB"}, {"PS-01-02", "2\" NB "}, {"PS-01-03", "6\" NB"}, {"PS-01-04", "5\" NB"}});
  model.FillStandardsList();
  model.ComposeSheet();
  // Sizes are listed in file order; the trailing blank in "2\" NB " is kept, 6 is listed once
  // though two rows have it, and 5 is left out.
  EXPECT_EQ(model.filterBox().items, (std::vector<std::string>{"ALL", "2\" NB ", "6\" NB"}));
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

TEST_F(SupportWindow, ChoosingAStandardKeepsTheVariantLetter) {
  session.support.variantType = "Type_C";
  model.FillStandardsList();
  // Item 2 is PS-36-03 with item data 3, so the current row becomes 4, and Type_C supplies the
  // letter C.
  model.chooseStandard(2);
  EXPECT_EQ(session.support.currentRow, 4);  // item data 3, plus 1
  EXPECT_EQ(frame.shown, std::vector<std::string>{"PS-36-03-C"});
  // Only indexes 0 to 7 exist, so nothing opens and no message is shown.
  model.chooseStandard(8);  // no such item
  EXPECT_EQ(frame.shown.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SupportWindow, VariantHitTest) {
  struct Case {
    int variants;
    double x, y;
    const char* opened;  // nullptr: nothing
  } cases[] = {
      {1, 1950, 900, nullptr},      {2, 1950, 900, "PS-36-05-B"}, {1, 1950, 1200, "PS-36-05-A"},
      {6, 1911, 900, nullptr},      {6, 1950, 1087, nullptr},     {6, 1950, -50, "PS-36-05-F"},
      {5, 1950, -50, nullptr},      {6, 1950, -78, nullptr},      {6, 1950, 1321, nullptr},
      {3, 1950, 700, "PS-36-05-C"}, {3, 1950, 500, nullptr},      {6, 500, 500, nullptr},
  };
  // Six named drawings cover every variant count used by the cases.
  for (int k = 1; k <= 6; ++k) session.support.variantDrawings[k] = std::string("PS-36-05-") + char('A' + k - 1);
  for (const Case& c : cases) {
    session.support.variantCount = c.variants;
    frame.shown.clear();
    bool hit = model.chooseVariant(c.x, c.y);
    SCOPED_TRACE(::testing::Message() << c.variants << " variants at " << c.x << "," << c.y);
    EXPECT_EQ(hit, c.opened != nullptr);
    if (c.opened)
      EXPECT_EQ(frame.shown, std::vector<std::string>{c.opened});
    else
      EXPECT_TRUE(frame.shown.empty());
  }
}

TEST_F(SupportWindow, ToolbarCommandsOpenTheirDialogs) {
  struct Case {
    const char* key;
    const char* activeCaption;
    std::vector<std::string> opened;
    const char* outputAction;
  } cases[] = {
      {"QUICK VIEW", "GOAL POST", {"output options"}, "Quick View and Print"},
      {"QUICK VIEW", "Quick View", {}, ""},
      {"EXPORT TO CAD", "Quick View", {"output options"}, "Export To Cad"},
      {"REPORTS", "", {"reports"}, ""},
      {"CONFIGURATION", "", {"configuration"}, ""},
      {"Reports", "", {}, ""},
  };
  for (const Case& c : cases) {
    port.opened.clear();
    port.activeCaption = c.activeCaption;
    // Cleared so each case shows only the output action its own command set.
    session.support.outputAction.clear();
    model.ToolbarCommand(c.key);
    SCOPED_TRACE(c.key);
    EXPECT_EQ(port.opened, c.opened);
    EXPECT_EQ(session.support.outputAction, c.outputAction);
  }
}

TEST_F(SupportWindow, ComposeSheetSetsTheWindowsState) {
  session.support.steelStandard = SteelStandard::EU;
  session.support.unitSystem = UnitSystem::Inches;
  session.support.shortTitle = "CORNER FRAME";
  model.setWindowNumber(3);
  model.ComposeSheet();
  // Panel 1 holds the window number followed by a blank.
  EXPECT_EQ(model.statusPanels()[1], "3 ");
  EXPECT_EQ(model.statusPanels()[2], "PS-36-05-B");
  // Panel 4 spells out the steel standard and the unit system in words.
  EXPECT_EQ(model.statusPanels()[4], "Steel Section Type = European, Dimension Units = Inches");
  EXPECT_EQ(model.frameVersionPanel().substr(0, 9), "Version: ");
  // The frame's version panel starts with "Version: " and ends with two blanks.
  EXPECT_EQ(model.frameVersionPanel().substr(model.frameVersionPanel().size() - 2), "  ");
  EXPECT_EQ(model.pressedSupportType(), "CORNER FRAME");
  EXPECT_TRUE(model.standardsListVisible());
  EXPECT_TRUE(model.commandToolbarEnabled());
  EXPECT_FALSE(surface.calls().empty());
}

TEST_F(SupportWindow, PrepareSheetShowsTheDrawingNumberInThePickers) {
  session.support.drawingNumber = "PS-43-12-F";
  model.PrepareSheet();
  // The pickers take the series, standard and variant parts of "PS-43-12-F", and the heading adds
  // four trailing blanks.
  EXPECT_EQ(model.pickers(), (PickerTexts{"43", "12", "F"}));
  EXPECT_EQ(model.sheet().headingText, "PS-43-12-F    ");
  EXPECT_EQ(model.sheet().formatterHeight, 19);
}

TEST_F(SupportWindow, ResetFilterBoxEmptiesItAndShowsAll) {
  model.FillStandardsList();
  model.ComposeSheet();
  // Resetting removes every item and shows "ALL" as the box text.
  model.resetFilterBox();
  EXPECT_TRUE(model.filterBox().items.empty());
  EXPECT_EQ(model.filterBox().text, "ALL");
}

}  // namespace
}  // namespace korvath
