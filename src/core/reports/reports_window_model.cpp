/*
 * Reads a report file and builds from its rows, in stages, the lists the reports window and the
 * command-line tools use. The rows are checked first, and any left out are recorded as problems;
 * then come the summary, drawing titles, material list and mass take-off, and for the window a
 * cutting plan. LoadReportForWindow builds all of these into a shared LoadedReport and reports
 * progress, which may stop it. ReportsWindowModel adopts that report into the ReportState it
 * shares with later openings and shows each tab through a ReportView, whose page tables make rows
 * from the shared report as they are drawn. BuildReportLists and the WriteReport functions apply
 * the same checks and lists, and the writers put them into spreadsheet files.
 */
#include "reports/reports_window_model.h"

#include <exception>
#include <unordered_map>

#include "export/drawing_number_counter.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// Which rows the lists can use; the others go to `problems`.
std::vector<bool> usableRows(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                             const ReportContext& context, ReportProblems& problems) {
  // A sort-order file that could not be read is passed on as null; the optional lives through the
  // whole check, because the pointer handed on points into it.
  const std::optional<std::vector<std::string>> sortOrder = ReadSortOrderFile(context.baseFolder);
  ReportPartsReader partsLists(pathFinder, context.baseFolder, context.support.unitSystem);
  return checkReportRows(rows, {sortOrder ? &*sortOrder : nullptr, partsLists}, problems);
}

// A drawing and its lengths as one text; no two such lists give the same text.
std::string keyOf(const std::string& supportNumber, const SupportLengths& lengths) {
  // Each length is preceded by a NUL separator, so drawing "S1" with L "12" and drawing "S11" with
  // L "2" give different keys.
  std::string key = supportNumber;
  for (const std::string* text : {&lengths.l, &lengths.h, &lengths.l1, &lengths.l2}) {
    key += '\0';
    key += *text;
  }
  return key;
}

// Marks the usable rows written with a length above their standard's maximum
// as not usable and lists them, as the project tool leaves such a drawing undrawn.
void markRowsAboveMaximum(const std::vector<ReportRow>& rows, std::vector<bool>& usable,
                          DrawnLengthsPort* drawnLengths, ReportProblems& problems) {
  // Without a port for drawn lengths, no row is checked and every usable row stays usable.
  if (!drawnLengths) return;
  // Rows of one drawing and lengths are asked about once: a report may repeat a row a million times.
  std::unordered_map<std::string, std::string> known;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only rows still usable are asked about, so a row already left out for another reason is not
    // listed twice.
    if (!usable[i]) continue;
    const ReportRow& row = rows[i];
    const SupportLengths lengths = lengthsOf(row);
    // try_emplace adds an empty answer for a new key, which the port then fills; an empty answer
    // means no length is above the maximum. A repeated row reuses the answer but is still added to
    // problems with its own line.
    auto [at, added] = known.try_emplace(keyOf(row.supportNumber, lengths));
    if (added) at->second = drawnLengths->lengthsAboveMaximum(row.supportNumber, lengths);
    if (at->second.empty()) continue;
    usable[i] = false;
    problems.add(row.line, row.supportNumber, at->second + "; left out of the lists");
  }
}

}  // namespace

void leaveOutRowsAboveMaximum(std::vector<ReportRow>& rows, DrawnLengthsPort* drawnLengths,
                              ReportProblems& problems) {
  // Every row starts usable, so only rows above their maximum are taken out. The erase predicate
  // ignores its argument and reads the flag at a running index that it counts up once per call.
  std::vector<bool> usable(rows.size(), true);
  markRowsAboveMaximum(rows, usable, drawnLengths, problems);
  std::size_t index = 0;
  std::erase_if(rows, [&](const ReportRow&) { return !usable[index++]; });
}

ReportsWindowModel::ReportsWindowModel(ReportState& state, ReportContext context)
    : state_(state), context_(std::move(context)) {
  // The number format is set before clear(), so the first, empty page is drawn with it.
  view_.setNumberFormat(context_.numberFormat);
  view_.clear();
}

bool ReportsWindowModel::sameSettings(const LoadedReport& report) const {
  return report.units == context_.support.unitSystem && report.steel == context_.support.steelStandard;
}

