#pragma once
// Several PDF files made one, page after page in the order given. Each
// page is copied with the objects it uses (content, fonts, resources) as
// they are, under new numbers, so nothing is drawn again and a page looks
// exactly as in its own file. It reads what the program's PDF writer
// writes: a classic cross-reference table, no encryption, no object
// streams, no page attributes inherited through the page tree; anything
// else is refused with the reason rather than guessed at.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class PdfConcatenation {
 public:
  // Adds every page of the PDF file whose bytes are given, after those
  // added so far. Nothing when the pages were added; otherwise why not, and
  // nothing of the file is added.
  std::optional<std::string> addPages(std::string_view pdf);
  // The same for the file that opens the document (a cover, say): its pages
  // come before all others, added before or after it, and its document
  // properties (title, creator, dates) become the document's. One file opens it.
  std::optional<std::string> addOpeningPages(std::string_view pdf);

  std::size_t pageCount() const noexcept { return openingPages_.size() + pages_.size(); }

  // The document of the pages added so far. The same files added in the
  // same order give the same bytes.
  std::string document() const;

 private:
  std::optional<std::string> add(std::string_view pdf, bool opening);

  std::string version_ = "1.4";
  std::string objects_;               // the copied objects, numbered from 4
  std::vector<std::size_t> offsets_;  // where each object starts in objects_, by number - 1
  std::vector<int> openingPages_;     // the page objects' numbers, in order
  std::vector<int> pages_;
  bool opened_ = false;
  bool hasInfo_ = false;
};

}  // namespace korvath
