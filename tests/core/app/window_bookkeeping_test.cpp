#include "recording_user_interface.h"
#include "app/window_bookkeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "ground/drawing_number.h"
#include "data/sector_settings.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Behaves like the frame's MDI area: showing a window makes it active without
// an activation report (the frame dispatches it already), focusing another
// window reports activation, and closing the active window activates the
// most recently active window left, as a multiple-document area does.
class MdiAreaDouble : public SupportWindowHost {
 public:
  explicit MdiAreaDouble(Session& session) : session_(session) {}
  WindowBookkeeping* frame = nullptr;

  void createWindow(int slot) override { created.push_back(slot); }
  void dispatchIn(int slot) override {
    dispatches.push_back({slot, session_.support.drawingNumber});
    // A dispatch of a number outside the catalogue is ignored silently.
    const CatalogueRow* row = Catalogue::instance().find(session_.support.drawingNumber);
    if (!row) return;
    session_.support.title = row->title;
    frame->windowShows(slot, row->drawingNumber, row->title);
  }
  void showWindow(int slot, const std::string& caption) override {
    captions.push_back(caption);
    makeActive(slot);
  }
  void focusWindow(int slot) override {
    if (active == slot) return;
    makeActive(slot);
    frame->windowActivated(slot);
  }
  void closeWindow(int slot) override {
    closed.push_back(slot);
    std::erase(activationOrder, slot);
    frame->windowClosed(slot);
    if (active == slot) {
      active = 0;
      if (!activationOrder.empty()) focusWindow(activationOrder.back());
    }
  }
  void normaliseActiveWindow() override {}
  void showWindowMenu(const std::vector<WindowMenuEntry>& entries) override { windowMenu = entries; }
  void showRecentMenu(const std::vector<std::string>& captionList) override { recentMenu = captionList; }
  void setNavigationButtonsVisible(bool visible) override { navigationVisible = visible; }

  struct Dispatch {
    int slot;
    std::string drawingNumber;
    bool operator==(const Dispatch&) const = default;
  };
  std::vector<int> created, closed;
  std::vector<Dispatch> dispatches;
  std::vector<std::string> captions;
  std::vector<WindowMenuEntry> windowMenu;
  std::vector<std::string> recentMenu;
  bool navigationVisible = false;
  int active = 0;
  std::vector<int> activationOrder;

 private:
  void makeActive(int slot) {
    active = slot;
    std::erase(activationOrder, slot);
    activationOrder.push_back(slot);
  }
  Session& session_;
};

// Drawing number of the first standard of a series, variant A.
std::string firstOfSeries(int series) { return "PS-" + twoDigits(series) + "-01-A"; }

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.support.baseFolder = scratch.path();
    host.frame = &frame;
    session.frame = &frame;
    std::filesystem::create_directories(scratch.path() / "DATA" / "GENSETS");
    scratch.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"\"\r\n");
    for (int series = 1; series <= 62; ++series) {
      const std::string code = "PS-" + twoDigits(series);
      for (int standard = 1; standard <= 3; ++standard) {
        std::filesystem::create_directories(scratch.path() / "DATA" / "DATA_Metric" / code /
                                            (code + "-" + twoDigits(standard)));
      }
    }
  }

  // What a catalogue choice, a list click or a Recent entry does before
  // handing the drawing to the frame.
  void request(const std::string& drawingNumber) {
    session.support.drawingNumber = drawingNumber;
    SaveActiveTab(session.support, ui);
    frame.OpenSupport();
  }

  std::string activeFile() const { return scratch.read("DATA/GENSETS/active.set"); }
  const std::string& title(const std::string& drawingNumber) const {
    return Catalogue::instance().find(drawingNumber)->title;
  }

  ScratchFolder scratch;
  RecordingUserInterface ui;
  Session session{ui};
  MdiAreaDouble host{session};
  WindowBookkeeping frame{session, host};
};

