// The frame's support windows: the ten-window limit, activation, the Window
// and Recent menus and the navigation buttons.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "app_fixture.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/support_types.h"
#include "navigation_toolbar.h"

namespace korvath::testing {
namespace {

// Maps the 1-based series to supportTypes()[series - 1] and triggers each action on toolbars 1 and
// 2 whose data holds that type's name. It then settles so the window the action opens exists
// before the caller looks at the frame.
void chooseType(MainFrame& frame, int series) {
  const std::string name(supportTypes()[series - 1].name);
  for (int toolbar : {1, 2})
    for (QAction* action : frame.supportTypeToolbar(toolbar)->actions())
      if (action->data().toString().toStdString() == name) action->trigger();
  settle();
}

// Ten windows is the ceiling. Opening type 11 keeps the count at ten by closing window 1, and the
// newcomer takes slot 11 rather than the freed slot 1. Type 12 then closes window 2, and the
// counter reaches 12.
TEST_F(AppTest, EleventhWindowClosesTheOldest) {
  copySample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // active.set names a type 1 drawing, so start() leaves one window open and the loop's nine
  // further types make ten.
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-01-01-A\"\r\n");
  ASSERT_TRUE(start());
  for (int series = 2; series <= 10; ++series) chooseType(frame(), series);
  ASSERT_EQ(frame().mdiArea()->subWindowList().size(), 10);
  ASSERT_NE(frame().supportWindow(1), nullptr);
  chooseType(frame(), 11);
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 10);
  EXPECT_EQ(frame().supportWindow(1), nullptr);
  EXPECT_EQ(frame().bookkeeping().openWindowCount(), 10);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->slot(), 11);
  // Panel 2 begins with the new window's drawing number, and panel 1 holds its slot followed by a
  // blank.
  EXPECT_EQ(current()->statusPanel(2).left(5), "PS-11");
  EXPECT_EQ(current()->statusPanel(1), "11 ");
  // The Window menu lists the ten open windows, newest first.
  QAction* first = menuAction(frame().windowMenu(), {"1 " + current()->caption()});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  chooseType(frame(), 12);
  EXPECT_EQ(frame().supportWindow(2), nullptr);
  EXPECT_EQ(frame().bookkeeping().windowCounter(), 12);
}

// Type 34 opens as window 2. Activating the first sub-window in creation order must make index 1
// current again and bring back its own drawing, PS-06-07, on the toolbar and in the list, while
// active.set is left as written.
TEST_F(AppTest, ActivatingAWindowDispatchesItsOwnDrawing) {
  copySample({6, 34});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-07-A\"\r\n");
  ASSERT_TRUE(start());
  chooseType(frame(), 34);
  ASSERT_EQ(frame().bookkeeping().currentWindowIndex(), 2);
  frame().mdiArea()->setActiveSubWindow(frame().mdiArea()->subWindowList().at(0));
  settle();
  EXPECT_EQ(frame().bookkeeping().currentWindowIndex(), 1);
  EXPECT_EQ(gensets("active.set"), "\"PS-06-07-A\"\r\n");
  // The toolbar shows only the standard's middle field, "07" from PS-06-07-A.
  EXPECT_EQ(frame().navigationToolbar()->standardText(), "07");
  EXPECT_EQ(current()->standardsList()->currentItem()->text(), "PS-06-07");
}

