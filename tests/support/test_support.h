#pragma once
// Shared helpers for the core tests: scratch folders and small file helpers.
#include <filesystem>
#include <string>
#include <string_view>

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

// The bundled sample DATA tree written by the build.
std::filesystem::path sampleDataFolder();

}  // namespace korvath::testing
