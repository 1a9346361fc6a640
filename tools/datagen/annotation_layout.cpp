#include "annotation_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace korvath::datagen {
namespace {

// Where the sheet lets annotations stand: right of the standards list, below
// the heading and title, left of the variant column, above the lowest edge of
// a 1600 x 1000 window.
constexpr double kLeft = 290, kRight = 1900, kBottom = -105, kTop = 1178;
// Lines are drawn on the sheet only from x 200 to 2000.
constexpr double kLineLeft = 216;

// A value hangs from its marker: at the default size its top stands 15 above
// the marker and the bottom of its line (descenders included) 21 below.
// A drawing text's top is 25 above its insertion point, the bottom of its
// line 11 below it. Texts keep clear down to the bottom of their line even
// where no character descends.
constexpr double kValueTop = 15, kValueBottom = 21;
constexpr double kTextTop = 25, kTextBottom = 11;
// Room kept around every text beyond its estimate.
constexpr double kMargin = 2.5;

constexpr double kArrowLength = 18, kArrowHalfWidth = 4.5;

struct Box {
  double left, bottom, right, top;
};

struct Seg {
  double x1, y1, x2, y2;
};

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Whether the segment passes through the box's inside.
bool crosses(const Seg& s, const Box& b) {
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.bottom, b.top - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
  }
  return t0 < t1;
}

bool drawnColour(int colour) {
  return colour != dxf_colour::kMarker && colour != dxf_colour::kPlaceholder && colour != dxf_colour::kRed;
}
bool drawn(const DxfLine& l) { return drawnColour(l.colour) && l.x1 > 200 && l.x1 < 2000; }

// The sheet shows "*" as a degree sign and a lone "0" as "N/A".
std::string shownText(const std::string& text) {
  if (text == "0") return "N/A";
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '*', 'o');
  return shown;
}

Box textBoxAt(const DxfText& t) {
  const std::string shown = shownText(t.text);
  const double left = t.x + kTextIndent;
  return {left - kMargin, t.y - kTextBottom - kMargin,
          left + textEms(shown) * kSheetEm + kMargin, t.y + kTextTop + kMargin};
}

// A value starts at its marker's first end, ends there or is centred on it.
Box valueBoxAt(double x, double y, const ValueExtent& value, DxfJustify justify) {
  const double width = value.ems * kSheetEm;
  const double left = justify == DxfJustify::Left ? x : justify == DxfJustify::Right ? x - width : x - width / 2;
  return {left - kMargin, y - kValueBottom - kMargin, left + width + kMargin, y + kValueTop + kMargin};
}

DxfJustify otherSide(DxfJustify justify) {
  if (justify == DxfJustify::Left) return DxfJustify::Right;
  if (justify == DxfJustify::Right) return DxfJustify::Left;
  return justify;
}

// A group's lines and text boxes as they would stand.
struct Shape {
  std::vector<Seg> lines;
  std::vector<Box> boxes;
  bool inside = true;
};

// One place to try for a group: moved by (dx, dy); a dimension's value at its
// own place by the line, slid along the line, or beside an upright line put
// `across` to its other side, or beside a level line put `outside` one of its
// ends (-1 the start, +1 the end).
struct Move {
  double dx = 0, dy = 0, slide = 0, cost = 0;
  bool across = false;
  int outside = 0;
};

// Where a value marker stands for a move, and how its value stands on it.
struct ValuePlace {
  double x, y;
  DxfJustify justify;
};

