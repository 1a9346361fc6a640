// frmView on the offscreen platform, on a 1600 by 1000 screen: the page at
// its physical size, scrolled where it is larger than the screen, the
// magnifier cursors, the click that toggles the size, the menus.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <optional>

#include "magnifier_cursors.h"
#include "print_dialog.h"
#include "print_fixture.h"
#include "quick_view_window.h"

namespace korvath::testing {
namespace {

// Counts the pixels whose grey level (qGray, 0 to 255) is below 96, a rough measure of how much
// ink the page image holds.
int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 96;
  return n;
}

// Delivers one synchronous left-button event at `at` in page coordinates, so the view's state can
// be checked right after the call; the held buttons are empty only on a release, as Qt reports
// them once the button is up.
void send(QWidget* page, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), page->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(page, &event);
}

// A click: pressed at `at` and released at `releasedAt`, both in page pixels.
void clickOn(QWidget* page, QPoint at, std::optional<QPoint> releasedAt = std::nullopt) {
  // When `releasedAt` lies outside the page, this is a press that ends off it.
  send(page, QEvent::MouseButtonPress, at);
  send(page, QEvent::MouseButtonRelease, releasedAt.value_or(at));
}

// A double-click as a display delivers it: press, release, double-click, release.
void doubleClickOn(QWidget* page, QPoint at) {
  // Only one toggle is expected from the whole sequence, so the extra double-click event must not
  // toggle a second time.
  clickOn(page, at);
  send(page, QEvent::MouseButtonDblClick, at);
  send(page, QEvent::MouseButtonRelease, at);
}

class QuickViewWindowTest : public PrintGuiTest {
 protected:
  // Converts twips (1440 per inch) to pixels at the screen's logical dots per inch, rounded to
  // nearest: at 96 dpi, 5907 twips gives 393.8, so 394 pixels, and 11814 twips gives 787.6, so
  // 788.
  QSize pixelsOf(double widthTwips, double heightTwips) const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return {static_cast<int>(std::lround(widthTwips * screen->logicalDotsPerInchX() / 1440)),
            static_cast<int>(std::lround(heightTwips * screen->logicalDotsPerInchY() / 1440))};
  }
  // Reports no printer installed; the save dialog's answer is left empty, so any save request
  // comes back as cancelled.
  NoPrinters printer;
  ScriptedSaveDialog saveDialog;
};

