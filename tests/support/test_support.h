#pragma once
// Shared helpers for the core tests: scratch folders and small file helpers.
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace korvath::testing {

// A fresh empty folder under the system's temporary folder, removed on destruction.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (creating its folders) and returns its full path.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
  // Reads a file back; empty when missing.
  std::string read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

// Runs f with an ordinary user's rights, so that file permissions apply even
// when the tests run as root (whose rights ignore them). False when the rights
// could not be taken or given back.
template <typename F>
bool withoutRootRights(F f) {
  if (::geteuid() != 0) {
    f();
    return true;
  }
  if (::seteuid(65534) != 0) return false;
  f();
  return ::seteuid(0) == 0;
}

// How many entries a folder holds.
std::size_t entriesIn(const std::filesystem::path& folder);

// A small tmpfs mounted on a folder while the object lives: a disk that is
// full after a few files. Mounting needs root; why() says why it failed.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, const std::string& size);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const noexcept { return mounted_; }
  const std::string& why() const noexcept { return why_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

// The reason a test on a full disk is skipped when it cannot have one.
#define KORVATH_SKIP_WITHOUT(disk) \
  if (!(disk).mounted())           \
  GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << (disk).why() << "; it needs root): no full disk to test on"

// A file's bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& file);

// The bundled sample DATA tree written by the build.
std::filesystem::path sampleDataFolder();

}  // namespace korvath::testing
