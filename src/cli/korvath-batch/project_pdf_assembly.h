#pragma once
// The project's one PDF put together from PDF files already written: the
// cover's pages, then each drawing's print page in the project's order. The
// pages are copied as they are rather than painted a second time, and while
// the drawings are still being made: a drawing's page joins as soon as it and
// every drawing before it are settled, so that once the last is made only
// the cover is left to paint and put in front.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "print/pdf_concatenation.h"

namespace korvath::batch {

class ProjectPdfAssembly {
 public:
  // For a project of `drawings` drawings.
  explicit ProjectPdfAssembly(std::size_t drawings);

  // The drawing at `index` (in the project's order) is settled: made, with
  // its print page in `page`, or not made (nothing). Any order will do.
  void settle(std::size_t index, std::optional<std::filesystem::path> page);

  // Pages to follow the drawings' (the cutting plan).
  void addClosing(std::filesystem::path pages) { closing_ = std::move(pages); }

  // Writes `file` from the cover and the pages of the drawings made, once
  // every drawing is settled. The same files give the same bytes. The
  // problem when it could not be written; the file is then left as it was.
  std::optional<std::string> write(const std::filesystem::path& file, const std::filesystem::path& cover);

 private:
  // Adds the pages of the drawings settled in a row from the first not yet added.
  void addSettled();
  std::optional<std::string> add(const std::filesystem::path& pdf, bool opening);

  // Per drawing: not settled, or settled with its page or without one.
  std::vector<std::optional<std::optional<std::filesystem::path>>> settled_;
  std::size_t added_ = 0;
  PdfConcatenation document_;
  std::optional<std::string> problem_;
  std::optional<std::filesystem::path> closing_;
};

}  // namespace korvath::batch
