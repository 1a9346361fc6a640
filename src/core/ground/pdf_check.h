#pragma once
// Whether a PDF file was written to its end: a writer that stopped early (a
// full disk, a crash) leaves a file without its closing trailer.
#include <filesystem>
#include <optional>
#include <string>

namespace korvath {

// Why the file is no whole PDF ("it is empty", "it ends before its trailer
// and %%EOF"); nothing when it starts as a PDF and ends with a trailer, its
// startxref and %%EOF. Only the file's start and end are read.
std::optional<std::string> incompletePdf(const std::filesystem::path& file);

}  // namespace korvath
