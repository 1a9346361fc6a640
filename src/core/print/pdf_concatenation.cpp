#include "print/pdf_concatenation.h"

#include <charconv>
#include <cstdio>
#include <deque>

namespace korvath {
namespace {

// Objects 1 to 3 of the result are its own: catalog, page tree, properties.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;

enum class TokenKind { Integer, Word, Name, String, DictOpen, DictClose, ArrayOpen, ArrayClose };

struct Token {
  TokenKind kind;
  std::size_t begin;
  std::size_t end;
};

bool isWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// The file cut into PDF tokens from a position on.
class Lexer {
 public:
  Lexer(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  std::size_t position() const noexcept { return at_; }
  void moveTo(std::size_t at) noexcept { at_ = at; }

  // The next token; nothing at the end of the bytes or where they are no token.
  std::optional<Token> next() {
    skipBlanks();
    if (at_ >= text_.size()) return std::nullopt;
    const std::size_t begin = at_;
    const char c = text_[at_];
    const auto token = [&](TokenKind kind, std::size_t length) {
      at_ = begin + length;
      return Token{kind, begin, at_};
    };
    if (c == '<' && peek(1) == '<') return token(TokenKind::DictOpen, 2);
    if (c == '>' && peek(1) == '>') return token(TokenKind::DictClose, 2);
    if (c == '[' || c == '{') return token(TokenKind::ArrayOpen, 1);
    if (c == ']' || c == '}') return token(TokenKind::ArrayClose, 1);
    if (c == '(') return literalString();
    if (c == '<') {
      const std::size_t close = text_.find('>', at_);
      if (close == std::string_view::npos) return std::nullopt;
      return token(TokenKind::String, close + 1 - begin);
    }
    if (c == '/') {
      std::size_t end = at_ + 1;
      while (end < text_.size() && !isWhite(text_[end]) && !isDelimiter(text_[end])) ++end;
      return token(TokenKind::Name, end - begin);
    }
    if (c == ')' || c == '>') return std::nullopt;
    std::size_t end = at_;
    while (end < text_.size() && !isWhite(text_[end]) && !isDelimiter(text_[end])) ++end;
    const std::string_view word = text_.substr(begin, end - begin);
    const bool integer = word.find_first_not_of("0123456789", word[0] == '+' || word[0] == '-' ? 1 : 0) ==
                         std::string_view::npos && word.find_first_of("0123456789") != std::string_view::npos;
    return token(integer ? TokenKind::Integer : TokenKind::Word, end - begin);
  }

 private:
  char peek(std::size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  void skipBlanks() {
    while (at_ < text_.size()) {
      if (isWhite(text_[at_])) {
        ++at_;
      } else if (text_[at_] == '%') {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      } else {
        return;
      }
    }
  }

  // A string in parentheses: balanced ones may appear inside, a backslash escapes the next byte.
  std::optional<Token> literalString() {
    const std::size_t begin = at_;
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '\\') {
        ++at_;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        ++at_;
        return Token{TokenKind::String, begin, at_};
      }
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_;
};

// A reference "N G R" among an object's tokens.
struct Reference {
  int number;
  std::size_t begin;  // the bytes of the three tokens
  std::size_t end;
};

// One indirect object as read from its file.
struct PdfObject {
  std::vector<Token> tokens;         // of its value (the stream's dictionary for a stream)
  std::vector<Reference> references;
  std::size_t valueBegin = 0;        // its value's bytes, after "obj"
  std::size_t valueEnd = 0;
  std::optional<std::string_view> streamData;
};

// A PDF file read far enough to copy its pages.
class PdfFile {
 public:
  explicit PdfFile(std::string_view bytes) : bytes_(bytes) {}

  // Reads the header, cross-reference table and trailer; the problem otherwise.
  std::optional<std::string> open();

  std::string_view version() const noexcept { return version_; }
  std::optional<int> root() const noexcept { return root_; }
  std::optional<int> info() const noexcept { return info_; }
  std::size_t objectCount() const noexcept { return offsets_.size(); }
  std::string_view text(std::size_t begin, std::size_t end) const { return bytes_.substr(begin, end - begin); }

  // The object of that number; the problem when it cannot be read. A
  // stream's length is read from the object its dictionary names, which must
  // be no stream itself (`plainOnly`), so that no object's length leads back to it.
  std::optional<PdfObject> object(int number, std::string& problem, bool plainOnly = false) const;
  // The value a dictionary's key has among an object's tokens (top level only).
  static std::optional<std::size_t> keyValue(const PdfFile& file, const PdfObject& object, std::string_view key);
  // The reference whose first token is the token at `index`, if one starts there.
  static const Reference* referenceAt(const PdfObject& object, const Token& token);

 private:
  std::optional<std::string> readCrossReferences(std::size_t at);
  std::optional<long long> integerObject(int number) const;

  std::string_view bytes_;
  std::string version_;
  std::vector<std::size_t> offsets_;  // by object number; 0 when the object is not in use
  std::optional<int> root_;
  std::optional<int> info_;
};

std::optional<long long> integerOf(std::string_view text) {
  long long value = 0;
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> PdfFile::open() {
  constexpr std::string_view kHeader = "%PDF-";
  if (bytes_.substr(0, kHeader.size()) != kHeader) return "it does not start as a PDF file";
  const std::size_t lineEnd = bytes_.find_first_of("\r\n");
  const std::string_view version = bytes_.substr(kHeader.size(), std::min(lineEnd, std::size_t{16}) - kHeader.size());
  version_ = std::string(version.substr(0, version.find_first_not_of("0123456789.")));

  constexpr std::string_view kStartXref = "startxref";
  const std::size_t tail = bytes_.size() > 1024 ? bytes_.size() - 1024 : 0;
  const std::size_t mark = bytes_.rfind(kStartXref);
  if (mark == std::string_view::npos || mark < tail) return "it has no cross-reference table at its end";
  Lexer lexer(bytes_, mark + kStartXref.size());
  const std::optional<Token> offset = lexer.next();
  const std::optional<long long> at = offset ? integerOf(text(offset->begin, offset->end)) : std::nullopt;
  if (!at || *at < 0 || static_cast<std::size_t>(*at) >= bytes_.size()) return "its cross-reference offset is wrong";
  return readCrossReferences(static_cast<std::size_t>(*at));
}

std::optional<std::string> PdfFile::readCrossReferences(std::size_t at) {
  Lexer lexer(bytes_, at);
  std::optional<Token> token = lexer.next();
  if (!token || text(token->begin, token->end) != "xref")
    return "its cross-references are not a table (a cross-reference stream is not read)";
  for (;;) {
    token = lexer.next();
    if (!token) return "its cross-reference table ends early";
    if (token->kind == TokenKind::Word && text(token->begin, token->end) == "trailer") break;
    const std::optional<Token> countToken = lexer.next();
    const std::optional<long long> first = integerOf(text(token->begin, token->end));
    const std::optional<long long> count = countToken ? integerOf(text(countToken->begin, countToken->end)) : std::nullopt;
    if (!first || !count || *first < 0 || *count < 0 || *first + *count > 8'000'000)
      return "its cross-reference table is damaged";
    if (offsets_.size() < static_cast<std::size_t>(*first + *count)) offsets_.resize(static_cast<std::size_t>(*first + *count));
    for (long long i = 0; i < *count; ++i) {
      const std::optional<Token> where = lexer.next(), generation = lexer.next(), use = lexer.next();
      if (!where || !generation || !use) return "its cross-reference table ends early";
      const std::optional<long long> offset = integerOf(text(where->begin, where->end));
      const std::string_view kind = text(use->begin, use->end);
      if (!offset || (kind != "n" && kind != "f")) return "its cross-reference table is damaged";
      if (kind == "n") {
        if (*offset <= 0 || static_cast<std::size_t>(*offset) >= bytes_.size()) return "an object lies outside the file";
        offsets_[static_cast<std::size_t>(*first + i)] = static_cast<std::size_t>(*offset);
      }
    }
  }

  // The trailer: one dictionary.
  std::vector<Token> tokens;
  int depth = 0;
  do {
    token = lexer.next();
    if (!token) return "its trailer ends early";
    tokens.push_back(*token);
    if (token->kind == TokenKind::DictOpen || token->kind == TokenKind::ArrayOpen) ++depth;
    if (token->kind == TokenKind::DictClose || token->kind == TokenKind::ArrayClose) --depth;
  } while (depth > 0);
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Name) continue;
    const std::string_view key = text(tokens[i].begin, tokens[i].end);
    if (key == "/Encrypt") return "it is encrypted";
    if (key == "/Prev" || key == "/XRefStm") return "it was updated in increments";
    if ((key == "/Root" || key == "/Info") && i + 3 < tokens.size() && tokens[i + 3].kind == TokenKind::Word &&
        text(tokens[i + 3].begin, tokens[i + 3].end) == "R") {
      const std::optional<long long> number = integerOf(text(tokens[i + 1].begin, tokens[i + 1].end));
      if (number && *number > 0 && *number < static_cast<long long>(offsets_.size()))
        (key == "/Root" ? root_ : info_) = static_cast<int>(*number);
    }
  }
  if (!root_) return "its trailer names no catalog";
  return std::nullopt;
}

std::optional<PdfObject> PdfFile::object(int number, std::string& problem, bool plainOnly) const {
  const std::string name = "object " + std::to_string(number);
  if (number <= 0 || static_cast<std::size_t>(number) >= offsets_.size() || offsets_[static_cast<std::size_t>(number)] == 0) {
    problem = name + " is not in the file";
    return std::nullopt;
  }
  Lexer lexer(bytes_, offsets_[static_cast<std::size_t>(number)]);
  const std::optional<Token> first = lexer.next(), generation = lexer.next(), keyword = lexer.next();
  if (!first || !generation || !keyword || integerOf(text(first->begin, first->end)) != number ||
      text(generation->begin, generation->end) != "0" || text(keyword->begin, keyword->end) != "obj") {
    problem = name + " is not where the cross-reference table says";
    return std::nullopt;
  }
  PdfObject object;
  object.valueBegin = lexer.position();
  for (;;) {
    const std::optional<Token> token = lexer.next();
    if (!token) {
      problem = name + " does not end";
      return std::nullopt;
    }
    const std::string_view word = text(token->begin, token->end);
    if (token->kind == TokenKind::Word && (word == "endobj" || word == "stream")) {
      object.valueEnd = token->begin;
      if (word == "endobj") break;
      if (plainOnly) {
        problem = name + " is a stream where a number is wanted";
        return std::nullopt;
      }
      // The data starts after the end of the line that "stream" ends.
      std::size_t data = token->end;
      if (bytes_.substr(data, 2) == "\r\n")
        data += 2;
      else if (data < bytes_.size() && bytes_[data] == '\n')
        data += 1;
      else {
        problem = name + ": its stream does not start on a line of its own";
        return std::nullopt;
      }
      const std::optional<std::size_t> lengthAt = keyValue(*this, object, "/Length");
      std::optional<long long> length;
      if (lengthAt) {
        const Token& value = object.tokens[*lengthAt];
        if (const Reference* reference = referenceAt(object, value))
          length = integerObject(reference->number);
        else if (value.kind == TokenKind::Integer)
          length = integerOf(text(value.begin, value.end));
      }
      if (!length || *length < 0 || static_cast<std::size_t>(*length) > bytes_.size() - data) {
        problem = name + ": its stream has no usable length";
        return std::nullopt;
      }
      object.streamData = bytes_.substr(data, static_cast<std::size_t>(*length));
      lexer.moveTo(data + static_cast<std::size_t>(*length));
      const std::optional<Token> endStream = lexer.next(), endObject = lexer.next();
      if (!endStream || !endObject || text(endStream->begin, endStream->end) != "endstream" ||
          text(endObject->begin, endObject->end) != "endobj") {
        problem = name + ": its stream does not end where its length says";
        return std::nullopt;
      }
      break;
    }
    object.tokens.push_back(*token);
    const std::size_t count = object.tokens.size();
    if (count >= 3 && word == "R" && object.tokens[count - 2].kind == TokenKind::Integer &&
        object.tokens[count - 3].kind == TokenKind::Integer) {
      const Token& numberToken = object.tokens[count - 3];
      const Token& generationToken = object.tokens[count - 2];
      const std::optional<long long> referred = integerOf(text(numberToken.begin, numberToken.end));
      if (!referred || *referred <= 0 || *referred > 8'000'000 || text(generationToken.begin, generationToken.end) != "0") {
        problem = name + " refers to an object that cannot be in the file";
        return std::nullopt;
      }
      object.references.push_back({static_cast<int>(*referred), numberToken.begin, token->end});
    }
  }
  return object;
}

std::optional<long long> PdfFile::integerObject(int number) const {
  std::string problem;
  const std::optional<PdfObject> length = object(number, problem, true);
  if (!length || length->tokens.size() != 1 || length->tokens[0].kind != TokenKind::Integer) return std::nullopt;
  return integerOf(text(length->tokens[0].begin, length->tokens[0].end));
}

std::optional<std::size_t> PdfFile::keyValue(const PdfFile& file, const PdfObject& object, std::string_view key) {
  int depth = 0;
  for (std::size_t i = 0; i + 1 < object.tokens.size(); ++i) {
    const Token& token = object.tokens[i];
    if (token.kind == TokenKind::DictOpen || token.kind == TokenKind::ArrayOpen) ++depth;
    if (token.kind == TokenKind::DictClose || token.kind == TokenKind::ArrayClose) --depth;
    if (depth == 1 && token.kind == TokenKind::Name && file.text(token.begin, token.end) == key) return i + 1;
  }
  return std::nullopt;
}

const Reference* PdfFile::referenceAt(const PdfObject& object, const Token& token) {
  for (const Reference& reference : object.references)
    if (reference.begin == token.begin) return &reference;
  return nullptr;
}

// The reference a key of the object's dictionary holds.
std::optional<int> referenceOfKey(const PdfFile& file, const PdfObject& object, std::string_view key) {
  const std::optional<std::size_t> at = PdfFile::keyValue(file, object, key);
  if (!at) return std::nullopt;
  const Reference* reference = PdfFile::referenceAt(object, object.tokens[*at]);
  return reference ? std::optional<int>(reference->number) : std::nullopt;
}

std::string_view nameOfKey(const PdfFile& file, const PdfObject& object, std::string_view key) {
  const std::optional<std::size_t> at = PdfFile::keyValue(file, object, key);
  if (!at || object.tokens[*at].kind != TokenKind::Name) return {};
  return file.text(object.tokens[*at].begin, object.tokens[*at].end);
}

// The page objects under a node of the page tree, in order, and the tree's inner nodes.
std::optional<std::string> collectPages(const PdfFile& file, int node, std::vector<int>& pages, std::vector<int>& tree,
                                        int depth) {
  std::string problem;
  const std::optional<PdfObject> object = file.object(node, problem);
  if (!object) return problem;
  const std::string_view type = nameOfKey(file, *object, "/Type");
  if (type == "/Page") {
    pages.push_back(node);
    return std::nullopt;
  }
  if (type != "/Pages" || depth > 64) return "object " + std::to_string(node) + " is not a page or page tree";
  for (std::string_view inherited : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"})
    if (PdfFile::keyValue(file, *object, inherited)) return "its pages inherit " + std::string(inherited) + " from their tree";
  tree.push_back(node);
  const std::optional<std::size_t> kids = PdfFile::keyValue(file, *object, "/Kids");
  if (!kids || object->tokens[*kids].kind != TokenKind::ArrayOpen) return "its page tree has no list of pages";
  std::size_t close = *kids;
  for (int open = 0; close < object->tokens.size(); ++close) {
    const TokenKind kind = object->tokens[close].kind;
    if (kind == TokenKind::ArrayOpen || kind == TokenKind::DictOpen) ++open;
    if ((kind == TokenKind::ArrayClose || kind == TokenKind::DictClose) && --open == 0) break;
  }
  if (close == object->tokens.size()) return "its list of pages does not end";
  for (const Reference& reference : object->references) {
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

std::optional<std::string> PdfConcatenation::addPages(std::string_view pdf) {
  PdfFile file(pdf);
  if (std::optional<std::string> problem = file.open()) return problem;
  std::string problem;
  const std::optional<PdfObject> catalog = file.object(*file.root(), problem);
  if (!catalog) return problem;
  const std::optional<int> tree = referenceOfKey(file, *catalog, "/Pages");
  if (!tree) return "its catalog names no page tree";
  std::vector<int> pages, treeNodes;
  if (std::optional<std::string> collected = collectPages(file, *tree, pages, treeNodes, 0)) return collected;

  // New numbers in the order objects are first met, from the pages on, so
  // that the same files always give the same numbers.
  std::vector<int> renumbered(file.objectCount(), 0);
  renumbered[static_cast<std::size_t>(*file.root())] = kCatalog;
  for (int node : treeNodes) renumbered[static_cast<std::size_t>(node)] = kPageTree;
  int next = static_cast<int>(offsets_.size()) + 1;
  if (next < kInfo + 1) next = kInfo + 1;
  std::deque<int> waiting;
  const auto numberOf = [&](int old) {
    int& number = renumbered[static_cast<std::size_t>(old)];
    if (number == 0) {
      number = next++;
      waiting.push_back(old);
    }
    return number;
  };
  std::vector<int> newPages;
  for (int page : pages) newPages.push_back(numberOf(page));
  const bool takesInfo = !hasInfo_ && pages_.empty() && file.info();
  if (takesInfo) {
    renumbered[static_cast<std::size_t>(*file.info())] = kInfo;
    waiting.push_front(*file.info());
  }

  std::string objects;
  std::vector<std::pair<int, std::size_t>> written;  // number and offset in `objects`
  while (!waiting.empty()) {
    const int old = waiting.front();
    waiting.pop_front();
    const std::optional<PdfObject> object = file.object(old, problem);
    if (!object) return problem;
    const int number = renumbered[static_cast<std::size_t>(old)];
    written.emplace_back(number, objects.size());
    appendObjectStart(objects, number);
    std::size_t copied = object->valueBegin;
    for (const Reference& reference : object->references) {
      if (static_cast<std::size_t>(reference.number) >= renumbered.size())
        return "object " + std::to_string(old) + " refers to an object that is not in the file";
      objects += file.text(copied, reference.begin);
      objects += std::to_string(numberOf(reference.number));
      objects += " 0 R";
      copied = reference.end;
    }
    objects += file.text(copied, object->valueEnd);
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
    if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number), 0);
    offsets_[static_cast<std::size_t>(number - 1)] = base + offset;
  }
  pages_.insert(pages_.end(), newPages.begin(), newPages.end());
  hasInfo_ = hasInfo_ || takesInfo;
  return std::nullopt;
}

std::string PdfConcatenation::document() const {
  // A binary comment on the second line tells transfer programs the file is not text.
  std::string out = "%PDF-" + version_ + "\n%\xE2\xE3\xCF\xD3\n";
  const std::size_t header = out.size();
  std::vector<std::size_t> offsets = offsets_;
  if (offsets.size() < static_cast<std::size_t>(kInfo)) offsets.resize(kInfo, 0);
  std::string tail;
  const auto own = [&](int number, const std::string& value) {
    offsets[static_cast<std::size_t>(number - 1)] = objects_.size() + tail.size();
    appendObjectStart(tail, number);
    tail += value;
    tail += "\nendobj\n";
  };
  own(kCatalog, "<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
  std::string kids;
  for (int page : pages_) kids += std::to_string(page) + " 0 R\n";
  own(kPageTree, "<<\n/Type /Pages\n/Kids\n[\n" + kids + "]\n/Count " + std::to_string(pages_.size()) + "\n>>");
  if (!hasInfo_) own(kInfo, "<<\n>>");

  out.reserve(header + objects_.size() + tail.size() + 20 * (offsets.size() + 1) + 128);
  out += objects_;
  out += tail;
  const std::size_t table = out.size();
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", header + offset);
    out += entry;
  }
  out += "trailer\n<<\n/Size " + std::to_string(offsets.size() + 1) + "\n/Root 1 0 R\n/Info 3 0 R\n>>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  return out;
}

}  // namespace korvath
