#include "reports/reports_window_model.h"

#include "ground/data_tree.h"

namespace korvath {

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
}

void ReportsWindowModel::selectTab(std::string_view key) {
  const std::filesystem::path& base = context_.baseFolder;
  if (key == kProjectTab) {
    view_.showProject(state_.reportRows);
  } else if (key == kSummaryTab) {
    summary_ = BuildSummary(state_.reportRows, lists_, base, context_.ui);
    view_.showSummary(summary_);
  } else if (key == kMaterialsTab) {
    summary_ = BuildSummary(state_.reportRows, lists_, base, context_.ui);
    const MaterialListSettings settings{context_.support.unitSystem, context_.support.steelStandard};
    materials_ = BuildMaterialList(state_.reportRows, pathFinder_, settings, context_.references, base, context_.ui);
    MassCalculator masses({pathFinder_, base, settings, context_.references}, context_.ui);
    takeOff_ = BuildTakeOff(state_.reportRows, summary_, materials_, masses);
    view_.showMaterials(materials_, takeOff_);
  } else if (key == kDrawingsTab) {
    summary_ = BuildSummary(state_.reportRows, lists_, base, context_.ui);
    drawings_ = BuildDrawingList(summary_, lists_, context_.support.outputDrawingNumber, base, context_.ui);
    view_.showDrawingList(drawings_);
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

ReportLists BuildReportLists(ReportState& state, std::string& counter, const ReportContext& context) {
  const std::filesystem::path& base = context.baseFolder;
  SupportLists lists;
  AttachShortDescriptions(state, lists, base, context.ui);
  const PathFinder pathFinder = LoadPathFinder(base, context.ui);
  ReportLists built;
  built.summary = BuildSummary(state.reportRows, lists, base, context.ui);
  built.drawings = BuildDrawingList(built.summary, lists, counter, base, context.ui);
  const MaterialListSettings settings{context.support.unitSystem, context.support.steelStandard};
  built.materials = BuildMaterialList(state.reportRows, pathFinder, settings, context.references, base, context.ui);
  MassCalculator masses({pathFinder, base, settings, context.references}, context.ui);
  built.takeOff = BuildTakeOff(state.reportRows, built.summary, built.materials, masses);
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

bool WriteReportLists(const std::filesystem::path& reportFile, const std::filesystem::path& folder,
                      ReportContext& context) {
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(reportFile, context);
  if (!rows) return false;
  ReportState state;
  state.reportRows = std::move(*rows);
  const ReportLists lists = BuildReportLists(state, context.support.outputDrawingNumber, context);
  bool written = true;
  for (const SpreadsheetWrite& write : WriteReportSpreadsheets(lists, folder)) {
    if (write.error) {
      context.ui.showMessage({"The list could not be written to " + write.file.string() + ": " + write.error.message(),
                              "Alert", MessageIcon::Exclamation, MessageButtons::Ok});
      written = false;
    }
  }
  return written;
}

}  // namespace korvath
