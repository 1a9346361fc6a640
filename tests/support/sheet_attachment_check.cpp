/*
 * Finds the leader shelves and dimension lines of a recorded sheet's drawing and reports texts
 * that are not where those lines lead. Non-white lines left of the pick list become segments
 * indexed by their rounded end points, and closed slender triangles among them are arrowheads. A
 * segment with a head at each end is a dimension line; one with a single head leads to a knee, and
 * each level segment leaving that knee is a shelf. Texts are then matched to shelves, and value
 * texts also to dimension lines, each text measured only when a rule needs its box.
 */
#include "sheet_attachment_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <optional>
#include <utility>

namespace korvath::testing {
namespace {

struct Point {
  double x = 0, y = 0;
};

struct Segment {
  Point a, b;
};

// Points of the same drawing file meet exactly; a 64th of a unit allows for
// the file's three decimals.
using PointKey = std::pair<std::int64_t, std::int64_t>;
// For example, 10.001 and 10.004 both round to 640 sixty-fourths and so meet, while 10.01 rounds
// to 641.
PointKey keyOf(Point p) { return {std::llround(p.x * 64), std::llround(p.y * 64)}; }
struct PointKeyHash {
  std::size_t operator()(const PointKey& k) const noexcept {
    return std::hash<std::int64_t>()(k.first * 1000003 + k.second);
  }
};
template <class T>
using PointMap = std::unordered_map<PointKey, T, PointKeyHash>;
bool same(Point p, Point q) { return keyOf(p) == keyOf(q); }

double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Projects p onto the segment's line, clamps the projection to the segment's ends and measures to
// that point. For p (5,3) against (0,0)-(10,0), t is 0.5 and the distance is 3. A zero-length
// segment measures to its start.
double distanceToSegment(Point p, const Segment& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, length2 = dx * dx + dy * dy;
  if (length2 == 0) return distance(p, s.a);
  const double t = std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0);
  return distance(p, {s.a.x + t * dx, s.a.y + t * dy});
}

// Each segment's ends must fall on different sides of the other's line, with a side of exactly 0
// counting as the negative side.
bool segmentsCross(const Segment& s, const Segment& t) {
  auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const double d1 = side(t.a, t.b, s.a), d2 = side(t.a, t.b, s.b), d3 = side(s.a, s.b, t.a), d4 = side(s.a, s.b, t.b);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Zero when an end lies inside the box or the segment crosses an edge. Otherwise it is the nearest
// of each corner to the segment and of each segment end to each edge, which is where two segments
// that do not cross come closest.
double distanceToBox(const Segment& s, const TextBox& b) {
  const Point corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  auto inside = [&b](Point p) { return p.x >= b.left && p.x <= b.right && p.y >= b.bottom && p.y <= b.top; };
  if (inside(s.a) || inside(s.b)) return 0;
  double nearest = std::numeric_limits<double>::max();
  for (int i = 0; i < 4; ++i) {
    const Segment edge{corners[i], corners[(i + 1) % 4]};
    if (segmentsCross(s, edge)) return 0;
    nearest = std::min({nearest, distanceToSegment(corners[i], s), distanceToSegment(s.a, edge),
                        distanceToSegment(s.b, edge)});
  }
  return nearest;
}

// An arrowhead: its tip and the middle of its base, which lies on its line.
struct Arrow {
  Point tip, baseMiddle;
};

// A closed triangle of two equal long sides and a short base; the file's
// arrowheads are 18 long and 9 wide, smaller where a drawing was shrunk to fit.
std::optional<Arrow> arrowOf(Point p, Point q, Point r) {
  const Point corners[] = {p, q, r};
  // Each corner is tried as the tip: its two sides must be within 2% of each other, at most 30
  // long and at least 1.8 times the base. An 18-by-9 head has sides of about 18.55 over a base of
  // 9, a ratio near 2.06.
  for (int apex = 0; apex < 3; ++apex) {
    const Point tip = corners[apex], b1 = corners[(apex + 1) % 3], b2 = corners[(apex + 2) % 3];
    const double side1 = distance(tip, b1), side2 = distance(tip, b2), base = distance(b1, b2);
    if (base <= 0 || side1 > 30 || std::fabs(side1 - side2) > 0.02 * side1 || side1 < 1.8 * base) continue;
    return Arrow{tip, {(b1.x + b2.x) / 2, (b1.y + b2.y) / 2}};
  }
  return std::nullopt;
}

struct LineTable {
  std::vector<Segment> segments;
  PointMap<std::vector<std::size_t>> at;  // the segments ending at a point

  Point otherEnd(std::size_t i, Point end) const {
    return same(segments[i].a, end) ? segments[i].b : segments[i].a;
  }
};

// Segments that round to a single point are dropped, because they would be filed twice under one
// key and their other end would be the same point.
LineTable drawingLines(const std::vector<RecordedCall>& calls, const SheetLimits& limits) {
  LineTable table;
  for (const RecordedCall& call : calls) {
    const auto* l = std::get_if<RecordedLine>(&call);
    if (!l || l->colour == kWhite) continue;
    if (l->x1 >= limits.pickListLeft || l->x2 >= limits.pickListLeft) continue;
    const Segment s{{l->x1, l->y1}, {l->x2, l->y2}};
    if (same(s.a, s.b)) continue;
    table.at[keyOf(s.a)].push_back(table.segments.size());
    table.at[keyOf(s.b)].push_back(table.segments.size());
    table.segments.push_back(s);
  }
  return table;
}

// Each triangle once: from its first segment, walking on from that segment's second end.
std::vector<Arrow> findArrows(const LineTable& table) {
  std::vector<Arrow> arrows;
  // Only the walk from a triangle's lowest-indexed side passes both index tests, so each triangle
  // is found once. r is an end of segment second, so its key is always in the table.
  for (std::size_t first = 0; first < table.segments.size(); ++first) {
    const Point p = table.segments[first].a, q = table.segments[first].b;
    for (std::size_t second : table.at.at(keyOf(q))) {
      if (second <= first) continue;
      const Point r = table.otherEnd(second, q);
      if (same(r, p)) continue;
      const auto closing = table.at.find(keyOf(r));
      const bool closed = std::any_of(closing->second.begin(), closing->second.end(), [&](std::size_t third) {
        return third > first && third != second && same(table.otherEnd(third, r), p);
      });
      if (closed)
        if (std::optional<Arrow> arrow = arrowOf(p, q, r)) arrows.push_back(*arrow);
    }
  }
  return arrows;
}

// Whether the arrow sits on the segment's end `end`, pointing along it.
bool arrowOn(const Arrow& arrow, const Segment& s, Point end) {
  return same(arrow.tip, end) && distanceToSegment(arrow.baseMiddle, s) < 0.5 &&
         distance(arrow.baseMiddle, arrow.tip) < distance(s.a, s.b);
}

// A printed text, measured only when a rule needs its extent: measuring
// switches the measurer's font, which costs more than everything else here.
class PlacedText {
 public:
  // Keeps pointers to the call and the measurer, which must outlive it; the box and height are
  // cached on first use.
  PlacedText(const RecordedText& call, bool value, const TextMeasurer& measure)
      : call_(&call), value_(value), measure_(&measure) {}

  const std::string& text() const { return call_->text; }
  bool value() const { return value_; }
  // The current position: the text's top left corner.
  double x() const { return call_->x; }
  double y() const { return call_->y; }
  const TextBox& box() const {
    measure();
    return box_;
  }
  double height() const {
    measure();
    return height_;
  }
  bool blank() const { return box().left == box().right; }

 private:
  void measure() const {
    if (measured_) return;
    const MeasuredBox measured = measuredBox(*call_, *measure_);
    box_ = measured.box;
    height_ = measured.height;
    measured_ = true;
  }

  const RecordedText* call_;
  bool value_;
  const TextMeasurer* measure_;
  mutable bool measured_ = false;
  mutable TextBox box_;
  mutable double height_ = 0;
};

// A text counts as a value when the call just before it is a white point; texts at or past the
// pick list's left edge are left out.
std::vector<PlacedText> placedTexts(const std::vector<RecordedCall>& calls, const TextMeasurer& measure,
                                    const SheetLimits& limits) {
  std::vector<PlacedText> texts;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const auto* t = std::get_if<RecordedText>(&calls[i]);
    if (!t || t->x >= limits.pickListLeft) continue;
    const auto* point = i > 0 ? std::get_if<RecordedPoint>(&calls[i - 1]) : nullptr;
    texts.emplace_back(*t, point && point->colour == kWhite, measure);
  }
  return texts;
}

// Texts hang from their position, a line of text or two high at most: one
// whose top stands far from the shelf's level cannot be its label.
bool nearLevel(const PlacedText& t, const Shelf& shelf) {
  // Only a top between the shelf's level and 80 above it passes. labels() tests this before
  // measuring, so far texts are never measured.
  constexpr double kFarthestLine = 80;
  return t.y() >= shelf.freeY && t.y() <= shelf.freeY + kFarthestLine;
}

// The label's near edge at the shelf's free end, the shelf at the label's height.
bool labels(const PlacedText& t, const Shelf& shelf) {
  if (!nearLevel(t, shelf)) return false;
  const bool rightwards = shelf.freeX > shelf.kneeX;
  const TextBox& box = t.box();
  const double edge = rightwards ? box.left : box.right;
  return std::fabs(edge - shelf.freeX) <= t.height() / 2 && shelf.freeY <= box.top &&
         shelf.freeY >= box.top - t.height();
}

}  // namespace

