// The PDF concatenation on the input as a file of its own between two good
// ones, and as the file that opens the document: a file it refuses leaves
// the document as it was, and every document it makes reads back with the
// same pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/pdf_concatenation.h"

using namespace korvath;

namespace {

// One page showing a word, its content's length in an object of its own.
std::string goodFile() {
  const std::string content = "BT /F1 12 Tf 20 100 Td (GOOD) Tj ET";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length 6 0 R >>\nstream\n" + content + "\nendstream",
      std::to_string(content.size()),
  };
  std::string pdf = "%PDF-1.4\n";
  std::string table = "xref\n0 7\n0000000000 65535 f \n";
  int number = 0;
  for (const std::string& object : objects) {
    const std::string offset = std::to_string(pdf.size());
    table += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    pdf += std::to_string(++number) + " 0 obj\n" + object + "\nendobj\n";
  }
  const std::size_t start = pdf.size();
  return pdf + table + "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string good = goodFile();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  PdfConcatenation concatenation;
  if (concatenation.addPages(good)) std::abort();
  const std::string before = concatenation.document();
  const std::size_t pages = concatenation.pageCount();
  if (concatenation.addPages(input) && (concatenation.document() != before || concatenation.pageCount() != pages))
    std::abort();
  if (concatenation.addPages(good)) std::abort();

  PdfConcatenation reread;
  if (reread.addPages(concatenation.document()) || reread.pageCount() != concatenation.pageCount()) std::abort();

  // The input as the opening file, its properties the document's.
  PdfConcatenation opened;
  if (opened.addPages(good)) std::abort();
  if (!opened.addOpeningPages(input)) {
    PdfConcatenation again;
    if (again.addPages(opened.document()) || again.pageCount() != opened.pageCount()) std::abort();
  }
  return 0;
}
