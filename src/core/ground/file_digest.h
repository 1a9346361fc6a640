#pragma once
// The SHA-256 of a file's bytes, read in pieces: what a project register keeps
// of each issued file, so that a file damaged or edited since its issue is found.
#include <filesystem>
#include <optional>
#include <string>

namespace korvath {

// 64 lower-case hexadecimal digits; nothing when the file is not a regular
// file or cannot be read.
std::optional<std::string> fileDigestHex(const std::filesystem::path& file);

}  // namespace korvath
