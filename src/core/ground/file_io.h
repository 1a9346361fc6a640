#pragma once
// Whole-file reads and writes: files are opened, read or written completely,
// and closed within one operation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvath {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces the file with the given bytes. The bytes go to a temporary file in
// the same folder first, so a failed write never leaves a half-written file.
// Parent folders are not created. Returns the error, empty on success.
std::error_code writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvath
