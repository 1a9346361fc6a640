#pragma once
// The drawing fonts. The sheets name Windows fonts, "Verdana" and "Small
// Fonts"; both are drawn in DejaVu Sans, an installed sans of Verdana's
// proportions. The mapping is pinned so that fonts installed later (URW with
// ghostscript, for one) cannot change how sheets look.
#include <QFont>
#include <QString>
#include <string_view>

class QPaintDevice;

namespace korvath {

// The family the program draws a named font in.
QString drawingFontFamily(std::string_view name);

// Registers the substitutions with Qt, so widgets that ask for "Verdana" or
// "Small Fonts" get the same family. Call once after the application object exists.
void installFontSubstitutions();

// A font of `points` points (as the drawing names it) at the device's resolution.
QFont drawingFont(std::string_view name, double points, bool bold, const QPaintDevice& device);
// The same at a given number of device pixels to the point.
QFont drawingFont(std::string_view name, double points, bool bold, double pixelsPerPoint);

}  // namespace korvath
