#pragma once
// SHA-256 digests of files remembered by what the file system says of each
// file (device, inode, size, modification and change times), so that a run
// that checks thousands of kept files reads only those touched since the
// last check. A write or a rename sets the change time, which no program can
// set back, so an edited file is always read again.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

class FileDigestCache {
 public:
  // From the text a cache wrote (nothing remembered for a text that is not one).
  explicit FileDigestCache(std::string_view text = {});

  // The file's digest (ground/file_digest.h), read again unless remembered
  // for the file as it is now.
  std::optional<std::string> digestOf(const std::filesystem::path& file);

  // Remembers the digest of a file just written whose bytes were digested
  // before it took its place (a rename sets its change time).
  void remember(const std::filesystem::path& file, const std::string& digest);

  // The digests asked for or remembered since this cache was made, as text to keep.
  std::string text() const;

 private:
  struct Entry {
    std::string key;  // the file's status
    std::string digest;
  };
  std::map<std::string, Entry> remembered_;  // by path
  std::map<std::string, Entry> used_;
};

}  // namespace korvath