class Layout {
 public:
  Layout(DxfDocument& doc, const std::vector<AnnotationGroup>& groups, const ValueExtents& values)
      : doc_(doc), groups_(groups), values_(values) {
    std::vector<bool> grouped(doc.lines().size(), false);
    for (const AnnotationGroup& g : groups) {
      for (std::size_t i : g.moved) grouped[i] = true;
      for (auto [i, end] : g.stretched) grouped[i] = true;
      for (std::size_t i : g.arrow) grouped[i] = true;
    }
    for (std::size_t i = 0; i < doc.lines().size(); ++i) {
      const DxfLine& l = doc.lines()[i];
      if (!grouped[i] && drawn(l)) fixed_.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    for (const DxfArc& a : doc.arcs()) {
      if (!drawnColour(a.colour) || a.cx <= 0) continue;
      // The sheet squeezes circles a little upright; both extremes count.
      for (double squeeze : {0.96, 1.0}) addArc(a, squeeze);
    }
    shapes_.reserve(groups.size());
    for (const AnnotationGroup& g : groups) shapes_.push_back(shape(g, nullptr));
  }

  // Puts anchored items back at their full-size distances from their anchors.
  void restore() {
    auto& lines = doc_.editLines();
    auto& texts = doc_.editTexts();
    for (const AnnotationGroup& g : groups_) {
      double ax = 0, ay = 0;
      switch (g.anchor) {
        case AnnotationGroup::Anchor::None: continue;
        case AnnotationGroup::Anchor::LineStart: ax = lines[g.anchorIndex].x1, ay = lines[g.anchorIndex].y1; break;
        case AnnotationGroup::Anchor::LineEnd: ax = lines[g.anchorIndex].x2, ay = lines[g.anchorIndex].y2; break;
        case AnnotationGroup::Anchor::LineMiddle:
          ax = (lines[g.anchorIndex].x1 + lines[g.anchorIndex].x2) / 2;
          ay = (lines[g.anchorIndex].y1 + lines[g.anchorIndex].y2) / 2;
          break;
        case AnnotationGroup::Anchor::Text: ax = texts[g.anchorIndex].x, ay = texts[g.anchorIndex].y; break;
      }
      for (const AnnotationGroup::Anchored& a : g.anchored) {
        if (a.text) {
          moveTextTo(texts[a.index], ax + a.dx, ay + a.dy);
          continue;
        }
        DxfLine& l = lines[a.index];
        const double length = a.length != 0 ? a.length : l.x2 - l.x1, rise = l.y2 - l.y1;
        l.x1 = onGrid(ax + a.dx);
        l.y1 = onGrid(ay + a.dy);
        l.x2 = l.colour == dxf_colour::kMarker ? l.x1 + length : onGrid(l.x1 + length);
        l.y2 = onGrid(l.y1 + rise);
      }
    }
  }

  int run() {
    restore();
    shapes_.clear();
    for (const AnnotationGroup& g : groups_) shapes_.push_back(shape(g, nullptr));
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = 0; i < groups_.size(); ++i)
        if (meetings(i, shapes_[i]) > 0) place(i);
    int left = 0;
    for (std::size_t i = 0; i < groups_.size(); ++i) left += meetings(i, shapes_[i]) > 0;
    return left;
  }

 private:
  void addArc(const DxfArc& a, double squeeze) {
    double start = a.startDegrees, end = a.endDegrees;
    double span = std::fmod(end - start, 360.0);
    if (span <= 0) span += 360;
    const int steps = std::max(4, static_cast<int>(std::ceil(span / 360 * 96)));
    auto point = [&](int i) {
      const double angle = (start + span * i / steps) * std::numbers::pi / 180;
      return std::pair{a.cx + a.radius * std::cos(angle), a.cy + a.radius * squeeze * std::sin(angle)};
    };
    auto [px, py] = point(0);
    for (int i = 1; i <= steps; ++i) {
      auto [x, y] = point(i);
      fixed_.push_back({px, py, x, y});
      px = x;
      py = y;
    }
  }

