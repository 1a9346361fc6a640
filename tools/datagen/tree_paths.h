#pragma once
// The generator's paths come from the data-tree module. The names it passes
// (series codes, folder names, drawing numbers of the catalogue table) are
// always plain, so a path the module refuses is a fault of the generator.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvath::datagen {

// The path, or an exception naming what could not be placed.
inline std::filesystem::path requiredPath(const std::optional<std::filesystem::path>& path, const std::string& what) {
  if (!path) throw std::runtime_error("no path in the data tree for " + what);
  return *path;
}

}  // namespace korvath::datagen
