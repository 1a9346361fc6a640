/*
 * Streams a regular file's bytes through ContentDigest in 64 KiB reads and returns its hex digest,
 * or nothing when opening, the regular-file check or any read fails.
 */
#include "ground/file_digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "ground/content_digest.h"

namespace korvath {

std::optional<std::string> fileDigestHex(const std::filesystem::path& file) {
  // Opened without blocking, so a named pipe with no writer returns at once, and the regular-file
  // check below then refuses it.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return std::nullopt;
  }
  ContentDigest digest;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(descriptor);
      return std::nullopt;
    }
    if (got == 0) break;
    digest.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  ::close(descriptor);
  return digest.hex();
}

}  // namespace korvath
