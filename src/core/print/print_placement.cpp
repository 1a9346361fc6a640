#include "print/print_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvath {
namespace {

constexpr double kNowhere = std::numeric_limits<double>::infinity();

// The window's part of what a page draws, gathered as a box of window twips.
// What lies outside the window does not print: the border keeps its data
// texts far off to the left.
class WindowBox {
 public:
  void takePoint(double x, double y) {
    if (!inWindow(x, y)) return;
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
  }
  // The part of the segment within the window (Liang-Barsky).
  void takeSegment(double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double dx = x2 - x1, dy = y2 - y1;
    double from = 0, to = 1;
    const auto keep = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0)
        from = std::max(from, t);
      else
        to = std::min(to, t);
      return from <= to;
    };
    if (keep(-dx, x1) && keep(dx, kPrintWindowWidth - x1) && keep(-dy, y1) && keep(dy, kPrintWindowHeight - y1)) {
      takePoint(x1 + from * dx, y1 + from * dy);
      takePoint(x1 + to * dx, y1 + to * dy);
    }
  }
  // A line's ink reaches half its width beyond the line.
  void takePen(int pixels) { halfPen_ = std::max(halfPen_, pixels * kTwipsPerPenPixel / 2); }
  // The box with its lines' ink, cut to the window; the whole window when nothing is in it.
  TwipsRect area() const {
    if (left_ > right_) return {0, 0, kPrintWindowWidth, kPrintWindowHeight};
    const double left = std::max(0.0, left_ - halfPen_), right = std::min(kPrintWindowWidth, right_ + halfPen_);
    const double top = std::max(0.0, top_ - halfPen_), bottom = std::min(kPrintWindowHeight, bottom_ + halfPen_);
    return {left, top, right - left, bottom - top};
  }

 private:
  static bool inWindow(double x, double y) {
    return x >= 0 && x <= kPrintWindowWidth && y >= 0 && y <= kPrintWindowHeight;
  }
  // Pen widths count pixels of a 96-dpi screen: 15 twips.
  static constexpr double kTwipsPerPenPixel = 1440.0 / 96;
  double left_ = kNowhere, top_ = kNowhere, right_ = -kNowhere, bottom_ = -kNowhere;
  double halfPen_ = 0;
};

}  // namespace

TwipsRect drawnArea(const std::vector<RecordedCall>& calls, const SurfaceFrame& frame) {
  const double twipsPerUnitX = kPrintWindowWidth / (frame.right - frame.left);
  const double twipsPerUnitY = kPrintWindowHeight / (frame.top - frame.bottom);
  const auto across = [&](double x) { return (x - frame.left) * twipsPerUnitX; };
  const auto down = [&](double y) { return (frame.top - y) * twipsPerUnitY; };

  WindowBox box;
  for (const RecordedCall& call : calls) {
    if (const auto* line = std::get_if<RecordedLine>(&call)) {
      if (line->colour == kWhite) continue;
      box.takeSegment(across(line->x1), down(line->y1), across(line->x2), down(line->y2));
      box.takePen(line->width);
    } else if (const auto* arc = std::get_if<RecordedArc>(&call)) {
      if (arc->colour == kWhite) continue;
      // The whole circle's box, its sides taken as lines: an arc's sweep never
      // reaches beyond it. The radius counts across; the aspect shapes the height.
      const double radiusAcross = std::fabs(arc->radius * twipsPerUnitX);
      const double radiusDown = radiusAcross * std::fabs(arc->aspect);
      const double x = across(arc->centreX), y = down(arc->centreY);
      const double left = x - radiusAcross, right = x + radiusAcross, top = y - radiusDown, bottom = y + radiusDown;
      box.takePen(1);  // the pages draw their arcs with the one-pixel pen
      box.takeSegment(left, top, right, top);
      box.takeSegment(left, bottom, right, bottom);
      box.takeSegment(left, top, left, bottom);
      box.takeSegment(right, top, right, bottom);
    } else if (const auto* text = std::get_if<RecordedText>(&call)) {
      if (text->colour != kWhite && !text->text.empty()) box.takePoint(across(text->x), down(text->y));
    }
  }
  return box.area();
}

PrintPlacement placePrintWindow(const Paper& paper, const TwipsRect& drawn) {
  double left = std::max(paper.marginLeft, kLeastPrintMargin), right = std::max(paper.marginRight, kLeastPrintMargin);
  double top = std::max(paper.marginTop, kLeastPrintMargin), bottom = std::max(paper.marginBottom, kLeastPrintMargin);
  if (paper.width - left - right <= 0 || paper.height - top - bottom <= 0) left = right = top = bottom = 0;
  const double roomAcross = paper.width - left - right, roomDown = paper.height - top - bottom;

  PrintPlacement placement;
  if (drawn.width > 0 && drawn.height > 0)
    placement.scale = std::clamp(std::min(roomAcross / drawn.width, roomDown / drawn.height), 0.0, 1.0);
  const double drawnLeft = left + (roomAcross - drawn.width * placement.scale) / 2;
  const double drawnTop = top + (roomDown - drawn.height * placement.scale) / 2;
  placement.window = {drawnLeft - drawn.left * placement.scale, drawnTop - drawn.top * placement.scale,
                      kPrintWindowWidth * placement.scale, kPrintWindowHeight * placement.scale};
  return placement;
}

}  // namespace korvath
