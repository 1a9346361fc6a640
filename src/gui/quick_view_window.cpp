/*
 * Shows the output page as a fixed-size image inside a scroll area, in a top-level window. The
 * QuickViewModel works in twips (1440 to the inch) and decides the window's place and the page's
 * size. applyPage turns these into a pixel size, a cursor and a screen position, then draws the
 * page into image_, which PageArea paints. Presses and releases on the page go to the model. When
 * the model accepts a release as a click, the window reports the position, screen size and main
 * frame, then calls applyPage again. The Print menu opens a PrintDialog over the same model, and
 * only one such dialog is kept at a time.
 */
#include "quick_view_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/title_block.h"
#include "magnifier_cursors.h"
#include "print/page_output.h"
#include "print_dialog.h"
#include "paint/qpainter_surface.h"

namespace korvath {
namespace {

// The page: paints the window's own image (persistent drawing) and hands
// presses and releases to the window.
class PageArea : public QWidget {
 public:
  // Opaque painting stops Qt from clearing the background first; the image always has the page's
  // size, so it covers the whole widget.
  explicit PageArea(QuickViewWindow& window) : QWidget(&window), window_(window) {
    setObjectName("Page");
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, window_.pageImage());
  }
  // press(false) marks a single press and press(true) a double-click; both are counted only for
  // the left button.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) window_.model().press(false);
  }
  // Qt would take the second press of a double-click for a press of its own.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) window_.model().press(true);
  }
  // visibleRegion is the part of the page not clipped by the scroll area. takeClick is told
  // whether the release fell inside it, and only a true answer makes the window act.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The part of the page the scroll area shows.
    if (window_.model().takeClick(visibleRegion().contains(at))) window_.pageReleased(at);
  }

 private:
  QuickViewWindow& window_;
};

