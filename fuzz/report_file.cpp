// The project report: the input as the sample report that ReportPath.txt's
// "default" names, opened by the reports window (Load Report and its checks,
// the series descriptions, the project view), then each tab's list built,
// shown, paged and written out by Load to Excel, as the window does.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "ground/value_reader.h"
#include "reports/reports_window_model.h"

using namespace korvath;

namespace {

const std::set<std::string, std::less<>> kSortOrder = {"PS-04-10-A", "PS-05-07-A", "PS-06-14-A", "PS-07-14-A",
                                                       "PS-09-19-A"};

// A load that always goes on.
class GoOn : public ReportLoadProgress {
 public:
  bool progress(ReportLoadStage, std::uint64_t, std::uint64_t) override { return true; }
};

// Opens nothing; the spreadsheet is only written.
class NoSpreadsheetProgram : public ProgramStarter {
 public:
  std::string findProgram(const std::string&) override { return {}; }
  bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
  bool openWithDesktop(const std::filesystem::path&) override { return true; }
};

// Load to Excel on the list on show writes that list's table.
void loadToExcel(ReportsWindowModel& window, GensetsFile file, const std::filesystem::path& base) {
  NoSpreadsheetProgram starter;
  window.loadToExcel(starter);
  const std::string written = fuzz::FuzzTree::instance().read(
      gensetsFile(base, file).lexically_relative(base).string());
  if (written != spreadsheetContent(window.view().reportKind(), window.view().pageTable()))
    fuzz::fail("Load to Excel did not write the list on show");
}

// Pages through the list as the scroll bar can.
void page(ReportsWindowModel& window, std::size_t size) {
  const int last = std::max(window.view().scrollBar().maximum, 1);
  window.scrollTo(1 + static_cast<int>(size % static_cast<std::size_t>(last)));
  window.scrollTo(last);
}

void checkSummary(const std::vector<SummaryRow>& summary, int reportRows) {
  long long total = 0;
  for (const SummaryRow& row : summary) {
    if (!kSortOrder.contains(row.supportNumber)) fuzz::fail("a summary row whose number the sort order lacks");
    long long quantity = 0;
    const char* end = row.quantity.data() + row.quantity.size();
    if (std::from_chars(row.quantity.data(), end, quantity).ptr != end || quantity < 1)
      fuzz::fail("a summary quantity that is not a count: " + row.quantity);
    total += quantity;
  }
  // Every report row is counted once at the most.
  if (total > reportRows) fuzz::fail("the summary counts more supports than the report holds");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::writeReportTree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::SampleReport, data, size);
  fuzz::writeFile(gensetsFile(input.base, GensetsFile::ReportPath), "\"default\"\r\n");

  CurrentSupport support;
  support.baseFolder = input.base;
  support.unitSystem = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  support.steelStandard = static_cast<SteelStandard>(size % 3);
  ReferenceLists references;
  ReportState state;
  ReportsWindowModel window(state, {input.base, support, references, input.ui});
  // Nothing is kept yet: the window loads the remembered report, as it does on a thread of its own.
  if (window.open()) fuzz::fail("a report shown before any was loaded");
  GoOn progress;
  const std::string path = window.reportPath();
  window.adopt(path, LoadReportForWindow(path, window.context(), progress));
  const LoadedReport* report = window.report();

  if (!report) {
    // A report that does not load is said so, the path goes back, and nothing is shown.
    if (input.ui.count == 0 || !state.reportPath.empty()) fuzz::fail("a report that did not load went unsaid");
    if (window.view().pageRowCount() != 0) fuzz::fail("rows shown of a report that did not load");
    return 0;
  }
  if (state.reportFileName != gensetsFileName(GensetsFile::SampleReport)) fuzz::fail("a loaded report with another file name");
  const int rows = static_cast<int>(report->rowCount());
  if (window.view().pageRowCount() != rows) fuzz::fail("the project view does not show every report row");
  page(window, size);

  std::vector<SummaryRow> summary;
  std::vector<DrawingListRow> drawings;
  for (std::size_t i = 0; i < report->summary.size(); ++i) {
    summary.push_back(report->summaryRow(i));
    drawings.push_back(report->drawingListRow(i));
  }
  window.selectTab(kSummaryTab);
  checkSummary(summary, rows);
  if (window.view().pageRowCount() != static_cast<int>(summary.size()))
    fuzz::fail("the summary view does not show every summary row");
  page(window, size);
  loadToExcel(window, GensetsFile::ReportSummary, input.base);

  window.selectTab(kDrawingsTab);
  if (window.view().pageRowCount() != static_cast<int>(drawings.size()))
    fuzz::fail("the drawing list does not show one row per summary row");
  for (std::size_t i = 0; i < drawings.size(); ++i)
    if (drawings[i].supportNumber != summary[i].supportNumber) fuzz::fail("the drawing list out of the summary's order");
  loadToExcel(window, GensetsFile::ReportDrawingList, input.base);

  window.selectTab(kMaterialsTab);
  for (const MaterialLine& line : window.materialList()) {
    if (std::ranges::find(fuzz::kReportIndexIds, line.materialId) == fuzz::kReportIndexIds.end()) fuzz::fail("a material listed that the master index does not hold");
    if (LeadingNumber(line.quantity) < 0.01) fuzz::fail("a material quantity below the smallest");
  }
  page(window, size);
  loadToExcel(window, GensetsFile::ReportMaterialList, input.base);

  window.selectTab(kProjectTab);
  if (window.view().loadToExcelEnabled()) fuzz::fail("Load to Excel offered for the project list");
  return 0;
}
