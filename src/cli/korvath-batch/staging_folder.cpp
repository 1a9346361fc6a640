#include "staging_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// Why `target` may not be replaced, or nothing; the staged file takes an
// existing file's permissions.
std::optional<std::string> prepareReplacing(const fs::path& staged, const fs::path& target) {
  struct stat existing;
  if (::lstat(target.c_str(), &existing) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return target.string() + ": " + std::strerror(errno);
  }
  if (!S_ISREG(existing.st_mode)) return target.string() + " is not a regular file";
  if ((existing.st_mode & S_IWUSR) == 0) return target.string() + " is read-only";
  ::chmod(staged.c_str(), existing.st_mode & 07777);
  return std::nullopt;
}

}  // namespace

StagingFolder::StagingFolder(const fs::path& folder) : folder_(folder) {
  std::string pattern = (folder / ".korvath-batch-XXXXXX").string();
  if (::mkdtemp(pattern.data()))
    path_ = pattern;
  else
    problem_ = "cannot make a working folder in " + folder.string() + ": " + std::strerror(errno);
}

StagingFolder::~StagingFolder() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

std::optional<std::string> StagingFolder::moveIntoPlace(const std::vector<std::string>& names) const {
  for (const std::string& name : names)
    if (std::optional<std::string> problem = prepareReplacing(path_ / name, folder_ / name)) return problem;
  for (const std::string& name : names) {
    std::error_code error;
    fs::rename(path_ / name, folder_ / name, error);
    if (error) return (folder_ / name).string() + ": " + error.message();
  }
  return std::nullopt;
}

}  // namespace korvath::batch
