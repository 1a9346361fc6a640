// Times `korvath-batch project`: on the bundled sample report (best of three
// runs with one job and with two), and on a generated report of every
// drawing of the catalogue once, one run with one job and one with two, with
// the speed-up between them. Each run works on a DATA tree of its own (hard
// links to the build's sample tree, so the copy costs little) and writes into
// a fresh folder. The machine's load average is printed beside the times: on
// a machine shared with other work, compare runs made at a low load. Then
// the register's re-runs of the whole catalogue: one with nothing changed
// (no drawing may be written again) and one with a row's length changed
// (only that drawing re-issued), beside a run of that row alone.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// The processor time of the children this process has waited for, user and system.
double childProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
  double seconds = 0;
  double processorSeconds = 0;  // of the run and its workers: what a busy machine does not stretch
  std::size_t files = 0;
};

class ProjectRuns {
 public:
  ProjectRuns(fs::path tool, fs::path tree, fs::path scratch)
      : tool_(std::move(tool)), tree_(std::move(tree)), scratch_(std::move(scratch)) {}

  // One run into a fresh folder, removed afterwards; nothing when it failed.
  std::optional<Run> run(const fs::path& report, int jobs) {
    const fs::path out = scratch_ / ("out-" + std::to_string(++runs_));
    std::optional<Run> result = runInto(report, jobs, out);
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return result;
  }

  // One run into `out`, which may hold the project of an earlier run.
  std::optional<Run> runInto(const fs::path& report, int jobs, const fs::path& out) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen " + quoted(tool_) +
                                " project " + quoted(report) + " --out " + quoted(out) + " --data " + quoted(tree_) +
                                " --jobs " + std::to_string(jobs) + " >/dev/null 2>&1";
    const double processorBefore = childProcessorSeconds();
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    Run result;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.processorSeconds = childProcessorSeconds() - processorBefore;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "bench_batch: the run of %s with --jobs %d failed\n", report.filename().c_str(), jobs);
      return std::nullopt;
    }
    for (const auto& entry : fs::directory_iterator(out)) result.files += entry.is_regular_file();
    return result;
  }

 private:
  fs::path tool_, tree_, scratch_;
  int runs_ = 0;
};

// A report naming every drawing of the catalogue once, with the lengths it
// proposes; the row of `edited`, when given, with L and H of its own.
fs::path wholeCatalogueReport(const fs::path& folder, const std::string& name, const std::string& edited = {}) {
  const fs::path report = folder / name;
  std::ofstream out(report, std::ios::binary);
  out << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  for (const korvath::CatalogueRow& row : korvath::Catalogue::instance().rows())
    out << row.drawingNumber << (row.drawingNumber == edited ? ",2000,1500,0,0,\r\n" : ",0,0,0,0,\r\n");
  return report;
}

// When each drawing file of a project folder was last written.
std::map<std::string, fs::file_time_type> drawingFileTimes(const fs::path& folder) {
  std::map<std::string, fs::file_time_type> times;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.path().filename() != "project.pdf" && (extension == ".dxf" || extension == ".pdf"))
      times[entry.path().filename().string()] = entry.last_write_time();
  }
  return times;
}

// The drawing files written again (or made) since `before`.
std::size_t rewritten(const std::map<std::string, fs::file_time_type>& before,
                      const std::map<std::string, fs::file_time_type>& after) {
  std::size_t count = 0;
  for (const auto& [name, time] : after) count += !before.count(name) || before.at(name) != time;
  return count;
}

// The register's re-runs of the whole catalogue with --jobs 2 into one folder:
// 0 when every run worked.
int timeReruns(ProjectRuns& runs, const fs::path& scratch, const fs::path& whole) {
  const fs::path project = scratch / "project";
  const std::string edited = "PS-36-04-A";
  std::printf("korvath-batch project again on the same folder (--jobs 2, load average %s)\n", loadAverage().c_str());
  const std::optional<Run> first = runs.runInto(whole, 2, project);
  if (!first) return 1;
  std::printf("  first issue: %.2f s\n", first->seconds);
  auto times = drawingFileTimes(project);
  const std::optional<Run> unchanged = runs.runInto(whole, 2, project);
  if (!unchanged) return 1;
  auto timesAfter = drawingFileTimes(project);
  std::printf("  nothing changed: %.2f s (%.2f s of processor time), %zu drawing files written again (target: under "
              "2 s, none)\n",
              unchanged->seconds, unchanged->processorSeconds, rewritten(times, timesAfter));
  times = timesAfter;
  const std::optional<Run> reissue =
      runs.runInto(wholeCatalogueReport(scratch, "Edited.csv", edited), 2, project);
  if (!reissue) return 1;
  timesAfter = drawingFileTimes(project);
  // The drawing's own time: a run of that row alone, into a fresh folder.
  const fs::path alone = scratch / "Alone.csv";
  std::ofstream(alone, std::ios::binary) << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n" << edited
                                         << ",2000,1500,0,0,\r\n";
  const std::optional<Run> own = runs.run(alone, 1);
  if (!own) return 1;
  std::printf("  %s's L changed: %.2f s (%.2f s of processor time), %zu drawing files written (its DXF and page); "
              "that row alone: %.2f s (%.2f s)\n",
              edited.c_str(), reissue->seconds, reissue->processorSeconds, rewritten(times, timesAfter), own->seconds,
              own->processorSeconds);
  std::printf("  the re-issue takes %.2f s more than the row alone (target: under 2 s)\n",
              reissue->seconds - own->seconds);
  return 0;
}

}  // namespace

// With the argument "reruns", only the register's re-runs are timed.
int main(int argc, char** argv) {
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
  if (argc > 1 && std::string(argv[1]) == "reruns")
    return timeReruns(runs, scratch.path(), wholeCatalogueReport(scratch.path(), "Whole Catalogue.csv"));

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

  const fs::path whole = wholeCatalogueReport(scratch.path(), "Whole Catalogue.csv");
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

  return timeReruns(runs, scratch.path(), whole);
}
