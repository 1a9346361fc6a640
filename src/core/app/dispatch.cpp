#include "app/dispatch.h"

#include <string_view>

#include "data/database_loader.h"
#include "data/sector_settings.h"
#include "ground/data_tree.h"

namespace korvath {
namespace {

// One step of a standard's set-up; the table below holds them in the order
// they run, which the window's steps rely on (see setVariantCount).
struct SetupStep {
  std::string_view name;
  void (*run)(Session& session, const CatalogueRow& row, SetupSteps& window);
};

// Only the first variantCount entries are set: entries above keep whatever
// an earlier standard with more variants left there.
void setVariantDrawings(Session& session, const CatalogueRow& row, SetupSteps&) {
  for (int k = 1; k <= row.variantCount && k < static_cast<int>(session.support.variantDrawings.size()); ++k)
    session.support.variantDrawings[static_cast<std::size_t>(k)] = row.variantDrawing(k);
}

void setTitle(Session& session, const CatalogueRow& row, SetupSteps& window) {
  session.support.title = row.title;
  window.setWindowCaption(session.support.title);
  SetSupportTitle(session.support, nullptr);
}

void setDrawingNumber(Session& session, const CatalogueRow& row, SetupSteps&) { session.support.drawingNumber = row.drawingNumber; }

void setVariantType(Session& session, const CatalogueRow& row, SetupSteps&) {
  session.support.variantType = std::string("Type_") + row.letter;
}

void setTableCount(Session& session, const CatalogueRow&, SetupSteps&) { session.support.dbTableCount = 1; }

void setFolderNames(Session& session, const CatalogueRow& row, SetupSteps&) {
  session.support.databaseName = row.databaseName;
  session.support.drawingName = row.drawingName;
  session.support.partsListName = row.partsListName;
}

void setListTable(Session& session, const CatalogueRow&, SetupSteps&) { session.support.listTable = 1; }

void loadDatabase(Session& session, const CatalogueRow&, SetupSteps&) {
  LoadDataBase(session.support, session.references, session.ui);
}

void disableSecondSize(Session& session, const CatalogueRow&, SetupSteps&) { session.support.secondSizeEnabled = 0; }

void setFilters(Session& session, const CatalogueRow& row, SetupSteps&) {
  session.support.filterNbDwg = row.filter == SeriesFilter::NbDwg;
  session.support.filterMaxLoad = row.filter == SeriesFilter::MaxLoad;
  session.support.filterHMax = row.filter == SeriesFilter::HMax;
  session.support.filterLMax = row.filter == SeriesFilter::LMax;
}

void prepareSheet(Session&, const CatalogueRow&, SetupSteps& window) { window.prepareSheet(); }

void fillStandardsList(Session&, const CatalogueRow&, SetupSteps& window) { window.fillStandardsList(); }

// Set after the sheet preparation and the list fill, which therefore still see
// the previous standard's count (neither reads it).
void setVariantCount(Session& session, const CatalogueRow& row, SetupSteps&) { session.support.variantCount = row.variantCount; }

void composeSheet(Session&, const CatalogueRow&, SetupSteps& window) { window.composeSheet(); }

constexpr SetupStep kSetupSteps[] = {
    {"variantDrawings", setVariantDrawings},
    {"title", setTitle},
    {"drawingNumber", setDrawingNumber},
    {"variantType", setVariantType},
    {"dbTableCount", setTableCount},
    {"folderNames", setFolderNames},
    {"listTable", setListTable},
    {"LoadDataBase", loadDatabase},
    {"secondSizeEnabled", disableSecondSize},
    {"filters", setFilters},
    {"PrepareSheet", prepareSheet},
    {"fillStandardsList", fillStandardsList},
    {"variantCount", setVariantCount},
    {"ComposeSheet", composeSheet},
};

}  // namespace

void runSetupRoutine(Session& session, const CatalogueRow& row, SetupSteps& window) {
  for (const SetupStep& step : kSetupSteps) step.run(session, row, window);
}

void DispatchStandard(Session& session, SetupSteps& window) {
  CurrentSupport& support = session.support;
  const std::string asked = support.drawingNumber;
  LoadSettings(support, session.printer, session.ui);
  window.closeOutputOptions();
  const Catalogue& catalogue = Catalogue::instance();
  const CatalogueRow* row = catalogue.find(support.drawingNumber);
  if (!row && support.drawingNumber != asked && (row = catalogue.find(asked))) {
    // The settings file of a catalogue drawing names a drawing the catalogue
    // does not hold: the file is damaged. Said, with its path, and the drawing
    // asked for is shown instead of nothing.
    std::optional<std::filesystem::path> file;
    if (std::optional<DrawingNumber> number = DrawingNumber::from(asked))
      file = drawingSettingsFile(support.baseFolder, support.unitSystem, *number);
    reportError(session.ui, "LoadSettings", file ? file->string() : asked);
    support.drawingNumber = asked;
  }
  if (!row) return;
  runSetupRoutine(session, *row, window);
}

void DispatchStandard(Session& session) {
  SetupSteps noWindow;
  DispatchStandard(session, noWindow);
}

}  // namespace korvath
