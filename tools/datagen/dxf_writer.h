#pragma once
// A small writer of AutoCAD 2000 (AC1015) ASCII drawing files that keeps every
// entity in the fixed item layout the program's own reader relies on:
// after "AcDbEntity" come the layer (8), line type (6) and colour (62) pairs,
// in that order; continuous entities then carry their subclass marker at once
// (short layout), CENTER and DASHED ones after one extra pair, the line type
// scale (long layout). Texts always use the short layout.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace korvath::datagen {

// The rectangle that holds a set of points; empty until the first point.
struct Extents {
  double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
  double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
  void add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  bool empty() const { return minX > maxX; }
};

enum class DxfLineType { Continuous, Center, Dashed };

// AutoCAD colour numbers the drawings use, by meaning.
namespace dxf_colour {
inline constexpr int kRed = 1;
inline constexpr int kMarker = 2;       // dimension marker: its length names a database column
inline constexpr int kDimension = 3;    // dimension and leader lines
inline constexpr int kCentre = 4;       // centre lines: light grey on the sheet, dash-dot on pages
inline constexpr int kPlaceholder = 5;  // never drawn by the program's surfaces
inline constexpr int kOutline = 7;
}  // namespace dxf_colour

// Where a text's alignment pairs go, as the export expects them.
enum class DxfTextAlignment {
  None,         // insertion point only
  BorderField,  // alignment point four pairs after the text string (export moves it with the insertion point)
  // Alignment point five pairs after the string, the text hanging from it as
  // `justify` says: a CAD program shows the value there, and the program's
  // surfaces place the marker's value the same way.
  DimensionValue,
};

// How a text stands along its alignment point (DXF group 72).
enum class DxfJustify { Left = 0, Centre = 1, Right = 2 };

struct DxfLine {
  double x1, y1, x2, y2;
  DxfLineType type;
  int colour;
  std::string layer;
  // A dimension marker's value: how it stands on the marker's first end.
  DxfJustify valueJustify = DxfJustify::Centre;
};

struct DxfArc {
  double cx, cy, radius, startDegrees, endDegrees;
  DxfLineType type;
  int colour;
  std::string layer;
};

struct DxfText {
  double x, y, height;
  std::string text;
  DxfTextAlignment alignment;
  int colour;
  std::string layer;
  double alignX = 0, alignY = 0;
  DxfJustify justify = DxfJustify::Centre;  // DimensionValue texts
};

// Moves a text's insertion point to (x, y), its alignment point along with it:
// texts keep their size whatever happens to the drawing around them.
void moveTextTo(DxfText& text, double x, double y);

class DxfDocument {
 public:
  void addLine(DxfLine line);
  void addArc(DxfArc arc);
  void addText(DxfText text);

  const std::vector<DxfLine>& lines() const { return lines_; }
  // Maps every entity through x' = x0 + scale * x, y' = y0 + scale * y;
  // dimension markers keep their length (it names a database column).
  void transform(double scale, double x0, double y0);
  const std::vector<DxfArc>& arcs() const { return arcs_; }
  const std::vector<DxfText>& texts() const { return texts_; }
  // For moving annotations once the drawing is in place.
  std::vector<DxfLine>& editLines() { return lines_; }
  std::vector<DxfText>& editTexts() { return texts_; }

  // The complete file, CR LF line ends. Entities come in the order lines,
  // arcs, texts. Fails (throws std::invalid_argument) on a value the
  // program's reader would split or shorten: a comma, a double quote,
  // leading or trailing blanks, an empty text.
  std::string toDxf() const;

 private:
  std::vector<DxfLine> lines_;
  std::vector<DxfArc> arcs_;
  std::vector<DxfText> texts_;
};

// Coordinates are kept on a grid of 1/8 unit so that the program's reader,
// which truncates to three decimals, reads back exactly what was written.
double onGrid(double value);

}  // namespace korvath::datagen
