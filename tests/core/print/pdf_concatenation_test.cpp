// PDF files made one: small files written here, put together, then read
// back by outside programs (qpdf checks the structure, poppler reads each
// page's text); files it cannot read are refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/pdf_concatenation.h"
#include "test_support.h"
#include "tool_run.h"

namespace korvath {
namespace {

using testing::runProgram;
using testing::ScratchFolder;
using testing::ToolRun;

// A PDF file of the given objects, numbered from 1, with a cross-reference
// table that points at each; `trailer` goes into the trailer's dictionary.
std::string pdfOf(const std::vector<std::string>& objects, const std::string& trailer = "/Root 1 0 R") {
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailer + " >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

// A page showing `text`, its content's length in an object of its own as the program's writer has it.
std::string streamOf(const std::string& content, const std::string& lengthReference) {
  return "<< /Length " + lengthReference + " >>\nstream\n" + content + "\nendstream";
}

std::string pageOf(int parent, int font, int contents) {
  return "<< /Type /Page /Parent " + std::to_string(parent) + " 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 " +
         std::to_string(font) + " 0 R >> >> /Contents " + std::to_string(contents) + " 0 R >>";
}

const std::string kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

std::string showing(const std::string& text) { return "BT /F1 12 Tf 20 100 Td (" + text + ") Tj ET"; }

// One page with its title; the content shows `text`.
std::string onePage(const std::string& text, const std::string& title) {
  const std::string content = showing(text);
  return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pageOf(2, 4, 5), kFont,
                streamOf(content, "6 0 R"), std::to_string(content.size()), "<< /Title (" + title + ") >>"},
               "/Root 1 0 R /Info 7 0 R");
}

// Two pages under a tree of two levels, the second page's content with a direct length.
std::string twoPagesInATree(const std::string& first, const std::string& second) {
  const std::string a = showing(first), b = showing(second);
  return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 2 >>",
                "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 >>", pageOf(3, 6, 7), pageOf(3, 6, 8), kFont,
                streamOf(a, std::to_string(a.size())), streamOf(b, std::to_string(b.size()))});
}

