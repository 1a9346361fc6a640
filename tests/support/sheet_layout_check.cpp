/*
 * Collects the recorded drawing calls into placed text boxes, line and arc segments and frame
 * bands, then tests each text against the texts after it, every segment, every frame, the
 * pick-list edge and the sheet's edges, reporting each clash as a LayoutCollision. Every text box
 * comes from measuredBox. Before an overlap or crossing test, one side is shrunk by
 * kLayoutTolerance, so shapes that only touch pass. White lines, arcs and rectangles are not
 * collected.
 */
#include "sheet_layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace korvath::testing {
namespace {

// A straight piece of drawing; arc marks chords made by addArc, which reports name "arc" and
// isOwnLeader never accepts.
struct Segment {
  double x1, y1, x2, y2;
  bool arc = false;
};

std::string segmentText(const Segment& s) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "(%.0f,%.0f)-(%.0f,%.0f)", s.x1, s.y1, s.x2, s.y2);
  return buffer;
}

// Pulls every edge inward by kLayoutTolerance, with the top lowered and the bottom raised because
// y grows upwards: [10..20 x 0..8] becomes [10.5..19.5 x 0.5..7.5].
TextBox shrunk(const TextBox& b) {
  return {b.left + kLayoutTolerance, b.top - kLayoutTolerance, b.right - kLayoutTolerance, b.bottom + kLayoutTolerance};
}

// Only a is shrunk and the comparisons are strict, so the boxes must overlap by more than
// kLayoutTolerance both across and down before this is true.
bool overlaps(const TextBox& a, const TextBox& b) {
  const TextBox s = shrunk(a);
  return s.left < b.right && b.left < s.right && s.bottom < b.top && b.bottom < s.top;
}

// Whether the segment passes through the box's inside (Liang-Barsky clipping).
bool crosses(const Segment& s, const TextBox& box) {
  const TextBox b = shrunk(box);
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  // For the left, right, bottom and top edges in turn, p is the rate at which the segment
  // approaches the edge and q is its start's distance inside it; [t0, t1] narrows to the part of
  // the segment inside.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.bottom, b.top - s.y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the segment is wholly outside when it lies on or beyond the edge, and
    // otherwise this edge cuts nothing off.
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
    } else {
      const double t = q[i] / p[i];
      // A negative p means the segment enters across this edge, so the entry raises t0; otherwise
      // it leaves, lowering t1.
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
  }
  // Example: (0,5)-(30,5) against [10..20 x 0..10], shrunk to [10.5..19.5 x 0.5..9.5], gives t0 =
  // 0.35 and t1 = 0.65, so it crosses.
  return t0 < t1;
}

// A leader's shelf: a level line at the text's height that comes from one
// side and ends at, or at most kLeaderReach inside, the box's edge on that side.
bool isOwnLeader(const Segment& s, const TextBox& b) {
  // Level within one unit, with its height inside the unshrunk box, edges included.
  if (s.arc || std::fabs(s.y1 - s.y2) > 1 || s.y1 < b.bottom || s.y1 > b.top) return false;
  const double inner = std::max(s.x1, s.x2), outer = std::min(s.x1, s.x2);
  // Example with the box's left edge at 100: a line from 60 to 110 is the leader, while one from
  // 60 to 115 goes past the 12-unit reach.
  if (outer < b.left && inner <= b.left + kLeaderReach) return true;  // from the left
  const double innerR = std::min(s.x1, s.x2), outerR = std::max(s.x1, s.x2);
  // The same test mirrored for a shelf coming from the right.
  return outerR > b.right && innerR >= b.right - kLeaderReach;  // from the right
}

// Arcs as short chords, with the vertical radius the device gives them.
void addArc(const RecordedArc& a, double pixelAspect, std::vector<Segment>& out) {
  const double turn = 2 * std::numbers::pi;
  double span = a.endAngle - a.startAngle;
  // Infinite or NaN angles give no chords.
  if (!std::isfinite(span)) return;
  // Equal angles are taken as a full circle.
  if (span == 0) span = turn;
  // These two steps fold the span into (0, 2π]: -π/2 becomes 3π/2, so the chords always run
  // anticlockwise from startAngle, and a span of exactly 2π folds to 0 and back to 2π.
  span = std::fmod(span, turn);
  if (span <= 0) span += turn;
  const double rx = a.radius, ry = a.radius * a.aspect * pixelAspect;
  // 96 chords per full turn, never fewer than 4: a quarter turn gives 24, and a tiny arc 4.
  const int steps = std::max(4, static_cast<int>(std::ceil(span / turn * 96)));
  auto point = [&](int i) {
    const double angle = a.startAngle + span * i / steps;
    return std::pair{a.centreX + rx * std::cos(angle), a.centreY + ry * std::sin(angle)};
  };
  auto [px, py] = point(0);
  for (int i = 1; i <= steps; ++i) {
    auto [x, y] = point(i);
    out.push_back({px, py, x, y, true});
    px = x;
    py = y;
  }
}

struct PlacedText {
  std::string text;
  TextBox box;
};

}  // namespace