TEST_F(FrameTest, FirstWindowOpensTheDrawingOfActiveSet) {
  scratch.write("DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  frame.OpenSupport();  // start-up: no window yet
  EXPECT_EQ(frame.windowCounter(), 1);
  EXPECT_EQ(frame.currentWindowIndex(), 1);
  EXPECT_EQ(frame.openWindowCount(), 1);
  EXPECT_EQ(host.dispatches, (std::vector<MdiAreaDouble::Dispatch>{{1, "PS-06-02-A"}}));
  EXPECT_EQ(frame.drawingOf(1), "PS-06-02-A");
  EXPECT_EQ(host.captions, std::vector<std::string>{title("PS-06-02-A")});
  EXPECT_EQ(host.windowMenu, (std::vector<WindowMenuEntry>{
                                 {"&1 " + title("PS-06-02-A"), "PS-06-02-A", title("PS-06-02-A")}}));
  EXPECT_EQ(host.recentMenu, std::vector<std::string>{"&1 " + title("PS-06-02-A") + "   PS-06-02-A"});
  EXPECT_TRUE(host.navigationVisible);
  // The recent list went to its file at once.
  RecentList saved;
  LoadRecentFiles(saved, scratch.path(), ui);
  EXPECT_EQ(saved.entries(), frame.recent().entries());
}

TEST_F(FrameTest, SameSeriesReplacesTheCurrentWindowsDrawing) {
  request("PS-06-02-A");
  request("PS-06-03-A");
  EXPECT_EQ(frame.windowCounter(), 1);
  EXPECT_EQ(host.created, std::vector<int>{1});
  EXPECT_EQ(host.dispatches.back(), (MdiAreaDouble::Dispatch{1, "PS-06-03-A"}));
  EXPECT_EQ(frame.drawingOf(1), "PS-06-03-A");
  // The Window menu names what the window shows now.
  EXPECT_EQ(host.windowMenu.at(0).caption, "&1 " + title("PS-06-03-A"));
  EXPECT_EQ(host.recentMenu.size(), 2u);
  // The recent entry carries the new drawing's title, not the one it replaced.
  EXPECT_EQ(frame.recent().entries().front(), (RecentEntry{"PS-06-03-A", title("PS-06-03-A")}));
}

TEST_F(FrameTest, StartUpListsTheDrawingOfActiveSetOnceInTheRecentList) {
  RecentList list;
  list.assign({{"PS-20-01-A", title("PS-20-01-A")}, {"PS-06-02-A", title("PS-06-02-A")}});
  SaveRecentFile(list, scratch.path(), ui);
  scratch.write("DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  frame.loadRecent();
  frame.OpenSupport();  // the record names no drawing yet: active.set does
  ASSERT_EQ(frame.recent().count(), 2);
  EXPECT_EQ(frame.recent().entries()[0].drawingNumber, "PS-06-02-A");
  EXPECT_EQ(frame.recent().entries()[1].drawingNumber, "PS-20-01-A");
}

TEST_F(FrameTest, WindowMenuNumbersFromTheNewestOpenWindow) {
  for (int series : {1, 20, 34}) request(firstOfSeries(series));
  ASSERT_EQ(frame.windowCounter(), 3);
  std::vector<std::string> menuDrawings;
  for (const WindowMenuEntry& entry : host.windowMenu) menuDrawings.push_back(entry.drawingNumber);
  EXPECT_EQ(menuDrawings, (std::vector<std::string>{"PS-34-01-A", "PS-20-01-A", "PS-01-01-A"}));
  EXPECT_EQ(host.windowMenu[0].caption, "&1 " + title("PS-34-01-A"));
  EXPECT_EQ(host.windowMenu[2].caption, "&3 " + title("PS-01-01-A"));
}

TEST_F(FrameTest, DrawingShownInAnotherWindowBringsThatWindowForward) {
  request("PS-20-01-A");
  request("PS-34-01-A");
  request("PS-20-01-A");
  EXPECT_EQ(frame.windowCounter(), 2);
  EXPECT_EQ(frame.currentWindowIndex(), 1);
  EXPECT_EQ(host.active, 1);
  // Its activation dispatched the drawing in that window and made it the active one.
  EXPECT_EQ(host.dispatches.back(), (MdiAreaDouble::Dispatch{1, "PS-20-01-A"}));
  EXPECT_EQ(activeFile(), "\"PS-20-01-A\"\r\n");
  EXPECT_EQ(frame.recent().entries().front().drawingNumber, "PS-20-01-A");
  EXPECT_EQ(frame.recent().count(), 2);
}

TEST_F(FrameTest, ActivationDispatchesTheWindowsOwnDrawing) {
  request("PS-20-01-A");
  request("PS-34-01-A");
  host.dispatches.clear();
  host.focusWindow(1);  // the user clicks the older window
  EXPECT_EQ(frame.currentWindowIndex(), 1);
  EXPECT_EQ(session.support.drawingNumber, "PS-20-01-A");
  EXPECT_EQ(activeFile(), "\"PS-20-01-A\"\r\n");
  EXPECT_EQ(host.dispatches, (std::vector<MdiAreaDouble::Dispatch>{{1, "PS-20-01-A"}}));
}

TEST_F(FrameTest, WindowMenuEntryOfTheCurrentSeriesLoadsIntoTheCurrentWindow) {
  request("PS-20-01-A");
  request("PS-34-01-A");
  request("PS-34-02-A");  // window 2 now shows PS-34-02-A
  // A window of the same series as the current window, chosen from the menu,
  // replaces the current window's drawing instead of switching windows.
  host.windowMenu.clear();
  request("PS-34-03-A");
  ASSERT_EQ(frame.windowMenu().at(0).drawingNumber, "PS-34-03-A");
  frame.chooseWindowMenuEntry(1);
  EXPECT_EQ(frame.currentWindowIndex(), 2);
  EXPECT_EQ(frame.windowCounter(), 2);
  // Choosing the other window's entry switches to it.
  frame.chooseWindowMenuEntry(2);
  EXPECT_EQ(host.active, 1);
  EXPECT_EQ(frame.currentWindowIndex(), 1);
  EXPECT_EQ(session.support.drawingNumber, "PS-20-01-A");
}

TEST_F(FrameTest, EleventhWindowClosesTheOldestAndSlotsAreNeverReused) {
  for (int series = 1; series <= 10; ++series) request(firstOfSeries(series));
  EXPECT_EQ(frame.openWindowCount(), 10);
  EXPECT_TRUE(host.closed.empty());
  request(firstOfSeries(11));
  EXPECT_EQ(host.closed, std::vector<int>{1});
  EXPECT_EQ(frame.openWindowCount(), 10);
  EXPECT_EQ(frame.windowCounter(), 11);
  EXPECT_FALSE(frame.isOpen(1));
  EXPECT_EQ(frame.drawingOf(11), firstOfSeries(11));
  EXPECT_EQ(frame.currentWindowIndex(), 11);
  request(firstOfSeries(12));
  EXPECT_EQ(host.closed, (std::vector<int>{1, 2}));
  EXPECT_EQ(frame.windowCounter(), 12);
  EXPECT_EQ(host.windowMenu.size(), 10u);
}

TEST_F(FrameTest, EleventhWindowShowsTheRequestedDrawingWhenTheOldestWasActive) {
  for (int series = 1; series <= 10; ++series) request(firstOfSeries(series));
  host.focusWindow(1);  // the oldest window is the active one
  // Closing it activates another window, whose activation saves its own drawing.
  request(firstOfSeries(40));
  EXPECT_EQ(host.closed, std::vector<int>{1});
  EXPECT_EQ(frame.drawingOf(11), firstOfSeries(40));
  EXPECT_EQ(activeFile(), "\"" + firstOfSeries(40) + "\"\r\n");
  EXPECT_EQ(frame.currentWindowIndex(), 11);
}

TEST_F(FrameTest, ClosingWindowsKeepsTheCurrentIndexOnAnOpenWindow) {
  for (int series : {1, 20, 34}) request(firstOfSeries(series));
  host.closeWindow(3);
  EXPECT_EQ(frame.openWindowCount(), 2);
  EXPECT_TRUE(frame.isOpen(frame.currentWindowIndex()));
  // Closing a window twice (the host reports it, the frame closed it) counts once.
  frame.windowClosed(3);
  EXPECT_EQ(frame.openWindowCount(), 2);
  // A drawing of the closed window's series opens a new window, in slot 4.
  host.active = 0;  // nothing active, e.g. the focus left the frame
  request("PS-34-02-A");
  EXPECT_EQ(frame.windowCounter(), 4);
  EXPECT_EQ(frame.drawingOf(4), "PS-34-02-A");
}

TEST_F(FrameTest, LastWindowClosedHidesNavigationUntilAWindowOpensAgain) {
  request("PS-20-01-A");
  request("PS-34-01-A");
  host.closeWindow(2);
  EXPECT_TRUE(host.navigationVisible);
  host.closeWindow(1);
  EXPECT_FALSE(host.navigationVisible);
  EXPECT_EQ(frame.openWindowCount(), 0);
  EXPECT_EQ(frame.currentWindowIndex(), 0);
  EXPECT_TRUE(host.windowMenu.empty());
  request("PS-36-01-A");
  EXPECT_TRUE(host.navigationVisible);
  EXPECT_EQ(frame.windowCounter(), 3);
}

TEST_F(FrameTest, RecentChoiceMovesTheEntryToTheTopAndTheListKeepsNine) {
  for (int series = 1; series <= 12; ++series) request(firstOfSeries(series));
  ASSERT_EQ(frame.recent().count(), 9);
  EXPECT_EQ(frame.recent().entries().front().drawingNumber, firstOfSeries(12));
  EXPECT_EQ(frame.recent().entries().back().drawingNumber, firstOfSeries(4));
  frame.chooseRecentEntry(5);  // firstOfSeries(8), still open in slot 8
  EXPECT_EQ(frame.recent().count(), 9);
  EXPECT_EQ(frame.recent().entries().front().drawingNumber, firstOfSeries(8));
  const auto& entries = frame.recent().entries();
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const RecentEntry& e) { return e.drawingNumber == firstOfSeries(8); }),
            1);
  EXPECT_EQ(host.recentMenu.at(0), "&1 " + title(firstOfSeries(8)) + "   " + firstOfSeries(8));
  EXPECT_EQ(host.active, 8);
  // Out-of-range entries do nothing.
  const auto before = host.dispatches.size();
  frame.chooseRecentEntry(0);
  frame.chooseRecentEntry(10);
  frame.chooseWindowMenuEntry(11);
  EXPECT_EQ(host.dispatches.size(), before);
}

