#include "paint/fonts.h"

#include <QPaintDevice>
#include <cmath>

namespace korvath {

namespace {
const QString kSansFamily = QStringLiteral("DejaVu Sans");
}

QString drawingFontFamily(std::string_view /*name*/) {
  // Every font the drawings name is a sans of Verdana's kind.
  return kSansFamily;
}

void installFontSubstitutions() {
  QFont::insertSubstitution(QStringLiteral("Verdana"), kSansFamily);
  QFont::insertSubstitution(QStringLiteral("verdana"), kSansFamily);
  QFont::insertSubstitution(QStringLiteral("Small Fonts"), kSansFamily);
}

QFont drawingFont(std::string_view name, double points, bool bold, const QPaintDevice& device) {
  return drawingFont(name, points, bold, device.logicalDpiY() / 72.0);
}

QFont drawingFont(std::string_view name, double points, bool bold, double pixelsPerPoint) {
  QFont font(drawingFontFamily(name));
  // Sizes are set in device pixels: point sizes go wrong on a scaled,
  // high-resolution printer painter.
  const int pixels = std::max(1, static_cast<int>(std::lround(points * pixelsPerPoint)));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace korvath
