#pragma once
// The project's one PDF put together from PDF files already written: the
// cover's pages, then each drawing's print page in order. The pages are
// copied as they are rather than painted a second time, so the file costs a
// fraction of painting it and holds the very pages of the drawings' own
// files, whichever process made them and whenever.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvath::batch {

// Writes `file` from the cover (whose properties and date become the
// file's) followed by every page of `pages`. The same files give the same
// bytes. The problem when it could not be written; the file is then left as it was.
std::optional<std::string> assembleProjectPdf(const std::filesystem::path& file, const std::filesystem::path& cover,
                                              const std::vector<std::filesystem::path>& pages);

}  // namespace korvath::batch
