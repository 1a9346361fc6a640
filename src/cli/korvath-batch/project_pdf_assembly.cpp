#include "project_pdf_assembly.h"

#include "ground/file_io.h"
#include "print/pdf_concatenation.h"

namespace fs = std::filesystem;

namespace korvath::batch {

std::optional<std::string> assembleProjectPdf(const fs::path& file, const fs::path& cover,
                                              const std::vector<fs::path>& pages) {
  PdfConcatenation document;
  const auto add = [&](const fs::path& part) -> std::optional<std::string> {
    // A single page's file: the size limit of a drawing is far above it.
    const std::optional<std::string> bytes = readWholeFile(part, FileKind::Drawing);
    if (!bytes) return part.string() + " cannot be read";
    if (std::optional<std::string> problem = document.addPages(*bytes)) return part.string() + ": " + *problem;
    return std::nullopt;
  };
  if (std::optional<std::string> problem = add(cover)) return problem;
  for (const fs::path& page : pages)
    if (std::optional<std::string> problem = add(page)) return problem;
  if (const std::error_code error = writeFileReplacing(file, document.document()))
    return file.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace korvath::batch
