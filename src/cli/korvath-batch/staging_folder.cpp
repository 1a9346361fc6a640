/*
 * Implements `StagingFolder`. The constructor first clears folders that dead runs left behind,
 * then makes its own with mkdtemp under a name that carries the process number and registers it
 * for removal on interrupt. `moveIntoPlace` checks both targets before renaming the two files
 * together; the destructor removes the folder and unregisters it.
 */
#include "staging_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include "ground/temporary_files.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// Why `target` may not be replaced, or nothing; the staged file takes an
// existing file's permissions.
std::optional<std::string> prepareReplacing(const fs::path& staged, const fs::path& target) {
  struct stat existing;
  // lstat does not follow a symbolic link, so a link at the target counts as not a regular file
  // and is refused.
  if (::lstat(target.c_str(), &existing) != 0) {
    // No file there yet: nothing to refuse, and the staged file keeps its own permissions.
    if (errno == ENOENT) return std::nullopt;
    return target.string() + ": " + std::strerror(errno);
  }
  if (!S_ISREG(existing.st_mode)) return target.string() + " is not a regular file";
  // Only the owner-write bit is checked, whoever runs the program.
  if ((existing.st_mode & S_IWUSR) == 0) return target.string() + " is read-only";
  ::chmod(staged.c_str(), existing.st_mode & 07777);
  return std::nullopt;
}

constexpr std::string_view kPrefix = ".korvath-batch-";

// Removes the working folders that runs no longer running left in `folder`.
void removeAbandoned(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    const std::string_view rest = std::string_view(name).substr(kPrefix.size());
    pid_t owner = 0;
    const auto [end, problem] = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
    // The name must go on with digits and then '-'; for ".korvath-batch-4321-ab12Cd", `owner` is
    // 4321.
    if (problem != std::errc() || owner <= 0 || end == rest.data() + rest.size() || *end != '-') continue;
    // Removed only when no process has that number; a process that exists but cannot be signalled
    // (EPERM) keeps its folder.
    if (::kill(owner, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

}  // namespace

StagingFolder::StagingFolder(const fs::path& folder) : folder_(folder) {
  removeAbandoned(folder);
  // The process number in the name is what lets a later run's `removeAbandoned` tell whether this
  // run is still alive.
  std::string pattern = (folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) {
    path_ = pattern;
    removeOnInterrupt(path_);
  } else {
    problem_ = "cannot make a working folder in " + folder.string() + ": " + std::strerror(errno);
  }
}

StagingFolder::~StagingFolder() {
  std::error_code error;
  // Nothing to remove when mkdtemp failed.
  if (path_.empty()) return;
  fs::remove_all(path_, error);
  keepOnInterrupt({path_});
}

std::optional<std::string> StagingFolder::moveIntoPlace(const std::string& dxf, const std::string& pdf) const {
  // Both targets are checked before anything is renamed, so a refused target leaves both files
  // staged.
  for (const std::string& name : {dxf, pdf})
    if (std::optional<std::string> problem = prepareReplacing(path_ / name, folder_ / name)) return problem;
  if (const std::error_code error = renameTogether({{path_ / dxf, folder_ / dxf}, {path_ / pdf, folder_ / pdf}}))
    return folder_.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace korvath::batch