bool ReportsWindowModel::open() {
  // Kept so that adopt can return to this path when the next load fails or is stopped.
  state_.previousReportPath = state_.reportPath;
  LoadReportPath(state_, context_.baseFolder, context_.ui);
  banner_ = steelAndUnitsBanner(context_.support.steelStandard, context_.support.unitSystem);
  // With no report held, or one held under other units or another steel standard, nothing is shown
  // and false is returned.
  if (!state_.loaded || !sameSettings(*state_.loaded)) return false;
  // Shown while a changed file is read again, and kept when that load is stopped or fails.
  show(state_.loaded);
  // True only when the file's stamp can be read and equals the held report's; a changed or
  // unreadable file gives false.
  const std::optional<ReportFileStamp> stamp = stampOfReportFile(state_.reportPath);
  return stamp && *stamp == state_.loaded->stamp;
}

bool ReportsWindowModel::adopt(const std::string& path, ReportLoadResult result) {
  // Only a Loaded outcome that carries a report is adopted; its path is saved before anything is
  // shown.
  if (result.outcome == ReportLoadOutcome::Loaded && result.report) {
    state_.reportPath = path;
    state_.reportFileName = reportFileNameOf(path);
    SaveReportPath(state_, context_.baseFolder, context_.ui);
    // The report before is let go before the new one is shown.
    state_.loaded.reset();
    loaded_.reset();
    // The view is cleared too, because its page table holds the old report in the lambdas that
    // make its rows.
    view_.clear();
    state_.loaded = result.report;
    result.report->openMessages.showOn(context_.ui);
    show(std::move(result.report));
    return true;
  }
  // Only NotAReport gets an error message; any other failed outcome just restores the previous
  // path and its file name.
  if (result.outcome == ReportLoadOutcome::NotAReport)
    context_.ui.showMessage({reportLoadFailureMessage(path, context_.supportEmail), "Error", MessageIcon::Exclamation,
                             MessageButtons::Ok});
  state_.reportPath = state_.previousReportPath;
  state_.reportFileName = reportFileNameOf(state_.reportPath);
  return false;
}

void ReportsWindowModel::show(std::shared_ptr<const LoadedReport> report) {
  loaded_ = std::move(report);
  // Every show goes through selectTab, so each report opens on the project tab.
  selectTab(kProjectTab);
}

void ReportsWindowModel::release() {
  // The view is cleared first, to drop the report its row lambdas hold; state_.loaded still keeps
  // the report for the next open.
  view_.clear();
  loaded_.reset();
}

std::string ReportsWindowModel::caption() const {
  return (loaded_ ? reportFileNameOf(loaded_->stamp.path) : state_.reportFileName) + " - Korvath";
}

const std::vector<MaterialLine>& ReportsWindowModel::materialList() const {
  // Static empties keep the returned references valid when no report is held.
  static const std::vector<MaterialLine> none;
  return loaded_ ? loaded_->materials : none;
}

const TakeOff& ReportsWindowModel::takeOff() const {
  static const TakeOff none;
  return loaded_ ? loaded_->takeOff : none;
}

const CutPlan& ReportsWindowModel::cutPlan() const {
  static const CutPlan none;
  return loaded_ ? loaded_->cutPlan : none;
}

const ReportProblems& ReportsWindowModel::problems() const {
  static const ReportProblems none;
  return loaded_ ? loaded_->problems : none;
}

void ReportsWindowModel::selectTab(std::string_view key) {
  if (!loaded_) return;
  // Each view's rows are made from the loaded report as they come on screen;
  // the view keeps the report it shows.
  std::shared_ptr<const LoadedReport> report = loaded_;
  UserInterface& ui = context_.ui;
  if (key == kProjectTab) {
    // Project row i is made when shown: the report's row i, with its short description looked up
    // then, numbered i + 1.
    view_.showProjectTable(PageTable(report->rowCount(), [report](std::size_t i) {
      ReportRow row = report->row(i);
      row.shortDescription = report->descriptionOf(row);
      return projectTableRow(i + 1, row);
    }));
  } else if (key == kSummaryTab) {
    report->summaryMessages.showOn(ui);
    view_.showSummaryTable(PageTable(report->summary.size(),
                                [report](std::size_t i) { return summaryTableRow(i + 1, report->summaryRow(i)); }));
  } else if (key == kMaterialsTab) {
    report->summaryMessages.showOn(ui);
    report->materialMessages.showOn(ui);
    // Unlike the other tabs, the material table is built whole here; the take-off gives its foot
    // line and banner.
    view_.showMaterialsTable(materialsPageTable(report->materials, report->takeOff.materials), report->takeOff);
  } else if (key == kDrawingsTab) {
    report->summaryMessages.showOn(ui);
    // The counter is read again, as the drawing list always has.
    LoadDrawingNo(context_.baseFolder, context_.support.outputDrawingNumber, ui);
    report->drawingMessages.showOn(ui);
    view_.showDrawingListTable(PageTable(report->summary.size(), [report](std::size_t i) {
      return drawingListTableRow(i + 1, report->drawingListRow(i));
    }));
  } else if (key == kCuttingTab) {
    report->cuttingMessages.showOn(ui);
    // Any other key leaves the view as it was.
    view_.showCutting(report->cutPlan, report->units);
  }
}