  // Where a dimension's value stands for a move: measured from its line as
  // the line stands, so that repeated moves never carry it further off.
  ValuePlace valuePlace(const AnnotationGroup& g, const Move& m) const {
    const DxfLine& line = doc_.lines()[g.anchorIndex];
    if (m.outside != 0) {
      // Beyond the end of the level line, the end nearer the line kept there.
      const double end = m.outside < 0 ? std::min(line.x1, line.x2) - g.outsideGap
                                       : std::max(line.x1, line.x2) + g.outsideGap;
      return {end + m.dx, line.y1 + g.outsideRise + m.dy, m.outside < 0 ? DxfJustify::Right : DxfJustify::Left};
    }
    double restX = 0, restY = 0;
    for (const AnnotationGroup::Anchored& a : g.anchored)
      if (!a.text && a.index == g.valueMarker) restX = a.dx, restY = a.dy;
    return {(line.x1 + line.x2) / 2 + (m.across ? -restX : restX) + m.dx + m.slide * g.alongX,
            (line.y1 + line.y2) / 2 + restY + m.dy + m.slide * g.alongY,
            m.across ? otherSide(g.valueJustify) : g.valueJustify};
  }

  // The group moved as `m` says, or as it stands.
  Shape shape(const AnnotationGroup& g, const Move* m) const {
    const double dx = m ? m->dx : 0, dy = m ? m->dy : 0;
    Shape s;
    auto keepLine = [&](const Seg& seg) {
      s.lines.push_back(seg);
      for (double x : {seg.x1, seg.x2})
        if (x < kLineLeft || x > kRight) s.inside = false;
      for (double y : {seg.y1, seg.y2})
        if (y < kBottom || y > kTop) s.inside = false;
    };
    auto keepBox = [&](const Box& b) {
      s.boxes.push_back(b);
      if (b.left < kLeft || b.right > kRight || b.bottom < kBottom || b.top > kTop) s.inside = false;
    };
    const auto& lines = doc_.lines();
    double kneeX = 0, kneeY = 0, tipX = 0, tipY = 0;
    for (std::size_t i : g.moved) {
      const DxfLine& l = lines[i];
      if (l.colour == dxf_colour::kMarker) {
        const ValuePlace at =
            m && i == g.valueMarker ? valuePlace(g, *m) : ValuePlace{l.x1 + dx, l.y1 + dy, l.valueJustify};
        const int column = static_cast<int>(std::lround(l.x2 - l.x1));
        keepBox(valueBoxAt(at.x, at.y, values_(column), at.justify));
      } else if (drawn(l)) {
        keepLine({l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy});
      }
    }
    for (auto [i, end] : g.stretched) {
      const DxfLine& l = lines[i];
      Seg seg{l.x1, l.y1, l.x2, l.y2};
      if (end == 1) {
        seg.x1 += dx;
        seg.y1 += dy;
      } else {
        seg.x2 += dx;
        seg.y2 += dy;
      }
      tipX = seg.x1;
      tipY = seg.y1;
      kneeX = seg.x2;
      kneeY = seg.y2;
      if (drawn(l)) keepLine(seg);
    }
    if (!g.arrow.empty())
      for (const auto& [a, b] : arrowHead(tipX, tipY, kneeX, kneeY)) keepLine({a.first, a.second, b.first, b.second});
    for (std::size_t i : g.texts) {
      DxfText t = doc_.texts()[i];
      t.x += dx;
      t.y += dy;
      keepBox(textBoxAt(t));
    }
    return s;
  }

  // How many things the shape of group `index` meets.
  int meetings(std::size_t index, const Shape& s) const {
    int count = s.inside ? 0 : 1;
    for (const Box& b : s.boxes) {
      for (const Seg& seg : fixed_)
        if (crosses(seg, b)) ++count;
      // A dimension's or leader's own lines may not cross its value; a text's
      // own underline stands under it by design.
      if (groups_[index].kind != AnnotationGroup::Kind::Text)
        for (const Seg& seg : s.lines)
          if (crosses(seg, b)) ++count;
      for (std::size_t j = 0; j < shapes_.size(); ++j) {
        if (j == index) continue;
        for (const Seg& seg : shapes_[j].lines)
          if (crosses(seg, b)) ++count;
        for (const Box& other : shapes_[j].boxes)
          if (overlaps(b, other)) ++count;
      }
    }
    for (const Seg& seg : s.lines)
      for (std::size_t j = 0; j < shapes_.size(); ++j) {
        if (j == index) continue;
        for (const Box& other : shapes_[j].boxes)
          if (crosses(seg, other)) ++count;
      }
    return count;
  }

