#include "ground/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvath {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

std::error_code writeFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(path, error)) return std::make_error_code(std::errc::is_a_directory);
  fs::path parent = path.parent_path();
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, error)) return std::make_error_code(std::errc::no_such_file_or_directory);

  std::string pattern = parent.string();
  pattern += "/.";
  pattern += path.filename().string();
  pattern += ".XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::error_code(errno, std::generic_category());
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      std::error_code writeError(errno, std::generic_category());
      ::close(fd);
      ::unlink(pattern.c_str());
      return writeError;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // Settings files are ordinary user files: readable by others as the umask allows.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::close(fd) != 0) {
    std::error_code closeError(errno, std::generic_category());
    ::unlink(pattern.c_str());
    return closeError;
  }
  if (::rename(pattern.c_str(), path.c_str()) != 0) {
    std::error_code renameError(errno, std::generic_category());
    ::unlink(pattern.c_str());
    return renameError;
  }
  return {};
}

}  // namespace korvath
