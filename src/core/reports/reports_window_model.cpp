#include "reports/reports_window_model.h"

#include "ground/data_tree.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// Messages of a list built only to find what it leaves out: the tab that
// shows the list says them when it builds it.
class UnshownMessages : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
};

// Which rows the lists can use; the others go to `problems`.
std::vector<bool> usableRows(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                             const ReportContext& context, ReportProblems& problems) {
  const std::optional<std::vector<std::string>> sortOrder = ReadSortOrderFile(context.baseFolder);
  ReportPartsReader partsLists(pathFinder, context.baseFolder, context.support.unitSystem);
  return checkReportRows(rows, {sortOrder ? &*sortOrder : nullptr, partsLists}, problems);
}

}  // namespace

std::vector<ReportRow> rowsForTheLists(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                       const ReportContext& context, ReportProblems& problems) {
  const std::vector<bool> usable = usableRows(rows, pathFinder, context, problems);
  std::vector<ReportRow> kept;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (usable[i]) kept.push_back(rows[i]);
  return kept;
}

ReportsWindowModel::ReportsWindowModel(ReportState& state, ReportContext context)
    : state_(state), context_(std::move(context)) {
  view_.setNumberFormat(context_.numberFormat);
}

void ReportsWindowModel::open() {
  state_.previousReportPath = state_.reportPath;
  LoadReportPath(state_, context_.baseFolder, context_.ui);
  LoadReport(state_, context_.baseFolder, context_.supportEmail, context_.ui);
  banner_ = steelAndUnitsBanner(context_.support.steelStandard, context_.support.unitSystem);
  AttachShortDescriptions(state_, lists_, context_.baseFolder, context_.ui);
  view_.showProject(state_.reportRows);
  pathFinder_ = LoadPathFinder(context_.baseFolder, context_.ui);
  problems_ = {};
  listedRows_ = rowsForTheLists(state_.reportRows, pathFinder_, context_, problems_);
  // The materials the master index lacks are known only once the parts lists are read.
  UnshownMessages unshown;
  ReferenceLists references = context_.references;
  BuildMaterialList(listedRows_, pathFinder_, materialSettings(), references, context_.baseFolder, unshown,
                    {context_.drawnLengths, &problems_});
}

MaterialListSettings ReportsWindowModel::materialSettings() const {
  return {context_.support.unitSystem, context_.support.steelStandard};
}

void ReportsWindowModel::selectTab(std::string_view key) {
  const std::filesystem::path& base = context_.baseFolder;
  if (key == kProjectTab) {
    view_.showProject(state_.reportRows);
  } else if (key == kSummaryTab) {
    summary_ = BuildSummary(listedRows_, lists_, base, context_.ui);
    view_.showSummary(summary_);
  } else if (key == kMaterialsTab) {
    summary_ = BuildSummary(listedRows_, lists_, base, context_.ui);
    materials_ = BuildMaterialList(listedRows_, pathFinder_, materialSettings(), context_.references, base,
                                   context_.ui, {context_.drawnLengths, nullptr});
    takeOff_ = BuildReportTakeOff(listedRows_, summary_, materials_, pathFinder_, context_);
    view_.showMaterials(materials_, takeOff_);
  } else if (key == kDrawingsTab) {
    summary_ = BuildSummary(listedRows_, lists_, base, context_.ui);
    drawings_ = BuildDrawingList(summary_, lists_, context_.support.outputDrawingNumber, base, context_.ui);
    view_.showDrawingList(drawings_);
  } else if (key == kCuttingTab) {
    // The pieces of every support of the summary, marked without drawing numbers (a project run gives them).
    summary_ = BuildSummary(listedRows_, lists_, base, context_.ui);
    std::vector<DrawnSupport> supports;
    for (std::size_t i = 0; i < summary_.size(); ++i) {
      const SummaryRow& row = summary_[i];
      supports.push_back({std::to_string(i + 1), row.supportNumber, {row.lengthL, row.lengthH, row.lengthL1, row.lengthL2},
                          static_cast<std::int64_t>(LeadingNumber(row.quantity)), std::string()});
    }
    cutPlan_ = PlanProjectCuts(supports, pathFinder_, base, context_.support.unitSystem, context_.drawnLengths,
                               context_.ui);
    view_.showCutting(cutPlan_, context_.support.unitSystem);
  }
}

