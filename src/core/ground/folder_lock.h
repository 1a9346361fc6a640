#pragma once
// One writer at a time in a folder: a lock file inside it that holds who has
// it (host, process, start), taken with flock() so that a process that dies
// gives it back, and kept named by the holder so that a second writer can say
// whose it is. A lock left by a process of this host that no longer runs is
// taken over and said so; one left by another host cannot be checked from
// here and is only broken when asked.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace korvath {

struct LockHolder {
  std::string host;
  pid_t pid = 0;
  std::string started;      // the holder's start, local time "YYYY-MM-DD HH:MM:SS"
  std::string processStart;  // the kernel's start of the process (/proc/<pid>/stat), to tell a reused pid

  bool operator==(const LockHolder&) const = default;
};

// "host <host>, process <pid>, started <started>".
std::string lockHolderText(const LockHolder& holder);

// The lock file's text for the holder, and the holder a text names (nothing
// when it names none: an empty or foreign file).
std::string lockHolderFileText(const LockHolder& holder);
std::optional<LockHolder> lockHolderOf(const std::string& text);

// This process as a holder.
LockHolder thisProcessAsHolder();

// Whether the holder is a process of this host that still runs.
bool holderRuns(const LockHolder& holder);

enum class LockOutcome {
  Taken,      // free: now held
  TakenOver,  // left by a process of this host that no longer runs: now held (previous says whose)
  Broken,     // left by another host, broken as asked: now held (previous says whose)
  Held,       // another run holds it (holder says whose, when it has said)
  OtherHost,  // left by another host, not broken: not held (holder says whose)
  Failed,     // the lock file cannot be made or locked: not held (problem says why)
};

class FolderLock {
 public:
  // Tries the lock once and returns at once; `breakOtherHost` takes a lock of
  // another host's process as if it had been left.
  FolderLock(const std::filesystem::path& lockFile, bool breakOtherHost);
  // Gives the lock back and removes the lock file.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const noexcept { return descriptor_ >= 0; }
  LockOutcome outcome() const noexcept { return outcome_; }
  // The holder found in the file: the one that holds it (Held, OtherHost) or held it before (TakenOver, Broken).
  const std::optional<LockHolder>& holder() const noexcept { return holder_; }
  const std::string& problem() const noexcept { return problem_; }

 private:
  std::filesystem::path file_;
  int descriptor_ = -1;
  LockOutcome outcome_ = LockOutcome::Failed;
  std::optional<LockHolder> holder_;
  std::string problem_;
};

}  // namespace korvath
