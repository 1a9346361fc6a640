/*
 * Runs DispatchStandard against a scratch tree and checks the session's CurrentSupport record, the
 * messages shown on the recording interface, and the steps that RecordingSteps saw. Each test
 * first writes the databases and per-drawing settings it needs through DispatchTree, then
 * dispatches a drawing number. The titles, folders, filters and variant counts checked here are
 * not in the files the tree writes.
 */
#include "recording_user_interface.h"
#include "app/dispatch.h"

#include <gtest/gtest.h>

#include "dispatch_fixture.h"

namespace korvath {
namespace {

using testing::DispatchTree;
using testing::RecordingSteps;

class Dispatch : public ::testing::Test {
 protected:
  // The members are built in declaration order: ui before session, which takes it, and session
  // before steps, which keeps a reference to session.support.
  Dispatch() : session(ui), steps(session.support) {
    // Points the session at the scratch tree so every file lookup reads what the test wrote.
    session.support.baseFolder = tree.folder.path();
  }

  void dispatch(const std::string& drawingNumber) {
    session.support.drawingNumber = drawingNumber;
    // withWindow picks the overload that drives the setup steps; without it, no step is recorded.
    if (withWindow)
      DispatchStandard(session, steps);
    else
      DispatchStandard(session);
  }

  DispatchTree tree;
  RecordingUserInterface ui;
  Session session;
  RecordingSteps steps;
  bool withWindow = true;
};

TEST_F(Dispatch, StepsRunInOrder) {
  tree.writeDatabase("PS-43", {5});
  tree.writeDrawingSettings("PS-43-05-F", 0);
  tree.writeDatabase("PS-26", {1, 2, 3, 4, 5});
  tree.writeDrawingSettings("PS-26-05-B", 9);
  // The first dispatch leaves a variant count of 6 in the record. Clearing the calls then keeps
  // only the second dispatch's steps, so the steps run before composeSheet still show that earlier
  // 6.
  dispatch("PS-43-05-F");
  steps.calls.clear();

  dispatch("PS-26-05-B");
  // The stream operand is evaluated only on failure, when there is at least one message to print.
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
  // The caption comes before the variant type; the sheet preparation and the
  // list fill see the loaded row and the filters but still the previous
  // standard's variant count; the composition sees the new one.
  const std::vector<std::string> expected = {
      "closeOutputOptions",
      "caption TRUNNION HOLD DOWN - 6in | Type_F",
      "prepareSheet | row 5 nb yes variants 6",
      "fillStandardsList | row 5 nb yes variants 6",
      "composeSheet | row 5 nb yes variants 3",
  };
  EXPECT_EQ(steps.calls, expected);
}

TEST_F(Dispatch, FillsTheRecordFromTheCatalogueRow) {
  struct Case {
    const char* drawing;
    const char* title;
    const char* shortTitle;
    int variants;
    const char* database;
    const char* drawingFolder;
    const char* partsFolder;
    const char* filters;  // NB DWG, MAX LOAD, H MAX, L MAX
  };
  const Case cases[] = {
      {"PS-26-05-B", "TRUNNION HOLD DOWN - 6in", "TRUNNION HOLD DOWN", 3, "PS-26-01", "PS-26-01", "PS-26-05",
       "yes no no no"},
      {"PS-58-07-A", "REINFORCING PAD - 12in", "REINFORCING PAD", 1, "PS-58-01", "PS-53-01", "PS-53-07",
       "yes no no no"},
      {"PS-41-07-A", "TRIMMER (STYLE 2)", "TRIMMER (STYLE 2)", 4, "PS-41-01", "PS-41-03", "PS-41-06",
       "no no no yes"},
      {"PS-41-07-D", "TRIMMER (STYLE 2)", "TRIMMER (STYLE 2)", 4, "PS-41-01", "PS-41-03", "PS-41-06",
       "no no no yes"},
      {"PS-60-03-A", "HANGER LUG - M20", "HANGER LUG", 1, "PS-60-01", "PS-60-01", "PS-60-03", "no yes no no"},
      {"PS-36-04-C", "GOAL POST", "GOAL POST", 3, "PS-36-01", "PS-36-03", "PS-36-03", "no no yes no"},
      {"PS-49-02-A", "RELIEF VALVE BRACKET HORIZONTAL - 1.5 INCH NB x 2\" NB", "RELIEF VALVE BRACKET HORIZONTAL", 1,
       "PS-49-01", "PS-49-01", "PS-49-02", "no no no no"},
  };
  for (const Case& c : cases) {
    const std::string drawing = c.drawing;
    // Writes standards 1 to 7, so every case's standard has a row in its series database.
    tree.writeDatabase(drawing.substr(0, 5), {1, 2, 3, 4, 5, 6, 7});
    tree.writeDrawingSettings(drawing, 0);
    ui.clear();
    dispatch(drawing);
    const CurrentSupport& s = session.support;
    EXPECT_TRUE(ui.messages.empty()) << c.drawing;
    EXPECT_EQ(s.drawingNumber, drawing);
    EXPECT_EQ(s.title, c.title);
    EXPECT_EQ(s.shortTitle, c.shortTitle);
    // Character 9 of the number is the variant letter, e.g. 'B' in "PS-26-05-B".
    EXPECT_EQ(s.variantType, std::string("Type_") + drawing[9]);
    EXPECT_EQ(s.variantLetter(), std::string(1, drawing[9]));
    EXPECT_EQ(s.variantCount, c.variants) << c.drawing;
    // variantDrawings is indexed from 1: entry k holds the number with letter 'A'+k-1.
    for (int k = 1; k <= c.variants; ++k)
      EXPECT_EQ(s.variantDrawings[static_cast<std::size_t>(k)], drawing.substr(0, 9) + static_cast<char>('A' + k - 1));
    EXPECT_EQ(s.databaseName, c.database);
    EXPECT_EQ(s.drawingName, c.drawingFolder) << c.drawing;
    EXPECT_EQ(s.partsListName, c.partsFolder) << c.drawing;
    auto yesNo = [](bool on) { return std::string(on ? "yes" : "no"); };
    EXPECT_EQ(yesNo(s.filterNbDwg) + " " + yesNo(s.filterMaxLoad) + " " + yesNo(s.filterHMax) + " " +
                  yesNo(s.filterLMax),
              c.filters)
        << c.drawing;
    EXPECT_EQ(s.dbTableCount, 1);
    EXPECT_EQ(s.listTable, 1);
    EXPECT_EQ(s.secondSizeEnabled, 0);
    EXPECT_EQ(s.seriesCode, drawing.substr(0, 5));
    EXPECT_EQ(s.standardCode, drawing.substr(0, 8));
    // The database row of the standard, whatever the settings file said.
    EXPECT_EQ(s.dbCells.at(1, s.currentRow + 1), drawing.substr(0, 8)) << c.drawing;
  }
}

TEST_F(Dispatch, NumbersOutsideTheCatalogueAreIgnored) {
  tree.writeDatabase("PS-06", {3, 14});
  tree.writeDrawingSettings("PS-06-14-A", 0);
  dispatch("PS-06-14-A");
  const CurrentSupport before = session.support;
  // None of these numbers has a settings file.
  for (const char* number : {"PS-06-03-B", "ps-06-03-a", "", "PS-06-03-A ", "PS-06-49-A", "PS-63-01-A"}) {
    ui.clear();
    steps.calls.clear();
    dispatch(number);
    // Only the settings file is looked for, and its absence reported.
    ASSERT_EQ(ui.messages.size(), 1u) << number;
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the text.
    EXPECT_EQ(ui.messages[0].text.rfind("An error has occured at LoadSettings", 0), 0u) << ui.messages[0].text;
    // Only the first step runs before the failed settings load stops the dispatch.
    EXPECT_EQ(steps.calls, std::vector<std::string>{"closeOutputOptions"}) << number;
    EXPECT_EQ(session.support.title, before.title);
    EXPECT_EQ(session.support.variantType, before.variantType);
    EXPECT_EQ(session.support.databaseName, before.databaseName);
    EXPECT_EQ(session.support.currentRow, before.currentRow);
  }
  // The message names the settings file that was looked for.
  dispatch("PS-06-03-B");
  EXPECT_NE(ui.messages.back().text.find("PS-06-03-B.set"), std::string::npos);

  // Files are found without regard to case, and a settings file names its
  // drawing exactly: the lower-case number then shows the drawing it names.
  tree.writeDrawingSettings("PS-06-03-A", 0);
  ui.clear();
  dispatch("ps-06-03-a");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(session.support.drawingNumber, "PS-06-03-A");
  EXPECT_EQ(session.support.title, "SHOE WITH LINE STOP - 2 INCH NB x 200 HIGH");
}

TEST_F(Dispatch, VariantsAboveTheCountKeepTheirEntries) {
  tree.writeDatabase("PS-43", {5});
  tree.writeDrawingSettings("PS-43-05-F", 0);
  tree.writeDatabase("PS-34", {1});
  tree.writeDrawingSettings("PS-34-01-A", 0);
  dispatch("PS-43-05-F");
  // PS-43-05-F sets six variants; PS-34-01-A then sets three and overwrites only entries 1 to 3.
  dispatch("PS-34-01-A");
  EXPECT_TRUE(ui.messages.empty());
  const auto& variants = session.support.variantDrawings;
  EXPECT_EQ(session.support.variantCount, 3);
  const std::vector<std::string> expected = {"PS-34-01-A", "PS-34-01-B", "PS-34-01-C",
                                             "PS-43-05-D", "PS-43-05-E", "PS-43-05-F"};
  // Entries 1 to 6 are taken; entry 0 is not part of the variant list.
  EXPECT_EQ(std::vector<std::string>(variants.begin() + 1, variants.begin() + 7), expected);
}

TEST_F(Dispatch, SettingsFileMayNameAnotherDrawing) {
  tree.writeDatabase("PS-06", {3, 14});
  tree.writeDrawingSettings("PS-06-03-A", 0, "PS-06-14-A");
  dispatch("PS-06-03-A");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(session.support.drawingNumber, "PS-06-14-A");
  EXPECT_EQ(session.support.title, "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH");
  // Row 2 is the place of the named drawing's standard, PS-06-14, after PS-06-03 in the database.
  EXPECT_EQ(session.support.currentRow, 2);
}

TEST_F(Dispatch, DatabaseFailureIsReportedAndTheSetUpCarriesOn) {
  // The settings row 6 stays because no database is read that could replace it.
  tree.writeDrawingSettings("PS-21-04-A", 6);  // no database for the series
  dispatch("PS-21-04-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase"});
  EXPECT_EQ(session.support.currentRow, 6);
  EXPECT_EQ(session.support.title, "TRUNNION BASE PLATE - 4\" NB");
  // All five steps still run after the database failure.
  ASSERT_EQ(steps.calls.size(), 5u);
  EXPECT_EQ(steps.calls.back(), "composeSheet | row 6 nb yes variants 1");
}

TEST_F(Dispatch, WithoutAWindowTheSetUpStillFillsTheRecord) {
  withWindow = false;
  tree.writeDatabase("PS-62", {1, 2});
  tree.writeDrawingSettings("PS-62-02-A", 0);
  dispatch("PS-62-02-A");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(session.support.title, "SHEAR LUG - MAX LINE SIZE 6\" NB");
  EXPECT_EQ(session.support.currentRow, 2);
  EXPECT_EQ(session.support.variantCount, 1);
}

}  // namespace
}  // namespace korvath
