/*
 * Reads the folder's register, turning a damaged one into a problem text that names the file and
 * line. Names the running program for the run's stamps, and moves planned drawings' files out of
 * the way before new ones are written.
 */
#include "project_register.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

#include "ground/file_io.h"
#include "project/issued_files.h"
#include "project/register_file.h"

namespace fs = std::filesystem;

namespace korvath::batch {

std::optional<std::string> readFolderRegister(const fs::path& folder, std::vector<RegisterLine>& lines) {
  lines.clear();
  const fs::path file = folder / kRegisterFileName;
  std::error_code error;
  // The link itself is looked at, so a register that is a dangling link is not taken for a missing
  // one; it then fails as unreadable.
  if (!fs::exists(fs::symlink_status(file, error))) return std::nullopt;
  const std::optional<std::string> bytes = readWholeFile(file, FileKind::Report);
  if (!bytes) return file.string() + " cannot be read";
  RegisterReading reading = readRegister(*bytes);
  if (reading.fault)
    return file.string() + " line " + std::to_string(reading.fault->line) + ": " + reading.fault->what;
  lines = std::move(reading.lines);
  return std::nullopt;
}

std::string programIdentity() {
  struct stat status;
  // When the program's own file cannot be examined, the process id and the clock's count make a
  // fresh name each time, so no stamp matches.
  if (::stat("/proc/self/exe", &status) != 0) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "unknown program " + std::to_string(::getpid()) + " " + std::to_string(now);
  }
  // Version, file size, modification time to the nanosecond and inode, so a rebuilt or replaced
  // program file gives a new identity.
  return "korvath-batch " + std::to_string(KORVATH_VERSION_MAJOR) + "." + std::to_string(KORVATH_VERSION_MINOR) + "." +
         std::to_string(KORVATH_VERSION_PATCH) + " " + std::to_string(status.st_size) + " " +
         std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
         std::to_string(status.st_ino);
}

std::vector<std::string> moveIssuedFilesAside(const fs::path& folder, std::vector<PlannedDrawing>& plan,
                                              const std::function<void()>& asideDone,
                                              const std::function<void()>& renamesStaged) {
  std::vector<std::string> problems;
  std::vector<IssuedFilesMove> moves;
  for (PlannedDrawing& planned : plan) {
    // Renames are only collected here and all done after the moves into superseded/ and the call
    // to asideDone.
    if (planned.renamesFiles()) moves.push_back({*planned.previous, planned.line});
    if (!planned.supersedesFiles()) continue;
    if (std::error_code error = moveToSuperseded(folder, *planned.previous)) {
      problems.push_back(issuedFileStem(*planned.previous) + " could not be moved into " +
                         std::string(kSupersededFolder) + ": " + error.message());
      // Only a re-issue is marked not produced; other drawings whose move failed are reported
      // without changing their plan.
      if (planned.action == PlannedAction::Reissue) markNotProduced(planned);
    }
  }
  asideDone();
  if (std::error_code error = moveIssuedFiles(folder, moves, renamesStaged))
    problems.push_back("files of drawings whose item moved could not be renamed: " + error.message());
  return problems;
}

}  // namespace korvath::batch
