#include "ground/temporary_files.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

namespace korvath {
namespace {

namespace fs = std::filesystem;

// What an interruption removes. Every change to it, and every rename into
// place, happens under its lock, which the interruption takes for good: a
// file is then either in place whole or removed.
struct InterruptLeftovers {
  std::mutex mutex;
  std::set<fs::path> files;       // temporaries
  std::set<fs::path> unfinished;  // scratch folders, work not yet whole
  std::set<pid_t> children;       // processes that may write into them
};

InterruptLeftovers& interruptLeftovers() {
  static InterruptLeftovers leftovers;
  return leftovers;
}

// The umask can only be read by setting it; doing that on every write would
// let two threads writing at once leave the process with a umask of 0. It is
// read once, under the guard of a static's first use.
mode_t processUmask() {
  static const mode_t mask = [] {
    const mode_t read = ::umask(0);
    ::umask(read);
    return read;
  }();
  return mask;
}

// A replaced file keeps its permissions; a new one is an ordinary user file,
// readable by others as the umask allows (the temporary was private).
mode_t modeForTarget(const fs::path& target) {
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
  return 0666 & ~processUmask();
}

std::error_code lastSystemError() { return std::error_code(errno, std::generic_category()); }

[[noreturn]] void removeLeftoversAndExit(const std::string& program, int signal) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  leftovers.mutex.lock();  // never given back: nothing more is made or put in place
  for (pid_t child : leftovers.children) ::kill(child, SIGKILL);
  for (pid_t child : leftovers.children)
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  for (const fs::path& file : leftovers.files) ::unlink(file.c_str());
  std::error_code ignored;
  for (const fs::path& path : leftovers.unfinished) fs::remove_all(path, ignored);
  const std::string message = program + ": interrupted by " +
                              (signal == SIGINT ? "SIGINT" : signal == SIGHUP ? "SIGHUP" : "SIGTERM") +
                              "; unfinished files removed\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
  ::_exit(128 + signal);
}

}  // namespace

TemporaryFile::TemporaryFile(const fs::path& target) : target_(target) {
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string name = ".";
  name += target.filename().string();
  name += ".XXXXXX";
  std::string pattern = (parent / name).string();
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error_ = lastSystemError();
    return;
  }
  descriptor_ = descriptor;
  path_ = pattern;
  leftovers.files.insert(path_);
}

TemporaryFile::~TemporaryFile() {
  close();
  if (path_.empty()) return;
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  ::unlink(path_.c_str());
  leftovers.files.erase(path_);
}

std::error_code TemporaryFile::close() {
  if (descriptor_ < 0) return {};
  const int descriptor = descriptor_;
  descriptor_ = -1;
  // Linux closes the file even when close() fails; the error is a write's that came late.
  return ::close(descriptor) == 0 ? std::error_code() : lastSystemError();
}

std::error_code TemporaryFile::putInPlace() {
  if (path_.empty()) return error_ ? error_ : std::make_error_code(std::errc::bad_file_descriptor);
  if (const std::error_code error = close()) return error;  // the destructor removes it
  // On the disk before it has the target's name: a crash after the rename
  // must not leave an empty or partial file under it. Opened again by name,
  // since a library may have written it by name after it was closed here.
  if (const int written = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC); written >= 0) {
    const bool synced = ::fsync(written) == 0;
    const std::error_code error = synced ? std::error_code() : lastSystemError();
    ::close(written);
    if (error) return error;
  }
  ::chmod(path_.c_str(), modeForTarget(target_));
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  std::error_code error;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    error = lastSystemError();
    ::unlink(path_.c_str());
  }
  leftovers.files.erase(path_);
  path_.clear();
  return error;
}

std::error_code renameTogether(std::initializer_list<std::pair<fs::path, fs::path>> moves) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  for (auto move = moves.begin(); move != moves.end(); ++move) {
    if (::rename(move->first.c_str(), move->second.c_str()) == 0) continue;
    const std::error_code error = lastSystemError();
    for (auto moved = moves.begin(); moved != move; ++moved) ::unlink(moved->second.c_str());
    return error;
  }
  return {};
}

void endOnInterrupt(int processId) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  leftovers.children.insert(processId);
}

void letGoOnInterrupt(int processId) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  leftovers.children.erase(processId);
}

void removeOnInterrupt(const fs::path& path) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  leftovers.unfinished.insert(path);
}

void keepOnInterrupt(std::initializer_list<fs::path> paths) {
  InterruptLeftovers& leftovers = interruptLeftovers();
  const std::lock_guard lock(leftovers.mutex);
  for (const fs::path& path : paths) leftovers.unfinished.erase(path);
}

InterruptCleanup::InterruptCleanup(std::string program) : program_(std::move(program)) {
  sigset_t caught;
  sigemptyset(&caught);
  sigaddset(&caught, SIGTERM);
  // A signal the program was started with ignored (SIGINT in a shell's
  // background job, SIGHUP under nohup) stays ignored.
  for (int signal : {SIGINT, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&caught, signal);
  }
  // A reader that goes away early (`korvath-batch ... | head`) makes writes to
  // the pipe fail instead of ending the program where it stands: it finishes
  // and removes its temporaries as at any end.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  // Blocked in every thread, the signals are only ever read from the signalfd.
  ::pthread_sigmask(SIG_BLOCK, &caught, nullptr);
  signals_ = ::signalfd(-1, &caught, SFD_CLOEXEC);
  if (signals_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0) return;
  watcher_ = std::thread([this] { watch(); });
}

InterruptCleanup::~InterruptCleanup() {
  if (watcher_.joinable()) {
    [[maybe_unused]] const ssize_t written = ::write(stop_[1], "x", 1);
    watcher_.join();
  }
  for (int descriptor : {signals_, stop_[0], stop_[1]})
    if (descriptor >= 0) ::close(descriptor);
  // The signals stay blocked: the program is ending, and one that comes now finds nothing left to remove.
}

void InterruptCleanup::watch() {
  pollfd watched[2] = {{signals_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    signalfd_siginfo signal {};
    if (::read(signals_, &signal, sizeof signal) == static_cast<ssize_t>(sizeof signal))
      removeLeftoversAndExit(program_, static_cast<int>(signal.ssi_signo));
  }
}

}  // namespace korvath
