/*
 * Gathers what ComposePage needs for the current standard's page and composes it. The parts table
 * is loaded on every build, and its material table and the equivalents it leaves in references go
 * into the inputs.
 */
#include "print/page_output.h"

#include "units/text_conversions.h"
#include "parts/parts_table.h"

namespace korvath {

PageInputs pageInputsFor(SurfaceKind page, const CurrentSupport& support, ReferenceLists& references,
                         bool quickViewReduced, std::string dateTime, UserInterface& ui) {
  PageInputs inputs;
  inputs.page = page;
  // LoadPartsTable runs on every call, reports through ui and updates references, so the
  // equivalents below must be read after it.
  inputs.material = materialTableOf(LoadPartsTable(support, references, ui));
  // Taken after the parts table, whose last step loads these equivalents.
  inputs.partsListEquivalents = partsListEquivalentsInForce(references);
  inputs.quickViewReduced = quickViewReduced;
  inputs.dateTime = std::move(dateTime);
  return inputs;
}

void ComposeOutputPage(DrawingSurface& surface, SurfaceKind page, const CurrentSupport& support,
                       ReferenceLists& references, bool quickViewReduced, std::string dateTime, UserInterface& ui) {
  // The inputs are built fresh, so each page reflects the parts data as it is now.
  const PageInputs inputs = pageInputsFor(page, support, references, quickViewReduced, std::move(dateTime), ui);
  ComposePage(surface, support, inputs, ui);
}

}  // namespace korvath