TEST_F(FrameTest, RecentEntryOutsideTheCatalogueDropsOutWhenChosen) {
  scratch.write("DATA/GENSETS/RecentFiles.set",
                "2\r\n\"PS-99-01-A\"\r\n\"NO SUCH SUPPORT\"\r\n\"PS-20-01-A\"\r\n\"TRUNNION\"\r\n");
  frame.loadRecent();
  ASSERT_EQ(frame.recent().count(), 2);
  frame.chooseRecentEntry(1);
  ASSERT_EQ(frame.recent().count(), 1);
  EXPECT_EQ(frame.recent().entries()[0].drawingNumber, "PS-20-01-A");
  EXPECT_EQ(host.recentMenu, std::vector<std::string>{"&1 " + title("PS-20-01-A") + "   PS-20-01-A"});
}

TEST_F(FrameTest, StartUpRecentMenuComesFromTheFile) {
  RecentList list;
  list.assign({{"PS-20-01-A", title("PS-20-01-A")}, {"PS-34-01-A", title("PS-34-01-A")}});
  SaveRecentFile(list, scratch.path(), ui);
  frame.loadRecent();
  EXPECT_EQ(host.recentMenu,
            (std::vector<std::string>{"&1 " + title("PS-20-01-A") + "   PS-20-01-A",
                                      "&2 " + title("PS-34-01-A") + "   PS-34-01-A"}));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath
