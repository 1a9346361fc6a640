#pragma once
// The three record tables that one drawing file yields: lines, arcs and texts,
// in file order. They are working areas: each parse replaces (lines, texts) or
// extends (arcs) them, and the renderer draws them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvath {

// The line type codes of the drawing files: "0", "2" and "3".
enum class LineType { Continuous, Dashed, Centre };

// Colour codes that carry a meaning of their own.
inline constexpr int kColourNotDrawn = 1;      // file colour 5
inline constexpr int kColourMarker = 6;        // file colour 2: a dimension marker
inline constexpr int kColourLightGrey = 7;     // file colour 4
inline constexpr int kColourDefault = 9;       // file colours 6, 7 and unknown ones

struct DxfLineRecord {
  LineType lineType = LineType::Continuous;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // truncated to three decimals
  int colour = kColourDefault;
};

struct DxfArcRecord {
  LineType lineType = LineType::Continuous;
  double centreX = 0, centreY = 0, radius = 0;
  int colour = kColourDefault;
  double startAngle = 0, endAngle = 0;  // radians (degrees / 360 x 6.28)
};

// Where a text stands on its alignment point (DXF group 72): starting there,
// centred on it or ending there.
enum class TextAlignment { Left, Centre, Right };

struct DxfTextRecord {
  double x = 0, y = 0;
  std::string text;
  // Nothing when the text names no alignment. A value text ("DATA<k>") tells
  // the surfaces how marker k's value stands on the marker, as it does a CAD program.
  std::optional<TextAlignment> alignment;
};

struct DrawingTables {
  static constexpr std::size_t kLineCapacity = 10000;
  static constexpr std::size_t kArcCapacity = 1000;
  static constexpr std::size_t kTextCapacity = 1000;

  std::vector<DxfLineRecord> lines;
  std::vector<DxfArcRecord> arcs;
  std::vector<DxfTextRecord> texts;

  void clear() {
    lines.clear();
    arcs.clear();
    texts.clear();
  }
};

}  // namespace korvath
