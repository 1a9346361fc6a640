// Times `korvath-batch project` on the bundled sample report: every drawing of
// its summary as DXF and print page, the lists, the workbook and the project
// PDF, with one worker and with two. Each run works on a DATA tree of its own
// (hard links to the build's sample tree, so the copy costs little) and
// writes into a fresh folder; the best of three runs is printed.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int main() {
  const fs::path data = KORVATH_SAMPLE_DATA;
  const fs::path tool = data.parent_path() / "korvath-batch";
  const fs::path report = data / "GENSETS" / "Sample Report.csv";
  if (!fs::exists(tool)) {
    std::fprintf(stderr, "bench_batch: %s is not built\n", tool.c_str());
    return 1;
  }
  korvath::testing::ScratchFolder scratch;
  const fs::path tree = scratch.path() / "DATA";
  fs::copy(data, tree, fs::copy_options::recursive | fs::copy_options::create_hard_links);

  std::printf("korvath-batch project on %s\n", report.filename().c_str());
  int run = 0;
  for (const int jobs : {1, 2}) {
    double best = 1e9;
    for (int repeat = 0; repeat < 3; ++repeat) {
      const fs::path out = scratch.path() / ("out-" + std::to_string(++run));
      const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen " + quoted(tool) +
                                  " project " + quoted(report) + " --out " + quoted(out) + " --data " + quoted(tree) +
                                  " --jobs " + std::to_string(jobs) + " >/dev/null 2>&1";
      const auto start = Clock::now();
      const int status = std::system(command.c_str());
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_batch: the run with --jobs %d failed\n", jobs);
        return 1;
      }
      best = std::min(best, seconds);
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(scratch.path() / ("out-" + std::to_string(run)))) files += entry.is_regular_file();
    std::printf("  --jobs %d: %.2f s (best of 3), %zu files\n", jobs, best, files);
  }
  return 0;
}