  std::vector<Move> moves(const AnnotationGroup& g) const {
    std::vector<Move> list;
    switch (g.kind) {
      case AnnotationGroup::Kind::Dimension: {
        const double step = 12;
        // The line as it stands: a drawing shrunk to fit has shortened it.
        double reach = 0;
        if (g.valueMarker != static_cast<std::size_t>(-1)) {
          const DxfLine& line = doc_.lines()[g.anchorIndex];
          reach = std::hypot(line.x2 - line.x1, line.y2 - line.y1) / 2 + g.beyondEnds;
        }
        for (int k = 0; k <= 16; ++k)
          for (double slide = 0; slide <= reach; slide += step)
            for (double sign : {1.0, -1.0}) {
              if (slide == 0 && sign < 0) continue;
              list.push_back({g.outwardX * k * step, g.outwardY * k * step, sign * slide, k * step + slide * 0.6});
              // The value may stand on the other side of an upright dimension line.
              if (g.alongY != 0 && g.valueMarker != static_cast<std::size_t>(-1))
                list.push_back({g.outwardX * k * step, g.outwardY * k * step, sign * slide,
                                k * step + slide * 0.6 + 40, true});
            }
        // Beside a level line the value may stand outside either end.
        if (g.outsideRise != 0)
          for (int k = 0; k <= 16; ++k)
            for (int end : {-1, 1})
              list.push_back({g.outwardX * k * step, g.outwardY * k * step, 0, k * step + 50, false, end});
        break;
      }
      case AnnotationGroup::Kind::Leader:
        for (double dx = -330; dx <= 330; dx += 15)
          for (double dy = -240; dy <= 240; dy += 12) list.push_back({dx, dy, 0, std::hypot(dx, dy)});
        break;
      case AnnotationGroup::Kind::Text:
        for (double dx = -360; dx <= 360; dx += 10)
          for (double dy = -240; dy <= 240; dy += 8) list.push_back({dx, dy, 0, std::hypot(dx, dy * 1.5)});
        break;
    }
    std::stable_sort(list.begin(), list.end(), [](const Move& a, const Move& b) { return a.cost < b.cost; });
    return list;
  }

  void place(std::size_t index) {
    const AnnotationGroup& g = groups_[index];
    Move best;
    int fewest = meetings(index, shapes_[index]);
    for (const Move& m : moves(g)) {
      const int found = meetings(index, shape(g, &m));
      if (found < fewest) {
        fewest = found;
        best = m;
        if (found == 0) break;
      }
    }
    apply(g, best);
    shapes_[index] = shape(g, nullptr);
  }

  void apply(const AnnotationGroup& g, const Move& m) {
    auto& lines = doc_.editLines();
    double kneeX = 0, kneeY = 0, tipX = 0, tipY = 0;
    // The value's place depends on the line as it stands before the move.
    std::optional<ValuePlace> value;
    if (g.valueMarker != static_cast<std::size_t>(-1)) value = valuePlace(g, m);
    for (std::size_t i : g.moved) {
      DxfLine& l = lines[i];
      if (i == g.valueMarker) {
        // A marker keeps its length: it names its database column.
        const double length = l.x2 - l.x1;
        l.x1 = onGrid(value->x);
        l.x2 = l.x1 + length;
        l.y1 = l.y2 = onGrid(value->y);
        l.valueJustify = value->justify;
        continue;
      }
      l.x1 = onGrid(l.x1 + m.dx);
      l.x2 = onGrid(l.x2 + m.dx);
      l.y1 = onGrid(l.y1 + m.dy);
      l.y2 = onGrid(l.y2 + m.dy);
    }
    for (auto [i, end] : g.stretched) {
      DxfLine& l = lines[i];
      if (end == 1) {
        l.x1 = onGrid(l.x1 + m.dx);
        l.y1 = onGrid(l.y1 + m.dy);
      } else {
        l.x2 = onGrid(l.x2 + m.dx);
        l.y2 = onGrid(l.y2 + m.dy);
      }
      tipX = l.x1;
      tipY = l.y1;
      kneeX = l.x2;
      kneeY = l.y2;
    }
    if (g.arrow.size() == 3) {
      const auto head = arrowHead(tipX, tipY, kneeX, kneeY);
      for (std::size_t k = 0; k < 3; ++k) {
        DxfLine& l = lines[g.arrow[k]];
        l.x1 = onGrid(head[k].first.first);
        l.y1 = onGrid(head[k].first.second);
        l.x2 = onGrid(head[k].second.first);
        l.y2 = onGrid(head[k].second.second);
      }
    }
    for (std::size_t i : g.texts) {
      DxfText& t = doc_.editTexts()[i];
      moveTextTo(t, t.x + m.dx, t.y + m.dy);
    }
  }

