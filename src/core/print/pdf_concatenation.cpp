/*
 * Merges PDF files by copying each one's page objects, and every object they reach, into one
 * growing body under new numbers. add opens a file, walks its page tree with collectPages,
 * renumbers objects in the order first met, rewrites each reference in the copied text, and
 * commits only once the whole file is copied. Numbers 1 to 3 are kept for the result's own
 * catalog, page tree and properties; document() writes these and a fresh cross-reference table
 * around the body each time it is called, without changing any state.
 */
#include "print/pdf_concatenation.h"

#include <cstdint>
#include <deque>

#include "ground/number_text.h"
#include "print/pdf_file.h"

namespace korvath {
namespace {

// Objects 1 to 3 of the result are its own: catalog, page tree, properties.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;

// The page objects under a node of the page tree, in order, and the tree's inner nodes.
std::optional<std::string> collectPages(const PdfFile& file, int node, std::vector<int>& pages, std::vector<int>& tree,
                                        int depth) {
  std::string problem;
  const std::optional<PdfObject> object = file.object(node, problem);
  if (!object) return problem;
  const std::string_view type = file.nameOf(*object, "/Type");
  if (type == "/Page") {
    pages.push_back(node);
    return std::nullopt;
  }
  if (type != "/Pages" || depth > 64) return "object " + std::to_string(node) + " is not a page or page tree";
  // The result's page tree is written anew, so an attribute held by an old tree node would be
  // lost; such files are refused.
  for (std::string_view inherited : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"})
    if (file.valueOf(*object, inherited)) return "its pages inherit " + std::string(inherited) + " from their tree";
  tree.push_back(node);
  const std::optional<std::size_t> kids = file.valueOf(*object, "/Kids");
  if (!kids || object->tokens[*kids].kind != PdfTokenKind::ArrayOpen) return "its page tree has no list of pages";
  std::size_t close = *kids;
  // Counts nested opens and closes from the /Kids bracket itself, so close stops at the bracket
  // that ends that list.
  for (int open = 0; close < object->tokens.size(); ++close) {
    const PdfTokenKind kind = object->tokens[close].kind;
    if (kind == PdfTokenKind::ArrayOpen || kind == PdfTokenKind::DictOpen) ++open;
    if ((kind == PdfTokenKind::ArrayClose || kind == PdfTokenKind::DictClose) && --open == 0) break;
  }
  if (close == object->tokens.size()) return "its list of pages does not end";
  for (const PdfReference& reference : object->references) {
    // Only references lying inside the /Kids list are followed; others in the node, such as
    // /Parent, are not.
    if (reference.begin <= object->tokens[*kids].begin || reference.begin >= object->tokens[close].begin) continue;
    if (std::optional<std::string> problem = collectPages(file, reference.number, pages, tree, depth + 1)) return problem;
  }
  return std::nullopt;
}

void appendObjectStart(std::string& out, int number) {
  out += std::to_string(number);
  out += " 0 obj\n";
}

}  // namespace

std::optional<std::string> PdfConcatenation::addPages(std::string_view pdf) { return add(pdf, false); }

std::optional<std::string> PdfConcatenation::addOpeningPages(std::string_view pdf) {
  // opened_ is set only after a successful opening file, so a failed one still lets another be
  // tried.
  if (opened_) return "the document has its opening pages already";
  return add(pdf, true);
}

std::optional<std::string> PdfConcatenation::add(std::string_view pdf, bool opening) {
  PdfFile file(pdf);
  if (std::optional<std::string> problem = file.open()) return problem;
  std::string problem;
  const std::optional<PdfObject> catalog = file.object(*file.root(), problem);
  if (!catalog) return problem;
  const std::optional<int> tree = file.referenceOf(*catalog, "/Pages");
  if (!tree) return "its catalog names no page tree";
  std::vector<int> pages, treeNodes;
  if (std::optional<std::string> collected = collectPages(file, *tree, pages, treeNodes, 0)) return collected;

  // New numbers in the order objects are first met, from the pages on, so
  // that the same files always give the same numbers.
  std::vector<int> renumbered(file.objectCount(), 0);
  // The old catalog and tree nodes take numbers 1 and 2 here and so are never queued; a page's
  // /Parent reference thus becomes a reference to the result's page tree.
  renumbered[static_cast<std::size_t>(*file.root())] = kCatalog;
  for (int node : treeNodes) renumbered[static_cast<std::size_t>(node)] = kPageTree;
  // Continues after the highest number committed so far, and at least at 4; for example the first
  // file starts at 4, and after objects 4 to 10 the next file starts at 11. A failed add changes
  // no offsets_, so it uses up no numbers.
  int next = static_cast<int>(offsets_.size()) + 1;
  if (next < kInfo + 1) next = kInfo + 1;
  std::deque<int> waiting;
  // A zero entry means not yet met: the object gets the next number and is queued once for
  // copying.
  const auto numberOf = [&](int old) {
    int& number = renumbered[static_cast<std::size_t>(old)];
    if (number == 0) {
      number = next++;
      waiting.push_back(old);
    }
    return number;
  };
  std::vector<int> newPages;
  // The pages are numbered first, so they take consecutive numbers in page order.
  for (int page : pages) newPages.push_back(numberOf(page));
  const bool takesInfo = opening && file.info();
  if (takesInfo) {
    renumbered[static_cast<std::size_t>(*file.info())] = kInfo;
    // Placed at the front of the queue so the properties object is copied first, as number 3.
    waiting.push_front(*file.info());
  }

  std::string objects;
  std::vector<std::pair<int, std::size_t>> written;  // number and offset in `objects`
  // Each copied object queues the objects it refers to, so the loop ends once everything reachable
  // from the pages and the properties is copied.
  while (!waiting.empty()) {
    const int old = waiting.front();
    waiting.pop_front();
    const std::optional<PdfObject> object = file.object(old, problem);
    if (!object) return problem;
    const int number = renumbered[static_cast<std::size_t>(old)];
    written.emplace_back(number, objects.size());
    appendObjectStart(objects, number);
    std::size_t copied = object->valueBegin;
    for (const PdfReference& reference : object->references) {
      // Checked before numberOf indexes renumbered with the number.
      if (static_cast<std::size_t>(reference.number) >= renumbered.size())
        return "object " + std::to_string(old) + " refers to an object that is not in the file";
      objects += file.text(copied, reference.begin);
      objects += std::to_string(numberOf(reference.number));
      objects += " 0 R";
      copied = reference.end;
    }
    objects += file.text(copied, object->valueEnd);
    // Stream bytes are copied as they are, so page contents are neither decoded nor re-encoded.
    if (object->streamData) {
      objects += "stream\n";
      objects += *object->streamData;
      objects += "\nendstream";
    }
    objects += "\nendobj\n";
  }

  // The file is whole: its objects join the document.
  if (file.version() > version_) version_ = std::string(file.version());
  const std::size_t base = objects_.size();
  objects_ += objects;
  for (const auto& [number, offset] : written) {
    // Padding with zero keeps entries 1 to 3 and any number not yet written; document() fills the
    // reserved ones.
    if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number), 0);
    offsets_[static_cast<std::size_t>(number - 1)] = base + offset;
  }
  // Opening pages are kept apart so that document() puts them before all others, whenever they
  // were added.
  std::vector<int>& place = opening ? openingPages_ : pages_;
  place.insert(place.end(), newPages.begin(), newPages.end());
  opened_ = opened_ || opening;
  hasInfo_ = hasInfo_ || takesInfo;
  return std::nullopt;
}

