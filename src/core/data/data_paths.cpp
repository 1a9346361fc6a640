/*
 * Resolves a Windows-style relative path under base, matching each component to the disk without
 * regard to letter case. A single stat of the path as written covers the common case. Otherwise
 * the path is built component by component: a component missing in exact spelling is sought in its
 * folder, and once one is not found at all, the rest keep the spelling given.
 */
#include "data/data_paths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace korvath {
namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts to unsigned char keep std::tolower from getting a negative char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Empty components are dropped, so "DATA\\\\GENSETS\\" gives {"DATA", "GENSETS"}.
std::vector<std::string_view> splitComponents(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= relative.size(); ++i) {
    if (i == relative.size() || relative[i] == '\\' || relative[i] == '/') {
      if (i > start) parts.push_back(relative.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::filesystem::path resolveDataPath(const std::filesystem::path& base, std::string_view relative) {
  namespace fs = std::filesystem;
  std::vector<std::string_view> parts = splitComponents(relative);

  // The usual case: the spelling on disk is the one asked for. Checked on the
  // plain text of the path: building it part by part costs far more than the look.
  std::string direct = base.native();
  for (std::string_view part : parts) {
    // Components are joined with '/'; an empty base leaves the path relative.
    if (!direct.empty() && direct.back() != '/') direct += '/';
    direct += part;
  }
  struct stat status;
  // stat succeeds for files and folders alike, so any existing spelling is returned as it is.
  if (::stat(direct.c_str(), &status) == 0) return fs::path(std::move(direct));
  std::error_code error;

  fs::path resolved = base;
  bool onDisk = true;
  for (std::string_view part : parts) {
    fs::path exact = resolved / fs::path(std::string(part));
    // After one component is found nowhere, onDisk stays false and no later folder is scanned,
    // since none of them can exist.
    if (onDisk && !fs::exists(exact, error)) {
      fs::path match;
      // An unreadable folder ends the scan through error without throwing; of names that differ
      // only in case, the first one the iterator yields wins.
      for (fs::directory_iterator it(resolved, error), end; !error && it != end; it.increment(error)) {
        if (equalIgnoringCase(it->path().filename().string(), part)) {
          match = it->path();
          break;
        }
      }
      if (!match.empty()) {
        resolved = match;
        continue;
      }
      onDisk = false;
    }
    // Here the spelling as given is kept.
    resolved = exact;
  }
  return resolved;
}

}  // namespace korvath
