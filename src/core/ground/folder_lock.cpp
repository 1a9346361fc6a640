#include "ground/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "ground/file_io.h"
#include "ground/temporary_files.h"

namespace korvath {
namespace {

std::string hostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

// Field 22 of /proc/<pid>/stat (the start in clock ticks after boot) with the
// boot's id: together they name one process for as long as the host runs.
std::string processStartOf(pid_t pid) {
  const std::optional<std::string> stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat", FileKind::Settings);
  if (!stat) return {};
  // The command name (field 2) is in parentheses and may hold anything: count from its end.
  std::size_t at = stat->rfind(')');
  if (at == std::string::npos) return {};
  for (int field = 2; field < 22; ++field) {
    at = stat->find(' ', at + 1);
    if (at == std::string::npos) return {};
  }
  const std::size_t end = std::min(stat->find(' ', at + 1), stat->size());
  std::string boot = readWholeFile("/proc/sys/kernel/random/boot_id", FileKind::Settings).value_or("");
  while (!boot.empty() && (boot.back() == '\n' || boot.back() == '\r')) boot.pop_back();
  return boot + ":" + stat->substr(at + 1, end - at - 1);
}

std::string localTimeText(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string readAll(int descriptor) {
  std::string text;
  char buffer[1024];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(descriptor, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || text.size() > 16384) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

bool sameFile(int descriptor, const std::filesystem::path& file) {
  struct stat open, named;
  return ::fstat(descriptor, &open) == 0 && ::lstat(file.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

std::string lockHolderText(const LockHolder& holder) {
  return "host " + holder.host + ", process " + std::to_string(holder.pid) + ", started " + holder.started;
}

std::string lockHolderFileText(const LockHolder& holder) {
  return "host=" + holder.host + "\npid=" + std::to_string(holder.pid) + "\nstarted=" + holder.started +
         "\nprocess=" + holder.processStart + "\n";
}

std::optional<LockHolder> lockHolderOf(const std::string& text) {
  LockHolder holder;
  bool host = false, pid = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "host") {
      holder.host = value;
      host = !value.empty();
    } else if (key == "pid") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), holder.pid);
      pid = error == std::errc() && end == value.data() + value.size() && holder.pid > 0;
    } else if (key == "started") {
      holder.started = value;
    } else if (key == "process") {
      holder.processStart = value;
    }
  }
  if (!host || !pid) return std::nullopt;
  return holder;
}

LockHolder thisProcessAsHolder() {
  return {hostName(), ::getpid(), localTimeText(std::time(nullptr)), processStartOf(::getpid())};
}

bool holderRuns(const LockHolder& holder) {
  if (holder.host != hostName()) return false;
  if (::kill(holder.pid, 0) != 0 && errno != EPERM) return false;
  // A process number given again to another process is not the holder.
  return holder.processStart.empty() || processStartOf(holder.pid) == holder.processStart;
}

FolderLock::FolderLock(const std::filesystem::path& lockFile, bool breakOtherHost) : file_(lockFile) {
  const auto failed = [&](const std::string& what) {
    problem_ = lockFile.string() + ": " + what;
    outcome_ = LockOutcome::Failed;
  };
  // A run that ends between our open and our flock removes the file we
  // opened; the lock is then taken again on the file of the name.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
      failed(std::strerror(errno));
      return;
    }
    int locked;
    while ((locked = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK) {
        holder_ = lockHolderOf(readAll(descriptor));
        outcome_ = LockOutcome::Held;
      } else {
        failed(std::strerror(error));
      }
      ::close(descriptor);
      return;
    }
    if (!sameFile(descriptor, lockFile)) {
      ::close(descriptor);
      continue;
    }
    outcome_ = LockOutcome::Taken;
    if (std::optional<LockHolder> before = lockHolderOf(readAll(descriptor))) {
      holder_ = before;
      if (before->host == hostName()) {
        // A file system that does not carry flock() between processes still
        // has the holder's name: a holder that runs holds it.
        if (before->pid != ::getpid() && holderRuns(*before)) {
          outcome_ = LockOutcome::Held;
          ::close(descriptor);
          return;
        }
        outcome_ = LockOutcome::TakenOver;
      } else if (!breakOtherHost) {
        outcome_ = LockOutcome::OtherHost;
        ::close(descriptor);
        return;
      } else {
        outcome_ = LockOutcome::Broken;
      }
    }
    const std::string text = lockHolderFileText(thisProcessAsHolder());
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
      const int error = errno;
      ::close(descriptor);
      failed(std::strerror(error));
      return;
    }
    descriptor_ = descriptor;
    // An interrupted run gives the lock back as it leaves.
    removeOnInterrupt(file_);
    return;
  }
  failed("taken and given back by other runs again and again");
}

FolderLock::~FolderLock() {
  if (descriptor_ < 0) return;
  keepOnInterrupt({file_});
  // Removed while still locked, so that no run finds a free lock file that is about to go.
  if (sameFile(descriptor_, file_)) ::unlink(file_.c_str());
  ::close(descriptor_);
}

}  // namespace korvath
