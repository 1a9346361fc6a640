/*
 * Checks a file's first five bytes for the PDF header and its last kilobyte for a trailer,
 * startxref and a final %%EOF. It returns the reason for the first failed check, and nothing when
 * all pass.
 */
#include "ground/pdf_check.h"

#include <fstream>
#include <string_view>

namespace korvath {

std::optional<std::string> incompletePdf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return "it cannot be read back";
  const std::streamoff size = in.tellg();
  if (size <= 0) return "it is empty";
  std::string start(5, '\0');
  in.seekg(0);
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  if (!in || start != "%PDF-") return "it does not start as a PDF";
  // The trailer, startxref and %%EOF take well under a kilobyte.
  constexpr std::streamoff kTail = 1024;
  // A file under 1024 bytes is read whole from offset 0.
  const std::streamoff from = size > kTail ? size - kTail : 0;
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in) return "it cannot be read back";
  const std::string_view text(tail);
  const std::size_t last = text.find_last_not_of(" \r\n\t");
  const std::size_t eof = text.rfind("%%EOF");
  // Each keyword is searched for only before the one found after it, so the order must be trailer,
  // startxref, %%EOF.
  const std::size_t startxref = text.rfind("startxref", eof);
  const std::size_t trailer = text.rfind("trailer", startxref);
  // With eof + 4 == last, the F of %%EOF must be the last non-blank byte: "%%EOF\r\n" passes, but
  // %%EOF followed by more data does not.
  if (last == std::string_view::npos || eof == std::string_view::npos || eof + 4 != last ||
      startxref == std::string_view::npos || trailer == std::string_view::npos)
    return "it ends before its trailer and %%EOF";
  return std::nullopt;
}

}  // namespace korvath
