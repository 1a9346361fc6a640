// Times the catalogue check over the whole sample DATA tree (both unit trees,
// every drawing of the catalogue), in the core without a process around it.
// Target: a few seconds at most. The first run reads the files from disk, the
// later ones from the system's cache.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/catalogue_check.h"
#include "test_support.h"

int main() {
  const std::filesystem::path base = korvath::testing::sampleDataFolder().parent_path();
  for (int run = 1; run <= 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<korvath::CatalogueProblem> problems = korvath::CheckCatalogue(base);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("run %d: %.3f s, %zu problems\n", run, took.count(), problems.size());
  }
  return 0;
}
