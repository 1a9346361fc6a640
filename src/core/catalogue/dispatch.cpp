/*
 * Makes the drawing named by session.support.drawingNumber the current support. DispatchStandard
 * restores the saved settings, has the window close its output options, looks the number up in the
 * catalogue and, when it is found, runs every set-up step of the table in its order. Each step is
 * a plain function that writes one part of session.support or, when session.steps is not null,
 * asks the window to act. Because the steps share session.support, each one sees the fields
 * written by the steps before it, and the fields of the previous standard for those still to come.
 */
#include "catalogue/dispatch.h"

#include <string_view>

#include "catalogue/drawing_number.h"
#include "data/database_loader.h"
#include "data/sector_settings.h"

namespace korvath {
namespace {

// One step of a standard's set-up; the table below holds them in the order
// they run, which the window's steps rely on (see setVariantCount).
struct SetupStep {
  std::string_view name;
  void (*run)(Session& session, const CatalogueRow& row);
};

const char* yesNo(bool on) { return on ? "yes" : "no"; }

// Only the first variantCount entries are set: entries above keep whatever
// an earlier standard with more variants left there.
void setVariantDrawings(Session& session, const CatalogueRow& row) {
  // k runs from 1, so entry 0 is never written, and it stops below the vector's size, so a large
  // count is cut: with variantCount 4 and a vector of size 3, only entries 1 and 2 are set.
  for (int k = 1; k <= row.variantCount && k < static_cast<int>(session.support.variantDrawings.size()); ++k)
    session.support.variantDrawings[static_cast<std::size_t>(k)] = row.variantDrawing(k);
}

void setTitle(Session& session, const CatalogueRow& row) {
  session.support.title = row.title;
  // The window caption is set only when a window exists; the support's title is always set.
  if (session.steps) session.steps->setWindowCaption(session.support.title);
  SetSupportTitle(session.support, nullptr);
}

void setDrawingNumber(Session& session, const CatalogueRow& row) { session.support.drawingNumber = row.drawingNumber; }

void setVariantType(Session& session, const CatalogueRow& row) {
  // Letter 'C' gives "Type_C".
  session.support.variantType = std::string("Type_") + row.letter;
}

void setTableCount(Session& session, const CatalogueRow&) { session.support.dbTableCount = 1; }

void setFolderNames(Session& session, const CatalogueRow& row) {
  session.support.databaseName = row.databaseName;
  session.support.drawingName = row.drawingName;
  session.support.partsListName = row.partsListName;
}

void setListTable(Session& session, const CatalogueRow&) { session.support.listTable = 1; }

void loadDatabase(Session& session, const CatalogueRow&) {
  LoadDataBase(session.support, session.references, session.ui);
}

void disableSecondSize(Session& session, const CatalogueRow&) { session.support.secondSizeEnabled = 0; }

void setFilters(Session& session, const CatalogueRow& row) {
  // A row's filter names at most one kind, so at most one of the four flags is "yes";
  // SeriesFilter::None sets all four to "no".
  session.support.filterNbDwg = yesNo(row.filter == SeriesFilter::NbDwg);
  session.support.filterMaxLoad = yesNo(row.filter == SeriesFilter::MaxLoad);
  session.support.filterHMax = yesNo(row.filter == SeriesFilter::HMax);
  session.support.filterLMax = yesNo(row.filter == SeriesFilter::LMax);
}

void prepareSheet(Session& session, const CatalogueRow&) {
  if (session.steps) session.steps->prepareSheet();
}

void fillStandardsList(Session& session, const CatalogueRow&) {
  if (session.steps) session.steps->fillStandardsList();
}

// Set after the sheet preparation and the list fill, which therefore still see
// the previous standard's count (neither reads it).
void setVariantCount(Session& session, const CatalogueRow& row) { session.support.variantCount = row.variantCount; }

void composeSheet(Session& session, const CatalogueRow&) {
  if (session.steps) session.steps->composeSheet();
}

// The order is the run order: the folder names are written before LoadDataBase, and ComposeSheet
// comes last, so it sees every field written here. Moving a step changes what the later steps
// read.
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

void RunSetupRoutine(Session& session, const CatalogueRow& row) {
  for (const SetupStep& step : kSetupSteps) step.run(session, row);
}

void DispatchStandard(Session& session) {
  // Settings are restored and the output options closed before the lookup, so this happens even
  // for a number that is then ignored.
  LoadSettings(session.support, session.printer, session.ui);
  if (session.steps) session.steps->closeOutputOptions();
  const CatalogueRow* row = Catalogue::instance().find(session.support.drawingNumber);
  // An unknown number leaves drawingNumber as it was and refreshes none of the other fields.
  if (!row) return;
  RunSetupRoutine(session, *row);
}

}  // namespace korvath
