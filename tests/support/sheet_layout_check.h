#pragma once
// Checks the layout of a composed support sheet from its recorded drawing
// calls: no text overlaps another, no line crosses a text other than the
// text's own leader, no text touches the variant marker's frame, straddles
// the edge of the pick-list column or leaves the sheet.
//
// Texts wholly off the visible sheet (the export's placeholders) are left out.
// A text's box is its measured width at its own font, hanging from its
// current position (the top left corner) down to its baseline, or down to its
// full measured height where one of its characters reaches below the baseline
// (kDescendingCharacters); leading and trailing blanks are left out, as they
// draw nothing. Only overlaps deeper than kLayoutTolerance count, so texts and
// lines that merely touch pass.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing_surface.h"
#include "drawing/recording_surface.h"

namespace korvath::testing {

inline constexpr double kLayoutTolerance = 0.5;  // drawing units
// How far inside its text a leader's shelf may end.
inline constexpr double kLeaderReach = 12;

// Characters of the sheet's fonts that reach below the baseline.
inline constexpr std::string_view kDescendingCharacters = "gjpqy,;()[]{}/\\|_Q@$";

struct TextMeasure {
  double width = 0, height = 0;  // the measurer's extent
  double ascent = 0;             // from the top down to the baseline
};

// The measure of `text` at the font `call` was printed with, in drawing units.
using TextMeasurer = std::function<TextMeasure(const RecordedText& call, std::string_view text)>;

struct SheetLimits {
  SurfaceFrame sheet;              // the visible sheet
  double pickListLeft = 1911;      // left edge of the variant column
  double pixelAspect = 1;          // drawing units per pixel across over those per pixel down
};

struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;  // y upwards: top > bottom
};

struct LayoutCollision {
  std::string text;    // the text that collides
  std::string what;    // "text", "line", "arc", "frame", "pick-list column", "sheet edge"
  std::string detail;  // the other text or the line's ends
};

// The box of a printed text; empty (left == right) for a text of blanks only.
TextBox textBox(const RecordedText& call, const TextMeasurer& measure);
// The same with the height of the text's line, from the same measuring.
struct MeasuredBox {
  TextBox box;
  double height = 0;
};
MeasuredBox measuredBox(const RecordedText& call, const TextMeasurer& measure);

std::vector<LayoutCollision> findLayoutCollisions(const std::vector<RecordedCall>& calls, const TextMeasurer& measure,
                                                  const SheetLimits& limits);

std::string describe(const LayoutCollision& collision);
// A coordinate in whole units, and a box as "[left..right x bottom..top]", for the reports.
std::string wholeNumber(double value);
std::string boxText(const TextBox& box);

}  // namespace korvath::testing
