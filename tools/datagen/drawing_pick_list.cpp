#include "drawing_pick_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>


namespace korvath::datagen {
namespace {

// The variant cells of the sheet (left, bottom, right, top), A to F.
constexpr double kCellLeft = 1911, kCellRight = 2235;
constexpr double kCellTop[] = {1321, 1087, 854, 621, 388, 154};
constexpr double kCellBottom[] = {1087, 854, 621, 388, 154, -78};

// Room for the picture inside a cell, above the letter's line.
constexpr double kPictureInset = 24;
constexpr double kPictureBottomInset = 60;
constexpr double kPictureTopInset = 16;
// The letter's baseline: its text hangs clear of the navy frame (10 units
// wide) that marks the chosen variant, at the tallest font the sheet measures.
constexpr double kCaptionRise = 24;

void drawVariant(DxfDocument& out, const DrawingRequest& request, char letter) {
  DrawingRequest variant = request;
  variant.letter = letter;
  DxfDocument picture;
  Canvas canvas(picture, variant, true);
  familyDrawingFor(variant.layoutSeries)(canvas);

  Extents box;
  for (const DxfLine& l : picture.lines()) {
    box.add(l.x1, l.y1);
    box.add(l.x2, l.y2);
  }
  for (const DxfArc& a : picture.arcs()) {
    box.add(a.cx - a.radius, a.cy - a.radius);
    box.add(a.cx + a.radius, a.cy + a.radius);
  }
  if (box.maxX <= box.minX || box.maxY <= box.minY) throw std::logic_error(request.drawingName + ": empty picture");

  const int row = letter - 'A';
  const double left = kCellLeft + kPictureInset, right = kCellRight - kPictureInset;
  const double bottom = kCellBottom[row] + kPictureBottomInset, top = kCellTop[row] - kPictureTopInset;
  const double scale = std::min((right - left) / (box.maxX - box.minX), (top - bottom) / (box.maxY - box.minY));
  const double offsetX = (left + right) / 2 - scale * (box.minX + box.maxX) / 2;
  const double offsetY = (bottom + top) / 2 - scale * (box.minY + box.maxY) / 2;
  auto mapX = [&](double x) { return offsetX + scale * x; };
  auto mapY = [&](double y) { return offsetY + scale * y; };

  for (const DxfLine& l : picture.lines()) {
    DxfLine m = l;
    m.x1 = onGrid(mapX(l.x1));
    m.y1 = onGrid(mapY(l.y1));
    m.x2 = onGrid(mapX(l.x2));
    m.y2 = onGrid(mapY(l.y2));
    if (m.x1 == m.x2 && m.y1 == m.y2) continue;
    out.addLine(m);
  }
  for (const DxfArc& a : picture.arcs()) {
    DxfArc m = a;
    m.cx = mapX(a.cx);
    m.cy = mapY(a.cy);
    m.radius = a.radius * scale;
    if (m.radius < 0.5) continue;
    out.addArc(m);
  }

  // The cell's frame, all four sides, and the letter.
  const DxfLine frame[] = {
      {kCellLeft, kCellBottom[row], kCellRight, kCellBottom[row], DxfLineType::Continuous, dxf_colour::kDimension, "PICKLIST"},
      {kCellLeft, kCellTop[row], kCellRight, kCellTop[row], DxfLineType::Continuous, dxf_colour::kDimension, "PICKLIST"},
      {kCellLeft, kCellBottom[row], kCellLeft, kCellTop[row], DxfLineType::Continuous, dxf_colour::kDimension, "PICKLIST"},
      // Closed on the right too: where the sheet reaches past the column, an
      // open cell shows no edge there.
      {kCellRight, kCellBottom[row], kCellRight, kCellTop[row], DxfLineType::Continuous, dxf_colour::kDimension, "PICKLIST"},
  };
  for (const DxfLine& l : frame) out.addLine(l);
  out.addText({kCellLeft + 22, kCellBottom[row] + kCaptionRise, 18, std::string("TYPE ") + letter, DxfTextAlignment::None,
               dxf_colour::kOutline, "PICKLIST"});
}

}  // namespace

std::string pickListDxf(const DrawingRequest& request, const std::vector<char>& letters) {
  DxfDocument doc;
  for (char letter : letters) drawVariant(doc, request, letter);
  return doc.toDxf();
}

}  // namespace korvath::datagen
