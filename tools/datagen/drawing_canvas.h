#pragma once
// Drafting on top of the DXF writer: outlines, hidden edges, centre lines,
// dimension lines with arrows and their markers, notes and view labels, in
// the sheet's drawing units (x 0..2240, y up). A canvas in sketch mode draws
// the geometry only, for the pick lists' small pictures.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "annotation_layout.h"
#include "dxf_writer.h"

namespace korvath::datagen {

struct Pt {
  double x, y;
};

// Everything a family's drawing needs to know about the drawing it draws.
struct DrawingRequest {
  std::string drawingName;  // folder of the drawing, "PS-06-01"
  int series = 0;           // series whose folder and database hold the drawing: its markers name that database's columns
  int layoutSeries = 0;     // series whose family and shape the drawing shows
  char letter = 'A';        // variant drawn
  int variantCount = 1;
  bool metric = true;
  int standard() const;     // the drawing folder's standard number (characters 7-8)
};

class Canvas {
 public:
  Canvas(DxfDocument& doc, const DrawingRequest& request, bool sketch);

  const DrawingRequest& request() const { return request_; }
  bool sketch() const { return sketch_; }

  // Geometry (drawn in sketch mode too).
  void outline(Pt a, Pt b);
  void hidden(Pt a, Pt b);
  void centre(Pt a, Pt b);
  void thin(Pt a, Pt b);  // hatching, break lines, light details
  void rect(double x1, double y1, double x2, double y2);
  void hiddenRect(double x1, double y1, double x2, double y2);
  void polyline(const std::vector<Pt>& points, bool closed = false);
  void circle(Pt c, double r);
  void hiddenCircle(Pt c, double r);
  void arc(Pt c, double r, double startDegrees, double endDegrees);
  void hiddenArc(Pt c, double r, double startDegrees, double endDegrees);
  // Centre-line cross through a circle's centre, overshooting its radius.
  void centreCross(Pt c, double r);
  // A pipe in section: outside and inside wall and its centre cross.
  void pipeSection(Pt c, double r);
  // A pipe in elevation from x1 to x2 with break lines at both ends.
  void pipeElevation(double x1, double x2, double yc, double r);
  // A pipe break across a pipe of radius r cut at c (an S of two flat arcs).
  void breakS(Pt c, double r, bool vertical);
  // A vertical pipe in elevation from y1 to y2.
  void pipeElevationVertical(double y1, double y2, double xc, double r);
  // Hatch lines at 45 degrees inside a rectangle (sections, concrete).
  void hatch(double x1, double y1, double x2, double y2, double spacing);
  // A hexagon nut seen from the side, centred on c.
  void nut(Pt c, double width, double height);
  // A bolt standing upright: shank from y1 to y2 with a nut at the top.
  void bolt(double x, double y1, double y2, double diameter);
  // A fillet weld symbol: a small triangle in the corner at c, legs along dx and dy.
  void fillet(Pt c, double dx, double dy);
  // An I-beam in section centred on x, top of flange at yTop.
  void beamSection(double x, double yTop, double width, double depth);
  // An I-beam in elevation from x1 to x2, top of flange at yTop.
  void beamElevation(double x1, double x2, double yTop, double depth);
  // An angle section seen end on: corner at c, legs along sx and sy (signs give the direction).
  void angleSection(Pt c, double legX, double legY, double thickness);

  // Annotation (left out in sketch mode).
  // Horizontal dimension between xa and xb on the line y = yDim; extension
  // lines start at yFrom. The value of column `title` is placed above the line.
  // A second start (yFromB) serves a dimension between features at different heights.
  void dimH(double xa, double xb, double yFrom, double yDim, std::string_view title, double yFromB = kSame);
  // Vertical dimension between ya and yb on the line x = xDim; extension
  // lines start at xFrom; the value goes left (or right) of the line.
  void dimV(double ya, double yb, double xFrom, double xDim, std::string_view title, bool valueLeft = true,
            double xFromB = kSame);
  static constexpr double kSame = -1e9;
  // A leader from a point to a label: arrow at `at`, the knee at `label`,
  // a shelf to the right and the text beyond it. The label must lie right of
  // the arrow (throws otherwise): the sheet prints a text from its start.
  void leader(Pt at, Pt label, std::string_view text);
  // A leader whose label is a database value (size of a section, bolts): the
  // value starts beyond the shelf's free end, or ends there on the left.
  void leaderValue(Pt at, Pt label, std::string_view title);
  void note(double x, double y, std::string_view text, double height = 16);
  // The shaft of a load arrow (its head comes with the value's leader).
  void loadLine(Pt a, Pt b);
  // A view title, underlined ("END VIEW").
  void viewLabel(double x, double y, std::string_view text);
  // The notes block: "NOTES:" then numbered lines.
  void notes(double x, double y, const std::vector<std::string>& lines);

  // Column number of a title in the database of the drawing's series; throws when missing.
  int column(std::string_view title) const;
  int markerCount() const { return markers_; }
  // Every dimension, leader and note drawn, as groups the layout may move.
  const std::vector<AnnotationGroup>& annotations() const { return annotations_; }

 private:
  void line(Pt a, Pt b, DxfLineType type, int colour, std::string_view layer);
  void arrow(Pt tip, Pt from);
  // A marker whose value stands on (x, y) as `justify` says.
  void marker(double x, double y, std::string_view title, DxfJustify justify);
  void text(double x, double y, std::string_view text, double height);
  std::size_t nextLine() const { return doc_.lines().size(); }
  std::size_t nextText() const { return doc_.texts().size(); }

  DxfDocument& doc_;
  DrawingRequest request_;
  bool sketch_;
  int markers_ = 0;
  std::vector<AnnotationGroup> annotations_;
};

// Half the width a database value takes on the sheet, by its column title.
double valueHalfWidth(std::string_view title);
// The same, at least half the widest value the series' column holds in
// either unit tree at the default window's text size.
double valueHalfWidth(int series, std::string_view title);

// The families' drawing functions, chosen by the drawing folder's series.
using FamilyDrawing = std::function<void(Canvas&)>;
FamilyDrawing familyDrawingFor(int layoutSeries);

}  // namespace korvath::datagen
