#pragma once
// The drawing surface the renderer draws on: the support sheet, the quick-view
// page or the print page. Coordinates are drawing units (those of the drawing
// files) with y upwards; each surface maps its frame onto its own device.
// Pen, font, bold state, text colour and current position persist from one
// call to the next, as the compositions rely on.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvath {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kNavy{0, 0, 68};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{192, 192, 192};

enum class DashStyle { Solid, Dash, Dot, DashDot };

// The drawing-unit rectangle the surface shows: left and top edges, right and
// bottom edges, y upwards (top > bottom).
struct SurfaceFrame {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SurfaceFrame&) const = default;
};

// A text's extent in drawing units, as the surface's measurer ("Formatter") gives it.
struct TextExtent {
  double width = 0, height = 0;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  virtual void setFrame(const SurfaceFrame& frame) = 0;
  virtual SurfaceFrame frame() const = 0;

  // The dash style applies at width 1; widths are in device pixels.
  virtual void setDashStyle(DashStyle dash) = 0;
  virtual void setPenWidth(int pixels) = 0;

  virtual void drawLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  virtual void fillRect(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  // Angles in radians, counter-clockwise from the positive x axis; aspect is
  // the vertical radius over the horizontal one, on the device.
  virtual void drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle,
                       double endAngle, double aspect) = 0;

  // Font name ("Verdana", "Small Fonts"), size in points, bold state.
  virtual void setFontName(std::string_view name) = 0;
  virtual void setFontSize(double points) = 0;
  virtual void setBold(bool bold) = 0;
  virtual void setTextColour(Rgb colour) = 0;
  // The current position is the top left corner of the next text.
  virtual void setCurrentPosition(double x, double y) = 0;
  // Sets one point and moves the current position there.
  virtual void setPoint(double x, double y, Rgb colour) = 0;
  // Prints UTF-8 text at the current position.
  virtual void printText(std::string_view text) = 0;

  // The measurer's extent of a text, in the measurer's own fixed font.
  virtual TextExtent measureText(std::string_view text) const = 0;
  // The extent of a text as printText would print it now, in the surface's
  // current font; a surface that prints in its measurer's font gives that.
  virtual TextExtent measurePrintedText(std::string_view text) const { return measureText(text); }
};

}  // namespace korvath
