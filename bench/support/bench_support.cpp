/*
 * Helpers shared by the timing programs: environment set-up for a headless Qt run, a scratch
 * folder with the sample tree hard-linked into it, timing figures taken from a sorted copy, and a
 * user interface that answers every message with Ok.
 */
#include "bench_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace korvath::bench {

namespace fs = std::filesystem;

namespace {

// An empty value counts as unset.
bool unset(const char* name) {
  const char* value = std::getenv(name);
  return !value || !*value;
}

constexpr int kEchoedMessages = 5;

}  // namespace

void useOffscreenPlatformWithoutDisplay() {
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

fs::path makeScratchFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern then names the folder made.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

void useRuntimeFolderIn(const fs::path& scratch) {
  if (!unset("XDG_RUNTIME_DIR")) return;
  const fs::path runtime = scratch / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

fs::path linkSampleTree(const fs::path& base) {
  const fs::path data = base / "DATA";
  fs::copy(KORVATH_SAMPLE_DATA, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  return data;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank over indices 0 to n-1: p 0.9 of 10 values gives 0.9*9+0.5 = 8.6, index 8.
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

MessageAnswer CountingUserInterface::showMessage(const Message& message) {
  // count rises on every message; only the first five are echoed.
  if (count++ < kEchoedMessages) std::fprintf(stderr, "message: %s\n", message.text.c_str());
  return MessageAnswer::Ok;
}

}  // namespace korvath::bench
