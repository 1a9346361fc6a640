#include "ground/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvath {

FileLock::FileLock(const std::filesystem::path& file) {
  // flock() locks belong to the open file, so two opens in one process
  // exclude each other as two processes do.
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  // A lock file that cannot be written to (another user's) still locks.
  if (descriptor < 0 && (errno == EACCES || errno == EROFS)) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) {
    error_ = std::error_code(errno, std::generic_category());
    return;
  }
  while (::flock(descriptor, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error_ = std::error_code(errno, std::generic_category());
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

FileLock::~FileLock() {
  // Closing the file gives the lock back.
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace korvath