// A widget not yet on a screen uses the primary screen. The result can still be null when there is
// no screen at all.
QScreen* screenOf(const QWidget* widget) {
  QScreen* screen = widget->screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

// Falls back to 96 dpi when there is no screen or it reports a value of zero or less, so the twip
// conversions never divide by zero.
double logicalDpi(const QWidget* widget, bool across) {
  QScreen* screen = screenOf(widget);
  const double dpi = screen ? (across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

QuickViewWindow::QuickViewWindow(Session& session, PrinterPort& printer, SaveDialogPort& saveDialog,
                                 QWidget* mainFrame)
    : QWidget(mainFrame, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      printer_(printer),
      saveDialog_(saveDialog),
      mainFrame_(mainFrame),
      model_(mainFrameTwips(), printer.defaultPrinterName()) {
  setObjectName("frmView");
  setWindowTitle(QString::fromUtf8(QuickViewModel::kCaption.data(), QuickViewModel::kCaption.size()));
  // Close deletes the window, and its destructor closes any open print dialog.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));

  auto* menus = new QMenuBar(this);
  printAction_ = menus->addAction("Print");
  printAction_->setObjectName("mntPrint");
  closeAction_ = menus->addAction("Close");
  closeAction_->setObjectName("mnuClosePrintForm");
  connect(printAction_, &QAction::triggered, this, [this] { showPrintDialog(); });
  connect(closeAction_, &QAction::triggered, this, &QWidget::close);

  page_ = new PageArea(*this);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName("PageScrollArea");
  scrollArea_->setFrameShape(QFrame::NoFrame);
  // The page keeps its own fixed size and the scroll area scrolls over it, rather than stretching
  // the page.
  scrollArea_->setWidgetResizable(false);
  scrollArea_->setWidget(page_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menus);
  layout->addWidget(scrollArea_);
  // The window's size follows the layout (menus plus scroll area) and cannot be changed by the
  // user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Before the window is shown there is no border, so this placement is done again in showEvent.
  applyPage();
}

// printDialog_ is a guarded pointer and is null if the dialog has already deleted itself.
QuickViewWindow::~QuickViewWindow() {
  if (printDialog_) printDialog_->close();
}

double QuickViewWindow::dpiX() const { return logicalDpi(this, true); }
double QuickViewWindow::dpiY() const { return logicalDpi(this, false); }

// Each pixel is 1440 / dpi twips; at 96 dpi that is 15, so a frame left edge at x = 100 becomes
// 1500 twips. Without a main frame, the screen's available area stands in for it.
TwipsRect QuickViewWindow::mainFrameTwips() const {
  const QRect frame = mainFrame_ ? mainFrame_->frameGeometry() : screenOf(this)->availableGeometry();
  const double x = 1440.0 / dpiX(), y = 1440.0 / dpiY();
  return {frame.left() * x, frame.top() * y, frame.width() * x, frame.height() * y};
}

// The page is sized first because placeOnScreen compares the viewport with page_'s size, and
// drawPage sizes image_ from it; drawing comes last.
void QuickViewWindow::applyPage() {
  const TwipsRect place = model_.place();
  page_->setFixedSize(static_cast<int>(std::lround(place.width * dpiX() / 1440.0)),
                      static_cast<int>(std::lround(place.height * dpiY() / 1440.0)));
  page_->setCursor(magnifierCursor(model_.page().cursor));
  placeOnScreen(place);
  drawPage();
}

void QuickViewWindow::placeOnScreen(const TwipsRect& place) {
  const double x = 1440.0 / dpiX(), y = 1440.0 / dpiY();
  const auto pixelsAcross = [x](double twips) { return static_cast<int>(std::lround(twips / x)); };
  const auto pixelsDown = [y](double twips) { return static_cast<int>(std::lround(twips / y)); };
  // The window manager's border, known once the window has been shown.
  const QRect outer = frameGeometry(), inner = geometry();
  const QMargins border(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
  const int menus = layout()->menuBar()->sizeHint().height();
  QScreen* screen = screenOf(this);
  // The room is the available screen less the border and the menu height; without a screen, 1024
  // by 768 pixels is used.
  const QRect room = (screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768))
                         .marginsRemoved(border + QMargins(0, menus, 0, 0));
  const int bar = scrollArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea_);

  // The place is the window's; the page stands below the menus.
  const TwipsRect page{place.left + border.left() * x, place.top + (border.top() + menus) * y, place.width,
                       place.height};
  const QuickViewScreenPlace fit = fitOnScreen(
      page, {room.left() * x, room.top() * y, room.width() * x, room.height() * y}, std::max(bar * x, bar * y));
  scrollArea_->setHorizontalScrollBarPolicy(fit.barAcross ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scrollArea_->setVerticalScrollBarPolicy(fit.barDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Each side is the smaller of the fitted viewport and the page, plus a bar's thickness where a
  // bar crosses that side.
  scrollArea_->setFixedSize(std::min(pixelsAcross(fit.viewport.width), page_->width()) + (fit.barDown ? bar : 0),
                            std::min(pixelsDown(fit.viewport.height), page_->height()) + (fit.barAcross ? bar : 0));
  layout()->activate();  // the window takes the page's new size at once, not at the next event
  // For a top-level window, move places the outer frame, so it goes one border (and, vertically,
  // the menus) before the fitted viewport.
  move(pixelsAcross(fit.viewport.left) - border.left(), pixelsDown(fit.viewport.top) - menus - border.top());
  // The scroll positions are set after the layout is activated, so the scroll bars already have
  // their ranges for the new size.
  scrollArea_->horizontalScrollBar()->setValue(pixelsAcross(fit.scrollAcross));
  scrollArea_->verticalScrollBar()->setValue(pixelsDown(fit.scrollDown));
}

// Once the window is shown its border is known, so the placement is worked out again with it.
void QuickViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown, the window has its border, which must stay on the screen too.
  placeOnScreen(model_.place());
}

// A new image is made each time at the page's current size.
void QuickViewWindow::drawPage() {
  image_ = QImage(page_->size(), QImage::Format_RGB32);
  // The page's fonts follow the screen's resolution, as the page's size does.
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpiX() / 0.0254)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpiY() / 0.0254)));
  image_.fill(Qt::white);
  {
    // The surface is scoped so that painting on image_ has ended before update schedules a
    // repaint.
    QPainterSurface surface(image_);
    const QuickViewPage& page = model_.page();
    surface.setFontName(page.fontName);
    surface.setFontSize(page.fontSize);
    surface.setBold(false);
    surface.setMeasurerFont(page.fontName, page.fontSize, false);
    surface.setFrame(model_.pageFrame());
    surface.fillRect(0, -1000, 20000, 20000, kWhite);
    ComposeOutputPage(surface, SurfaceKind::QuickViewPage, session_.support, session_.references, model_.reduced(),
                      currentDateTimeText(), session_.ui);
  }
  page_->update();
}

// The release's y is turned into twips and then into a page position by the model. The screen's
// size is passed in twips, with 1024 by 768 pixels when there is no screen. click then takes the
// main frame's current place, and applyPage redraws and repositions the window.
void QuickViewWindow::pageReleased(QPoint at) {
  QScreen* screen = screenOf(this);
  const QRect bounds = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  model_.release(model_.pageY(at.y() * 1440.0 / dpiY()), bounds.width() * 1440.0 / dpiX(),
                 bounds.height() * 1440.0 / dpiY());
  model_.click(mainFrameTwips());
  applyPage();
}

PrintDialog* QuickViewWindow::printDialog() const { return printDialog_.data(); }

// Any earlier dialog is closed first, which deletes it. The new one is parented to the main frame
// when there is one, so it is centred there. open shows it window-modal and returns at once.
PrintDialog* QuickViewWindow::showPrintDialog() {
  if (printDialog_) printDialog_->close();
  printDialog_ = new PrintDialog(session_, model_, printer_, saveDialog_, mainFrame_ ? mainFrame_.data() : this);
  printDialog_->open();
  return printDialog_;
}

}  // namespace korvath
