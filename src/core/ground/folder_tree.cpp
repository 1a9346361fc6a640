#include "ground/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korvath {
namespace {

// Folders kept open along the walk; deeper ones close their outermost open
// folder and reopen it by name from the next open one when they come back.
constexpr std::size_t kOpenFolders = 32;

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// The entries of an open folder: the names of its folders and regular files
// (a link counts by what it leads to, but a link to a folder is not a folder
// to walk). Takes the descriptor over and closes it.
struct FolderNames {
  std::vector<std::string> folders;
  std::vector<std::string> files;
};
std::optional<FolderNames> namesIn(int fd, std::error_code& error) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    error = lastError();
    ::close(fd);
    return std::nullopt;
  }
  FolderNames names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat own;
    if (::fstatat(::dirfd(dir), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(own.st_mode)) {
      names.folders.push_back(name);
    } else if (S_ISREG(own.st_mode)) {
      names.files.push_back(name);
    } else if (S_ISLNK(own.st_mode)) {
      struct stat target;
      if (::fstatat(::dirfd(dir), entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode)) names.files.push_back(name);
    }
    errno = 0;
  }
  if (errno != 0) error = lastError();
  ::closedir(dir);
  if (error) return std::nullopt;
  return names;
}

int openFolder(int parent, const char* name) { return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

}  // namespace

FolderTree FolderTree::read(const std::filesystem::path& root) {
  FolderTree tree;
  tree.entries_.push_back({"", true, 0, {}});

  // The folders on the way down, with the subfolders still to walk. The
  // deepest folder's descriptor is always open; those above it close, the
  // outermost first, once kOpenFolders are open, and a folder comes back to
  // is reopened through ".." from the one just left.
  struct Level {
    std::size_t entry;
    int fd;  // -1 while closed
    std::vector<std::size_t> pending;
  };
  std::vector<Level> levels;
  std::size_t open = 0;
  std::size_t closedBelow = 1;  // levels 1 .. closedBelow - 1 are closed
  const auto closeLevel = [&](Level& level) {
    if (level.fd < 0) return;
    ::close(level.fd);
    level.fd = -1;
    --open;
  };
  const auto makeRoom = [&] {
    std::size_t i = closedBelow;
    for (; open >= kOpenFolders && i + 1 < levels.size(); ++i) closeLevel(levels[i]);
    closedBelow = std::max(closedBelow, i);
  };
  const auto fail = [&](std::size_t entry, std::error_code error) {
    tree.failedAt_ = tree.relativePath(entry);
    tree.error_ = error;
  };
  // The folder's names as entries; its subfolders, first name last (they are taken from the back).
  const auto readFolder = [&](std::size_t entry, int fd) {
    std::vector<std::size_t> folders;
    const int readable = ::dup(fd);
    std::error_code error = readable < 0 ? lastError() : std::error_code();
    const std::optional<FolderNames> names = readable < 0 ? std::nullopt : namesIn(readable, error);
    if (!names) {
      fail(entry, error);
      return folders;
    }
    std::vector<std::string> sortedFolders = names->folders, sortedFiles = names->files;
    std::sort(sortedFolders.begin(), sortedFolders.end());
    std::sort(sortedFiles.begin(), sortedFiles.end());
    for (std::string& name : sortedFolders) {
      tree.entries_[entry].children.push_back(tree.entries_.size());
      folders.push_back(tree.entries_.size());
      tree.entries_.push_back({std::move(name), true, entry, {}});
    }
    for (std::string& name : sortedFiles) {
      tree.entries_[entry].children.push_back(tree.entries_.size());
      tree.entries_.push_back({std::move(name), false, entry, {}});
    }
    std::reverse(folders.begin(), folders.end());
    return folders;
  };

  const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) {
    fail(0, lastError());
    return tree;
  }
  ++open;
  levels.push_back({0, rootFd, readFolder(0, rootFd)});
  while (!levels.empty() && !tree.failedAt_) {
    Level& top = levels.back();
    if (top.pending.empty()) {
      const int left = top.fd;
      levels.pop_back();
      if (!levels.empty()) {
        closedBelow = std::min(closedBelow, std::max<std::size_t>(1, levels.size() - 1));
        if (levels.back().fd < 0) {
          levels.back().fd = ::openat(left, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (levels.back().fd >= 0)
            ++open;
          else
            fail(levels.back().entry, lastError());
        }
      }
      ::close(left);
      --open;
      continue;
    }
    const std::size_t child = top.pending.back();
    top.pending.pop_back();
    const int fd = openFolder(top.fd, tree.entries_[child].name.c_str());
    if (fd < 0) {
      fail(child, lastError());
      break;
    }
    ++open;
    levels.push_back({child, fd, readFolder(child, fd)});
    makeRoom();
  }
  for (Level& level : levels) closeLevel(level);
  return tree;
}

std::string FolderTree::relativePath(std::size_t entry) const {
  std::vector<std::size_t> chain;
  for (std::size_t at = entry; at != 0; at = entries_[at].parent) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += entries_[*it].name;
  }
  return path;
}

}  // namespace korvath
