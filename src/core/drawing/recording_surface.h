#pragma once
// A drawing surface that records every drawing call with the state it was
// drawn in, in drawing order. Tests read the records; korvath-sheet writes
// them as a dump. It can forward every call to another surface, whose
// measurer it then uses; alone it measures with fixed per-character metrics.
#include <string>
#include <variant>
#include <vector>

#include "drawing/drawing_surface.h"

namespace korvath {

struct RecordedLine {
  double x1, y1, x2, y2;
  Rgb colour;
  DashStyle dash;
  int width;
};
struct RecordedArc {
  double centreX, centreY, radius, startAngle, endAngle, aspect;
  Rgb colour;
  DashStyle dash;
};
struct RecordedRect {
  double x1, y1, x2, y2;
  Rgb colour;
};
struct RecordedPoint {
  double x, y;
  Rgb colour;
};
struct RecordedText {
  double x, y;  // the current position: the text's top left corner
  std::string font;
  double size;
  bool bold;
  Rgb colour;
  std::string text;
};

using RecordedCall = std::variant<RecordedLine, RecordedArc, RecordedRect, RecordedPoint, RecordedText>;

class RecordingSurface : public DrawingSurface {
 public:
  // Stand-alone: the measurer gives `charWidth` per character and `lineHeight`.
  explicit RecordingSurface(double charWidth = 10.0, double lineHeight = 19.0)
      : charWidth_(charWidth), lineHeight_(lineHeight) {}
  // Forwarding: every call also goes to `target`, which measures.
  explicit RecordingSurface(DrawingSurface& target) : target_(&target) {}

  void setFrame(const SurfaceFrame& frame) override;
  SurfaceFrame frame() const override;
  void setDashStyle(DashStyle dash) override;
  void setPenWidth(int pixels) override;
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  void drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle, double endAngle,
               double aspect) override;
  void setFontName(std::string_view name) override;
  void setFontSize(double points) override;
  void setBold(bool bold) override;
  void setTextColour(Rgb colour) override;
  void setCurrentPosition(double x, double y) override;
  void setPoint(double x, double y, Rgb colour) override;
  void printText(std::string_view text) override;
  TextExtent measureText(std::string_view text) const override;
  TextExtent measurePrintedText(std::string_view text) const override;

  const std::vector<RecordedCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  // Only the records of one kind, in drawing order.
  template <class T>
  std::vector<T> recorded() const {
    std::vector<T> out;
    for (const RecordedCall& call : calls_)
      if (const T* item = std::get_if<T>(&call)) out.push_back(*item);
    return out;
  }

  // The state the next call is drawn with.
  DashStyle dash() const { return dash_; }
  int penWidth() const { return width_; }
  const std::string& fontName() const { return font_; }
  double fontSize() const { return size_; }
  bool bold() const { return bold_; }
  Rgb textColour() const { return textColour_; }

 private:
  DrawingSurface* target_ = nullptr;
  double charWidth_ = 10.0, lineHeight_ = 19.0;
  SurfaceFrame frame_{0, 1400, 2240, -200};
  DashStyle dash_ = DashStyle::Solid;
  int width_ = 1;
  std::string font_ = "Verdana";
  double size_ = 8.25;
  bool bold_ = false;
  Rgb textColour_ = kBlack;
  double x_ = 0, y_ = 0;
  std::vector<RecordedCall> calls_;
};

// Draws recorded calls again on another surface, each in the state it was
// recorded with (dash, width, font, bold, colours). The target's frame is its own.
void replayCalls(const std::vector<RecordedCall>& calls, DrawingSurface& target);

// One tab-separated line per drawing call, in drawing order:
//   line x1 y1 x2 y2 colour dash / arc cx cy r start end aspect colour dash /
//   rect x1 y1 x2 y2 colour / text x y font size bold colour string
// Colours are written #rrggbb, dashes solid/dash/dot/dashdot, bold 1/0.
std::string dumpCalls(const std::vector<RecordedCall>& calls);

}  // namespace korvath
