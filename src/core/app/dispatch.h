#pragma once
// Drawing-number dispatch: makes the drawing named by support.drawingNumber the
// current support, shown in the support window the caller names. Every list
// click, variant click, search, window activation and resize, and every
// configuration change ends here.
#include <string>

#include "app/session.h"
#include "catalogue/catalogue_table.h"

namespace korvath {

// The steps of a standard's set-up that reach beyond the record: the support
// window the drawing is shown in and its sheet. The base class does nothing,
// which is what a dispatch without a window needs; the support-window model
// overrides them.
class SetupSteps {
 public:
  virtual ~SetupSteps() = default;
  virtual void closeOutputOptions() {}
  // The window's caption becomes the title.
  virtual void setWindowCaption(const std::string& /*title*/) {}
  // A support-type choice empties the window's filter box and shows "ALL".
  virtual void resetFilterBox() {}
  virtual void prepareSheet() {}
  virtual void fillStandardsList() {}
  virtual void composeSheet() {}
};

// Restores the drawing's settings, closes the output options and runs the
// set-up of the catalogue row equal to drawingNumber in the window. A number
// that is not in the catalogue (exact, case-sensitive) is ignored silently.
void DispatchStandard(Session& session, SetupSteps& window);
// The same without a window: the record and the settings files only.
void DispatchStandard(Session& session);

// Runs the fourteen set-up steps of one catalogue row, in their fixed order:
// fills the identity block, loads the series database, and has the window
// prepare, list and compose the sheet.
void runSetupRoutine(Session& session, const CatalogueRow& row, SetupSteps& window);

}  // namespace korvath