std::string PdfConcatenation::document() const {
  // A binary comment on the second line tells transfer programs the file is not text.
  std::string out = "%PDF-" + version_ + "\n%\xE2\xE3\xCF\xD3\n";
  const std::size_t header = out.size();
  // Works on copies so the reserved objects can be placed without changing the concatenation.
  std::vector<std::size_t> offsets = offsets_;
  // Makes room for objects 1 to 3 even when no file has been added.
  if (offsets.size() < static_cast<std::size_t>(kInfo)) offsets.resize(kInfo, 0);
  std::string tail;
  // Offsets count from the start of the body; the header's length is added when the table is
  // written.
  const auto own = [&](int number, const std::string& value) {
    offsets[static_cast<std::size_t>(number - 1)] = objects_.size() + tail.size();
    appendObjectStart(tail, number);
    tail += value;
    tail += "\nendobj\n";
  };
  own(kCatalog, "<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
  std::string kids;
  for (const std::vector<int>* pages : {&openingPages_, &pages_})
    for (int page : *pages) kids += std::to_string(page) + " 0 R\n";
  // Lists the opening pages first, then the others, with /Count equal to pageCount().
  own(kPageTree, "<<\n/Type /Pages\n/Kids\n[\n" + kids + "]\n/Count " + std::to_string(pageCount()) + "\n>>");
  // The trailer always names object 3, so an empty dictionary stands in when no opening file gave
  // its properties.
  if (!hasInfo_) own(kInfo, "<<\n>>");

  out.reserve(header + objects_.size() + tail.size() + 20 * (offsets.size() + 1) + 128);
  out += objects_;
  out += tail;
  const std::size_t table = out.size();
  // Entry 0 is the head of the free list with generation 65535, so the table holds one entry more
  // than there are objects.
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  // Each entry is a ten-digit byte offset from the start of the file, hence the header added to
  // the body offset.
  for (std::size_t offset : offsets) out += wholeNumberText(static_cast<std::int64_t>(header + offset), 10) + " 00000 n \n";
  // startxref gives the byte offset at which the table begins.
  out += "trailer\n<<\n/Size " + std::to_string(offsets.size() + 1) + "\n/Root 1 0 R\n/Info 3 0 R\n>>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return out;
}

}  // namespace korvath
