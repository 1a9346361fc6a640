#pragma once
// The main frame's place, kept in the per-user settings store under the
// application "Korvath", section "Settings", in twips (1/1440 inch) written
// as the text of a single-precision number.
#include <QRect>
#include <QSize>
#include <memory>

class QSettings;
class QWidget;

namespace korvath {

// Window sizes of the design are in twips; the screen counts pixels.
double pixelsToTwips(double pixels, double dotsPerInch);
double twipsToPixels(double twips, double dotsPerInch);

// A new support window's outer size: 9169.92 twips high and 1.56 times as
// wide, in pixels.
QSize defaultSupportWindowSize(double dotsPerInch);

// The store the program uses: Korvath/Korvath.conf under the user's
// configuration folder (XDG_CONFIG_HOME, normally ~/.config).
std::unique_ptr<QSettings> openSettingsStore();

// The place shrunk to the available area where it is larger, then moved
// inside it; an empty area leaves the place as it is.
QRect fitWithin(QRect place, const QRect& available);

// Left and top from "MainLeft" and "MainTop" (1000 twips when absent); the
// width and height are always 15000 by 11500 twips. In pixels of the screen's
// logical dots per inch, fitted within the screen's available area.
QRect restoredFramePlacement(QSettings& store, double dotsPerInch, const QRect& available);
// Writes "MainLeft", "MainTop", "MainWidth", "MainHeight" from the frame's
// outer geometry. A minimised frame keeps the placement saved before.
void saveFramePlacement(QSettings& store, const QWidget& frame, double dotsPerInch);

}  // namespace korvath