// Opening rows 1 to 11 adds eleven drawings, yet only nine are kept, newest first: PS-06-12-A down
// to PS-06-04-A.
TEST_F(AppTest, RecentListMovesAnExistingEntryToTheTopAndKeepsNine) {
  copySample({6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-01-A\"\r\n");
  ASSERT_TRUE(start());
  QListWidget* list = current()->standardsList();
  for (int row = 1; row <= 11; ++row) {
    list->setCurrentRow(row);
    pressKey(list, Qt::Key_Shift);  // a key release opens the selected standard
  }
  const RecentList& recent = frame().bookkeeping().recent();
  ASSERT_EQ(recent.count(), 9);
  EXPECT_EQ(recent.entries().front().drawingNumber, "PS-06-12-A");
  EXPECT_EQ(recent.entries().back().drawingNumber, "PS-06-04-A");
  // Recent entry 5 (PS-06-08-A) through the menu: it moves to the top, once.
  const QString title = QString::fromStdString(Catalogue::instance().find("PS-06-08-A")->title);
  // Recent entries read position, title, three blanks and the drawing number. Counting from
  // PS-06-12-A at position 1, PS-06-08-A is fifth.
  QAction* entry = menuAction(frame().windowOptionsMenu(), {"5 " + title + "   PS-06-08-A"});
  ASSERT_NE(entry, nullptr) << title.toStdString() << " / " << recent.entries()[4].title;
  entry->trigger();
  settle();
  EXPECT_EQ(current()->statusPanel(2), "PS-06-08-A");
  ASSERT_EQ(recent.count(), 9);
  // Reopening a listed drawing moves it instead of adding a copy: the count stays 9 and the old
  // top entry drops to second.
  EXPECT_EQ(recent.entries().front().drawingNumber, "PS-06-08-A");
  EXPECT_EQ(recent.entries().at(1).drawingNumber, "PS-06-12-A");
  // The 17 characters are the count line "9\r\n" (3), the quoted number (12) and its CRLF (2), so
  // the file stores the count first and then the newest entry.
  EXPECT_EQ(gensets("RecentFiles.set").substr(0, 17), "9\r\n\"PS-06-08-A\"\r\n");
  ASSERT_TRUE(menuAction(frame().windowOptionsMenu(), {"1 " + title + "   PS-06-08-A"}));
  EXPECT_TRUE(menuAction(frame().windowOptionsMenu(), {"1 " + title + "   PS-06-08-A"})->isVisible());
  // A tenth recent action exists but stays hidden while the list holds at most nine.
  EXPECT_FALSE(menuAction(frame().windowOptionsMenu(), {"Recent10"})->isVisible());
}

// With every sub-window closed, the toolbar hides navigation and Search but keeps REPORTS and
// CONFIGURATION, which still work. Opening type 34 afterwards brings navigation back.
TEST_F(AppTest, NavigationButtonsComeBackWhenAWindowOpensAgain) {
  copySample({6, 34});
  ASSERT_TRUE(start());
  NavigationToolbar* toolbar = frame().navigationToolbar();
  EXPECT_TRUE(toolbar->navigationVisible());
  frame().mdiArea()->closeAllSubWindows();
  settle();
  EXPECT_EQ(frame().bookkeeping().openWindowCount(), 0);
  EXPECT_FALSE(toolbar->navigationVisible());
  EXPECT_FALSE(toolbar->button("Search")->isVisible());
  EXPECT_TRUE(toolbar->button("REPORTS")->isVisible());
  EXPECT_TRUE(toolbar->button("CONFIGURATION")->isVisible());
  // The frame shows its own menu again; CONFIGURATION still opens its dialog.
  EXPECT_NE(menuAction(frame().frameOptionsMenu(), {"Configuration"}), nullptr);
  toolbar->button("CONFIGURATION")->trigger();
  settle();
  QWidget* dialog = frame().findChild<QWidget*>("frmConfigs");
  ASSERT_NE(dialog, nullptr);
  dialog->close();
  settle();
  chooseType(frame(), 34);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2).left(5), "PS-34");
  EXPECT_TRUE(toolbar->navigationVisible());
  // The slot is 2, not 1: the slot number follows the window counter even after all windows have
  // closed.
  EXPECT_EQ(current()->slot(), 2);
}

TEST_F(AppTest, WindowMenuEntryOfAnotherWindowActivatesIt) {
  copySample({6, 34});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-05-A\"\r\n");
  ASSERT_TRUE(start());
  chooseType(frame(), 34);
  const QString sixCaption = frame().supportWindow(1)->caption();
  // Newest first puts window 1, opened at start, at position 2 once type 34 has opened.
  QAction* entry = menuAction(frame().windowMenu(), {"2 " + sixCaption});
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  settle();
  EXPECT_EQ(frame().bookkeeping().currentWindowIndex(), 1);
  EXPECT_EQ(frame().mdiArea()->activeSubWindow()->widget(), frame().supportWindow(1));
  // Choosing the entry activates the existing window; no third one is opened.
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 2);
}

