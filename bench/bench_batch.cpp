// Times `korvath-batch project`: on the bundled sample report (best of three
// runs with one job and with two), and on a generated report of every
// drawing of the catalogue once, one run with one job and one with two, with
// the speed-up between them. Each run works on a DATA tree of its own (hard
// links to the build's sample tree, so the copy costs little) and writes into
// a fresh folder. The machine's load average is printed beside the times: on
// a machine shared with other work, compare runs made at a low load.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five;
  file >> one >> five;
  return one + " " + five;
}

struct Run {
  double seconds = 0;
  std::size_t files = 0;
};

class ProjectRuns {
 public:
  ProjectRuns(fs::path tool, fs::path tree, fs::path scratch)
      : tool_(std::move(tool)), tree_(std::move(tree)), scratch_(std::move(scratch)) {}

  // One run into a fresh folder; nothing when it failed.
  std::optional<Run> run(const fs::path& report, int jobs) {
    const fs::path out = scratch_ / ("out-" + std::to_string(++runs_));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen " + quoted(tool_) +
                                " project " + quoted(report) + " --out " + quoted(out) + " --data " + quoted(tree_) +
                                " --jobs " + std::to_string(jobs) + " >/dev/null 2>&1";
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    Run result;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "bench_batch: the run of %s with --jobs %d failed\n", report.filename().c_str(), jobs);
      return std::nullopt;
    }
    for (const auto& entry : fs::directory_iterator(out)) result.files += entry.is_regular_file();
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return result;
  }

 private:
  fs::path tool_, tree_, scratch_;
  int runs_ = 0;
};

// A report naming every drawing of the catalogue once, with the lengths it proposes.
fs::path wholeCatalogueReport(const fs::path& folder) {
  const fs::path report = folder / "Whole Catalogue.csv";
  std::ofstream out(report, std::ios::binary);
  out << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  for (const korvath::CatalogueRow& row : korvath::Catalogue::instance().rows())
    out << row.drawingNumber << ",0,0,0,0,\r\n";
  return report;
}

}  // namespace

int main() {
  const fs::path data = KORVATH_SAMPLE_DATA;
  const fs::path tool = data.parent_path() / "korvath-batch";
  if (!fs::exists(tool)) {
    std::fprintf(stderr, "bench_batch: %s is not built\n", tool.c_str());
    return 1;
  }
  korvath::testing::ScratchFolder scratch;
  const fs::path tree = scratch.path() / "DATA";
  fs::copy(data, tree, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  ProjectRuns runs(tool, tree, scratch.path());

  const fs::path sample = data / "GENSETS" / "Sample Report.csv";
  std::printf("korvath-batch project on %s (load average %s)\n", sample.filename().c_str(), loadAverage().c_str());
  for (const int jobs : {1, 2}) {
    double best = 1e9;
    std::size_t files = 0;
    for (int repeat = 0; repeat < 3; ++repeat) {
      const std::optional<Run> run = runs.run(sample, jobs);
      if (!run) return 1;
      best = std::min(best, run->seconds);
      files = run->files;
    }
    std::printf("  --jobs %d: %.2f s (best of 3), %zu files\n", jobs, best, files);
  }

  const fs::path whole = wholeCatalogueReport(scratch.path());
  std::printf("korvath-batch project on every drawing of the catalogue once (%zu rows)\n",
              korvath::Catalogue::instance().rows().size());
  std::vector<double> seconds;
  for (const int jobs : {1, 2}) {
    const std::string loadBefore = loadAverage();
    const std::optional<Run> run = runs.run(whole, jobs);
    if (!run) return 1;
    seconds.push_back(run->seconds);
    std::printf("  --jobs %d: %.2f s, %zu files (load average before %s, after %s)\n", jobs, run->seconds, run->files,
                loadBefore.c_str(), loadAverage().c_str());
  }
  std::printf("  --jobs 2 is %.2f times as fast as --jobs 1 (target: 1.7 or more); --jobs 2 %s 15 s\n",
              seconds[0] / seconds[1], seconds[1] < 15 ? "under" : "NOT under");
  return 0;
}
