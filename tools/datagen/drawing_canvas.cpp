#include "drawing_canvas.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "database_rows.h"
#include "series_columns.h"

namespace korvath::datagen {
namespace {

constexpr double kArrowLength = 18;
constexpr double kArrowHalfWidth = 4.5;
constexpr double kExtensionGap = 6;
constexpr double kExtensionOvershoot = 8;

// A value hangs from its marker; a CAD program shows its top there, so a value
// within two text heights (32) of its line stays by it. Over a level dimension
// line it stands this high, over the line or beside one of its ends, its line
// of text clear of the arrowheads (4.5 above the line).
constexpr double kValueAboveLine = 28;
// Beside an upright dimension line a value keeps this far off the line, the
// end nearer the line at its marker.
constexpr double kValueBesideLine = 10;
// A label starts (or ends) this far beyond its leader's shelf.
constexpr double kLabelGap = 6;

const char* kOutlineLayer = "OUTLINE";
const char* kHiddenLayer = "HIDDEN";
const char* kCentreLayer = "CENTRE";
const char* kDimensionLayer = "DIMENSIONS";
const char* kMarkerLayer = "MARKERS";
const char* kNoteLayer = "NOTES";

}  // namespace

// Half the width a value will take on the sheet: lengths given as maxima
// ("L 1500 MAX") and section names are long, plain numbers short.
double valueHalfWidth(std::string_view title) {
  if (title.find("MAX") != std::string_view::npos) return 65;
  // Section names may carry "(TYP)".
  if (title.find("SECTION") != std::string_view::npos) return 95;
  if (title == "MEMBER" || title == "POST" || title == "ARM" || title == "CLEAT" || title == "SECOND MEMBER" ||
      title == "TRUNNION PIPE")
    return 80;
  if (title == "BOLTS") return 45;
  if (title == "CLAMP" || title == "LINE SIZE" || title == "INLET" || title == "OUTLET") return 55;
  return 40;
}


// Notes lines a text height apart at the default window's size, so that they do not overlap.
constexpr double kNoteLineSpacing = 40;

double valueHalfWidth(int series, std::string_view title) {
  static std::map<std::pair<int, std::string>, double> known;
  const auto key = std::pair{series, std::string(title)};
  if (auto found = known.find(key); found != known.end()) return found->second;
  double widest = 0;
  if (const int column = columnOf(series, title); column > 0)
    for (const SampleRow& row : seriesDatabaseRows(series))
      if (static_cast<std::size_t>(column) <= row.size())
        for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
          widest = std::max(widest, textEms(row[static_cast<std::size_t>(column - 1)].render(units)));
  const double half = std::max(valueHalfWidth(title), kSheetEm * widest / 2 + 4);
  known.emplace(key, half);
  return half;
}

int DrawingRequest::standard() const {
  return drawingName.size() >= 8 ? (drawingName[6] - '0') * 10 + (drawingName[7] - '0') : 0;
}

Canvas::Canvas(DxfDocument& doc, const DrawingRequest& request, bool sketch)
    : doc_(doc), request_(request), sketch_(sketch) {}

void Canvas::line(Pt a, Pt b, DxfLineType type, int colour, std::string_view layer) {
  doc_.addLine({a.x, a.y, b.x, b.y, type, colour, std::string(layer)});
}

void Canvas::outline(Pt a, Pt b) { line(a, b, DxfLineType::Continuous, dxf_colour::kOutline, kOutlineLayer); }
void Canvas::hidden(Pt a, Pt b) { line(a, b, DxfLineType::Dashed, dxf_colour::kOutline, kHiddenLayer); }
void Canvas::centre(Pt a, Pt b) { line(a, b, DxfLineType::Center, dxf_colour::kCentre, kCentreLayer); }
void Canvas::thin(Pt a, Pt b) { line(a, b, DxfLineType::Continuous, dxf_colour::kDimension, kOutlineLayer); }

void Canvas::rect(double x1, double y1, double x2, double y2) {
  polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
}

void Canvas::hiddenRect(double x1, double y1, double x2, double y2) {
  hidden({x1, y1}, {x2, y1});
  hidden({x2, y1}, {x2, y2});
  hidden({x2, y2}, {x1, y2});
  hidden({x1, y2}, {x1, y1});
}

void Canvas::polyline(const std::vector<Pt>& points, bool closed) {
  for (std::size_t i = 1; i < points.size(); ++i) outline(points[i - 1], points[i]);
  if (closed && points.size() > 2) outline(points.back(), points.front());
}

void Canvas::circle(Pt c, double r) { arc(c, r, 0, 360); }
void Canvas::hiddenCircle(Pt c, double r) { hiddenArc(c, r, 0, 360); }

void Canvas::arc(Pt c, double r, double a0, double a1) {
  doc_.addArc({c.x, c.y, r, a0, a1, DxfLineType::Continuous, dxf_colour::kOutline, kOutlineLayer});
}

void Canvas::hiddenArc(Pt c, double r, double a0, double a1) {
  doc_.addArc({c.x, c.y, r, a0, a1, DxfLineType::Dashed, dxf_colour::kOutline, kHiddenLayer});
}

void Canvas::centreCross(Pt c, double r) {
  double over = r + std::max(15.0, r * 0.15);
  centre({c.x - over, c.y}, {c.x + over, c.y});
  centre({c.x, c.y - over}, {c.x, c.y + over});
}

void Canvas::pipeSection(Pt c, double r) {
  circle(c, r);
  circle(c, r * 0.88);
  centreCross(c, r);
}

void Canvas::pipeElevation(double x1, double x2, double yc, double r) {
  outline({x1, yc + r}, {x2, yc + r});
  outline({x1, yc - r}, {x2, yc - r});
  hidden({x1, yc + r * 0.88}, {x2, yc + r * 0.88});
  hidden({x1, yc - r * 0.88}, {x2, yc - r * 0.88});
  centre({x1 - 20, yc}, {x2 + 20, yc});
  for (double x : {x1, x2}) breakS({x, yc}, r, false);
}

void Canvas::breakS(Pt c, double r, bool vertical) {
  // One full sine wave across the diameter: the upper half bulges one way,
  // the lower half the other, standing out little from the cut.
  const double amplitude = std::clamp(r * 0.12, 6.0, 16.0);
  constexpr int kSteps = 12;
  std::vector<Pt> points;
  for (int i = 0; i <= kSteps; ++i) {
    double t = static_cast<double>(i) / kSteps;
    double along = -r + 2 * r * t, across = amplitude * std::sin(2 * std::numbers::pi * t);
    points.push_back(vertical ? Pt{c.x + along, c.y + across} : Pt{c.x + across, c.y + along});
  }
  polyline(points);
}

void Canvas::pipeElevationVertical(double y1, double y2, double xc, double r) {
  outline({xc - r, y1}, {xc - r, y2});
  outline({xc + r, y1}, {xc + r, y2});
  hidden({xc - r * 0.88, y1}, {xc - r * 0.88, y2});
  hidden({xc + r * 0.88, y1}, {xc + r * 0.88, y2});
  centre({xc, y1 - 20}, {xc, y2 + 20});
  for (double y : {y1, y2}) breakS({xc, y}, r, true);
}

void Canvas::hatch(double x1, double y1, double x2, double y2, double spacing) {
  double w = x2 - x1, h = y2 - y1;
  // Lines x - y = k across the rectangle, clipped to it.
  for (double k = -h + spacing; k < w; k += spacing) {
    double ax = x1 + std::max(0.0, k), ay = y1 + std::max(0.0, -k);
    double bx = x1 + std::min(w, k + h), by = y1 + std::min(h, w - k);
    if (bx - ax > 1) thin({ax, ay}, {bx, by});
  }
}

void Canvas::nut(Pt c, double width, double height) {
  rect(c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2);
  outline({c.x - width / 6, c.y - height / 2}, {c.x - width / 6, c.y + height / 2});
  outline({c.x + width / 6, c.y - height / 2}, {c.x + width / 6, c.y + height / 2});
}

void Canvas::bolt(double x, double y1, double y2, double d) {
  outline({x - d / 2, y1}, {x - d / 2, y2});
  outline({x + d / 2, y1}, {x + d / 2, y2});
  centre({x, y1 - 10}, {x, y2 + 25});
  nut({x, y2 + d * 0.45}, d * 1.8, d * 0.9);
  nut({x, y1 - d * 0.45}, d * 1.8, d * 0.9);
}

void Canvas::fillet(Pt c, double dx, double dy) {
  polyline({{c.x + dx, c.y}, {c.x, c.y + dy}}, false);
}

void Canvas::beamSection(double x, double yTop, double width, double depth) {
  double tf = std::max(6.0, depth * 0.08), tw = std::max(4.0, width * 0.06);
  double l = x - width / 2, r = x + width / 2, b = yTop - depth;
  polyline({{l, yTop}, {r, yTop}, {r, yTop - tf}, {x + tw / 2, yTop - tf}, {x + tw / 2, b + tf}, {r, b + tf}, {r, b},
            {l, b}, {l, b + tf}, {x - tw / 2, b + tf}, {x - tw / 2, yTop - tf}, {l, yTop - tf}},
           true);
  centre({x, b - 20}, {x, yTop + 20});
}

void Canvas::beamElevation(double x1, double x2, double yTop, double depth) {
  double tf = std::max(6.0, depth * 0.08);
  rect(x1, yTop - depth, x2, yTop);
  outline({x1, yTop - tf}, {x2, yTop - tf});
  outline({x1, yTop - depth + tf}, {x2, yTop - depth + tf});
}

void Canvas::angleSection(Pt c, double legX, double legY, double t) {
  double sx = legX < 0 ? -1 : 1, sy = legY < 0 ? -1 : 1;
  polyline({c, {c.x + legX, c.y}, {c.x + legX, c.y + sy * t}, {c.x + sx * t, c.y + sy * t}, {c.x + sx * t, c.y + legY},
            {c.x, c.y + legY}},
           true);
}

int Canvas::column(std::string_view title) const {
  int c = columnOf(request_.series, title);
  if (c == 0)
    throw std::invalid_argument(request_.drawingName + ": no column " + std::string(title) + " in series " +
                                std::to_string(request_.series));
  return c;
}

void Canvas::marker(double x, double y, std::string_view title, DxfJustify justify) {
  int c = column(title);
  doc_.addLine({x, y, x + c, y, DxfLineType::Continuous, dxf_colour::kMarker, kMarkerLayer, justify});
  ++markers_;
}

void Canvas::arrow(Pt tip, Pt from) {
  double dx = from.x - tip.x, dy = from.y - tip.y, len = std::hypot(dx, dy);
  if (len < 1e-9) return;
  dx /= len;
  dy /= len;
  Pt base{tip.x + dx * kArrowLength, tip.y + dy * kArrowLength};
  Pt b1{base.x - dy * kArrowHalfWidth, base.y + dx * kArrowHalfWidth};
  Pt b2{base.x + dy * kArrowHalfWidth, base.y - dx * kArrowHalfWidth};
  line(tip, b1, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  line(b1, b2, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  line(b2, tip, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
}

void Canvas::dimH(double xa, double xb, double yFrom, double yDim, std::string_view title, double yFromB) {
  if (sketch_) return;
  if (yFromB == kSame) yFromB = yFrom;
  AnnotationGroup group;
  group.kind = AnnotationGroup::Kind::Dimension;
  for (auto [x, from] : {std::pair{xa, yFrom}, std::pair{xb, yFromB}}) {
    double dir = yDim >= from ? 1 : -1;
    group.stretched.push_back({nextLine(), 2});
    line({x, from + dir * kExtensionGap}, {x, yDim + dir * kExtensionOvershoot}, DxfLineType::Continuous,
         dxf_colour::kDimension, kDimensionLayer);
  }
  const std::size_t first = nextLine();
  line({xa, yDim}, {xb, yDim}, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  arrow({xa, yDim}, {xb, yDim});
  arrow({xb, yDim}, {xa, yDim});
  // Centred over the line; the layout may slide it along the line, give or
  // take a little, or put it outside an end, beside the arrow there, where it
  // is wider than the room between the arrows.
  group.valueMarker = nextLine();
  group.anchorIndex = first;
  marker((xa + xb) / 2, yDim + kValueAboveLine, title, DxfJustify::Centre);
  group.anchor = AnnotationGroup::Anchor::LineMiddle;
  group.anchored.push_back({false, group.valueMarker, 0, kValueAboveLine});
  group.beyondEnds = 16;
  for (std::size_t i = first; i < nextLine(); ++i) group.moved.push_back(i);
  group.outwardY = yDim >= yFrom ? 1 : -1;
  group.alongX = 1;
  group.outsideRise = kValueAboveLine;
  group.outsideGap = kValueBesideLine;
  annotations_.push_back(std::move(group));
}

void Canvas::dimV(double ya, double yb, double xFrom, double xDim, std::string_view title, bool valueLeft,
                  double xFromB) {
  if (sketch_) return;
  if (xFromB == kSame) xFromB = xFrom;
  AnnotationGroup group;
  group.kind = AnnotationGroup::Kind::Dimension;
  for (auto [y, from] : {std::pair{ya, xFrom}, std::pair{yb, xFromB}}) {
    double dir = xDim >= from ? 1 : -1;
    group.stretched.push_back({nextLine(), 2});
    line({from + dir * kExtensionGap, y}, {xDim + dir * kExtensionOvershoot, y}, DxfLineType::Continuous,
         dxf_colour::kDimension, kDimensionLayer);
  }
  const std::size_t first = nextLine();
  line({xDim, ya}, {xDim, yb}, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  arrow({xDim, ya}, {xDim, yb});
  arrow({xDim, yb}, {xDim, ya});
  // The value's end nearer the line stands at the marker, whatever its width.
  const double off = valueLeft ? -kValueBesideLine : kValueBesideLine;
  group.valueMarker = nextLine();
  group.valueJustify = valueLeft ? DxfJustify::Right : DxfJustify::Left;
  marker(xDim + off, (ya + yb) / 2 + 8, title, group.valueJustify);
  for (std::size_t i = first; i < nextLine(); ++i) group.moved.push_back(i);
  group.anchor = AnnotationGroup::Anchor::LineMiddle;
  group.anchorIndex = first;
  group.anchored.push_back({false, group.valueMarker, off, 8});
  group.outwardX = xDim >= xFrom ? 1 : -1;
  group.alongY = 1;
  // The value may slide along the line and a little beyond its ends, within
  // two text heights of the line.
  group.beyondEnds = 20;
  annotations_.push_back(std::move(group));
}

void Canvas::leader(Pt at, Pt label, std::string_view text) {
  if (sketch_) return;
  AnnotationGroup group;
  group.kind = AnnotationGroup::Kind::Leader;
  group.stretched.push_back({nextLine(), 2});
  line(at, label, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  for (int i = 0; i < 3; ++i) group.arrow.push_back(nextLine() + static_cast<std::size_t>(i));
  arrow(at, label);
  // The sheet prints a drawing text from its start, in a font whose size in
  // drawing units follows the window: only a text right of its shelf keeps to
  // the shelf in every window, and in every CAD program's font.
  if (label.x < at.x)
    throw std::invalid_argument(request_.drawingName + ": the label \"" + std::string(text) +
                                "\" would stand left of its leader; only values (leaderValue) may");
  group.moved.push_back(nextLine());
  line(label, {label.x + 30, label.y}, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  const double start = 30 + kLabelGap - kTextIndent;
  group.anchor = AnnotationGroup::Anchor::LineEnd;
  group.anchorIndex = group.moved.back();
  group.anchored.push_back({true, nextText(), kLabelGap - kTextIndent, -8});
  group.texts.push_back(nextText());
  this->text(label.x + start, label.y - 8, text, 16);
  annotations_.push_back(std::move(group));
}

void Canvas::leaderValue(Pt at, Pt label, std::string_view title) {
  if (sketch_) return;
  AnnotationGroup group;
  group.kind = AnnotationGroup::Kind::Leader;
  group.stretched.push_back({nextLine(), 2});
  line(at, label, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  for (int i = 0; i < 3; ++i) group.arrow.push_back(nextLine() + static_cast<std::size_t>(i));
  arrow(at, label);
  const bool rightwards = label.x >= at.x;
  const double shelf = rightwards ? 60 : -60;
  group.moved.push_back(nextLine());
  line(label, {label.x + shelf, label.y}, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
  // The value starts beyond the shelf's free end, or ends there on the left.
  const double off = rightwards ? kLabelGap : -kLabelGap;
  group.anchor = AnnotationGroup::Anchor::LineEnd;
  group.anchorIndex = group.moved.back();
  group.anchored.push_back({false, nextLine(), off, 8});
  group.moved.push_back(nextLine());
  marker(label.x + shelf + off, label.y + 8, title, rightwards ? DxfJustify::Left : DxfJustify::Right);
  annotations_.push_back(std::move(group));
}

void Canvas::loadLine(Pt a, Pt b) {
  if (sketch_) return;
  line(a, b, DxfLineType::Continuous, dxf_colour::kDimension, kDimensionLayer);
}

void Canvas::text(double x, double y, std::string_view text, double height) {
  doc_.addText({x, y, height, std::string(text), DxfTextAlignment::None, dxf_colour::kOutline, kNoteLayer});
}

void Canvas::note(double x, double y, std::string_view text, double height) {
  if (sketch_) return;
  AnnotationGroup group;
  group.texts.push_back(nextText());
  this->text(x, y, text, height);
  annotations_.push_back(std::move(group));
}

void Canvas::viewLabel(double x, double y, std::string_view text) {
  if (sketch_) return;
  AnnotationGroup group;
  group.texts.push_back(nextText());
  this->text(x, y, text, 18);
  // Underlined just below the bottom of the text's line at the default window's text size.
  constexpr double kUnderline = 11.5;
  double width = kSheetEm * textEms(text);
  group.anchor = AnnotationGroup::Anchor::Text;
  group.anchorIndex = group.texts.front();
  group.anchored.push_back({false, nextLine(), 0, -kUnderline, width});
  group.moved.push_back(nextLine());
  line({x, y - kUnderline}, {x + width, y - kUnderline}, DxfLineType::Continuous, dxf_colour::kOutline, kNoteLayer);
  annotations_.push_back(std::move(group));
}

void Canvas::notes(double x, double y, const std::vector<std::string>& lines) {
  if (sketch_) return;
  AnnotationGroup group;
  group.texts.push_back(nextText());
  text(x, y, "NOTES:", 16);
  group.anchor = AnnotationGroup::Anchor::Text;
  group.anchorIndex = group.texts.front();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    group.anchored.push_back({true, nextText(), 0, -kNoteLineSpacing * static_cast<double>(i + 1)});
    group.texts.push_back(nextText());
    text(x, y - kNoteLineSpacing * static_cast<double>(i + 1), std::to_string(i + 1) + ". " + lines[i], 16);
  }
  annotations_.push_back(std::move(group));
}

}  // namespace korvath::datagen