TEST_F(AppTest, CascadeAndStackPlaceTheWindowsInSlotOrder) {
  copySample({6, 34, 36});
  ASSERT_TRUE(start());
  chooseType(frame(), 34);
  chooseType(frame(), 36);
  menuAction(frame().windowMenu(), {"Cascade"})->trigger();
  settle();
  // Cascade steps by 300 twips, at 1440 to the inch. At 96 dpi that is qRound(300 * 96 / 1440) =
  // 20 pixels, so window i sits at (20i, 20i).
  const int step = qRound(300 * frame().logicalDpiY() / 1440.0);
  const auto windows = frame().mdiArea()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->pos(), QPoint(i * step, i * step));
  EXPECT_EQ(frame().mdiArea()->activeSubWindow(), windows[2]);
  EXPECT_EQ(frame().bookkeeping().currentWindowIndex(), 3);
  menuAction(frame().windowMenu(), {"Stack Forms"})->trigger();
  settle();
  for (QMdiSubWindow* window : windows) EXPECT_EQ(window->pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace korvath::testing

namespace korvath::testing {
namespace {

// One target size for the sheet, and which way the surface frame is expected to grow for it.
struct ResizeCase {
  const char* name;
  QSize sheetPixels;
  bool wide;  // wider than 1.6: 1,600 units high, centred on the 2,240-unit width
};

TEST_F(AppTest, ResizingTheCurrentWindowReframesAndRedrawsItsSheet) {
  copySample({34});
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  QMdiSubWindow* subWindow = frame().mdiArea()->subWindowList().front();
  const std::vector<ResizeCase> cases = {
      {"ratio 2", QSize(1000, 500), true},
      {"ratio 1.2", QSize(720, 600), false},
      {"tall", QSize(640, 900), false},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Changing the sub-window by the gap between the wanted and current sheet size leaves its
    // borders and other contents as they were, so the sheet lands exactly on c.sheetPixels.
    subWindow->resize(subWindow->size() - window->sheet()->size() + c.sheetPixels);
    settle();
    ASSERT_EQ(window->sheet()->size(), c.sheetPixels);
    const SurfaceFrame f = window->sheet()->surface().frame();
    if (c.wide) {
      // Units grow upward, so top minus bottom is the height. Wide sheets keep 1,600 units of
      // height and widen around x 1,120, half of 2,240; the rest keep the 2,240 width and grow
      // taller.
      EXPECT_NEAR(f.top - f.bottom, 1600, 1e-9);
      EXPECT_NEAR((f.left + f.right) / 2, 1120, 1e-9);
      EXPECT_GT(f.right - f.left, 2240);
    } else {
      EXPECT_NEAR(f.right - f.left, 2240, 1e-9);
      EXPECT_GT(f.top - f.bottom, 1600);
    }
    // Drawn again for the new frame: the heading is there, not a blank sheet.
    EXPECT_TRUE(sheetShows(*window, "PS-34-01-A"));
    // The list column keeps its place at the sheet's left edge.
    EXPECT_EQ(window->standardsList()->x(), qRound(window->sheet()->toPixels(0, 0).x()));
  }
}

// The frame must match the one taken before, both while minimised and after restoring, and the
// heading must stay drawn each time.
TEST_F(AppTest, MinimisedWindowKeepsItsFrameAndDrawing) {
  copySample({34});
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  QMdiSubWindow* subWindow = frame().mdiArea()->subWindowList().front();
  const SurfaceFrame before = window->sheet()->surface().frame();
  subWindow->showMinimized();
  settle();
  EXPECT_EQ(window->sheet()->surface().frame(), before);
  EXPECT_TRUE(sheetShows(*window, "PS-34-01-A"));
  subWindow->showNormal();
  settle();
  EXPECT_EQ(window->sheet()->surface().frame(), before);
  EXPECT_TRUE(sheetShows(*window, "PS-34-01-A"));
}

TEST_F(AppTest, ResizingAnotherWindowKeepsItsDrawing) {
  copySample({6, 34});
  ASSERT_TRUE(start());
  chooseType(frame(), 34);
  SupportWindow* older = frame().supportWindow(1);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(current(), older);
  const SurfaceFrame before = older->sheet()->surface().frame();
  frame().resize(1600, 1000);  // room for two windows side by side above the 9000 by 7000 twips minimum
  settle();
  frame().tileVertically();
  settle();
  // Still window 2's record; window 1 was re-framed and keeps what it drew.
  EXPECT_EQ(frame().bookkeeping().currentWindowIndex(), 2);
  // Tiling gives window 1 a new frame even though it is not current. It must redraw its own
  // PS-06-01-A while the session's drawing stays type 34's.
  EXPECT_NE(older->sheet()->surface().frame(), before);
  EXPECT_TRUE(sheetShows(*older, "PS-06-01-A"));
  EXPECT_EQ(session().support.drawingNumber.substr(0, 5), "PS-34");
}

}  // namespace
}  // namespace korvath::testing
