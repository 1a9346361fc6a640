/*
 * Reads and writes whole files within bounds. readWholeFile opens without blocking and takes only
 * a regular file within its kind's limit from fileSizeLimit, reading in 64 KiB pieces.
 * unreadableFileReason checks the same things by path to put a refused read into words.
 * writeFileReplacing checks the target and its folder, writes every byte to a TemporaryFile and
 * then has it take the file's place. notARegularFileError gives the error for a target that is not
 * a regular file.
 */
#include "ground/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ground/temporary_files.h"

namespace korvath {

std::size_t fileSizeLimit(FileKind kind) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  switch (kind) {
    case FileKind::Settings: return kMiB;
    case FileKind::List: return 16 * kMiB;
    case FileKind::Database: return 16 * kMiB;
    case FileKind::Drawing: return 64 * kMiB;
    case FileKind::Report: return 256 * kMiB;
    case FileKind::Document: return 4 * kMiB;
  }
  // Reached only for a value outside the enumerators, which gets the smallest limit.
  return kMiB;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, FileKind kind) {
  // Opened without blocking, so a named pipe with no writer cannot hang the
  // read; then only a regular file of a sane size is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status;
  const std::size_t limit = fileSizeLimit(kind);
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > limit) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  bool failed = false;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() > limit) {
      failed = true;
      break;
    }
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return bytes;
}

namespace {

// What a file kind is called in a message.
const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Settings: return "settings file";
    case FileKind::List: return "list";
    case FileKind::Database: return "series database";
    case FileKind::Drawing: return "drawing";
    case FileKind::Report: return "report";
    case FileKind::Document: return "document";
  }
  return "file";
}

class FileErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "korvath file"; }
  std::string message(int) const override { return "not a regular file"; }
};

}  // namespace

std::error_code notARegularFileError() {
  static const FileErrorCategory category;
  // Code 1 is the only one this category gives, and message() ignores the code.
  return std::error_code(1, category);
}

std::string unreadableFileReason(const std::filesystem::path& path, FileKind kind) {
  struct stat status;
  // The system's reason when the path cannot be examined at all, such as a missing file.
  if (::stat(path.c_str(), &status) != 0) return std::error_code(errno, std::generic_category()).message();
  if (!S_ISREG(status.st_mode)) return notARegularFileError().message();
  const std::size_t limit = fileSizeLimit(kind);
  if (static_cast<std::size_t>(status.st_size) > limit)
    return "too large: " + std::to_string(status.st_size) + " bytes, above the " + std::to_string(limit >> 20) +
           " MiB limit for a " + kindName(kind);
  if (::access(path.c_str(), R_OK) != 0) return std::error_code(errno, std::generic_category()).message();
  return {};
}

std::error_code writeFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_directory(path, error)) return std::make_error_code(std::errc::is_a_directory);
  fs::path parent = path.parent_path();
  // A bare file name has an empty parent, which stands for the current folder.
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, error)) return std::make_error_code(std::errc::no_such_file_or_directory);

  // A file marked read-only is left alone.
  struct stat existing;
  // A missing target is allowed; a target that is there must be a regular file with write
  // permission for its owner.
  if (::stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return notARegularFileError();
    if ((existing.st_mode & S_IWUSR) == 0) return std::make_error_code(std::errc::permission_denied);
  }

  TemporaryFile temporary(path);
  // An empty temporary path means the temporary could not be made.
  if (temporary.path().empty()) return temporary.error();
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // Loops because write may take fewer bytes than asked; EINTR retries the same piece.
    const ssize_t written = ::write(temporary.descriptor(), data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::error_code(errno, std::generic_category());
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The target is replaced only in this last step, once every byte has been written.
  return temporary.putInPlace();
}

}  // namespace korvath