TEST_F(QuickViewWindowTest, OpensWithTheReducedPageAtItsPhysicalSize) {
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  view.show();
  EXPECT_EQ(view.objectName(), "frmView");
  EXPECT_EQ(view.windowTitle(), "Quick View");
  EXPECT_EQ(view.model().viewReduced(), "yes");
  // 5907 twips wide, that is 394 pixels at 96 dpi.
  EXPECT_EQ(view.page()->size(), pixelsOf(5907, kReducedPage.height));
  EXPECT_EQ(view.pageImage().size(), view.page()->size());
  EXPECT_EQ(view.page()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(view.page()->cursor().pixmap().toImage(), magnifierImage(MagnifierCursor::Reduced).toImage());
  // Drawn in black on white: the border, the drawing, the title block.
  EXPECT_GT(darkPixels(view.pageImage()), 2000);
  // No message may have reached the user while the view opened.
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  // Centred over the main frame.
  const QPoint centre = mainFrame.frameGeometry().center();
  // Compares the page's middle, measured from the window's position, with the main frame's centre;
  // the 2-pixel tolerance absorbs rounding of the halves.
  EXPECT_NEAR(view.pos().x() + view.page()->width() / 2, centre.x(), 2);
  EXPECT_NEAR(view.pos().y() + view.page()->height() / 2, centre.y(), 2);
}

TEST_F(QuickViewWindowTest, AClickOnThePageTogglesEnlargedAndReduced) {
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  view.show();
  // Kept so the page drawn again after the two toggles can be compared with it.
  const int reducedInk = darkPixels(view.pageImage());
  struct Step {
    std::string viewReduced;
    QSize size;
    MagnifierCursor cursor;
  } steps[] = {{"no", pixelsOf(11814, kEnlargedPage.height), MagnifierCursor::Enlarged},
               {"yes", pixelsOf(5907, kReducedPage.height), MagnifierCursor::Reduced}};
  for (const Step& step : steps) {
    // Between 530 and 1750 across the page's middle: the window stays where it is across.
    clickOn(view.page(), QPoint(view.page()->width() / 2, view.page()->height() / 4));
    EXPECT_EQ(view.model().viewReduced(), step.viewReduced);
    EXPECT_EQ(view.page()->size(), step.size);
    EXPECT_EQ(view.pageImage().size(), step.size);
    EXPECT_EQ(view.page()->cursor().pixmap().toImage(), magnifierImage(step.cursor).toImage());
  }
  // Two toggles bring the same page back, so the ink count must match exactly, not just roughly.
  EXPECT_EQ(darkPixels(view.pageImage()), reducedInk) << "the reduced page drawn again the same";
}

// The enlarged page (1130 pixels high) is taller than the screen: it shows in
// a scroll area, the window and its menus on the screen, the part the user
// pointed at in view.
TEST_F(QuickViewWindowTest, TheEnlargedPageScrollsOnAScreenTooSmallForIt) {
  // The fixture's environment declares a 1000-pixel-high screen; the cases below rely on the
  // enlarged page not fitting it.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.height(), 1000);
  struct Case {
    const char* where;
    double down;  // where the reduced page is clicked, as a share of its height
    bool scrolledToBottom;
  } cases[] = {{"the middle", 0.25, false}, {"the lower part", 0.9, true}, {"the upper part", 0.05, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A fresh view for each case, so each one starts from the reduced page.
    QuickViewWindow view(session, printer, saveDialog, &mainFrame);
    view.show();
    const QScrollArea* scroll = view.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll) << "the page in a scroll area";
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "the reduced page fits";
    EXPECT_EQ(scroll->viewport()->size(), view.page()->size());
    clickOn(view.page(), QPoint(view.page()->width() / 2, static_cast<int>(view.page()->height() * c.down)));
    // Lets the posted layout and scroll events run before geometry is measured.
    settle();
    ASSERT_EQ(view.model().viewReduced(), "no");
    EXPECT_EQ(view.page()->size(), pixelsOf(11814, kEnlargedPage.height)) << "the page keeps its size";
    EXPECT_TRUE(screen.contains(view.frameGeometry())) << view.frameGeometry().top() << " " << view.height();
    QMenuBar* menus = view.findChild<QMenuBar*>();
    ASSERT_TRUE(menus);
    EXPECT_TRUE(screen.contains(QRect(menus->mapToGlobal(QPoint(0, 0)), menus->size()))) << "Print and Close in reach";
    const QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Checks only whether the bar sits at its maximum, not the exact value, since the scroll
    // position depends on the click height.
    EXPECT_EQ(bar->value() == bar->maximum(), c.scrolledToBottom) << bar->value() << " of " << bar->maximum();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "1600 pixels across hold the page";
  }
}

// Both clicks below start on the page and end off it, one 40 pixels to its right and one 30 pixels
// under it, and neither may toggle or move the window.
TEST_F(QuickViewWindowTest, ADoubleClickTogglesOnceAndAPressReleasedOffThePageNotAtAll) {
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  view.show();
  const QPoint middle(view.page()->width() / 2, view.page()->height() / 4);
  const QPoint place = view.pos();

  clickOn(view.page(), middle, QPoint(view.page()->width() + 40, middle.y()));
  EXPECT_EQ(view.model().viewReduced(), "yes") << "released beside the page";
  clickOn(view.page(), QPoint(middle.x(), view.page()->height() - 5), QPoint(middle.x(), view.page()->height() + 30));
  EXPECT_EQ(view.model().viewReduced(), "yes") << "released below the page";
  EXPECT_EQ(view.pos(), place) << "nor does the window move";

  // Each double-click toggles exactly once, and a plain click afterwards still toggles.
  doubleClickOn(view.page(), middle);
  EXPECT_EQ(view.model().viewReduced(), "no");
  doubleClickOn(view.page(), middle);
  EXPECT_EQ(view.model().viewReduced(), "yes");
  clickOn(view.page(), middle);
  EXPECT_EQ(view.model().viewReduced(), "no") << "a click after a double-click toggles";
}

TEST_F(QuickViewWindowTest, TheTwoCursorsDiffer) {
  // The two cursor images must differ, and the reduced one is 32 by 32 pixels.
  EXPECT_NE(magnifierImage(MagnifierCursor::Reduced).toImage(), magnifierImage(MagnifierCursor::Enlarged).toImage());
  EXPECT_EQ(magnifierImage(MagnifierCursor::Reduced).size(), QSize(32, 32));
}

TEST_F(QuickViewWindowTest, MenusPrintAndClose) {
  // Held through a QPointer because Close is expected to destroy the window, after which the
  // pointer reads null.
  QPointer<QuickViewWindow> view = new QuickViewWindow(session, printer, saveDialog, &mainFrame);
  view->show();
  QMenuBar* menus = view->findChild<QMenuBar*>();
  ASSERT_TRUE(menus);
  QStringList captions;
  // The top-level menu bar entries, in order.
  for (QAction* action : menus->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Print", "Close"}));
  EXPECT_EQ(view->printAction()->objectName(), "mntPrint");
  EXPECT_EQ(view->closeAction()->objectName(), "mnuClosePrintForm");

  view->printAction()->trigger();
  ASSERT_TRUE(view->printDialog());
  EXPECT_EQ(view->printDialog()->windowTitle(), "Print");
  view->closeAction()->trigger();
  // Flushes deferred deletions so a deleteLater from Close has taken effect before the pointer is
  // checked.
  settle();
  EXPECT_TRUE(view.isNull()) << "Close discards the view";
}

}  // namespace
}  // namespace korvath::testing
