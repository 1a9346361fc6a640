/*
 * Tests the catalogue operations that move the session's current support to another series or
 * drawing: SelectSupportType, ReloadSupport and OpenFoundDrawing. They run against a scratch
 * folder tree of series databases and settings files. The fixture points the support's base folder
 * at that tree and writes databases for several series. showFirst loads a starting drawing, then
 * clears recorded messages and step calls so each test sees only its own effects. RecordingFrame
 * can be installed as session.frame; it copies the saved files at the moment it is asked to open,
 * so tests can check which writes happen before opening and which after.
 */
#include "recording_user_interface.h"
#include "app/support_catalogue.h"

#include <gtest/gtest.h>

#include "dispatch_fixture.h"

namespace korvath {
namespace {

using testing::DispatchTree;
using testing::RecordingSteps;

// A frame that records what was saved when it was asked to show the drawing.
class RecordingFrame : public FramePort {
 public:
  // Session and tree are held by reference, so the frame must not outlive the fixture that owns
  // them.
  RecordingFrame(const Session& session, const DispatchTree& tree) : session_(session), tree_(tree) {}
  void OpenSupport() override {
    const std::string& number = session_.support.drawingNumber;
    opened.push_back(number);
    titleAtOpen = session_.support.title;
    activeAtOpen = tree_.folder.read("DATA/GENSETS/active.set");
    // For "PS-03-05-A", substr(0, 5) gives "PS-03" and substr(0, 8) gives "PS-03-05", so this
    // reads DATA/DATA_Metric/PS-03/PS-03-05/PS-03-05-A.set.
    settingsAtOpen = tree_.folder.read("DATA/DATA_Metric/" + number.substr(0, 5) + "/" + number.substr(0, 8) + "/" +
                                       number + ".set");
  }
  std::vector<std::string> opened;
  std::string titleAtOpen;
  std::string activeAtOpen;
  std::string settingsAtOpen;

 private:
  const Session& session_;
  const DispatchTree& tree_;
};

class SupportCatalogue : public ::testing::Test {
 protected:
  // Member order matters: ui is declared before session, and session before steps, because steps
  // is built on session.support.
  SupportCatalogue() : session(ui), steps(session.support) {
    session.support.baseFolder = tree.folder.path();

    // PS-03 gets entries 1 and 5; the type and found-drawing tests open PS-03-05-A from it.
    tree.writeDatabase("PS-03", {1, 5});
    tree.writeDatabase("PS-01", {1});
    tree.writeDatabase("PS-02", {1});
    tree.writeDatabase("PS-40", {1});
    tree.writeDatabase("PS-06", {14});
    // Settings for the starting drawing let showFirst load it without a missing-settings message.
    tree.writeDrawingSettings("PS-06-14-A", 0);
  }

  void showFirst(const std::string& drawingNumber) {
    session.support.drawingNumber = drawingNumber;
    ReloadSupport(session, steps);
    ui.clear();
    steps.calls.clear();
  }

