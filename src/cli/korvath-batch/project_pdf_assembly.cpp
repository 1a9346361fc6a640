#include "project_pdf_assembly.h"

#include <fstream>

#include "ground/file_io.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// A page file this run wrote, whole: the size limits on reading are for
// files that come from outside.
std::optional<std::string> readOwnFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (!in || error) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size)) || in.peek() != std::ifstream::traits_type::eof())
    return std::nullopt;
  return bytes;
}

}  // namespace

ProjectPdfAssembly::ProjectPdfAssembly(std::size_t drawings) : settled_(drawings) {}

void ProjectPdfAssembly::settle(std::size_t index, std::optional<fs::path> page) {
  if (index >= settled_.size()) return;
  settled_[index] = std::move(page);
  addSettled();
}

void ProjectPdfAssembly::addSettled() {
  for (; added_ < settled_.size() && settled_[added_] && !problem_; ++added_)
    if (const std::optional<fs::path>& page = *settled_[added_]) problem_ = add(*page, false);
}

std::optional<std::string> ProjectPdfAssembly::add(const fs::path& pdf, bool opening) {
  const std::optional<std::string> bytes = readOwnFile(pdf);
  if (!bytes) return pdf.string() + " cannot be read";
  const std::optional<std::string> problem = opening ? document_.addOpeningPages(*bytes) : document_.addPages(*bytes);
  if (problem) return pdf.string() + ": " + *problem;
  return std::nullopt;
}

std::optional<std::string> ProjectPdfAssembly::write(const fs::path& file, const fs::path& cover) {
  if (problem_) return problem_;
  if (added_ < settled_.size()) return "not every drawing has been made";
  if (std::optional<std::string> problem = add(cover, true)) return problem;
  if (const std::error_code error = writeFileReplacing(file, document_.document()))
    return file.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace korvath::batch
