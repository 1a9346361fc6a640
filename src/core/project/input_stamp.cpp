/*
 * Makes and keeps the digest of a project run's inputs. inputStamp feeds in a fixed first line,
 * the program identity, the units and the sections. It then adds one sorted line for each file
 * under the gensets folder and under the unit system's tree. readInputStamp, writeInputStamp and
 * forgetInputStamp keep the stamp as one line in the project folder.
 */
#include "project/input_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "ground/content_digest.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"

namespace fs = std::filesystem;

namespace korvath {
namespace {

// One line a file: its path under the folder, size, modification and change
// times and inode. The change time moves with every write, also one that
// puts the old modification time back.
void addFolder(ContentDigest& digest, const fs::path& base, const fs::path& folder) {
  std::vector<std::string> lines;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    struct stat status;
    // lstat describes a symbolic link itself rather than its target; a file that cannot be
    // examined still leaves a line, so the stamp differs from one made when the file could be
    // read.
    if (::lstat(it->path().c_str(), &status) != 0) {
      lines.push_back(it->path().lexically_relative(base).string() + " unreadable");
      continue;
    }
    if (S_ISDIR(status.st_mode)) continue;
    lines.push_back(it->path().lexically_relative(base).string() + " " + std::to_string(status.st_size) + " " +
                    std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
                    std::to_string(status.st_ctim.tv_sec) + "." + std::to_string(status.st_ctim.tv_nsec) + " " +
                    std::to_string(status.st_ino));
  }
  // A folder that cannot be walked to its end cannot vouch for anything.
  if (error) lines.push_back(folder.string() + " unreadable: " + error.message());
  // Sorted so that the digest does not depend on the order in which the walk meets the files.
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) {
    digest.add(line);
    digest.add("\n");
  }
}

}  // namespace

std::string inputStamp(const fs::path& baseFolder, UnitSystem units, SteelStandard steel,
                       std::string_view programIdentity) {
  ContentDigest digest;
  // A fixed first line; changing it changes every stamp, so that every fingerprint is made again.
  digest.add("korvath project inputs 1\n");
  digest.add(programIdentity);
  digest.add("\n");
  digest.add(unitSystemText(units));
  digest.add(" ");
  digest.add(steelStandardText(steel));
  digest.add("\n");
  addFolder(digest, baseFolder, gensetsFolder(baseFolder));
  addFolder(digest, baseFolder, unitsTreeFolder(baseFolder, units));
  return digest.hex();
}

std::optional<std::string> readInputStamp(const fs::path& folder) {
  std::optional<std::string> bytes = readWholeFile(folder / kInputStampFileName, FileKind::Settings);
  if (!bytes) return std::nullopt;
  while (!bytes->empty() && (bytes->back() == '\n' || bytes->back() == '\r')) bytes->pop_back();
  return bytes;
}

bool writeInputStamp(const fs::path& folder, std::string_view stamp) {
  // The result of writeFileReplacing is negated: it is truthy when the write failed.
  return !writeFileReplacing(folder / kInputStampFileName, std::string(stamp) + "\n");
}

void forgetInputStamp(const fs::path& folder) {
  std::error_code error;
  // Any error, including no stamp being there, is ignored; the next run then finds no stamp.
  fs::remove(folder / kInputStampFileName, error);
}

}  // namespace korvath
