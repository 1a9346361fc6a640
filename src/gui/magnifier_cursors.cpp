/*
 * Draws a 32-pixel square magnifying-glass picture on a transparent background and turns it into a
 * cursor. The picture has a handle running down to the bottom right, a pale lens centred at (12,
 * 12) and a bar across the lens. The Reduced kind adds a vertical bar to make a plus. The cursor's
 * hot spot is the lens centre, so a click lands where the lens points.
 */
#include "magnifier_cursors.h"

#include <QPainter>
#include <QPen>

namespace korvath {
namespace {
constexpr int kSize = 32;
constexpr QPointF kLensCentre(12, 12);
constexpr double kLensRadius = 9;
}  // namespace

QPixmap magnifierImage(MagnifierCursor kind) {
  QPixmap image(kSize, kSize);
  // Filling with transparent first means only the handle and lens show, so the page stays visible
  // around the cursor.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // A white halo keeps the black outline visible on the black drawing lines.
  painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 19), QPointF(29, 29));
  painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 19), QPointF(29, 29));
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(QColor(225, 240, 255));
  painter.drawEllipse(kLensCentre, kLensRadius, kLensRadius);
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(7, 12), QPointF(17, 12));
  // Only Reduced gets the vertical stroke that turns the minus into a plus; every other kind keeps
  // the minus.
  if (kind == MagnifierCursor::Reduced) painter.drawLine(QPointF(12, 7), QPointF(12, 17));
  return image;
}

QCursor magnifierCursor(MagnifierCursor kind) {
  // The hot spot is the lens's centre.
  return QCursor(magnifierImage(kind), static_cast<int>(kLensCentre.x()), static_cast<int>(kLensCentre.y()));
}

}  // namespace korvath
