/*
 * Records each drawing call as one variant entry, together with the dash, width, font and colour
 * state in force, and forwards every call to a target surface when it has one. Setters only update
 * fields and forward; drawing calls copy that state into a record. replayCalls sends the records
 * to another surface, and dumpCalls writes them as tab-separated text.
 */
#include "drawing/recording_surface.h"

#include <utility>

#include "ground/number_text.h"

namespace korvath {

// The frame is kept here as well, so frame() answers even when there is no target.
void RecordingSurface::setFrame(const SurfaceFrame& frame) {
  frame_ = frame;
  if (target_) target_->setFrame(frame);
}

SurfaceFrame RecordingSurface::frame() const { return frame_; }

void RecordingSurface::setDashStyle(DashStyle dash) {
  dash_ = dash;
  if (target_) target_->setDashStyle(dash);
}

void RecordingSurface::setPenWidth(int pixels) {
  width_ = pixels;
  if (target_) target_->setPenWidth(pixels);
}

// Lines capture the current dash and pen width; arcs below capture only the dash, and rectangles
// and points capture neither.
void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
  calls_.push_back(RecordedLine{x1, y1, x2, y2, colour, dash_, width_});
  if (target_) target_->drawLine(x1, y1, x2, y2, colour);
}

void RecordingSurface::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  calls_.push_back(RecordedRect{x1, y1, x2, y2, colour});
  if (target_) target_->fillRect(x1, y1, x2, y2, colour);
}

void RecordingSurface::drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle,
                               double endAngle, double aspect) {
  calls_.push_back(RecordedArc{centreX, centreY, radius, startAngle, endAngle, aspect, colour, dash_});
  if (target_) target_->drawArc(centreX, centreY, radius, colour, startAngle, endAngle, aspect);
}

void RecordingSurface::setFontName(std::string_view name) {
  font_ = std::string(name);
  if (target_) target_->setFontName(name);
}

void RecordingSurface::setFontSize(double points) {
  size_ = points;
  if (target_) target_->setFontSize(points);
}

void RecordingSurface::setBold(bool bold) {
  bold_ = bold;
  if (target_) target_->setBold(bold);
}

void RecordingSurface::setTextColour(Rgb colour) {
  textColour_ = colour;
  if (target_) target_->setTextColour(colour);
}

void RecordingSurface::setCurrentPosition(double x, double y) {
  x_ = x;
  y_ = y;
  if (target_) target_->setCurrentPosition(x, y);
}

// A point also moves the current position, so a later printText without setCurrentPosition records
// its text at the point.
void RecordingSurface::setPoint(double x, double y, Rgb colour) {
  x_ = x;
  y_ = y;
  calls_.push_back(RecordedPoint{x, y, colour});
  if (target_) target_->setPoint(x, y, colour);
}

// The text is recorded at the last position set and the recorded position is not advanced, so two
// texts in a row share one position.
void RecordingSurface::printText(std::string_view text) {
  calls_.push_back(RecordedText{x_, y_, font_, size_, bold_, textColour_, std::string(text)});
  if (target_) target_->printText(text);
}

// Stand-alone, the width is bytes times charWidth: with the defaults, "abc" measures 30 by 19.
TextExtent RecordingSurface::measureText(std::string_view text) const {
  if (target_) return target_->measureText(text);
  return {charWidth_ * static_cast<double>(text.size()), lineHeight_};
}

TextExtent RecordingSurface::measurePrintedText(std::string_view text) const {
  if (target_) return target_->measurePrintedText(text);
  return measureText(text);
}

void replayCalls(const std::vector<RecordedCall>& calls, DrawingSurface& target) {
  for (const RecordedCall& call : calls) {
    // State calls are not recorded, so each record sets the state it needs right before it draws;
    // a line sets dash and width.
    if (const auto* l = std::get_if<RecordedLine>(&call)) {
      target.setDashStyle(l->dash);
      target.setPenWidth(l->width);
      target.drawLine(l->x1, l->y1, l->x2, l->y2, l->colour);
    } else if (const auto* a = std::get_if<RecordedArc>(&call)) {
      target.setDashStyle(a->dash);
      target.drawArc(a->centreX, a->centreY, a->radius, a->colour, a->startAngle, a->endAngle, a->aspect);
    } else if (const auto* r = std::get_if<RecordedRect>(&call)) {
      target.fillRect(r->x1, r->y1, r->x2, r->y2, r->colour);
    } else if (const auto* p = std::get_if<RecordedPoint>(&call)) {
      target.setPoint(p->x, p->y, p->colour);
    } else if (const auto* t = std::get_if<RecordedText>(&call)) {
      target.setFontName(t->font);
      target.setFontSize(t->size);
      target.setBold(t->bold);
      target.setTextColour(t->colour);
      target.setCurrentPosition(t->x, t->y);
      target.printText(t->text);
    }
  }
  // Leaves the target solid afterwards instead of in the last replayed dash.
  target.setDashStyle(DashStyle::Solid);
}

namespace {

std::string number(double value) { return generalNumberText(value, 6); }

std::string colourText(Rgb c) {
  // Each channel becomes two base-16 digits after '#'; red 0, green 0, blue 128 gives "#000080".
  return "#" + wholeNumberText(c.red, 2, 16) + wholeNumberText(c.green, 2, 16) + wholeNumberText(c.blue, 2, 16);
}

const char* dashText(DashStyle dash) {
  switch (dash) {
    case DashStyle::Solid: return "solid";
    case DashStyle::Dash: return "dash";
    case DashStyle::Dot: return "dot";
    case DashStyle::DashDot: return "dashdot";
  }
  return "solid";
}

template <class... Fields>
void appendLine(std::string& out, const Fields&... fields) {
  bool first = true;
  ((out += (first ? "" : "\t"), out += fields, first = false), ...);
  out += '\n';
}

}  // namespace

std::string dumpCalls(const std::vector<RecordedCall>& calls) {
  std::string out;
  // Points have no branch, so they are left out of the dump.
  for (const RecordedCall& call : calls) {
    if (const auto* l = std::get_if<RecordedLine>(&call)) {
      appendLine(out, "line", number(l->x1), number(l->y1), number(l->x2), number(l->y2), colourText(l->colour),
                 dashText(l->dash));
    } else if (const auto* a = std::get_if<RecordedArc>(&call)) {
      appendLine(out, "arc", number(a->centreX), number(a->centreY), number(a->radius), number(a->startAngle),
                 number(a->endAngle), number(a->aspect), colourText(a->colour), dashText(a->dash));
    } else if (const auto* r = std::get_if<RecordedRect>(&call)) {
      appendLine(out, "rect", number(r->x1), number(r->y1), number(r->x2), number(r->y2), colourText(r->colour));
    } else if (const auto* t = std::get_if<RecordedText>(&call)) {
      std::string text;
      // Tabs and line breaks in the text become blanks, so each record stays on one line with
      // separable fields.
      for (char ch : t->text) text += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
      appendLine(out, "text", number(t->x), number(t->y), t->font, number(t->size), std::string(t->bold ? "1" : "0"),
                 colourText(t->colour), text);
    }
  }
  return out;
}

}  // namespace korvath