  DxfDocument& doc_;
  const std::vector<AnnotationGroup>& groups_;
  const ValueExtents& values_;
  std::vector<Seg> fixed_;
  std::vector<Shape> shapes_;
};

// Advances of DejaVu Sans Bold in ems, from the space (32) to the tilde (126).
constexpr double kAdvance[] = {
    0.348, 0.456, 0.521, 0.838, 0.696, 1.002, 0.872, 0.306, 0.457, 0.457, 0.523, 0.838, 0.380, 0.415, 0.380, 0.365,
    0.696, 0.696, 0.696, 0.696, 0.696, 0.696, 0.696, 0.696, 0.696, 0.696, 0.400, 0.400, 0.838, 0.838, 0.838, 0.580,
    1.000, 0.774, 0.762, 0.734, 0.830, 0.683, 0.683, 0.821, 0.837, 0.372, 0.372, 0.775, 0.637, 0.995, 0.837, 0.850,
    0.733, 0.850, 0.770, 0.720, 0.682, 0.812, 0.774, 1.103, 0.771, 0.724, 0.725, 0.457, 0.365, 0.457, 0.838, 0.500,
    0.500, 0.675, 0.716, 0.593, 0.716, 0.678, 0.435, 0.716, 0.712, 0.343, 0.343, 0.665, 0.343, 1.042, 0.712, 0.687,
    0.716, 0.716, 0.493, 0.595, 0.478, 0.712, 0.652, 0.924, 0.645, 0.652, 0.582, 0.712, 0.365, 0.712, 0.838};

}  // namespace

double textEms(std::string_view text) {
  // The sheet's measurer font is 11 pixels to the em; each advance may be
  // rounded up to whole pixels.
  constexpr double kPixels = 11;
  double pixels = 0;
  for (unsigned char c : text) {
    if (c >= 32 && c <= 126)
      pixels += std::ceil(kAdvance[c - 32] * kPixels);
    else if (c >= 0xC0)
      pixels += std::ceil(0.6 * kPixels);  // the first byte of a wider character; its other bytes add nothing
  }
  return pixels / kPixels;
}

std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> arrowHead(double tipX, double tipY,
                                                                                      double fromX, double fromY) {
  double dx = fromX - tipX, dy = fromY - tipY;
  const double length = std::hypot(dx, dy);
  if (length < 1e-9) return {};
  dx /= length;
  dy /= length;
  const double baseX = tipX + dx * kArrowLength, baseY = tipY + dy * kArrowLength;
  const std::pair<double, double> tip{tipX, tipY}, b1{baseX - dy * kArrowHalfWidth, baseY + dx * kArrowHalfWidth},
      b2{baseX + dy * kArrowHalfWidth, baseY - dx * kArrowHalfWidth};
  return {{tip, b1}, {b1, b2}, {b2, tip}};
}

int layOutAnnotations(DxfDocument& doc, const std::vector<AnnotationGroup>& groups, const ValueExtents& values) {
  return Layout(doc, groups, values).run();
}

}  // namespace korvath::datagen