std::string ReportsWindowModel::chooseReport(OpenDialogPort& dialog) {
  return ChooseReportFile(state_, context_.baseFolder, dialog, context_.ui);
}

void ReportsWindowModel::loadToExcel(ProgramStarter& starter) {
  LoadToExcel(view_, context_.baseFolder, starter, context_.ui);
}

ReportLoadResult LoadReportForWindow(const std::string& path, const ReportContext& context,
                                     ReportLoadProgress& progress) {
  const std::filesystem::path& base = context.baseFolder;
  // The stamp is taken before the rows are read; a file without a stamp counts as not a report.
  const std::optional<ReportFileStamp> stamp = stampOfReportFile(path);
  ReportRowsRead read = readReportRows(path, [&](std::size_t done, std::size_t lines) {
    return progress.progress(ReportLoadStage::Reading, done, lines);
  });
  // Stopped is tested first, so a read stopped by the progress answer is never reported as
  // NotAReport.
  if (read.stopped) return {ReportLoadOutcome::Stopped, nullptr};
  if (!read.rows || !stamp) return {ReportLoadOutcome::NotAReport, nullptr};

  auto report = std::make_shared<LoadedReport>();
  report->stamp = *stamp;
  report->units = context.support.unitSystem;
  report->steel = context.support.steelStandard;
  constexpr int kSteps = 5;
  bool stopped = false;
  // The building stages report steps 1 to 5 of kSteps. Once a progress call answers false, stopped
  // stays true, and the short-circuit means later calls return false without asking the progress
  // again.
  const auto built = [&](int steps) {
    stopped = stopped || !progress.progress(ReportLoadStage::Building, steps, kSteps);
    return !stopped;
  };

  SupportLists lists;
  LoadSupportShortList(lists, base, report->openMessages);
  report->descriptions = SeriesDescriptions(lists);
  const PathFinder pathFinder = LoadPathFinder(base, report->openMessages);
  // The rows the lists cannot use are moved aside: every row stays held once.
  std::vector<ReportRow>& rows = *read.rows;
  std::vector<bool> usable = usableRows(rows, pathFinder, context, report->problems);
  markRowsAboveMaximum(rows, usable, context.drawnLengths, report->problems);
  // Left-out rows are moved aside with their index among the rows as read; the moved-from rows are
  // then erased by the same flags.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!usable[i]) report->leftOut.emplace_back(i, std::move(rows[i]));
  std::size_t index = 0;
  std::erase_if(rows, [&](const ReportRow&) { return !usable[index++]; });
  report->rows = std::move(rows);
  // A stop at any step returns Stopped with no report, so nothing half-built is adopted.
  if (!built(1)) return {ReportLoadOutcome::Stopped, nullptr};

  const std::vector<std::string> order = LoadSortOrderFile(base, report->summaryMessages);
  try {
    // The longest step of a large report: it is asked on the way whether to go on.
    report->summary = PlaceSummary(report->rows, order, [&] { return built(1); });
  } catch (const std::exception&) {
    // On an exception the error goes to the summary's messages, and the build carries on without
    // the placed summary.
    reportError(report->summaryMessages, "DetermineUniqueItems");
  }
  // The progress callback inside PlaceSummary may have set stopped, so the flag is tested after
  // this step.
  if (stopped) return {ReportLoadOutcome::Stopped, nullptr};
  LoadSupportList(lists, base, report->drawingMessages);
  report->titles = DrawingTitles(lists);
  if (!built(2)) return {ReportLoadOutcome::Stopped, nullptr};

  const MaterialListSettings settings{report->units, report->steel};
  // The material list gets the drawn-lengths port and the problem list, so it can add problems of
  // its own.
  report->materials = BuildMaterialList(report->rows, pathFinder, settings, context.references, base,
                                        report->materialMessages, {context.drawnLengths, &report->problems});
  if (!built(3)) return {ReportLoadOutcome::Stopped, nullptr};

  MassCalculator masses({pathFinder, base, {report->units, report->steel}, context.references, context.drawnLengths},
                        report->materialMessages);
  report->takeOff = BuildTakeOff(report->rows, {}, report->materials, masses);
  if (!built(4)) return {ReportLoadOutcome::Stopped, nullptr};

  // The pieces of every support of the summary, marked without drawing numbers (a project run gives them).
  std::vector<DrawnSupport> supports;
  for (std::size_t i = 0; i < report->summary.size(); ++i) {
    const SummaryRow row = report->summaryRow(i);
    // Each summary entry becomes a support carrying its item number as text, its lengths, its
    // count and an empty drawing number.
    supports.push_back({std::to_string(i + 1), row.supportNumber, {row.lengthL, row.lengthH, row.lengthL1, row.lengthL2},
                        static_cast<std::int64_t>(report->summary[i].count), std::string()});
  }
  report->cutPlan =
      PlanProjectCuts(supports, pathFinder, base, report->units, context.drawnLengths, report->cuttingMessages);
  if (!built(kSteps)) return {ReportLoadOutcome::Stopped, nullptr};
  return {ReportLoadOutcome::Loaded, std::move(report)};
}

