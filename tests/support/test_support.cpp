/*
 * Implements the test helpers: a temporary folder owned by a ScratchFolder for its lifetime, entry
 * counting, a tmpfs mounted by SmallDisk for its lifetime, and whole-file reads. The owning
 * objects undo their work in their destructors.
 */
#include "test_support.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace korvath::testing {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder; any failure ends the test run.
  if (!::mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Gives the owner full rights on the folder itself again before removing it, with errors ignored
  // so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(std::string_view relative, std::string_view bytes) const {
  std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
  // This overload throws when the folders cannot be made; a failed open or write below is not
  // reported.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return file;
}

std::string ScratchFolder::read(std::string_view relative) const {
  std::ifstream in(path_ / std::filesystem::path(std::string(relative)), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::size_t entriesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

SmallDisk::SmallDisk(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
  std::filesystem::create_directories(folder);
  const std::string options = "size=" + size;
  // On failure errno's text is kept for why() and mounted_ stays false, so the destructor unmounts
  // nothing.
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
    mounted_ = true;
  else
    why_ = std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount(folder_.c_str());
}

std::string readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::filesystem::path sampleDataFolder() {
#ifdef KORVATH_SAMPLE_DATA
  return KORVATH_SAMPLE_DATA;
#else
  return {};
#endif
}

}  // namespace korvath::testing
