/*
 * Converts between twips and pixels, and reads and writes the main frame's corner and size in the
 * per-user settings store. restoredFramePlacement reads the corner through readTwips and builds a
 * rectangle of the fixed frame size in pixels. It then passes that rectangle to fitWithin to bring
 * it onto the available screen area. saveFramePlacement writes the outer geometry back in twips.
 */
#include "frame_placement.h"

#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "ground/number_text.h"

namespace korvath {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultCorner = 1000.0;  // twips
constexpr double kFrameWidth = 15000.0;
constexpr double kFrameHeight = 11500.0;

// The fallback is used whenever decimalNumber yields no value for the stored text.
double readTwips(QSettings& store, const char* name, double fallback) {
  // The store's numbers are read and written as every file's are, whatever the locale.
  const std::string text = store.value(name).toString().trimmed().toStdString();
  return decimalNumber(text).value_or(fallback);
}

}  // namespace

double pixelsToTwips(double pixels, double dotsPerInch) { return pixels * kTwipsPerInch / dotsPerInch; }
// At 96 dpi, 1440 twips are 96 pixels.
double twipsToPixels(double twips, double dotsPerInch) { return twips * dotsPerInch / kTwipsPerInch; }

QSize defaultSupportWindowSize(double dotsPerInch) {
  constexpr double kHeightTwips = 9169.92;
  constexpr double kWidthFactor = 1.56;
  const double height = twipsToPixels(kHeightTwips, dotsPerInch);
  // At 96 dpi the height is 611.328 pixels, rounded to 611, and the width 953.67, rounded to 954.
  return {static_cast<int>(std::lround(height * kWidthFactor)), static_cast<int>(std::lround(height))};
}

std::unique_ptr<QSettings> openSettingsStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Korvath", "Korvath");
}

QRect fitWithin(QRect place, const QRect& available) {
  if (available.isEmpty()) return place;
  // Shrinking first keeps the clamp bounds below in order, which std::clamp requires.
  place.setSize(place.size().boundedTo(available.size()));
  // A window saved on a screen no longer there comes back onto this one.
  const int left = std::clamp(place.left(), available.left(), available.right() - place.width() + 1);
  const int top = std::clamp(place.top(), available.top(), available.bottom() - place.height() + 1);
  place.moveTo(left, top);
  return place;
}

QRect restoredFramePlacement(QSettings& store, double dotsPerInch, const QRect& available) {
  store.beginGroup("Settings");
  const double left = readTwips(store, "MainLeft", kDefaultCorner);
  const double top = readTwips(store, "MainTop", kDefaultCorner);
  store.endGroup();
  // Out-of-range values would overflow the pixel coordinates.
  auto pixels = [dotsPerInch](double twips) {
    return static_cast<int>(std::lround(std::clamp(twipsToPixels(twips, dotsPerInch), -1e6, 1e6)));
  };
  // At 96 dpi with nothing saved, the corner is 67,67 and the size 1000 by 767 pixels before
  // fitting.
  return fitWithin(QRect(pixels(left), pixels(top), pixels(kFrameWidth), pixels(kFrameHeight)), available);
}

void saveFramePlacement(QSettings& store, const QWidget& frame, double dotsPerInch) {
  if (frame.isMinimized()) return;
  const QRect outer = frame.frameGeometry();
  auto text = [&](int pixels) {
    // For example, 100 pixels at 96 dpi become 1500 twips here.
    return QString::fromStdString(generalNumberText(static_cast<float>(pixelsToTwips(pixels, dotsPerInch)), 7));
  };
  store.beginGroup("Settings");
  store.setValue("MainLeft", text(outer.x()));
  store.setValue("MainTop", text(outer.y()));
  store.setValue("MainWidth", text(outer.width()));
  store.setValue("MainHeight", text(outer.height()));
  store.endGroup();
  // sync writes the store out at once, rather than only when the QSettings object is destroyed.
  store.sync();
}

}  // namespace korvath
