#include "app/support_catalogue.h"

#include "catalogue/catalogue_table.h"
#include "catalogue/support_types.h"
#include "data/sector_settings.h"

namespace korvath {
namespace {

// The window lists its whole series again: the filter box is emptied and built anew.
void resetFilter(CurrentSupport& support, SetupSteps& currentWindow) {
  support.filterActive = false;
  support.filterListBuilt = false;
  currentWindow.resetFilterBox();
}

}  // namespace

void SelectSupportType(Session& session, SetupSteps& currentWindow, std::string_view name) {
  CurrentSupport& support = session.support;
  resetFilter(support, currentWindow);

  std::optional<int> series = seriesOfSupportType(name);
  if (!series) return;
  support.seriesCode = "PS-" + twoDigits(*series);
  LoadActiveSector(support, session.ui);
  SaveActiveTab(support, session.ui);
  ReloadSupport(session, currentWindow);
}

void ReloadSupport(Session& session, SetupSteps& currentWindow) {
  SaveActiveTab(session.support, session.ui);
  if (session.frame)
    session.frame->OpenSupport();
  else
    DispatchStandard(session, currentWindow);
  SaveSettings(session.support, session.printer, session.ui);
}

void OpenFoundDrawing(Session& session, SetupSteps& currentWindow, std::string_view drawingNumber) {
  const CatalogueRow* row = Catalogue::instance().find(drawingNumber);
  if (!row) return;
  CurrentSupport& support = session.support;
  resetFilter(support, currentWindow);
  // The frame lists the drawing under its own title, also in the recent list.
  support.drawingNumber = row->drawingNumber;
  support.title = row->title;
  ReloadSupport(session, currentWindow);
}

}  // namespace korvath
