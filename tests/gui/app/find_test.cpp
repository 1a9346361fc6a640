// The search field on the frame's toolbar: Ctrl+F, typing, the list that
// drops down, and a drawing opened from it as a list choice opens one.
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

#include "app_fixture.h"
#include "find_box.h"

namespace korvath::testing {
namespace {

class FindTest : public AppTest {
 protected:
  // Starts the program on the given drawing with series 6 and 36 copied. It waits until the frame
  // is the active window, because keys such as Ctrl+F only reach an active window.
  void startOn(const char* drawingNumber) {
    copySample({6, 36});
    // Written quoted and with CRLF, the form of active.set that the program reads at start.
    scratch.write(std::string("program/DATA/GENSETS/active.set"), std::string("\"") + drawingNumber + "\"\r\n");
    ASSERT_TRUE(start());
    ASSERT_NE(current(), nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  }
  // The search field on the frame's toolbar.
  FindBox* box() { return frame().findBox(); }
  // The drop-down list of matches under the search field.
  QListWidget* results() { return box()->resultsList(); }
  // Texts of every row in the drop-down, from top to bottom.
  QStringList rows() {
    QStringList texts;
    for (int row = 0; row < results()->count(); ++row) texts << results()->item(row)->text();
    return texts;
  }
  void type(const char* text) {
    // Types into the search field itself, character by character, then lets the search's events
    // run.
    QTest::keyClicks(box(), text);
    settle();
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to whichever widget has focus, or to the frame when none has, as a real
    // keyboard would.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame(), key, modifiers);
    settle();
  }
};

TEST_F(FindTest, CtrlFTypeAndEnterShowTheSheetOfTheDrawingFound) {
  startOn("PS-06-01-A");
  EXPECT_FALSE(box()->hasFocus());
  // Ctrl+F must move focus into the search field.
  press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(box()->hasFocus());

  type("goal post 1500");
  ASSERT_TRUE(results()->isVisible());
  // The query matches at least twelve standards, and the GOAL POST one of 1500 is listed first.
  ASSERT_GE(rows().size(), 12);
  EXPECT_EQ(rows().front(), "PS-36-02-A  GOAL POST  L 1500 MAX, H 1500 MAX");
  // The list lies under the field, over the frame.
  EXPECT_GE(results()->mapTo(&frame(), QPoint(0, 0)).y(), box()->mapTo(&frame(), QPoint(0, box()->height())).y());

  // Down moves the list's current row from 0 to 1. Enter then opens that row, PS-36-02-B.
  press(Qt::Key_Down);
  EXPECT_EQ(results()->currentRow(), 1);
  press(Qt::Key_Return);
  EXPECT_FALSE(results()->isVisible());
  // Another series: the frame opened a window for it, as a support-type choice does.
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 2);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2), "PS-36-02-B");
  EXPECT_TRUE(sheetShows(*current(), "PS-36-02-B"));
  EXPECT_EQ(current()->caption(), "GOAL POST");
  ASSERT_GT(frame().bookkeeping().recent().count(), 0);
  EXPECT_EQ(frame().bookkeeping().recent().entries().front().drawingNumber, "PS-36-02-B");
  EXPECT_EQ(frame().bookkeeping().recent().entries().front().title, "GOAL POST");
  // The drawing opened from the list becomes the start-up drawing, written in the same form as the
  // file the fixture wrote.
  EXPECT_EQ(gensets("active.set"), "\"PS-36-02-B\"\r\n");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(FindTest, AClickOnARowOpensItInTheWindowOfItsSeries) {
  startOn("PS-06-01-A");
  box()->setFocus();
  type("shoe 8in line stop");
  ASSERT_TRUE(results()->isVisible());
  // Row 1 is a drawing of series 6, the series already open.
  ASSERT_EQ(rows().at(1), "PS-06-14-A  SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH");
  click(results()->viewport(), results()->visualItemRect(results()->item(1)).center());
  EXPECT_FALSE(results()->isVisible());
  // A drawing of the open series reuses its window, so there is still just one.
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(current()->statusPanel(2), "PS-06-14-A");
  EXPECT_TRUE(sheetShows(*current(), "PS-06-14-A"));
  // The standards list selects the drawing's standard.
  ASSERT_NE(current()->standardsList()->currentItem(), nullptr);
  // The list shows the standard without its sheet letter: PS-06-14 for PS-06-14-A.
  EXPECT_EQ(current()->standardsList()->currentItem()->text(), "PS-06-14");
}

TEST_F(FindTest, EscapeClosesTheListAndNothingFoundOpensNothing) {
  startOn("PS-06-01-A");
  box()->setFocus();
  type("36-03");
  ASSERT_TRUE(results()->isVisible());
  // "36-03" matches exactly the three sheets of that standard.
  EXPECT_EQ(rows(), (QStringList{"PS-36-03-A  GOAL POST", "PS-36-03-B  GOAL POST", "PS-36-03-C  GOAL POST"}));
  press(Qt::Key_Escape);
  EXPECT_FALSE(results()->isVisible());
  // Escape hides the list but keeps the typed text.
  EXPECT_EQ(box()->text(), "36-03");
  // Down shows the list again.
  press(Qt::Key_Down);
  EXPECT_TRUE(results()->isVisible());

  box()->clear();
  type("goal post xyzzy");
  // A grey line says so, and cannot be chosen.
  ASSERT_TRUE(results()->isVisible());
  EXPECT_EQ(rows(), QStringList{"No standard matches"});
  // The no-match row is disabled and drawn in the palette's disabled text colour.
  EXPECT_FALSE(results()->item(0)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(results()->item(0)->foreground().color(), results()->palette().color(QPalette::Disabled, QPalette::Text));
  // Clicking it and pressing Enter must open nothing: the window count and the current drawing
  // stay as they were.
  click(results()->viewport(), results()->visualItemRect(results()->item(0)).center());
  press(Qt::Key_Return);
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(current()->statusPanel(2), "PS-06-01-A");
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath::testing