ChooseReportResult ReportsWindowModel::loadReport(OpenDialogPort& dialog) {
  return ChooseReport(state_, context_.baseFolder, context_.supportEmail, dialog, context_.ui);
}

void ReportsWindowModel::loadToExcel(ProgramStarter& starter) {
  LoadToExcel(view_, context_.baseFolder, starter, context_.ui);
}

std::optional<std::vector<ReportRow>> ReadReportFile(const std::filesystem::path& reportFile,
                                                     const ReportContext& context) {
  std::optional<std::vector<ReportRow>> rows = readReportRows(reportFile.string());
  if (!rows)
    context.ui.showMessage({reportLoadFailureMessage(reportFile.string(), context.supportEmail), "Error",
                            MessageIcon::Exclamation, MessageButtons::Ok});
  return rows;
}

TakeOff BuildReportTakeOff(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summary,
                           const std::vector<MaterialLine>& materials, const PathFinder& pathFinder,
                           const ReportContext& context) {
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
  built.summary = BuildSummary(state.reportRows, lists, base, context.ui);
  built.drawings = BuildDrawingList(built.summary, lists, counter, base, context.ui);
  built.materials = BuildMaterialList(state.reportRows, pathFinder,
                                      {context.support.unitSystem, context.support.steelStandard}, context.references,
                                      base, context.ui, {context.drawnLengths, &built.problems});
  built.takeOff = BuildReportTakeOff(state.reportRows, built.summary, built.materials, pathFinder, context);
  return built;
}

std::vector<SpreadsheetWrite> WriteReportSpreadsheets(const ReportLists& lists, const std::filesystem::path& folder) {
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
  if (!rows) return {};
  return WriteReportLists(std::move(*rows), folder, context);
}

ReportListsWritten WriteReportLists(std::vector<ReportRow> rows, const std::filesystem::path& folder,
                                    ReportContext& context) {
  ReportListsWritten result;
  const std::filesystem::path& base = context.baseFolder;
  const PathFinder pathFinder = LoadPathFinder(base, context.ui);
  const std::vector<bool> usable = usableRows(rows, pathFinder, context, result.problems);
  std::size_t index = 0;
  std::erase_if(rows, [&](const ReportRow&) { return !usable[index++]; });

  // The summary and the drawing list are written from the rows' own texts,
  // a row at a time: a report of a million rows is not held twice.
  SupportLists lists;
  const PlacedSummary summary(rows, lists, base, context.ui);
  const DrawingTitles titles = DrawingTitles::load(lists, context.support.outputDrawingNumber, base, context.ui);
  const std::vector<MaterialLine> materials = BuildMaterialList(
      rows, pathFinder, {context.support.unitSystem, context.support.steelStandard}, context.references, base,
      context.ui, {context.drawnLengths, &result.problems});
  const TakeOff takeOff = BuildReportTakeOff(rows, {}, materials, pathFinder, context);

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
    std::function<std::string()> content;
  } files[] = {
      {kSummaryKind, [&] { return spreadsheetContent(kSummaryKind, summaryRows); }},
      {kMaterialListKind, [&] { return spreadsheetContent(kMaterialListKind, materialsPageTable(materials)); }},
      {kDrawingListKind, [&] { return spreadsheetContent(kDrawingListKind, drawingRows); }},
      {kMassListKind,
       [&] { return spreadsheetContent(kMassListKind, materialsPageTable(materials, takeOff.materials)); }},
  };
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
