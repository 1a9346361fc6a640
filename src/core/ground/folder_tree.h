#pragma once
// A folder's tree by names: every folder and regular file under it. Folders
// are opened one name at a time from the folder above (never by a path that
// grows with the depth), links to folders are not walked, and only a few
// folders are open at once, so a tree of any depth is read in time and
// memory that grow with its entries and their names alone.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvath {

class FolderTree {
 public:
  struct Entry {
    std::string name;
    bool folder = false;
    std::size_t parent = 0;              // the root is entry 0, its own parent
    std::vector<std::size_t> children;   // folders and files, in the order read
  };

  // Reads the tree under root. When a folder cannot be read, the entries
  // read so far are kept and failedAt names that folder.
  static FolderTree read(const std::filesystem::path& root);

  const std::vector<Entry>& entries() const { return entries_; }
  // The entry's path under the root, names joined by '/'; "" for the root.
  std::string relativePath(std::size_t entry) const;

  // The folder that could not be read (under the root), and why.
  const std::optional<std::string>& failedAt() const { return failedAt_; }
  std::error_code error() const { return error_; }

 private:
  std::vector<Entry> entries_;
  std::optional<std::string> failedAt_;
  std::error_code error_;
};

}  // namespace korvath
