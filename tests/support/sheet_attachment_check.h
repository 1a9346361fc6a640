#pragma once
// Checks that labels and values stay on the geometry they label, from the
// recorded drawing calls of a composed sheet. The geometry is recognised from
// the lines alone: an arrowhead is a slim closed triangle; a dimension line
// carries one at each end and a leader one at its start; a leader's shelf is
// the level line from the leader's other end (its knee) to the shelf's free end.
//
// - Beside every shelf's free end stands its label: the label's near edge
//   within half its text height of the free end, the shelf at the label's
//   height. A value that came out empty counts where it was placed.
// - Every dimension value (a text the renderer placed at a marker: printed
//   right after a white point) is such a label, or lies within one text
//   height of a dimension line.
// Only the drawing left of the pick-list column is looked at.
#include <string>
#include <vector>

#include "drawing/recording_surface.h"
#include "sheet_layout_check.h"

namespace korvath::testing {

struct Shelf {
  double kneeX = 0, kneeY = 0;  // where the leader meets it
  double freeX = 0, freeY = 0;  // where its label starts (or ends, on the left)
};

struct DimensionLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // arrow tip to arrow tip
};

struct LabelledGeometry {
  std::vector<Shelf> shelves;
  std::vector<DimensionLine> dimensionLines;
};

LabelledGeometry findLabelledGeometry(const std::vector<RecordedCall>& calls, const SheetLimits& limits);

// The labels and values that do not keep to their geometry, and the shelves
// that have no label; `what` is "leader shelf" or "dimension value".
std::vector<LayoutCollision> findDetachedLabels(const std::vector<RecordedCall>& calls, const TextMeasurer& measure,
                                                const SheetLimits& limits);

}  // namespace korvath::testing
