/*
 * Holds one support window's state as plain data: the standards list and its selection, the filter
 * box, the drawing-number pickers, the status panels and the list's place, all read from the
 * shared session.support. The user's actions (choosing a standard, a filter value or a variant, a
 * Search, a toolbar key) write a new drawing number into session.support, save the settings and
 * reload through ReloadSupport or DispatchStandard. PrepareSheet, FillStandardsList and
 * ComposeSheet rebuild the window's state from the support. The port carries out what only the
 * real window can do, such as focusing it or opening other windows.
 */
#include "app/support_window_model.h"

#include <cmath>

#include "app/program_folders.h"
#include "app/dispatch.h"
#include "ground/drawing_number.h"
#include "app/support_catalogue.h"
#include "catalogue/support_list.h"
#include "data/sector_settings.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// For US steel the text begins "Steel Section Type = United States, Dimension Units = " and ends
// with the units' name.
std::string steelPanelText(SteelStandard steel, UnitSystem units) {
  std::string text = "Steel Section Type = ";
  switch (steel) {
    case SteelStandard::UK: text += "United Kingdom"; break;
    case SteelStandard::US: text += "United States"; break;
    case SteelStandard::EU: text += "European"; break;
  }
  text += ", Dimension Units = ";
  text += unitSystemText(units);
  return text;
}

// The pick list's rows, top to bottom: a press strictly inside row n opens variant n.
struct VariantRow {
  double bottom, top;
};
// Bounds are exclusive: y = 1000 falls in row 2 (854 to 1087), while y = 1087 falls in no row at
// all.
constexpr VariantRow kVariantRows[] = {{1087, 1321}, {854, 1087}, {621, 854}, {388, 621}, {154, 388}, {-78, 154}};

}  // namespace

SupportWindowModel::SupportWindowModel(Session& session, DrawingSurface& sheet, SupportWindowPort& port)
    : session_(session), surface_(sheet), port_(port) {
  // The sheet starts in its initial frame until the first resize frames it to the window.
  surface_.setFrame(kInitialSheetFrame);
}

void SupportWindowModel::closeOutputOptions() { port_.closeOutputOptions(); }

void SupportWindowModel::setWindowCaption(const std::string& title) { caption_ = title; }

void SupportWindowModel::resetFilterBox() {
  filterBox_.items.clear();
  filterBox_.text = "ALL";
}

// A number that does not parse empties all three pickers.
void SupportWindowModel::showDrawingNumberInPickers() {
  const std::string& number = session_.support.drawingNumber;
  std::optional<DrawingNumber> parts = DrawingNumber::from(number);
  pickers_ = parts ? PickerTexts{parts->seriesNumber(), parts->standardNumber(), parts->variantLetter()} : PickerTexts{};
}

void SupportWindowModel::PrepareSheet() {
  prepareSheetTexts(sheet_, session_.support, surface_);
  showDrawingNumberInPickers();
}

void SupportWindowModel::FillStandardsList() {
  CurrentSupport& support = session_.support;
  // The filter belongs to the series it was chosen in: a list of another
  // series (after a Search, or in another window) starts unfiltered, and a
  // box built for other columns is built again.
  if (support.seriesCode != support.filterSeries) {
    support.filterSeries = support.seriesCode;
    support.filterActive = false;
    support.filterListBuilt = false;
  }
  // The box is built again when it was built for another series or marked unbuilt; the flag is
  // cleared so it counts as not built.
  if (support.seriesCode != boxSeries_ || !support.filterListBuilt) {
    boxSeries_ = support.seriesCode;
    support.filterListBuilt = false;
    resetFilterBox();
  }

  standards_.clear();
  selected_ = -1;
  secondSizeVisible_ = support.secondSizeEnabled != 0;

  // Each list line is as tall as the surface measures a line of text.
  const double h = surface_.measureText("Formatter").height;
  const int table = support.listTable;
  // A table index out of range counts as no rows, which leaves the list empty.
  const int rows = table >= 0 && table < static_cast<int>(support.dbRowCount.size()) ? support.dbRowCount[table] : 0;
  int k = 0;
  // Row 1 is skipped. Unfiltered, row r keeps r - 1 as its item data (rows 2..5 give 1..4);
  // filtered, the matches are numbered 0, 1, 2 in order.
  for (int r = 2; r <= rows; ++r) {
    std::string code(trimBlanks(support.dbCells.at(1, r, table)));
    if (support.filterActive) {
      if (support.dbCells.at(support.filterColumn, r, table) == support.filterValue) standards_.push_back({code, k++});
    } else {
      standards_.push_back({code, r - 1});
    }
  }
  const double n = static_cast<double>(standards_.size());
  // While n·h exceeds no cap the list is one line taller than its items: 3 items at h = 200 give
  // 800, unless 600 is already past kListMaxHeight, which caps it.
  listHeight_ = n * h > kListMaxHeight ? kListMaxHeight : (n + 1) * h;

  // Without a fresh filter choice the list only selects the current standard.
  if (!support.filterJustChanged) {
    // When the current standard is not listed, nothing is selected.
    const std::string standard = standardCodeOf(support.drawingNumber);
    for (std::size_t i = 0; i < standards_.size(); ++i) {
      if (standards_[i].text == standard) {
        selected_ = static_cast<int>(i);
        break;
      }
    }
    return;
  }
  // The filter change is consumed here once; the first listed standard becomes the drawing,
  // keeping the variant letter, and is reloaded.
  support.filterJustChanged = false;
  if (standards_.empty()) return;  // no standard has the filter's value: stay on the current one
  selected_ = 0;
  support.drawingNumber = ComposeDrawingNumber(standards_[0].text, support.variantLetter());
  SaveSettings(support, session_.printer, session_.ui);
  ReloadSupport(session_, dispatchTarget());
}

