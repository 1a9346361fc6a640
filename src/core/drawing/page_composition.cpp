/*
 * Draws a page in two passes that share one item list, one set of drawing tables and one render
 * context built from the page inputs. The first pass covers the standard's main drawing and the
 * second the border from the base folder, each loaded, parsed and drawn as lines, arcs and texts.
 */
#include "drawing/page_composition.h"

#include "drawing/dxf_reader.h"

namespace korvath {

void ComposePage(DrawingSurface& page, const CurrentSupport& support, const PageInputs& inputs, UserInterface& ui) {
  RenderContext context;
  context.surface = inputs.page;
  context.support = &support;
  context.material = &inputs.material;
  context.dateTime = inputs.dateTime;
  context.partsListEquivalents = inputs.partsListEquivalents;
  context.quickViewReduced = inputs.quickViewReduced;

  // Both passes reuse these, so the border is parsed into the tables the main drawing filled.
  DxfItemList items;
  DrawingTables tables;

  LoadDXF(support, items, ui);
  parseDrawing(items, tables, ui);
  DrawLines(page, tables, LineTableKind::MainDrawing, context);
  DrawArcs(page, tables, context);
  DrawTexts(page, tables, context);

  LoadBorder(support.baseFolder, items, ui);
  parseDrawing(items, tables, ui);  // the border's arcs follow the main drawing's
  DrawLines(page, tables, LineTableKind::MainDrawing, context);
  if (inputs.page == SurfaceKind::PrintPage) DrawArcs(page, tables, context);
  DrawTexts(page, tables, context);
}

}  // namespace korvath