  DispatchTree tree;
  RecordingUserInterface ui;
  Session session;
  RecordingSteps steps;
};

TEST_F(SupportCatalogue, ChoosingATypeReopensItsSeriesAtTheLastDrawing) {
  showFirst("PS-06-14-A");
  session.support.filterActive = true;
  session.support.filterListBuilt = true;
  // The series settings file names the drawing last shown in PS-03, which choosing its type should
  // reopen.
  tree.writeSeriesSettings("PS-03", "PS-03-05-A");
  tree.writeDrawingSettings("PS-03-05-A", 0);
  // Shoe > Welded > Standard > Shoe with Anchor names the ANCHOR type.
  SelectSupportType(session, steps, "ANCHOR");
  // The streamed text is only evaluated on failure, when messages is not empty, so front() has an
  // element.
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
  EXPECT_EQ(session.support.drawingNumber, "PS-03-05-A");
  EXPECT_EQ(session.support.title, "ANCHOR - 8\" NB");
  EXPECT_EQ(session.support.currentRow, 2);
  EXPECT_FALSE(session.support.filterActive);
  EXPECT_FALSE(session.support.filterListBuilt);
  ASSERT_FALSE(steps.calls.empty());
  EXPECT_EQ(steps.calls.front(), "resetFilterBox");
  // The place is remembered and the drawing's settings saved.
  EXPECT_EQ(tree.folder.read("DATA/GENSETS/active.set"), "\"PS-03-05-A\"\r\n");
  EXPECT_EQ(tree.folder.read("DATA/DATA_Metric/PS-03/PS-03-05/PS-03-05.set"), "\"PS-03-05-A\"\r\n");
  std::string settings = tree.folder.read("DATA/DATA_Metric/PS-03/PS-03-05/PS-03-05-A.set");
  // The 29 characters are the quoted series (12 with CRLF), the quoted drawing (14) and the row
  // "2" with CRLF (3).
  EXPECT_EQ(settings.substr(0, 29), "\"PS-03-05\"\r\n\"PS-03-05-A\"\r\n2\r\n");
}

TEST_F(SupportCatalogue, SeriesNeverShownBeforeOpensAtItsSettingsFile) {
  showFirst("PS-06-14-A");
  tree.writeSeriesSettings("PS-40", "PS-40-01-A");
  SelectSupportType(session, steps, "TRIMMER (STYLE 1)");
  EXPECT_EQ(session.support.drawingNumber, "PS-40-01-A");
  EXPECT_EQ(session.support.title, "TRIMMER (STYLE 1)");
  // The drawing had no settings file yet: reported once, then created.
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(tree.folder.read("DATA/DATA_Metric/PS-40/PS-40-01/PS-40-01-A.set").empty());
}

TEST_F(SupportCatalogue, MissingSeriesSettingsReloadsTheDrawingShown) {
  showFirst("PS-06-14-A");
  // No series settings file is written for PS-01, so loading fails, the error is shown and the
  // previous drawing is loaded again.
  SelectSupportType(session, steps, "GUIDE");  // no PS-01.set
  EXPECT_EQ(ui.texts().front(), "An error has occured at LoadActiveSector");
  EXPECT_EQ(session.support.drawingNumber, "PS-06-14-A");
  EXPECT_EQ(session.support.title, "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH");
}

TEST_F(SupportCatalogue, UnknownTypeOnlyResetsTheFilter) {
  showFirst("PS-06-14-A");
  session.support.filterActive = true;
  // Type names must match exactly: a different case, a trailing blank, the empty string and a
  // longer name are all unknown.
  for (const char* name : {"Anchor", "ANCHOR ", "", "SHOE WITH ANCHOR AND PTFE"}) {
    steps.calls.clear();
    SelectSupportType(session, steps, name);
    EXPECT_EQ(steps.calls, std::vector<std::string>{"resetFilterBox"}) << name;
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(session.support.filterActive);
  EXPECT_EQ(session.support.seriesCode, "PS-06");
  EXPECT_EQ(session.support.drawingNumber, "PS-06-14-A");
}

TEST_F(SupportCatalogue, ReloadGoesThroughTheFrame) {
  RecordingFrame frame(session, tree);
  session.frame = &frame;
  // The file holds row 1 while currentRow is 3, so the frame's copy shows whether settings were
  // saved before or after opening.
  tree.writeDrawingSettings("PS-03-05-A", 1);
  session.support.drawingNumber = "PS-03-05-A";
  session.support.currentRow = 3;
  ReloadSupport(session, steps);
  EXPECT_EQ(frame.opened, std::vector<std::string>{"PS-03-05-A"});
  // The frame dispatches: nothing was set up here.
  EXPECT_TRUE(steps.calls.empty());
  // The place was saved before the frame showed the drawing, its settings after.
  EXPECT_EQ(frame.activeAtOpen, "\"PS-03-05-A\"\r\n");
  EXPECT_EQ(frame.settingsAtOpen.substr(0, 29), "\"PS-03-05\"\r\n\"PS-03-05-A\"\r\n1\r\n");
  EXPECT_EQ(tree.folder.read("DATA/DATA_Metric/PS-03/PS-03-05/PS-03-05-A.set").substr(0, 29),
            "\"PS-03-05\"\r\n\"PS-03-05-A\"\r\n3\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SupportCatalogue, AFoundDrawingOpensAsAListChoiceWithItsTitle) {
  showFirst("PS-06-14-A");
  RecordingFrame frame(session, tree);
  session.frame = &frame;
  session.support.filterActive = true;
  session.support.filterListBuilt = true;
  // A number outside the catalogue changes nothing, not even the filter.
  for (const char* number : {"PS-06-03-B", "ps-06-03-a", "PS-06", ""}) OpenFoundDrawing(session, steps, number);
  EXPECT_TRUE(frame.opened.empty());
  EXPECT_TRUE(steps.calls.empty());
  EXPECT_TRUE(session.support.filterActive);
  EXPECT_EQ(session.support.drawingNumber, "PS-06-14-A");

  tree.writeDrawingSettings("PS-03-05-A", 1);
  // Only a number in the catalogue opens; it brings the filter reset that the earlier numbers did
  // not.
  OpenFoundDrawing(session, steps, "PS-03-05-A");
  EXPECT_EQ(frame.opened, std::vector<std::string>{"PS-03-05-A"});
  // The frame's recent list and window caption get the found drawing's own title.
  EXPECT_EQ(frame.titleAtOpen, "ANCHOR - 8\" NB");
  EXPECT_EQ(frame.activeAtOpen, "\"PS-03-05-A\"\r\n");
  // Its series is listed whole.
  EXPECT_FALSE(session.support.filterActive);
  EXPECT_FALSE(session.support.filterListBuilt);
  EXPECT_EQ(steps.calls, std::vector<std::string>{"resetFilterBox"});
  EXPECT_FALSE(tree.folder.read("DATA/DATA_Metric/PS-03/PS-03-05/PS-03-05-A.set").empty());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath
