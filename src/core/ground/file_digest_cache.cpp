/*
 * Keeps file digests by path, each with a key built from the file's status, so digestOf gives a
 * kept digest back only while that key still matches the file. The constructor parses a text that
 * text() wrote into remembered_. digestOf and remember record into used_, and only used_ is
 * written out, so a path not asked for in a run drops out of the next text.
 */
#include "ground/file_digest_cache.h"

#include <sys/stat.h>

#include "ground/file_digest.h"

namespace korvath {
namespace {

constexpr std::string_view kHeading = "KORVATH FILE DIGESTS 1\n";

std::optional<std::string> statusKey(const std::filesystem::path& file) {
  struct stat status;
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // For device 2049, inode 131, size 512 and both times at 1700 s and 5 ns, the key reads
  // "2049:131:512:1700.5:1700.5", with nanoseconds as a plain integer.
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) +
         ":" + std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + ":" +
         std::to_string(status.st_ctim.tv_sec) + "." + std::to_string(status.st_ctim.tv_nsec);
}

}  // namespace

FileDigestCache::FileDigestCache(std::string_view text) {
  if (!text.starts_with(kHeading)) return;
  text.remove_prefix(kHeading.size());
  // Lines of "<key>\t<digest>\t<path>".
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line with no newline is not taken.
    if (end == std::string_view::npos) return;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    // A line with fewer than two tabs is skipped; the path is everything after the second tab.
    if (second == std::string_view::npos) continue;
    remembered_[std::string(line.substr(second + 1))] = {std::string(line.substr(0, first)),
                                                         std::string(line.substr(first + 1, second - first - 1))};
  }
}

std::optional<std::string> FileDigestCache::digestOf(const std::filesystem::path& file) {
  const std::optional<std::string> key = statusKey(file);
  if (!key) return std::nullopt;
  const std::string name = file.string();
  // A kept digest is reused only when the path and the full status key both match.
  if (const auto found = remembered_.find(name); found != remembered_.end() && found->second.key == *key) {
    used_[name] = found->second;
    return found->second.digest;
  }
  std::optional<std::string> digest = fileDigestHex(file);
  // Remembered only when the file did not change while it was read.
  if (digest && statusKey(file) == key && name.find_first_of("\t\n") == std::string::npos)
    used_[name] = {*key, *digest};
  return digest;
}

void FileDigestCache::remember(const std::filesystem::path& file, const std::string& digest) {
  const std::string name = file.string();
  if (const std::optional<std::string> key = statusKey(file); key && name.find_first_of("\t\n") == std::string::npos)
    used_[name] = {*key, digest};
}

std::string FileDigestCache::text() const {
  std::string text(kHeading);
  for (const auto& [name, entry] : used_) text += entry.key + "\t" + entry.digest + "\t" + name + "\n";
  return text;
}

}  // namespace korvath