std::optional<std::vector<ReportRow>> ReadReportFile(const std::filesystem::path& reportFile,
                                                     const ReportContext& context) {
  std::optional<std::vector<ReportRow>> rows = readReportRows(reportFile.string());
  // A file that gives no rows gets the load-failure message here, and the empty result is passed
  // on.
  if (!rows)
    context.ui.showMessage({reportLoadFailureMessage(reportFile.string(), context.supportEmail), "Error",
                            MessageIcon::Exclamation, MessageButtons::Ok});
  return rows;
}

TakeOff BuildReportTakeOff(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summary,
                           const std::vector<MaterialLine>& materials, const PathFinder& pathFinder,
                           const ReportContext& context) {
  // Mass messages go straight to the user interface here, not to a report's stored messages as in
  // LoadReportForWindow.
  MassCalculator masses({pathFinder,
                         context.baseFolder,
                         {context.support.unitSystem, context.support.steelStandard},
                         context.references,
                         context.drawnLengths},
                        context.ui);
  return BuildTakeOff(rows, summary, materials, masses);
}

ReportLists BuildReportLists(ReportState& state, std::string& counter, const ReportContext& context) {
  const std::filesystem::path& base = context.baseFolder;
  SupportLists lists;
  AttachShortDescriptions(state, lists, base, context.ui);
  const PathFinder pathFinder = LoadPathFinder(base, context.ui);
  ReportLists built;
  // The rows left out are taken out in place: a report may hold a million rows.
  const std::vector<bool> usable = usableRows(state.reportRows, pathFinder, context, built.problems);
  std::size_t index = 0;
  std::erase_if(state.reportRows, [&](const ReportRow&) { return !usable[index++]; });
  // The drawing list is built from the summary and takes the counter by reference; the material
  // list and take-off use the checked rows.
  built.summary = BuildSummary(state.reportRows, lists, base, context.ui);
  built.drawings = BuildDrawingList(built.summary, lists, counter, base, context.ui);
  built.materials = BuildMaterialList(state.reportRows, pathFinder,
                                      {context.support.unitSystem, context.support.steelStandard}, context.references,
                                      base, context.ui, {context.drawnLengths, &built.problems});
  built.takeOff = BuildReportTakeOff(state.reportRows, built.summary, built.materials, pathFinder, context);
  return built;
}

