// Builds the summary, the drawing list and the material list of generated
// reports of 1,000, 10,000 and 100,000 rows over the whole sample catalogue,
// then their masses, and prints the time of each step. Targets: 0.05 s, 0.5 s
// and 5 s for all three lists, growing linearly with the rows; the masses
// within the same again.
//
// Reads the build's sample DATA tree and writes nothing to it.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "catalogue/support_list.h"
#include "data/reference_lists.h"
#include "parts/report_parts.h"
#include "reports/aggregation.h"
#include "reports/report_file.h"
#include "reports/take_off.h"
#include "test_support.h"
#include "bench_support.h"

namespace {

using namespace korvath;
using Clock = std::chrono::steady_clock;

using bench::CountingUserInterface;

// Rows that cycle through the catalogue; lengths and notes repeat every few
// hundred rows, so the summary holds both repeated and distinct supports.
std::vector<ReportRow> generatedReport(int count) {
  const std::vector<CatalogueRow>& catalogue = Catalogue::instance().rows();
  std::vector<ReportRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const CatalogueRow& entry = catalogue[static_cast<std::size_t>(i) % catalogue.size()];
    rows.push_back({entry.drawingNumber, std::to_string(500 + (i % 7) * 100), std::to_string(300 + (i % 5) * 100), "0",
                    "0", "LINE " + std::to_string(i % 311), {}});
  }
  return rows;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const std::filesystem::path base = korvath::testing::sampleDataFolder().parent_path();
  CountingUserInterface ui;
  std::printf("%8s %10s %10s %10s %10s %10s %9s %9s\n", "rows", "summary", "drawings", "materials", "masses", "total",
              "summary", "materials");
  for (int count : {1000, 10000, 100000}) {
    ReportState state;
    state.reportRows = generatedReport(count);
    SupportLists lists;
    ReferenceLists references;
    AttachShortDescriptions(state, lists, base, ui);
    const PathFinder pathFinder = LoadPathFinder(base, ui);

    const Clock::time_point start = Clock::now();
    const std::vector<SummaryRow> summary = BuildSummary(state.reportRows, lists, base, ui);
    const double summaryTime = secondsSince(start);
    Clock::time_point step = Clock::now();
    std::string counter;
    const std::vector<DrawingListRow> drawings = BuildDrawingList(summary, lists, counter, base, ui);
    const double drawingTime = secondsSince(step);
    step = Clock::now();
    const std::vector<MaterialLine> materials =
        BuildMaterialList(state.reportRows, pathFinder, {UnitSystem::Metric, SteelStandard::US}, references, base, ui);
    const double materialTime = secondsSince(step);
    step = Clock::now();
    MassCalculator calculator({pathFinder, base, {UnitSystem::Metric, SteelStandard::US}, references}, ui);
    const TakeOff takeOff = BuildTakeOff(state.reportRows, summary, materials, calculator);
    const double massTime = secondsSince(step);
    std::printf("%8d %9.3fs %9.3fs %9.3fs %9.3fs %9.3fs %9zu %9zu\n", count, summaryTime, drawingTime, materialTime,
                massTime, secondsSince(start), summary.size(), materials.size());
    if (takeOff.unknownMaterials > 0) std::printf("%d materials without a mass\n", takeOff.unknownMaterials);
    if (drawings.size() != summary.size()) std::printf("drawing list and summary differ in length\n");
  }
  if (ui.count > 0) std::printf("%d messages were shown: the sample tree is not as expected\n", ui.count);
  return ui.count > 0 ? 1 : 0;
}
