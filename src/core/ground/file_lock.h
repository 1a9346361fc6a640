#pragma once
// An exclusive advisory lock on a lock file, held while the object lives.
// Processes (and threads, each with a lock of its own) that take the lock on
// the same file run one after the other; the lock goes with the process, so a
// program that is killed never leaves it taken.
#include <filesystem>
#include <system_error>

namespace korvath {

class FileLock {
 public:
  // Waits until the lock on `file` is free and takes it; the file is made
  // when missing. error() tells when it could not be taken.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const noexcept { return descriptor_ >= 0; }
  const std::error_code& error() const noexcept { return error_; }

 private:
  int descriptor_ = -1;
  std::error_code error_;
};

}  // namespace korvath
