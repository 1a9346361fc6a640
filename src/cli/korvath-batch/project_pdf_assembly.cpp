/*
 * Joins PDF files already written into the project's one document, reading each whole into memory
 * and handing it to PdfConcatenation. A drawing's pages are added as soon as it and every earlier
 * drawing are settled. write then adds the closing pages, puts the cover in front, and writes the
 * document under a hidden name that is checked and renamed over the file. The first problem met
 * stops all further adding, and write returns it.
 */
#include "project_pdf_assembly.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>

#include "ground/pdf_check.h"
#include "ground/temporary_files.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// A page file this run wrote, whole: the size limits on reading are for
// files that come from outside.
std::optional<std::string> readOwnFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code error;
  // The size is taken before reading, and the peek afterwards checks that nothing followed it, so
  // a file that grew while being read is refused.
  const std::uintmax_t size = fs::file_size(file, error);
  if (!in || error) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size)) || in.peek() != std::ifstream::traits_type::eof())
    return std::nullopt;
  return bytes;
}

// The document under a hidden name beside the file, checked to end as a
// whole PDF and only then renamed over it.
std::optional<std::string> writeWholeDocument(const fs::path& file, std::string_view bytes) {
  TemporaryFile temporary(file);
  if (temporary.path().empty()) return temporary.error().message();
  // write may take fewer bytes than asked: loop until all are written, and retry when a signal
  // interrupts.
  while (!bytes.empty()) {
    const ssize_t written = ::write(temporary.descriptor(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::error_code(errno, std::generic_category()).message();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (const std::error_code error = temporary.close()) return error.message();
  // The document must end as a whole PDF before the rename, so a cut-short document never replaces
  // the file.
  if (std::optional<std::string> incomplete = incompletePdf(temporary.path())) return *incomplete;
  if (const std::error_code error = temporary.putInPlace()) return error.message();
  return std::nullopt;
}

}  // namespace

ProjectPdfAssembly::ProjectPdfAssembly(std::size_t drawings) : settled_(drawings) {}

void ProjectPdfAssembly::settle(std::size_t index, std::optional<fs::path> page) {
  if (index >= settled_.size()) return;
  settled_[index] = std::move(page);
  addSettled();
}

void ProjectPdfAssembly::addSettled() {
  // Stops at the first drawing not yet settled, or at a problem; a drawing settled without a page
  // is passed over. With 0 and 2 settled, added_ stops at 1; settling 1 then adds 1 and 2.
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
  if (closing_)
    if (std::optional<std::string> problem = add(*closing_, false)) return problem;
  // The cover comes last but is put in front through the opening pages; the closing pages have
  // already followed the drawings.
  if (std::optional<std::string> problem = add(cover, true)) return problem;
  if (std::optional<std::string> problem = writeWholeDocument(file, document_.document()))
    return file.string() + ": " + *problem;
  return std::nullopt;
}

}  // namespace korvath::batch
