#pragma once
// Drawing-number dispatch: makes the drawing named by support.drawingNumber the
// current support. Every list click, variant click, search, window activation
// and resize, and every configuration change ends here.
#include "app/session.h"
#include "catalogue/catalogue_table.h"

namespace korvath {

// Restores the drawing's settings, closes the output options and runs the
// set-up of the catalogue row equal to drawingNumber. A number that is not in
// the catalogue (exact, case-sensitive) is ignored silently.
void DispatchStandard(Session& session);

// Runs the fourteen set-up steps of one catalogue row, in their fixed order:
// fills the identity block, loads the series database, and has the window
// (when there is one) prepare, list and compose the sheet.
void RunSetupRoutine(Session& session, const CatalogueRow& row);

}  // namespace korvath
