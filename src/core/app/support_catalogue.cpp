#include "app/support_catalogue.h"

#include "catalogue/catalogue_table.h"
#include "catalogue/support_types.h"
#include "data/sector_settings.h"

namespace korvath {

void SelectSupportType(Session& session, SetupSteps& currentWindow, std::string_view name) {
  CurrentSupport& support = session.support;
  support.filterActive = false;
  support.filterListBuilt = false;
  currentWindow.resetFilterBox();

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

}  // namespace korvath