// Arrows are grouped by tip, so each segment end checks only the heads standing there. With one
// head, the other end is the knee. Every other segment from the knee whose far end is level within
// 0.01 becomes a shelf, running from knee to free end.
LabelledGeometry findLabelledGeometry(const std::vector<RecordedCall>& calls, const SheetLimits& limits) {
  const LineTable table = drawingLines(calls, limits);
  const std::vector<Arrow> arrows = findArrows(table);
  LabelledGeometry found;
  PointMap<std::vector<Arrow>> byTip;
  for (const Arrow& a : arrows) byTip[keyOf(a.tip)].push_back(a);
  for (std::size_t i = 0; i < table.segments.size(); ++i) {
    const Segment& s = table.segments[i];
    auto arrowAt = [&](Point end) {
      const auto found = byTip.find(keyOf(end));
      return found != byTip.end() &&
             std::any_of(found->second.begin(), found->second.end(), [&](const Arrow& a) { return arrowOn(a, s, end); });
    };
    const bool atA = arrowAt(s.a), atB = arrowAt(s.b);
    if (atA && atB) {
      found.dimensionLines.push_back({s.a.x, s.a.y, s.b.x, s.b.y});
      continue;
    }
    if (!atA && !atB) continue;
    const Point knee = atA ? s.b : s.a;
    for (std::size_t j : table.at.at(keyOf(knee))) {
      if (j == i) continue;
      const Point free = table.otherEnd(j, knee);
      if (std::fabs(free.y - knee.y) < 0.01) found.shelves.push_back({knee.x, knee.y, free.x, free.y});
    }
  }
  return found;
}

