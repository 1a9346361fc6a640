/*
 * Draws the support sheet in a fixed order: a white ground, the variant marker, heading and title,
 * then the main drawing and the pick list. Each drawing is loaded into the sheet's reused item
 * list and tables, parsed, and drawn as lines, arcs and texts. prepareSheetTexts must run first,
 * because the heading's x position comes from its measured formatterHeight.
 */
#include "drawing/sheet_composition.h"

#include <cmath>

#include "drawing/drawing_renderer.h"
#include "units/text_conversions.h"

namespace korvath {

std::optional<VariantMarker> variantMarkerFor(const CurrentSupport& support) {
  static constexpr VariantMarker kMarkers[] = {
      {1911, 1087, 2235, 1321},  // A
      {1911, 854, 2235, 1087},   // B
      {1911, 621, 2235, 854},    // C
      {1911, 388, 2235, 621},    // D
      {1911, 154, 2235, 388},    // E
      {1911, -78, 2235, 154},    // F
  };
  // Letters A to F index the table in order, so "C" gives the third cell, {1911, 621, 2235, 854};
  // any other text gives no marker.
  const std::string letter = support.variantLetter();
  if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'F') return std::nullopt;
  if (letter[0] == 'A' && support.variantCount <= 1) return std::nullopt;
  return kMarkers[letter[0] - 'A'];
}

void prepareSheetTexts(SupportSheet& sheet, const CurrentSupport& support, const DrawingSurface& surface) {
  // Takes one line of the measurer's text height, rounded half to even; a stand-alone recording
  // surface gives 19.
  sheet.formatterHeight = static_cast<int>(roundHalfEven(surface.measureText("Formatter").height));
  sheet.headingText = support.drawingNumber + "    ";
  sheet.titleText = support.title;
}

std::string sheetTitleFor(const std::string& titleText, UnitSystem units) {
  if (units != UnitSystem::Inches) return titleText;
  return InchTitle(KgToLb(titleText));
}

void drawSupportSheet(DrawingSurface& surface, SupportSheet& sheet, const CurrentSupport& support, UserInterface& ui) {
  surface.setFontName("Verdana");

  surface.fillRect(-1000, -1000, 22400, 16000, kWhite);
  if (std::optional<VariantMarker> m = variantMarkerFor(support)) {
    surface.fillRect(m->left, m->bottom, m->right, m->top, kNavy);
    // White 10 units inside the navy fill leaves only a 10-unit navy outline.
    surface.fillRect(m->left + 10, m->bottom + 10, m->right - 10, m->top - 10, kWhite);
  }

  // Heading and title. In a short window the heading keeps the size left
  // from the composition before and sits 20 units lower.
  const double x = sheet.formatterHeight + 350;
  surface.setBold(true);
  double offset = 0;
  if (sheet.outerHeightTwips > 7000) {
    surface.setFontSize(16);
    offset = 20;
  }
  surface.setTextColour(kNavy);
  surface.setCurrentPosition(x, 1260 + offset);
  surface.printText(sheet.headingText);
  surface.setFontSize(8);
  surface.setTextColour(kNavy);
  surface.setCurrentPosition(x, 1220);
  surface.printText(sheetTitleFor(sheet.titleText, support.unitSystem));
  surface.setBold(true);
  surface.setTextColour(kBlack);

  RenderContext context;
  context.surface = SurfaceKind::SupportSheet;
  context.support = &support;
  context.circleAspect = sheet.circleAspect;

  // Main drawing with its dimension values.
  sheet.items.clear();
  // Only the arc table is emptied here; the pick list below starts from fully cleared tables.
  sheet.tables.arcs.clear();
  LoadDXF(support, sheet.items, ui);
  parseDrawing(sheet.items, sheet.tables, ui);
  DrawLines(surface, sheet.tables, LineTableKind::MainDrawing, context);
  DrawArcs(surface, sheet.tables, context);
  DrawTexts(surface, sheet.tables, context);

  // Pick list of the variants.
  sheet.items.clear();
  sheet.tables.clear();
  LoadDXFPickList(support, sheet.items, ui);
  // An empty pick list is not parsed, so the cleared tables leave the three draws below with
  // nothing to draw.
  if (sheet.items.itemCount() != kEmptyPickListItems) {
    parseDrawing(sheet.items, sheet.tables, ui);
  }
  DrawLines(surface, sheet.tables, LineTableKind::PickList, context);
  DrawArcs(surface, sheet.tables, context);
  DrawTexts(surface, sheet.tables, context);
}

}  // namespace korvath
