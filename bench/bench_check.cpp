// Times the catalogue check over the whole sample DATA tree (both unit trees,
// every drawing of the catalogue), in the core without a process around it.
// Target: a few seconds at most. The first run reads the files from disk, the
// later ones from the system's cache.
//
// Then the same tree with 1,500, 3,000 and 6,000 folders nested in its metric
// tree, each run in a child process for its own peak memory. Target: time and
// memory that grow with the depth, not with its square (6,000 levels once
// took 15 s and 2.7 GB).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/catalogue_check.h"
#include "bench_support.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Folders nested `depth` deep under `top`, made a level at a time (the whole
// path is longer than one call may name).
void nest(const fs::path& top, int depth) {
  fs::create_directories(top);
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    ::mkdirat(fd, "d", 0755);
    const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
  }
  if (fd >= 0) ::close(fd);
}

void timeDeepTree(int depth) {
  const fs::path scratch = korvath::bench::makeScratchFolder("bench-check");
  const fs::path data = korvath::bench::linkSampleTree(scratch);
  nest(data / "DATA_Metric" / "deep", depth);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(korvath::CheckCatalogue(scratch).empty() ? 0 : 1);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%5d nested folders: %.3f s, peak memory %.0f MB%s\n", depth, took.count(),
              static_cast<double>(usage.ru_maxrss) / 1e3,
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " (problems found)");
  std::system(("rm -rf '" + scratch.string() + "'").c_str());
}

}  // namespace

int main() {
  const fs::path base = korvath::testing::sampleDataFolder().parent_path();
  for (int run = 1; run <= 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<korvath::CatalogueProblem> problems = korvath::CheckCatalogue(base);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("run %d: %.3f s, %zu problems\n", run, took.count(), problems.size());
  }
  for (int depth : {1500, 3000, 6000}) timeDeepTree(depth);
  return 0;
}