std::vector<LayoutCollision> findDetachedLabels(const std::vector<RecordedCall>& calls, const TextMeasurer& measure,
                                                const SheetLimits& limits) {
  const LabelledGeometry geometry = findLabelledGeometry(calls, limits);
  const std::vector<PlacedText> texts = placedTexts(calls, measure, limits);
  std::vector<LayoutCollision> found;

  // Each unlabelled shelf is reported once, naming the text whose position lies nearest its free
  // end; with no texts at all, the name and box are left out.
  for (const Shelf& shelf : geometry.shelves) {
    const bool labelled = std::any_of(texts.begin(), texts.end(), [&](const PlacedText& t) { return labels(t, shelf); });
    if (labelled) continue;
    // Name the text nearest the free end, the one that most likely strayed.
    const PlacedText* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const PlacedText& t : texts) {
      const double d = std::hypot(t.x() - shelf.freeX, t.y() - shelf.freeY);
      if (d < best) best = d, nearest = &t;
    }
    found.push_back({nearest ? nearest->text() : std::string(), "leader shelf",
                     "ending at (" + wholeNumber(shelf.freeX) + "," + wholeNumber(shelf.freeY) + ") has no label there" +
                         (nearest ? "; nearest text " + boxText(nearest->box()) : std::string())});
  }

  for (const PlacedText& t : texts) {
    if (!t.value() || t.blank()) continue;
    if (std::any_of(geometry.shelves.begin(), geometry.shelves.end(), [&](const Shelf& s) { return labels(t, s); }))
      continue;
    double nearest = std::numeric_limits<double>::max();
    for (const DimensionLine& d : geometry.dimensionLines)
      nearest = std::min(nearest, distanceToBox({{d.x1, d.y1}, {d.x2, d.y2}}, t.box()));
    if (nearest <= t.height()) continue;
    found.push_back({t.text(), "dimension value",
                     boxText(t.box()) + " stands " +
                         (geometry.dimensionLines.empty() ? std::string("where no dimension line is")
                                                          : wholeNumber(nearest) + " from the nearest dimension line") +
                         " and at no shelf's end"});
  }
  return found;
}

}  // namespace korvath::testing
