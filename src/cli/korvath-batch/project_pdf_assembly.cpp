#include "project_pdf_assembly.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <deque>
#include <exception>
#include <memory>
#include <string_view>

#include "ground/file_io.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// The PDF files read so far: qpdf copies their objects when it writes, so
// they stay open (in memory, not as open files: a project may have
// thousands of pages) until then.
class SourceFiles {
 public:
  // The file's document; nothing when it cannot be read.
  QPDF* open(const fs::path& file) {
    std::optional<std::string> bytes = readWholeFile(file, FileKind::Drawing);
    if (!bytes) return nullptr;
    const std::string& kept = bytes_.emplace_back(std::move(*bytes));
    auto& document = documents_.emplace_back(std::make_unique<QPDF>());
    // Our own files need no repair; one that would is refused.
    document->setSuppressWarnings(true);
    document->setAttemptRecovery(false);
    document->processMemoryFile(file.c_str(), kept.data(), kept.size());
    return document.get();
  }

 private:
  std::deque<std::string> bytes_;
  std::vector<std::unique_ptr<QPDF>> documents_;
};

}  // namespace

std::optional<std::string> assembleProjectPdf(const fs::path& file, const fs::path& cover,
                                              const std::vector<fs::path>& pages) {
  try {
    SourceFiles sources;
    QPDF* document = sources.open(cover);
    if (!document) return cover.string() + " cannot be read";
    QPDFPageDocumentHelper documentPages(*document);
    for (const fs::path& page : pages) {
      QPDF* source = sources.open(page);
      if (!source) return page.string() + " cannot be read";
      for (QPDFPageObjectHelper& sourcePage : QPDFPageDocumentHelper(*source).getAllPages())
        documentPages.addPage(sourcePage, false);
    }
    QPDFWriter writer(*document);
    writer.setOutputMemory();
    // The file's identifier comes from its content, not from the moment, so
    // that equal runs give equal files.
    writer.setDeterministicID(true);
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    const std::string_view written(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    if (const std::error_code error = writeFileReplacing(file, written)) return file.string() + ": " + error.message();
    return std::nullopt;
  } catch (const std::exception& problem) {
    // qpdf reports a damaged file or a failed write by throwing.
    return problem.what();
  }
}

}  // namespace korvath::batch