class PdfConcatenationTest : public ::testing::Test {
 protected:
  // The text of each page of the document, as poppler reads it.
  std::vector<std::string> pageTexts(const std::string& document, int pages) {
    const std::string file = scratch.write("document.pdf", document).string();
    std::vector<std::string> texts;
    for (int page = 1; page <= pages; ++page) {
      const ToolRun run = runProgram("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), file, "-"}, scratch);
      std::string text = run.output;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\f')) text.pop_back();
      texts.push_back(text);
    }
    return texts;
  }
  ToolRun run(const std::string& program, const std::vector<std::string>& arguments, const std::string& document) {
    std::vector<std::string> all = arguments;
    all.push_back(scratch.write("document.pdf", document).string());
    return runProgram(program, all, scratch);
  }

  ScratchFolder scratch;
};

TEST_F(PdfConcatenationTest, PagesFollowInTheOrderGivenEachWithItsOwnObjectsAfterTheOpening) {
  // The opening file comes last, as a cover painted once the pages are known does.
  const auto concatenate = [] {
    PdfConcatenation concatenation;
    EXPECT_EQ(concatenation.addPages(twoPagesInATree("FIRST", "SECOND")), std::nullopt);
    EXPECT_EQ(concatenation.addPages(onePage("THIRD", "NOT THE TITLE")), std::nullopt);
    EXPECT_EQ(concatenation.addOpeningPages(onePage("COVER", "PROJECT")), std::nullopt);
    EXPECT_EQ(concatenation.pageCount(), 4u);
    return concatenation.document();
  };
  const std::string document = concatenate();

  const ToolRun check = run("qpdf", {"--check"}, document);
  EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
  EXPECT_EQ(pageTexts(document, 4), (std::vector<std::string>{"COVER", "FIRST", "SECOND", "THIRD"}));
  // The opening file's properties are the document's.
  const ToolRun info = run("pdfinfo", {}, document);
  EXPECT_NE(info.output.find("Title:           PROJECT\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Pages:           4\n"), std::string::npos) << info.output;
  EXPECT_EQ(info.errors, "");
  // The same files give the same bytes.
  EXPECT_EQ(concatenate(), document);
}

TEST_F(PdfConcatenationTest, TextsThatLookLikeReferencesOrEndsAreCopiedAsTheyAre) {
  // Once renumbered, "3 0 R" in a string or in stream data would change the
  // text, and "endstream" inside the data would cut the stream short.
  const std::string tricky = onePage("endstream 3 0 R endobj", "A \\) 3 0 R (NESTED) TITLE");
  PdfConcatenation concatenation;
  ASSERT_EQ(concatenation.addOpeningPages(tricky), std::nullopt);
  ASSERT_EQ(concatenation.addPages(onePage("PLAIN", "SECOND")), std::nullopt);
  ASSERT_EQ(concatenation.addPages(tricky), std::nullopt);
  const std::string document = concatenation.document();
  EXPECT_EQ(run("qpdf", {"--check"}, document).exitCode, 0);
  EXPECT_EQ(pageTexts(document, 3), (std::vector<std::string>{"endstream 3 0 R endobj", "PLAIN", "endstream 3 0 R endobj"}));
  EXPECT_NE(run("pdfinfo", {}, document).output.find("Title:           A ) 3 0 R (NESTED) TITLE\n"), std::string::npos);
}

TEST_F(PdfConcatenationTest, AFileItCannotReadIsRefusedWithTheReasonAndAddsNothing) {
  const std::string good = onePage("GOOD", "T");
  const std::string content = showing("X");
  struct Case {
    std::string name;
    std::string pdf;
    std::string reason;
    bool opening = false;
  } cases[] = {
      {"not a PDF", "GIF89a", "does not start as a PDF file"},
      {"cut short", good.substr(0, good.size() / 2), "no cross-reference table at its end"},
      {"a cross-reference stream", good.substr(0, good.rfind("startxref")) + "startxref\n15\n%%EOF\n",
       "not a table"},
      {"encrypted", pdfOf({"<< /Type /Catalog /Pages 2 0 R >>"}, "/Root 1 0 R /Encrypt 1 0 R"), "encrypted"},
      {"updated in increments", pdfOf({"<< /Type /Catalog /Pages 2 0 R >>"}, "/Root 1 0 R /Prev 9"), "increments"},
      {"no catalog", pdfOf({"<< >>"}, "/Info 1 0 R"), "names no catalog"},
      {"a table pointing at the wrong object", [&] {
         // Object 4's entry (20 bytes an entry, after "xref\n0 8\n") given object 3's offset.
         std::string wrong = good;
         const std::size_t entries = wrong.find("\nxref\n") + 10;
         wrong.replace(entries + 20 * 4, 10, wrong.substr(entries + 20 * 3, 10));
         return wrong;
       }(), "not where the cross-reference table says"},
      {"a stream longer than its length",
       pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pageOf(2, 4, 5), kFont,
              streamOf(content, std::to_string(content.size() - 3))}),
       "does not end where its length says"},
      {"a stream that is its own length",
       pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pageOf(2, 4, 5), kFont,
              streamOf(content, "5 0 R")}),
       "its stream has no usable length"},
      {"pages inheriting resources",
       pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << >> >>",
              pageOf(2, 4, 5), kFont, streamOf(content, std::to_string(content.size()))}),
       "inherit /Resources"},
      {"a reference to nothing",
       pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", pageOf(2, 4, 9), kFont}),
       "refers to an object that is not in the file"},
      {"a damaged opening file", "%PDF-1.4\n", "no cross-reference table", true},
  };
  // What a document of the good file and the one after it is, read once by the outside programs.
  PdfConcatenation withoutRefused;
  withoutRefused.addPages(good);
  withoutRefused.addPages(onePage("AFTER", "T"));
  const std::string expected = withoutRefused.document();
  ASSERT_EQ(run("qpdf", {"--check"}, expected).exitCode, 0);
  ASSERT_EQ(pageTexts(expected, 2), (std::vector<std::string>{"GOOD", "AFTER"}));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfConcatenation concatenation;
    ASSERT_EQ(concatenation.addPages(good), std::nullopt);
    const std::optional<std::string> problem = c.opening ? concatenation.addOpeningPages(c.pdf) : concatenation.addPages(c.pdf);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
    // Nothing of the refused file is in the document, and it goes on.
    ASSERT_EQ(concatenation.addPages(onePage("AFTER", "T")), std::nullopt);
    EXPECT_EQ(concatenation.document(), expected);
  }
  // One file opens the document.
  PdfConcatenation opened;
  ASSERT_EQ(opened.addOpeningPages(good), std::nullopt);
  EXPECT_EQ(opened.addOpeningPages(good), "the document has its opening pages already");
  EXPECT_EQ(opened.pageCount(), 1u);
}

}  // namespace
}  // namespace korvath
