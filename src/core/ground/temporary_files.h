#pragma once
// Files are written under a hidden temporary name beside their target
// (".<name>.XXXXXX") and renamed into place only when complete, so a file
// under its final name is always whole. The temporaries a program has open,
// and the scratch folders it works in, are known here: when the program is
// interrupted (SIGINT, SIGTERM, SIGHUP) InterruptCleanup removes them all before it
// exits. The list is the process's own, as a signal is.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace korvath {

// A temporary file beside a target, open for writing; removed when the
// object goes unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Empty when it could not be made; error() says why.
  const std::filesystem::path& path() const noexcept { return path_; }
  const std::error_code& error() const noexcept { return error_; }
  // The open file, until closed: writes go here.
  int descriptor() const noexcept { return descriptor_; }
  // Closes the file; the error of the close (a late write error) when it fails.
  std::error_code close();
  // Closes the file and renames it over the target, which keeps its
  // permissions (a new file gets the umask's); on failure it is removed.
  std::error_code putInPlace();

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
  int descriptor_ = -1;
  std::error_code error_;
};

// A file or folder an interruption removes, with all it holds: a scratch
// folder, or the files of a piece of work that are whole only together.
void removeOnInterrupt(const std::filesystem::path& path);
// The paths are complete, or gone: an interruption leaves them alone. They
// are let go together, so an interruption finds all of them or none.
void keepOnInterrupt(std::initializer_list<std::filesystem::path> paths);

// Renames each file over its target, as one step for an interruption: it
// finds all of them moved or none. When one cannot be moved, those moved
// before it are removed again (the targets they replaced are gone with the
// rename), so the targets hold all the files or none of them: the error then.
std::error_code renameTogether(std::initializer_list<std::pair<std::filesystem::path, std::filesystem::path>> moves);

// A child process an interruption ends (SIGKILL, and waited for) before it
// removes the scratch folders the child may still be writing into; let go
// before the child is waited for, so that its number is never taken for another's.
void endOnInterrupt(int processId);
void letGoOnInterrupt(int processId);

// Catches SIGINT, SIGTERM and SIGHUP (a closed terminal) for the whole
// program while it lives: on one, nothing more is put in place, every
// temporary file and scratch folder is removed, and the program exits with
// 128 + the signal's number (130, 143, 129) after saying so on the error
// stream. SIGPIPE is ignored: a write to a pipe whose reader has gone fails,
// and the program ends as it would have, its temporaries removed. Made first thing in main, before any other
// thread starts, since only threads started later inherit the blocked
// signals (a child process inherits them too: one started through exec must
// have them unblocked). A SIGINT the program was started with ignored (a
// background job of a shell) stays ignored.
class InterruptCleanup {
 public:
  explicit InterruptCleanup(std::string program);
  ~InterruptCleanup();
  InterruptCleanup(const InterruptCleanup&) = delete;
  InterruptCleanup& operator=(const InterruptCleanup&) = delete;

 private:
  void watch();

  std::string program_;
  int signals_ = -1;  // a signalfd for the signals caught
  int stop_[2] = {-1, -1};
  std::thread watcher_;
};

}  // namespace korvath
