#pragma once
// Paths under the base folder. The program names its files with Windows-style
// relative paths ("DATA\GENSETS\Configs.set", sometimes "Data\gensets\...");
// each component is matched without regard to letter case against what is on
// disk, and a component that does not exist yet keeps the spelling given.
#include <filesystem>
#include <string_view>

namespace korvath {

// Resolves a relative path written with '\' or '/' separators under base.
std::filesystem::path resolveDataPath(const std::filesystem::path& base, std::string_view relative);

}  // namespace korvath
