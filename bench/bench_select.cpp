// Times the choice of standards by duty on the sample catalogue: the ratings
// index built from the series databases, every standard made ready to weigh
// (its open lengths found, its parts list read), then 10,000 duties drawn from
// the catalogue's own ratings (loads and lengths from half to a little over
// each standard's, so that most find a standard and some none) selected one
// by one, each at lengths of its own.
// Target: the 10,000 duties in under 1 s of processor time once the ratings
// are indexed. The sample tree is linked, never written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "app/duty_selection.h"
#include "bench_support.h"
#include "catalogue/standard_ratings.h"
#include "ground/decimal_numbers.h"

namespace {

namespace fs = std::filesystem;
using namespace korvath;

constexpr int kDuties = 10000;  // unless the command line gives another count

double cpuSeconds(std::clock_t from, std::clock_t to) { return static_cast<double>(to - from) / CLOCKS_PER_SEC; }

// Duties made from the ratings of standards picked at random (a fixed seed:
// every run times the same duties).
std::vector<DutyRequest> dutiesOf(const RatingsIndex& ratings, std::size_t count) {
  std::mt19937 random(33);
  std::uniform_int_distribution<std::size_t> pick(0, ratings.standards().size() - 1);
  std::uniform_real_distribution<double> share(0.5, 1.05);
  std::vector<DutyRequest> duties;
  duties.reserve(count);
  const double step = ratings.units() == UnitSystem::Inches ? 1 : 10;
  while (duties.size() < count) {
    const RatedStandard& model = ratings.standards()[pick(random)];
    DutyRequest duty;
    duty.series = {model.row->series};
    if (!model.bores.empty()) duty.bore = model.bores.front();
    if (!model.loads.empty()) duty.load = std::round(model.loads.front().value * share(random));
    for (std::size_t k = 0; k < 4; ++k)
      if (model.limits[k]) duty.lengths[k] = std::round(model.limits[k]->value * share(random) / step) * step;
    if (model.fixedHeight) duty.lengths[1] = model.fixedHeight->value;
    duties.push_back(std::move(duty));
  }
  return duties;
}

void timeUnits(const fs::path& base, UnitSystem units, int count) {
  bench::CountingUserInterface ui;
  std::clock_t start = std::clock();
  const RatingsIndex ratings = RatingsIndex::build(base, units);
  const double indexed = cpuSeconds(start, std::clock());

  CurrentSupport tree;
  tree.baseFolder = base;
  tree.unitSystem = units;
  ReferenceLists references;
  CatalogueMasses masses(tree, references, ui);
  start = std::clock();
  for (const RatedStandard& standard : ratings.standards()) masses.massOf(standard.row->drawingNumber, {});
  const double ready = cpuSeconds(start, std::clock());

  DutySelector selector(ratings, masses);
  const std::vector<DutyRequest> duties = dutiesOf(ratings, static_cast<std::size_t>(count));
  std::size_t chosen = 0, candidates = 0;
  start = std::clock();
  for (const DutyRequest& duty : duties) {
    const DutySelection selection = selector.select(duty);
    if (selection.chosen()) ++chosen;
    candidates += selection.fitting.size() + selection.misses.size();
  }
  const double selected = cpuSeconds(start, std::clock());
  // The same duties again: every mass at these lengths is known by now.
  start = std::clock();
  for (const DutyRequest& duty : duties) selector.select(duty);
  const double again = cpuSeconds(start, std::clock());

  std::printf("%s: ratings of %zu drawings indexed in %.3f s CPU; every standard made ready to weigh in %.3f s CPU\n",
              std::string(unitSystemText(units)).c_str(), ratings.standards().size(), indexed, ready);
  std::printf("  %d duties (%zu standards weighed against them) selected in %.3f s CPU (%s the 1 s target), %zu chosen; "
              "again %.3f s CPU\n",
              count, candidates, selected, selected < 1.0 ? "within" : "OVER", chosen, again);
  if (ui.count > 0) std::printf("  %d messages shown\n", ui.count);
}

}  // namespace

int main(int argc, char** argv) {
  // A count of 0 runs everything but the duties: the difference of the two
  // runs' instructions (perf stat) is the selection's, whatever the load.
  const int count = argc > 1 ? std::atoi(argv[1]) : kDuties;
  const fs::path scratch = bench::makeScratchFolder("bench_select");
  if (scratch.empty()) return 1;
  bench::linkSampleTree(scratch);
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) timeUnits(scratch, units, count);
  std::error_code error;
  fs::remove_all(scratch, error);
  return 0;
}