void SupportWindowModel::ComposeSheet() {
  CurrentSupport& support = session_.support;
  ShowFilters(support, session_.references, filterBox_, session_.ui);
  commandToolbarEnabled_ = true;
  pressedSupportType_ = support.shortTitle;

  // Panels 1, 2 and 4 hold the window number, the drawing number and the steel and units text.
  statusPanels_[1] = std::to_string(windowNumber_) + " ";
  statusPanels_[2] = support.drawingNumber;
  statusPanels_[4] = steelPanelText(support.steelStandard, support.unitSystem);
  frameVersionPanel_ = "Version: " + FindVersionNumber().versionText + "  ";
  listVisible_ = true;

  // The sheet takes the window's height before it is drawn.
  sheet_.outerHeightTwips = window_.heightTwips;
  drawSupportSheet(surface_, sheet_, support, session_.ui);
}

void SupportWindowModel::chooseStandard(int index) {
  if (index < 0 || index >= static_cast<int>(standards_.size())) return;
  CurrentSupport& support = session_.support;
  selected_ = index;
  // Item data plus one: unfiltered, list row r gives currentRow r; filtered, the first match gives
  // 1.
  support.currentRow = static_cast<std::int16_t>(standards_[index].itemData + 1);
  support.drawingNumber = ComposeDrawingNumber(standards_[index].text, support.variantLetter());
  SaveSettings(support, session_.printer, session_.ui);
  ReloadSupport(session_, dispatchTarget());
}

void SupportWindowModel::filterClick(const std::string& text) {
  CurrentSupport& support = session_.support;
  support.filterValue = text;
  filterBox_.text = text;
  // "ALL" turns the filter off; any other value turns it on and marks it just changed, so the list
  // jumps to the first match.
  const bool changed = text != "ALL";
  support.filterActive = changed;
  support.filterJustChanged = changed;
  FillStandardsList();
}

bool SupportWindowModel::chooseVariant(double x, double y) {
  // Presses at x of 1911 or less miss the pick list; written negated, a NaN is rejected too.
  if (!(x > 1911)) return false;
  CurrentSupport& support = session_.support;
  for (int row = 1; row <= 6; ++row) {
    const VariantRow& r = kVariantRows[row - 1];
    if (!(y > r.bottom && y < r.top)) continue;
    // Row 1 always opens; row n needs more than n - 1 variants, so with 3 variants row 4 returns
    // false.
    if (row > 1 && !(support.variantCount > row - 1)) return false;
    support.drawingNumber = support.variantDrawings[row];
    ReloadSupport(session_, dispatchTarget());
    return true;
  }
  return false;
}

void SupportWindowModel::Search(const PickerTexts& typed) {
  CurrentSupport& support = session_.support;
  pickers_ = typed;
  // Only these exact entries are normalised: series "1", standard "12" and variant "a" give
  // "PS-01-12-A".
  if (pickers_.series == "1") pickers_.series = "01";
  if (pickers_.standard == "1") pickers_.standard = "01";
  if (pickers_.variant == "a") pickers_.variant = "A";
  const std::string candidate = "PS-" + pickers_.series + "-" + pickers_.standard + "-" + pickers_.variant;

  // A drawing that exists is dispatched into this window directly; otherwise the message is shown
  // and the pickers go back to the current drawing's number.
  if (DrawingExists(supportLists_, support.baseFolder, candidate, session_.ui)) {
    support.drawingNumber = candidate;
    SaveActiveTab(support, session_.ui);
    SaveSettings(support, session_.printer, session_.ui);
    DispatchStandard(session_, dispatchTarget());
    return;
  }
  session_.ui.showMessage({candidate + " does not exist in the current Korvath Database", "Information",
                           MessageIcon::Information, MessageButtons::Ok});
  showDrawingNumberInPickers();
}

bool SupportWindowModel::resize(const SheetWindowSize& window) {
  port_.focusActiveWindow();
  // The heading follows the window's height now, also when the window is too
  // small (or too narrow) to be framed again.
  window_ = window;
  // window_ is kept even when framing fails, so the heading still follows the new height.
  if (!SetSheetFrame(surface_, window, sheet_.circleAspect)) return false;
  // Only a width-to-height ratio exactly equal to 1.6 keeps the list where it was; any other ratio
  // puts it back at the left edge and kListTop.
  if (window.widthTwips / window.heightTwips != 1.6) {
    listLeft_ = 0;
    listTop_ = kListTop;
  }
  DispatchStandard(session_, dispatchTarget());
  return true;
}

ListColumnLayout SupportWindowModel::listColumnLayout(double labelHeight, double boxHeight) const {
  // The column stacks upwards from the list: "PS No", the filter box, "Filter".
  ListColumnLayout layout;
  layout.left = listLeft_;
  layout.listTop = listTop_;
  layout.listLabelTop = layout.listTop + labelHeight;
  layout.filterBoxTop = layout.listLabelTop + boxHeight;
  layout.filterLabelTop = layout.filterBoxTop + labelHeight;
  return layout;
}

void SupportWindowModel::ToolbarCommand(std::string_view key) {
  CurrentSupport& support = session_.support;
  if (key == "Search") {
    Search(pickers_);
  } else if (key == "QUICK VIEW") {
    // Quick View is not opened over itself; keys not named here are ignored.
    if (port_.activeWindowCaption() == "Quick View") return;
    support.outputAction = "Quick View and Print";
    port_.openOutputOptions();
  } else if (key == "EXPORT TO CAD") {
    support.outputAction = "Export To Cad";
    port_.openOutputOptions();
  } else if (key == "REPORTS") {
    port_.openReports();
  } else if (key == "CONFIGURATION") {
    port_.openConfiguration();
  }
}

}  // namespace korvath
