// The cutting-stock solver on generated jobs, each timed in processor time
// on one core. Targets:
// - 100 shop-like jobs (6 m stock, 3 mm kerf, 100 to 200 pieces of 5 to 30
//   distinct lengths): bars equal the rounded-up lower bound in at least 99
//   and never exceed it by more than 1;
// - Falkenauer's triplets within 1 bar of their optimum up to 501 pieces;
// - 200 pieces of 30 lengths planned in under 1 s, 1000 pieces under 10 s.
// - the sample catalogue report's plan (its pieces read from the parts
//   lists, every section planned) in well under the 2 s it may add to a
//   project run.
// Exit code 1 when a target is missed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <tuple>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "cutting/cutting_stock.h"
#include "ground/data_tree.h"
#include "plan_checker.h"
#include "recording_user_interface.h"
#include "reports/cut_pieces.h"
#include "reports/report_file.h"
#include "test_support.h"

namespace {

using korvath::CuttingJob;
using korvath::CuttingSolution;
using korvath::Ticks;

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A fabricator's job: a few member lengths, each wanted several times, in
// whole millimetres from 150 to 3000 (ticks are thousandths).
CuttingJob shopJob(std::mt19937& random, int pieces, int lengths) {
  CuttingJob job;
  job.stock = {6000 * 1000};
  job.kerf = 3 * 1000;
  std::vector<Ticks> distinct;
  while (static_cast<int>(distinct.size()) < lengths) {
    const Ticks length = (150 + static_cast<Ticks>(random() % 2851)) * 1000;
    if (std::find(distinct.begin(), distinct.end(), length) == distinct.end()) distinct.push_back(length);
  }
  for (int p = 0; p < pieces; ++p)
    job.pieces.push_back(p < lengths ? distinct[static_cast<std::size_t>(p)] : distinct[random() % distinct.size()]);
  return job;
}

struct Timed {
  CuttingSolution solution;
  double seconds = 0;
};

Timed solve(const CuttingJob& job) {
  const double start = processorSeconds();
  Timed timed{korvath::SolveCuttingStock(job), 0};
  timed.seconds = processorSeconds() - start;
  if (!korvath::testing::planFaults(job, timed.solution).empty()) {
    std::printf("FAULTY PLAN\n");
    std::exit(2);
  }
  return timed;
}

}  // namespace

int main() {
  bool met = true;
  std::mt19937 random(2026);

  int atBound = 0, overByOne = 0, overMore = 0;
  double slowest = 0, total = 0;
  for (int j = 0; j < 100; ++j) {
    const int pieces = 100 + static_cast<int>(random() % 101);
    const int lengths = 5 + static_cast<int>(random() % 26);
    const Timed timed = solve(shopJob(random, pieces, lengths));
    const std::int64_t over = static_cast<std::int64_t>(timed.solution.bars.size()) - timed.solution.boundBars;
    (over <= 0 ? atBound : over == 1 ? overByOne : overMore)++;
    slowest = std::max(slowest, timed.seconds);
    total += timed.seconds;
  }
  std::printf("shop jobs: %d of 100 at the rounded-up bound, %d one bar above, %d more; %.3f s in all, slowest %.3f s\n",
              atBound, overByOne, overMore, total, slowest);
  met = met && atBound >= 99 && overMore == 0;

  for (int pieces : {60, 120, 249, 501}) {
    const int triplets = pieces / 3;
    int worst = 0;
    double seconds = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
      const Timed timed = solve(korvath::testing::tripletJob(triplets, seed));
      worst = std::max(worst, static_cast<int>(timed.solution.bars.size()) - triplets);
      seconds = std::max(seconds, timed.seconds);
    }
    std::printf("triplets of %d pieces: at most %d bar(s) above the optimum, slowest %.3f s\n", pieces, worst, seconds);
    met = met && worst <= 1;
  }

  for (auto [pieces, lengths, limit] : {std::tuple{200, 30, 1.0}, std::tuple{1000, 30, 10.0}, std::tuple{1000, 200, 10.0}}) {
    const Timed timed = solve(shopJob(random, pieces, lengths));
    std::printf("%d pieces of %d lengths: %zu bars (bound %lld), %.3f s (target < %.0f s)\n", pieces, lengths,
                timed.solution.bars.size(), static_cast<long long>(timed.solution.boundBars), timed.seconds, limit);
    met = met && timed.seconds < limit;
  }
  // The sample report, each row a support (the written lengths stand for the drawn ones).
  const std::filesystem::path base = korvath::testing::sampleDataFolder().parent_path();
  const auto rows = korvath::readReportRows(korvath::gensetsFile(base, korvath::GensetsFile::SampleReport).string());
  if (rows) {
    std::vector<korvath::DrawnSupport> supports;
    for (const korvath::ReportRow& row : *rows)
      supports.push_back({std::to_string(row.line), row.supportNumber, korvath::lengthsOf(row), 1, "00000"});
    korvath::RecordingUserInterface ui;
    const double start = processorSeconds();
    const korvath::PathFinder pathFinder = korvath::LoadPathFinder(base, ui);
    const korvath::CutPlan plan =
        korvath::PlanProjectCuts(supports, pathFinder, base, korvath::UnitSystem::Metric, nullptr, ui);
    const double seconds = processorSeconds() - start;
    std::size_t pieces = 0, bars = 0;
    for (const korvath::SectionCutPlan& section : plan.sections) {
      pieces += section.pieces.size();
      bars += section.bars.size();
    }
    std::printf("sample report: %zu rows, %zu pieces in %zu sections on %zu bars, planned in %.3f s (target < 2 s)\n",
                rows->size(), pieces, plan.sections.size(), bars, seconds);
    met = met && seconds < 2.0;
  } else {
    std::printf("sample report not readable\n");
    met = false;
  }
  // Every drawing of the catalogue once, with the lengths bench_batch's whole-catalogue report gives it.
  {
    std::vector<korvath::DrawnSupport> supports;
    for (const korvath::CatalogueRow& row : korvath::Catalogue::instance().rows())
      supports.push_back({std::to_string(supports.size() + 1), row.drawingNumber, {"0", "0", "0", "0"}, 1, "00000"});
    korvath::RecordingUserInterface ui;
    const double start = processorSeconds();
    const korvath::PathFinder pathFinder = korvath::LoadPathFinder(base, ui);
    const korvath::CutPlan plan =
        korvath::PlanProjectCuts(supports, pathFinder, base, korvath::UnitSystem::Metric, nullptr, ui);
    const double seconds = processorSeconds() - start;
    std::size_t pieces = 0, bars = 0, proven = 0;
    for (const korvath::SectionCutPlan& section : plan.sections) {
      pieces += section.pieces.size();
      bars += section.bars.size();
      proven += section.barsAboveBound() <= 0 ? 1 : 0;
    }
    std::printf("whole catalogue: %zu supports, %zu pieces in %zu sections on %zu bars (%zu sections proven), "
                "planned in %.3f s (target < 2 s)\n",
                supports.size(), pieces, plan.sections.size(), bars, proven, seconds);
    met = met && seconds < 2.0;
  }
  std::printf(met ? "all targets met\n" : "A TARGET IS MISSED\n");
  return met ? 0 : 1;
}
