#pragma once
// Keeps a drawing's annotations clear of one another and of the drawing on the
// support sheet: every dimension, leader and note is a group of entities that
// may move as a whole (a dimension away from what it measures, its value along
// its line; a leader's knee with its shelf and value, the leader stretching
// from its arrow; a text anywhere near), and each group that meets something
// takes the nearest place where it meets nothing.
//
// Texts are estimated as the sheet draws them: bold Verdana (DejaVu Sans Bold)
// at the default support window's size, where they are largest against the
// drawing, and at 1600 x 1000, where the values hang lower against their markers.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf_writer.h"

namespace korvath::datagen {

// The width of a text of the sheet's font, in ems (character advances of
// DejaVu Sans Bold, which stands in for Verdana).
double textEms(std::string_view text);
// Drawing units to the em of the sheet's font at the default window size.
inline constexpr double kSheetEm = 30.2;
// The sheet prints a drawing text this far right of its insertion point.
inline constexpr double kTextIndent = 2.3;

struct AnnotationGroup {
  enum class Kind { Dimension, Leader, Text };
  Kind kind = Kind::Text;
  std::vector<std::size_t> moved;                        // lines that move with the group
  std::vector<std::pair<std::size_t, int>> stretched;   // lines whose end 1 or 2 moves with it
  std::vector<std::size_t> texts;                        // texts that move with it
  // A dimension's value marker, which may also slide along the dimension line.
  // A dimension's value marker, its own place given by its entry in
  // `anchored` (from the middle of the dimension line, the anchor line), its
  // value standing on it as `valueJustify` says. Beside an upright line the
  // value may change sides, and with the side the end it keeps to the line.
  std::size_t valueMarker = static_cast<std::size_t>(-1);
  DxfJustify valueJustify = DxfJustify::Centre;
  double outwardX = 0, outwardY = 0;  // a dimension moves this way, away from what it measures
  double alongX = 0, alongY = 0;      // the direction of a dimension line
  // How far beyond the ends of its line a value may slide from the line's middle.
  double beyondEnds = 0;
  // Beside a level dimension line: a value that finds no room over the line
  // may stand outside either end, this far above the line and beyond the end,
  // its end nearer the line kept there (0: it may not).
  double outsideRise = 0, outsideGap = 0;
  // A leader's arrowhead, drawn again at the start of its line (the first
  // stretched line) towards the moved knee.
  std::vector<std::size_t> arrow;  // its three lines

  // Texts, markers and lines that keep their distance from an anchor at full
  // size when the drawing is shrunk to fit: values beside their dimension line
  // or at the end of their leader's shelf, notes lines one below the other.
  enum class Anchor { None, LineStart, LineEnd, LineMiddle, Text };
  Anchor anchor = Anchor::None;
  std::size_t anchorIndex = 0;
  struct Anchored {
    bool text = false;       // a text, or else a line (markers are lines)
    std::size_t index = 0;
    double dx = 0, dy = 0;   // from the anchor
    double length = 0;  // for a line: its length along x at full size (0: kept)
  };
  std::vector<Anchored> anchored;
};

// The widest value a marker of this column shows on the sheet, in ems.
struct ValueExtent {
  double ems = 0;
};
using ValueExtents = std::function<ValueExtent(int column)>;

// The three lines of an arrowhead at `tip` pointing away from (fromX, fromY).
std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> arrowHead(double tipX, double tipY,
                                                                                      double fromX, double fromY);

// Moves the groups of `doc` until none meets another or the drawing, as far as
// a place can be found within the drawing area. Returns how many still meet something.
int layOutAnnotations(DxfDocument& doc, const std::vector<AnnotationGroup>& groups, const ValueExtents& values);

}  // namespace korvath::datagen