MeasuredBox measuredBox(const RecordedText& call, const TextMeasurer& measure) {
  const std::string& t = call.text;
  const std::size_t first = t.find_first_not_of(' ');
  // Blanks only: a zero-width box at the pen position, which the collision scan drops; the height
  // is still measured on the whole text.
  if (first == std::string::npos) return {{call.x, call.y, call.x, call.y}, measure(call, t).height};
  const std::size_t last = t.find_last_not_of(' ');
  const std::string_view inked = std::string_view(t).substr(first, last - first + 1);
  // Leading blanks move the left edge right by their own measured width; trailing blanks are
  // simply cut off.
  const double lead = first > 0 ? measure(call, std::string_view(t).substr(0, first)).width : 0;
  const TextMeasure m = measure(call, inked);
  const bool descends = inked.find_first_of(kDescendingCharacters) != std::string_view::npos;
  // The bottom is one ascent below the top, or the full height when any descending character is
  // inked; the returned height is always the full height.
  return {{call.x + lead, call.y, call.x + lead + m.width, call.y - (descends ? m.height : m.ascent)}, m.height};
}

TextBox textBox(const RecordedText& call, const TextMeasurer& measure) { return measuredBox(call, measure).box; }

std::vector<LayoutCollision> findLayoutCollisions(const std::vector<RecordedCall>& calls, const TextMeasurer& measure,
                                                  const SheetLimits& limits) {
  std::vector<PlacedText> texts;
  std::vector<Segment> segments;
  std::vector<TextBox> frames;  // the marker's frame, as its four bands
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const RecordedCall& call = calls[i];
    if (const auto* t = std::get_if<RecordedText>(&call)) {
      const TextBox box = textBox(*t, measure);
      // Texts wholly off the sheet (the export's placeholders) are never seen.
      const SurfaceFrame& f = limits.sheet;
      // A box that only touches a sheet edge from outside still counts as off the sheet.
      const bool offSheet = box.right <= f.left || box.left >= f.right || box.bottom >= f.top || box.top <= f.bottom;
      if (box.right > box.left && !offSheet) texts.push_back({t->text, box});
    } else if (const auto* l = std::get_if<RecordedLine>(&call)) {
      if (l->colour != kWhite) segments.push_back({l->x1, l->y1, l->x2, l->y2});
    } else if (const auto* a = std::get_if<RecordedArc>(&call)) {
      if (a->colour != kWhite) addArc(*a, limits.pixelAspect, segments);
    } else if (const auto* r = std::get_if<RecordedRect>(&call)) {
      if (r->colour == kWhite) continue;
      // Corners normalised so that top is the larger y, whichever way the rectangle was recorded.
      const TextBox outer{std::min(r->x1, r->x2), std::max(r->y1, r->y2), std::max(r->x1, r->x2), std::min(r->y1, r->y2)};
      // Only the very next call is looked at. That white rectangle, visited next, is then skipped
      // as white.
      const auto* next = i + 1 < calls.size() ? std::get_if<RecordedRect>(&calls[i + 1]) : nullptr;
      if (next && next->colour == kWhite) {
        // A coloured rectangle with a white one inside: a frame.
        const TextBox inner{std::min(next->x1, next->x2), std::max(next->y1, next->y2), std::max(next->x1, next->x2),
                            std::min(next->y1, next->y2)};
        // The top, bottom, left and right bands between the two rectangles, so text inside the
        // white area meets no frame.
        frames.push_back({outer.left, outer.top, outer.right, inner.top});
        frames.push_back({outer.left, inner.bottom, outer.right, outer.bottom});
        frames.push_back({outer.left, outer.top, inner.left, outer.bottom});
        frames.push_back({inner.right, outer.top, outer.right, outer.bottom});
      } else {
        frames.push_back(outer);
      }
    }
  }

  std::vector<LayoutCollision> found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PlacedText& t = texts[i];
    const TextBox& b = t.box;
    // Starting at i + 1 reports each overlapping pair once, under the earlier text.
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (overlaps(b, texts[j].box)) found.push_back({t.text, "text", texts[j].text + " " + boxText(texts[j].box)});
    for (const Segment& s : segments)
      if (crosses(s, b) && !isOwnLeader(s, b)) {
        found.push_back({t.text, s.arc ? "arc" : "line", segmentText(s) + " through " + boxText(b)});
        break;  // one crossing tells enough about one text
      }
    for (const TextBox& f : frames)
      if (overlaps(b, f)) {
        found.push_back({t.text, "frame", boxText(f)});
        break;
      }
    const double edge = limits.pickListLeft;
    // Only a text reaching more than kLayoutTolerance past the edge on both sides straddles it.
    if (b.left < edge - kLayoutTolerance && b.right > edge + kLayoutTolerance)
      found.push_back({t.text, "pick-list column", boxText(b)});
    const SurfaceFrame& s = limits.sheet;
    // Texts wholly off the sheet were dropped earlier, so this finds texts partly beyond an edge
    // by more than kLayoutTolerance.
    if (b.left < s.left - kLayoutTolerance || b.right > s.right + kLayoutTolerance ||
        b.top > s.top + kLayoutTolerance || b.bottom < s.bottom - kLayoutTolerance)
      found.push_back({t.text, "sheet edge", boxText(b)});
  }
  return found;
}

std::string describe(const LayoutCollision& c) { return "'" + c.text + "' meets " + c.what + " " + c.detail; }

// %.0f rounds to the nearest whole unit rather than truncating.
std::string wholeNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", v);
  return buffer;
}

std::string boxText(const TextBox& b) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "[%.0f..%.0f x %.0f..%.0f]", b.left, b.right, b.bottom, b.top);
  return buffer;
}

}  // namespace korvath::testing
