#pragma once
// Draws the record tables of one drawing file onto a surface. The three
// surfaces differ in which records they draw, in colours and dash styles, and
// in how texts and dimension values are treated; the records are drawn at the
// coordinates they were read with.
#include <span>
#include <string>

#include "ground/current_support.h"
#include "data/reference_lists.h"
#include "drawing/drawing_surface.h"
#include "drawing/drawing_tables.h"
#include "drawing/title_block.h"

namespace korvath {

enum class SurfaceKind { SupportSheet, QuickViewPage, PrintPage };

// The line table of the support sheet is either the standard's main drawing
// (dimension values placed) or its pick list of variants.
enum class LineTableKind { MainDrawing, PickList };

// What the drawing calls read besides the tables.
struct RenderContext {
  SurfaceKind surface = SurfaceKind::SupportSheet;
  const CurrentSupport* support = nullptr;
  double circleAspect = 1.0;      // arcs on the support sheet
  bool quickViewReduced = false;  // print page: the reduced quick view's font
  // Pages only: the title block's material table, the date text, and the
  // section equivalents of the quick view's drawing texts.
  const MaterialTable* material = nullptr;
  std::string dateTime;
  std::span<const SectionEquivalent> partsListEquivalents;
};

void DrawLines(DrawingSurface& surface, const DrawingTables& tables, LineTableKind kind, const RenderContext& context);
void DrawArcs(DrawingSurface& surface, const DrawingTables& tables, const RenderContext& context);
void DrawTexts(DrawingSurface& surface, const DrawingTables& tables, const RenderContext& context);

// Places the value a dimension marker (colour code 6) names, hanging just
// below the marker's first end: centred on it, or starting or ending there
// as the drawing's value text for the marker says (DrawLines finds it).
void PlaceDimensionValue(DrawingSurface& surface, const DxfLineRecord& marker, const RenderContext& context,
                         TextAlignment alignment = TextAlignment::Centre);

// The text a drawing text record shows on the surface, after the surface's changes.
std::string drawingTextFor(std::string_view text, const RenderContext& context);

// Rounds to the nearest whole number, halves to the even one.
double roundHalfEven(double value);

}  // namespace korvath
