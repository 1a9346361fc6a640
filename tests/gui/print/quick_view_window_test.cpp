// frmView on the offscreen platform: the page at its physical size, the
// magnifier cursors, the click that toggles the size, the menus.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <cmath>

#include "magnifier_cursors.h"
#include "print_dialog.h"
#include "print_fixture.h"
#include "quick_view_window.h"

namespace korvath::testing {
namespace {

int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 96;
  return n;
}

void releaseOn(QWidget* page, QPoint at) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), page->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(page, &release);
}

class QuickViewWindowTest : public PrintGuiTest {
 protected:
  QSize pixelsOf(double widthTwips, double heightTwips) const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return {static_cast<int>(std::lround(widthTwips * screen->logicalDotsPerInchX() / 1440)),
            static_cast<int>(std::lround(heightTwips * screen->logicalDotsPerInchY() / 1440))};
  }
  NoPrinters printer;
  ScriptedSaveDialog saveDialog;
};

TEST_F(QuickViewWindowTest, OpensWithTheReducedPageAtItsPhysicalSize) {
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  view.show();
  EXPECT_EQ(view.objectName(), "frmView");
  EXPECT_EQ(view.windowTitle(), "Quick View");
  EXPECT_EQ(view.model().viewReduced(), "yes");
  EXPECT_EQ(view.page()->size(), pixelsOf(5907, 8769.8));
  EXPECT_EQ(view.pageImage().size(), view.page()->size());
  EXPECT_EQ(view.page()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(view.page()->cursor().pixmap().toImage(), magnifierImage(MagnifierCursor::Reduced).toImage());
  // Drawn in black on white: the border, the drawing, the title block.
  EXPECT_GT(darkPixels(view.pageImage()), 2000);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  // Centred over the main frame.
  const QPoint centre = mainFrame.frameGeometry().center();
  EXPECT_NEAR(view.pos().x() + view.page()->width() / 2, centre.x(), 2);
  EXPECT_NEAR(view.pos().y() + view.page()->height() / 2, centre.y(), 2);
}

TEST_F(QuickViewWindowTest, AClickOnThePageTogglesEnlargedAndReduced) {
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  view.show();
  const int reducedInk = darkPixels(view.pageImage());
  struct Step {
    std::string viewReduced;
    QSize size;
    MagnifierCursor cursor;
  } steps[] = {{"no", pixelsOf(11814, 17539.6), MagnifierCursor::Enlarged},
               {"yes", pixelsOf(5907, 8769.8), MagnifierCursor::Reduced}};
  for (const Step& step : steps) {
    // Between 530 and 1750 across the page's middle: the window stays where it is across.
    releaseOn(view.page(), QPoint(view.page()->width() / 2, view.page()->height() / 4));
    EXPECT_EQ(view.model().viewReduced(), step.viewReduced);
    EXPECT_EQ(view.page()->size(), step.size);
    EXPECT_EQ(view.pageImage().size(), step.size);
    EXPECT_EQ(view.page()->cursor().pixmap().toImage(), magnifierImage(step.cursor).toImage());
  }
  EXPECT_EQ(darkPixels(view.pageImage()), reducedInk) << "the reduced page drawn again the same";
}

TEST_F(QuickViewWindowTest, TheTwoCursorsDiffer) {
  EXPECT_NE(magnifierImage(MagnifierCursor::Reduced).toImage(), magnifierImage(MagnifierCursor::Enlarged).toImage());
  EXPECT_EQ(magnifierImage(MagnifierCursor::Reduced).size(), QSize(32, 32));
}

TEST_F(QuickViewWindowTest, MenusPrintAndClose) {
  QPointer<QuickViewWindow> view = new QuickViewWindow(session, printer, saveDialog, &mainFrame);
  view->show();
  QMenuBar* menus = view->findChild<QMenuBar*>();
  ASSERT_TRUE(menus);
  QStringList captions;
  for (QAction* action : menus->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Print", "Close"}));
  EXPECT_EQ(view->printAction()->objectName(), "mntPrint");
  EXPECT_EQ(view->closeAction()->objectName(), "mnuClosePrintForm");

  view->printAction()->trigger();
  ASSERT_TRUE(view->printDialog());
  EXPECT_EQ(view->printDialog()->windowTitle(), "Print");
  view->closeAction()->trigger();
  settle();
  EXPECT_TRUE(view.isNull()) << "Close discards the view";
}

}  // namespace
}  // namespace korvath::testing
