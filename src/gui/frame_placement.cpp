#include "frame_placement.h"

#include <QSettings>
#include <QWidget>
#include <cmath>

namespace korvath {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultCorner = 1000.0;  // twips
constexpr double kFrameWidth = 15000.0;
constexpr double kFrameHeight = 11500.0;

double readTwips(QSettings& store, const char* name, double fallback) {
  bool ok = false;
  const double value = store.value(name).toString().toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

}  // namespace

double pixelsToTwips(double pixels, double dotsPerInch) { return pixels * kTwipsPerInch / dotsPerInch; }
double twipsToPixels(double twips, double dotsPerInch) { return twips * dotsPerInch / kTwipsPerInch; }

QSize defaultSupportWindowSize(double dotsPerInch) {
  constexpr double kHeightTwips = 9169.92;
  constexpr double kWidthFactor = 1.56;
  const double height = twipsToPixels(kHeightTwips, dotsPerInch);
  return {static_cast<int>(std::lround(height * kWidthFactor)), static_cast<int>(std::lround(height))};
}

std::unique_ptr<QSettings> openSettingsStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Korvath", "Korvath");
}

QRect restoredFramePlacement(QSettings& store, double dotsPerInch) {
  store.beginGroup("Settings");
  const double left = readTwips(store, "MainLeft", kDefaultCorner);
  const double top = readTwips(store, "MainTop", kDefaultCorner);
  store.endGroup();
  return QRect(static_cast<int>(std::lround(twipsToPixels(left, dotsPerInch))),
               static_cast<int>(std::lround(twipsToPixels(top, dotsPerInch))),
               static_cast<int>(std::lround(twipsToPixels(kFrameWidth, dotsPerInch))),
               static_cast<int>(std::lround(twipsToPixels(kFrameHeight, dotsPerInch))));
}

void saveFramePlacement(QSettings& store, const QWidget& frame, double dotsPerInch) {
  if (frame.isMinimized()) return;
  const QRect outer = frame.frameGeometry();
  auto text = [&](int pixels) {
    return QString::number(static_cast<float>(pixelsToTwips(pixels, dotsPerInch)), 'g', 7);
  };
  store.beginGroup("Settings");
  store.setValue("MainLeft", text(outer.x()));
  store.setValue("MainTop", text(outer.y()));
  store.setValue("MainWidth", text(outer.width()));
  store.setValue("MainHeight", text(outer.height()));
  store.endGroup();
  store.sync();
}

}  // namespace korvath
