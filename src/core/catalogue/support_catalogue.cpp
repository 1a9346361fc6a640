/*
 * Switches the support window to a support type's series and shows it again. SelectSupportType
 * resets the filter state, maps the name to its series code, loads the sector and saves the tab
 * before ReloadSupport reopens the support and saves the settings.
 */
#include "catalogue/support_catalogue.h"

#include "catalogue/catalogue_table.h"
#include "catalogue/dispatch.h"
#include "catalogue/support_types.h"
#include "data/sector_settings.h"

namespace korvath {

void SelectSupportType(Session& session, std::string_view name) {
  CurrentSupport& support = session.support;
  support.filterActive = "no";
  support.filterListBuilt = "no";
  if (session.steps) session.steps->resetFilterBox();

  std::optional<int> series = seriesOfSupportType(name);
  // An unknown name still leaves the filter reset.
  if (!series) return;
  support.seriesCode = "PS-" + twoDigits(*series);
  LoadActiveSector(support, session.ui);
  SaveActiveTab(support, session.ui);
  ReloadSupport(session);
}

void ReloadSupport(Session& session) {
  SaveActiveTab(session.support, session.ui);
  if (session.frame)
    session.frame->OpenSupport();
  else
    DispatchStandard(session);
  SaveSettings(session.support, session.printer, session.ui);
}

}  // namespace korvath
