/*
 * Draws the start-up splash window. The constructor sizes it from a width in twips, makes it three
 * fifths as high and centres it on the primary screen. paintEvent draws the border, the name, the
 * detail lines and the current status line, in font sizes proportional to the window's height.
 * showStatus stores a new status and asks for a repaint.
 */
#include "splash_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "frame_placement.h"

namespace korvath {

SplashWindow::SplashWindow(const QString& versionText, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), versionLine_("VERSION " + versionText) {
  setObjectName("frmSplashScreen");
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  const int width = static_cast<int>(twipsToPixels(6100, dpi));
  QRect place(0, 0, width, width * 3 / 5);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    place.moveCenter(available.center());
    // The window is centred first and then kept inside the screen's available area; with no
    // primary screen it stays at the origin.
    place = fitWithin(place, available);
  }
  setGeometry(place);
}

QString SplashWindow::copyStatus(std::size_t copied, std::size_t total) {
  return QString("Copying the catalogue to your data folder: %1 of %2 files").arg(copied).arg(total);
}

void SplashWindow::showStatus(const QString& text) {
  // An unchanged text neither repaints nor emits statusShown.
  if (text == status_) return;
  status_ = text;
  update();
  emit statusShown(text);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor navy(0, 0, 68);
  painter.fillRect(rect(), Qt::white);
  // The border shape stretched over the whole window.
  painter.setPen(QPen(navy, 4));
  painter.drawRect(rect().adjusted(2, 2, -2, -2));
  painter.setPen(QPen(navy, 1));
  painter.drawRect(rect().adjusted(9, 9, -9, -9));

  QFont name("Verdana");
  // Font sizes follow the height: a 240-pixel window gets a 40-pixel name, 15-pixel details and a
  // status line of max(8, 10) = 10 pixels.
  name.setPixelSize(height() / 6);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(navy);
  QRect upper = rect();
  upper.setBottom(height() * 11 / 20);
  painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, "Korvath");

  QFont detail("Verdana");
  detail.setPixelSize(height() / 16);
  painter.setFont(detail);
  QRect lower = rect();
  lower.setTop(height() * 12 / 20);
  painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop,
                   "Standard pipe-support drawings\n\n" + versionLine_ + "\nQUILLMERE");

  QFont small("Verdana");
  small.setPixelSize(std::max(8, height() / 24));
  painter.setFont(small);
  QRect bottom = rect().adjusted(14, 0, -14, -14);
  // The status is elided in the middle so that it fits on one line within the inner margins.
  painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(status_, Qt::ElideMiddle, bottom.width()));
}

}  // namespace korvath
