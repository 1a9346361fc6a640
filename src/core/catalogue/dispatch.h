#pragma once
// Drawing-number dispatch: makes the drawing named by support.drawingNumber the
// current support. Every list click, variant click, search, window activation
// and resize, and every configuration change ends here.
#include <span>
#include <string_view>

#include "app/session.h"
#include "catalogue/catalogue_table.h"

namespace korvath {

// Restores the drawing's settings, closes the output options and runs the
// set-up of the catalogue row equal to drawingNumber. A number that is not in
// the catalogue (exact, case-sensitive) is ignored silently.
void DispatchStandard(Session& session);

// One step of a standard's set-up, in the order the steps run.
struct SetupStep {
  std::string_view name;
  void (*run)(Session& session, const CatalogueRow& row);
};

// The fourteen set-up steps of a catalogue row, in order.
std::span<const SetupStep> setupSteps();

// Runs the set-up steps of one catalogue row: fills the identity block, loads
// the series database, and has the window (when there is one) prepare, list
// and compose the sheet.
void RunSetupRoutine(Session& session, const CatalogueRow& row);

}  // namespace korvath
