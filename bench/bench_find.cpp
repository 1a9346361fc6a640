// Times the search of the frame's toolbar on the sample catalogue: building
// the index of a unit tree (start-up, a change of units) and answering a
// search at every keystroke of a table of searches designers type.
// Targets: the index built in under 50 ms; a search answered in under 1 ms
// (median), before the next key. The tree is only read.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/find_box_model.h"
#include "bench_support.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/find_entries.h"

namespace {

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;
using bench::median;
using bench::percentile;

constexpr int kBuilds = 15;
constexpr int kTypingPasses = 5;

// Searches as designers type them; each is timed at every keystroke.
const char* const kSearches[] = {
    "goal post",
    "goal post 1500",
    "shoe 8in line stop",
    "a shoe with a line stop for an 8 inch pipe",
    "trunnion hold down",
    "trunnion hold down 6in",
    "36-03",
    "PS-06-14-A",
    "dn200 shoe",
    "200 NB guide",
    "8\" anchor",
    "clamp on shoe with guide and ptfe slide pad",
    "u-bolt gripped 2 inch",
    "pipe clamp stainless 4in",
    "hanger lug m20",
    "tee post heavy h 2000",
    "column support 2500kg",
    "vessel attachment braced double cantilever",
    "cantilever l 1000",
    "relief valve bracket 1.5 x 2.5",
    "shoe cold block 10in 250",
    "reinforcing pad 12in",
};

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double cpuMilliseconds(std::clock_t from, std::clock_t to) { return 1000.0 * static_cast<double>(to - from) / CLOCKS_PER_SEC; }

void timeBuilds(const fs::path& base, UnitSystem units) {
  std::vector<double> wall, cpu;
  std::size_t entries = 0;
  for (int run = 0; run < kBuilds; ++run) {
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const FindIndex index = buildFindIndex(base, units);
    cpu.push_back(cpuMilliseconds(cpuStart, std::clock()));
    wall.push_back(milliseconds(Clock::now() - start));
    entries = index.size();
  }
  std::printf("index build, %s tree, %zu drawings: median %.1f ms, best %.1f ms, worst %.1f ms (CPU median %.1f ms)\n",
              std::string(unitSystemText(units)).c_str(), entries, median(wall), percentile(wall, 0.0),
              percentile(wall, 1.0), median(cpu));
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path sample = argc > 1 ? fs::path(argv[1]) : fs::path(KORVATH_SAMPLE_DATA);
  if (!fs::is_directory(sample / "GENSETS")) {
    std::fprintf(stderr, "no sample DATA tree at %s\n", sample.c_str());
    return 1;
  }
  const fs::path base = sample.parent_path();
  // The program builds the catalogue table once at start-up, before any search.
  const auto catalogueStart = Clock::now();
  Catalogue::instance();
  std::printf("catalogue table (once per run): %.1f ms\n", milliseconds(Clock::now() - catalogueStart));

  timeBuilds(base, UnitSystem::Metric);
  timeBuilds(base, UnitSystem::Inches);

  const FindIndex index = buildFindIndex(base, UnitSystem::Metric);
  std::vector<double> keystrokes;
  std::size_t found = 0;
  for (int pass = 0; pass < kTypingPasses; ++pass) {
    for (const char* search : kSearches) {
      const std::string text = search;
      for (std::size_t typed = 1; typed <= text.size(); ++typed) {
        const auto start = Clock::now();
        const FindResult result = index.find(std::string_view(text).substr(0, typed), FindBoxModel::kListedMatches);
        keystrokes.push_back(milliseconds(Clock::now() - start));
        found += result.total;
      }
    }
  }
  std::printf("search at every keystroke of %zu searches (%zu searches, %zu matches listed in all): "
              "median %.3f ms, 95th percentile %.3f ms, worst %.3f ms\n",
              std::size(kSearches), keystrokes.size(), found, median(keystrokes), percentile(keystrokes, 0.95),
              percentile(keystrokes, 1.0));
  for (const char* search : kSearches) {
    const FindResult result = index.find(search, 1);
    std::printf("  %-46s %5zu found, first %s\n", search, result.total,
                result.matches.empty() ? "-" : result.matches.front().drawingNumber.c_str());
  }
  return 0;
}
