// Builds the summary, the drawing list and the material list of generated
// reports of 1,000, 10,000, 100,000 and 1,000,000 rows over the whole sample
// catalogue, then their masses, and prints the time of each step. Targets:
// 0.05 s, 0.5 s, 5 s for all three lists, growing linearly with the rows;
// the masses within the same again.
//
// Then the report command's own path on a report file of 1,000,000 rows
// (about 50 MB, every row distinct): read, checked, the three lists and the
// material list with its masses written with the lengths each drawing is made with. Targets: under 10 s, and a peak
// memory under 10 times the file's size. It runs in a child process, whose
// peak memory is its own.
//
// Reads the build's sample DATA tree and writes nothing to it (the report
// command's run works on a hard-linked view of it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/drawn_lengths.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/support_list.h"
#include "data/reference_lists.h"
#include "parts/report_parts.h"
#include "reports/aggregation.h"
#include "reports/report_file.h"
#include "reports/reports_window_model.h"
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

// The generated rows as a report file, every note quoted (it holds a comma).
std::filesystem::path writeReportFile(const std::filesystem::path& folder, int count) {
  const std::filesystem::path file = folder / "million.csv";
  std::ofstream out(file, std::ios::binary);
  out << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  const std::vector<CatalogueRow>& catalogue = Catalogue::instance().rows();
  for (int i = 0; i < count; ++i)
    out << catalogue[static_cast<std::size_t>(i) % catalogue.size()].drawingNumber << ',' << 500 + (i % 7) * 100 << ','
        << 300 + (i % 5) * 100 << ",0,0,\"LINE " << i % 311 << ", RACK GRID C" << i % 17 << "\"\r\n";
  return file;
}

// The report command's path in a child process: its time, and its peak memory from the kernel.
void timeReportCommand(const std::filesystem::path& scratch, int count) {
  const std::filesystem::path file = writeReportFile(scratch, count);
  const std::filesystem::path lists = scratch / "lists";
  std::filesystem::create_directories(lists);
  const std::filesystem::path base = bench::linkSampleTree(scratch).parent_path();
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    CountingUserInterface ui;
    CurrentSupport support;
    support.baseFolder = base;
    ReferenceLists references;
    StandardLengths lengths(support, references);
    ReportContext context{base, support, references, ui, kDefaultSupportEmail, {}, &lengths};
    const ReportListsWritten written = WriteReportLists(file, lists, context);
    std::_Exit(written.written && ui.count == 0 && written.problems.empty() ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double seconds = secondsSince(start);
  const double fileMegabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  const double peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1e3;
  std::printf("report command, %d rows (%.1f MB): %.2fs (%.2fs CPU), peak memory %.0f MB = %.1f x the file%s\n", count,
              fileMegabytes, seconds,
              static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
              peakMegabytes, peakMegabytes / fileMegabytes,
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " (the run did not end cleanly)");
}

}  // namespace

int main() {
  const std::filesystem::path base = korvath::testing::sampleDataFolder().parent_path();
  // First, while this process is small: the child starts with its pages.
  const std::filesystem::path scratch = bench::makeScratchFolder("bench-reports");
  timeReportCommand(scratch, 1000000);
  std::filesystem::remove_all(scratch);

  CountingUserInterface ui;
  std::printf("%8s %10s %10s %10s %10s %10s %9s %9s\n", "rows", "summary", "drawings", "materials", "masses", "total",
              "summary", "materials");
  for (int count : {1000, 10000, 100000, 1000000}) {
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
