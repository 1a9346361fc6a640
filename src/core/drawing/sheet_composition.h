#pragma once
// The drawing of the support sheet: heading and title, the variant marker, the
// main drawing with its dimension values and the pick list of variants. The
// support window's model runs these as parts of PrepareSheet and ComposeSheet.
#include <optional>
#include <string>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "drawing/drawing_surface.h"
#include "drawing/drawing_tables.h"
#include "drawing/dxf_reader.h"

namespace korvath {

// What the sheet keeps between set-up and composition.
struct SupportSheet {
  double circleAspect = 1.0;
  double outerHeightTwips = 0;  // the window's; above 7,000 the heading is large
  int formatterHeight = 0;      // one text line of the sheet's measurer, drawing units
  std::string headingText;      // drawingNumber and four blanks
  std::string titleText;        // title as stored; converted when drawn

  // Working areas of the reader, reused from one composition to the next.
  DxfItemList items;
  DrawingTables tables;
};

// A pick-list file from which exactly this many items were retained holds no
// variants and draws nothing.
inline constexpr std::size_t kEmptyPickListItems = 381;

struct VariantMarker {
  double left, bottom, right, top;
};

// The navy outline of the variant's cell in the pick-list column (the white
// rectangle lies 10 units inside it); nothing for variant A of a standard with
// a single variant, or for a variant type that names no letter A-F.
std::optional<VariantMarker> variantMarkerFor(const CurrentSupport& support);

// The sheet's formatterHeight, headingText and titleText for the current standard.
void prepareSheetTexts(SupportSheet& sheet, const CurrentSupport& support, const DrawingSurface& surface);

// The title line as the sheet shows it: in the inch system weights become
// pounds and sizes and heights take inch marks.
std::string sheetTitleFor(const std::string& titleText, UnitSystem units);

// Paints the sheet from scratch: white, variant marker, heading and title,
// main drawing, pick list. A drawing file that cannot be read is reported and
// the rest is drawn.
void drawSupportSheet(DrawingSurface& surface, SupportSheet& sheet, const CurrentSupport& support, UserInterface& ui);

}  // namespace korvath