std::vector<SpreadsheetWrite> WriteReportSpreadsheets(const ReportLists& lists, const std::filesystem::path& folder) {
  // The material list is written without masses, and the mass list from the same lines with the
  // take-off's masses. Each write's result is returned with its file, and no message is shown
  // here.
  const struct {
    std::string_view kind;
    PageTable table;
  } tables[] = {{kSummaryKind, summaryPageTable(lists.summary)},
                {kMaterialListKind, materialsPageTable(lists.materials)},
                {kDrawingListKind, drawingListPageTable(lists.drawings)},
                {kMassListKind, materialsPageTable(lists.materials, lists.takeOff.materials)}};
  std::vector<SpreadsheetWrite> writes;
  for (const auto& [kind, table] : tables) {
    const std::filesystem::path file = folder / std::string(gensetsFileName(*spreadsheetFileOf(kind)));
    writes.push_back({file, writeSpreadsheetFile(file, spreadsheetContent(kind, table))});
  }
  return writes;
}

ReportListsWritten WriteReportLists(const std::filesystem::path& reportFile, const std::filesystem::path& folder,
                                    ReportContext& context) {
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(reportFile, context);
  // A report that cannot be read returns a default-built result.
  if (!rows) return {};
  return WriteReportLists(std::move(*rows), folder, context);
}

ReportListsWritten WriteReportLists(std::vector<ReportRow> rows, const std::filesystem::path& folder,
                                    ReportContext& context) {
  ReportListsWritten result;
  const std::filesystem::path& base = context.baseFolder;
  const PathFinder pathFinder = LoadPathFinder(base, context.ui);
  // Rows are filtered twice, first by the row checks and then by the maximum lengths, and each
  // filter adds its problems to the result.
  const std::vector<bool> usable = usableRows(rows, pathFinder, context, result.problems);
  std::size_t index = 0;
  std::erase_if(rows, [&](const ReportRow&) { return !usable[index++]; });
  leaveOutRowsAboveMaximum(rows, context.drawnLengths, result.problems);

  // The summary and the drawing list are written from the rows' own texts,
  // a row at a time: a report of a million rows is not held twice.
  SupportLists lists;
  const PlacedSummary summary(rows, lists, base, context.ui);
  const DrawingTitles titles = DrawingTitles::load(lists, context.support.outputDrawingNumber, base, context.ui);
  const std::vector<MaterialLine> materials = BuildMaterialList(
      rows, pathFinder, {context.support.unitSystem, context.support.steelStandard}, context.references, base,
      context.ui, {context.drawnLengths, &result.problems});
  const TakeOff takeOff = BuildReportTakeOff(rows, {}, materials, pathFinder, context);

  // The summary and drawing rows reach the spreadsheet writer one at a time through these
  // callbacks, not as tables. Each drawing row takes its title from titles.find with the summary
  // row's drawing number.
  const auto summaryRows = [&](const std::function<void(const TableRow&)>& add) {
    for (std::size_t i = 0; i < summary.size(); ++i) add(summaryTableRow(i + 1, summary.row(i)));
  };
  const auto drawingRows = [&](const std::function<void(const TableRow&)>& add) {
    for (std::size_t i = 0; i < summary.size(); ++i) {
      const std::string number = summary.row(i).supportNumber;
      add(drawingListTableRow(i + 1, {number, titles.find(number)}));
    }
  };
  const struct {
    std::string_view kind;
    // Each file's content is made only when that file is written, so only one file's text is held
    // at a time.
    std::function<std::string()> content;
  } files[] = {
      {kSummaryKind, [&] { return spreadsheetContent(kSummaryKind, summaryRows); }},
      {kMaterialListKind, [&] { return spreadsheetContent(kMaterialListKind, materialsPageTable(materials)); }},
      {kDrawingListKind, [&] { return spreadsheetContent(kDrawingListKind, drawingRows); }},
      {kMassListKind,
       [&] { return spreadsheetContent(kMassListKind, materialsPageTable(materials, takeOff.materials)); }},
  };
  // written starts true and turns false at any failed file; each failure gets its own message, and
  // the remaining files are still written.
  result.written = true;
  for (const auto& [kind, content] : files) {
    const std::filesystem::path file = folder / std::string(gensetsFileName(*spreadsheetFileOf(kind)));
    if (std::error_code error = writeSpreadsheetFile(file, content())) {
      context.ui.showMessage({"The list could not be written to " + file.string() + ": " + error.message(), "Alert",
                              MessageIcon::Exclamation, MessageButtons::Ok});
      result.written = false;
    }
  }
  return result;
}

}  // namespace korvath
