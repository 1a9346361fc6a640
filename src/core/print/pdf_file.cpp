/*
 * Reads a PDF held in memory. open checks the "%PDF-" header, finds the last "startxref" within
 * the final 1024 bytes and follows its offset to a classic cross-reference table, which fills
 * offsets_ by object number. It then scans the trailer for the /Root and /Info references. Objects
 * are read on demand at their recorded offsets by a Lexer that hands out tokens as byte ranges
 * over the same bytes. readObject collects a value's tokens, records each "N 0 R" reference and,
 * for a stream, slices its data by /Length. open must succeed before objects are read.
 */
#include "print/pdf_file.h"

#include <charconv>

namespace korvath {
namespace {

// Far beyond any file of pages: a damaged table must not have the reader
// allocate gigabytes for object numbers no file holds.
constexpr long long kMostObjects = 8'000'000;

// The six PDF white-space bytes, NUL included.
bool isWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
// Bytes that end a name or a bare word.
bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// The file cut into PDF tokens from a position on.
class Lexer {
 public:
  // `at` is a byte offset into `text`; every token records its begin and end offsets there.
  Lexer(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  std::size_t position() const noexcept { return at_; }
  void moveTo(std::size_t at) noexcept { at_ = at; }

  // The next token; nothing at the end of the bytes or where they are no token.
  std::optional<PdfToken> next() {
    // Comments are skipped along with white space, so they never appear as tokens.
    skipBlanks();
    if (at_ >= text_.size()) return std::nullopt;
    const std::size_t begin = at_;
    const char c = text_[at_];
    const auto token = [&](PdfTokenKind kind, std::size_t length) {
      at_ = begin + length;
      return PdfToken{kind, begin, at_};
    };
    // "<<" is tested before the single '<' of a hex string, so a dictionary is not taken for a
    // string.
    if (c == '<' && peek(1) == '<') return token(PdfTokenKind::DictOpen, 2);
    if (c == '>' && peek(1) == '>') return token(PdfTokenKind::DictClose, 2);
    // Braces count as array brackets, so callers that track depth balance them too.
    if (c == '[' || c == '{') return token(PdfTokenKind::ArrayOpen, 1);
    if (c == ']' || c == '}') return token(PdfTokenKind::ArrayClose, 1);
    if (c == '(') return literalString();
    if (c == '<') {
      // A hex string runs to the first '>'; its digits are not checked.
      const std::size_t close = text_.find('>', at_);
      if (close == std::string_view::npos) return std::nullopt;
      return token(PdfTokenKind::String, close + 1 - begin);
    }
    if (c == '/') {
      std::size_t end = at_ + 1;
      while (end < text_.size() && !isWhite(text_[end]) && !isDelimiter(text_[end])) ++end;
      return token(PdfTokenKind::Name, end - begin);
    }
    // A lone ')' or '>' is not a token, so the stream of tokens ends there.
    if (c == ')' || c == '>') return std::nullopt;
    std::size_t end = at_;
    while (end < text_.size() && !isWhite(text_[end]) && !isDelimiter(text_[end])) ++end;
    const std::string_view word = text_.substr(begin, end - begin);
    // `word` is never empty here, because `c` is neither white nor a delimiter. An optional sign
    // and then digits only makes an Integer, for example "-12"; "+" alone or "1.5" becomes a Word.
    const bool integer = word.find_first_not_of("0123456789", word[0] == '+' || word[0] == '-' ? 1 : 0) ==
                         std::string_view::npos && word.find_first_of("0123456789") != std::string_view::npos;
    return token(integer ? PdfTokenKind::Integer : PdfTokenKind::Word, end - begin);
  }

 private:
  // Returns NUL past the end, which matches no bracket.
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
  std::optional<PdfToken> literalString() {
    const std::size_t begin = at_;
    // The opening '(' raises depth to 1, so "(a(b)c)" returns only at its last ')'.
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '\\') {
        // This step and the loop's own step together pass over the escaped byte, so "\)" does not
        // close the string.
        ++at_;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        ++at_;
        return PdfToken{PdfTokenKind::String, begin, at_};
      }
    }
    // An unclosed string yields nothing.
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_;
};

// Accepts a leading '+', which from_chars rejects, and requires the whole text to be consumed.
// "12x" and out-of-range values give nothing.
std::optional<long long> integerOf(std::string_view text) {
  long long value = 0;
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> PdfFile::open() {
  constexpr std::string_view kHeader = "%PDF-";
  // Returns the reason a file cannot be read; nothing means success.
  if (bytes_.substr(0, kHeader.size()) != kHeader) return "it does not start as a PDF file";
  const std::size_t lineEnd = bytes_.find_first_of("\r\n");
  // Takes the bytes after "%PDF-" up to the line end, or up to byte 16 when the line is longer or
  // has no end. "%PDF-1.7\n" gives "1.7".
  const std::string_view version = bytes_.substr(kHeader.size(), std::min(lineEnd, std::size_t{16}) - kHeader.size());
  version_ = std::string(version.substr(0, version.find_first_not_of("0123456789.")));

  constexpr std::string_view kStartXref = "startxref";
  // rfind finds the last "startxref"; one that lies before the last 1024 bytes is rejected.
  const std::size_t tail = bytes_.size() > 1024 ? bytes_.size() - 1024 : 0;
  const std::size_t mark = bytes_.rfind(kStartXref);
  if (mark == std::string_view::npos || mark < tail) return "it has no cross-reference table at its end";
  Lexer lexer(bytes_, mark + kStartXref.size());
  const std::optional<PdfToken> offset = lexer.next();
  const std::optional<long long> at = offset ? integerOf(text(offset->begin, offset->end)) : std::nullopt;
  // The offset must point inside the file.
  if (!at || *at < 0 || static_cast<std::size_t>(*at) >= bytes_.size()) return "its cross-reference offset is wrong";
  return readCrossReferences(static_cast<std::size_t>(*at));
}

std::optional<std::string> PdfFile::readCrossReferences(std::size_t at) {
  Lexer lexer(bytes_, at);
  std::optional<PdfToken> token = lexer.next();
  // Only the "xref" keyword form is read.
  if (!token || text(token->begin, token->end) != "xref")
    return "its cross-references are not a table (a cross-reference stream is not read)";
  for (;;) {
    token = lexer.next();
    if (!token) return "its cross-reference table ends early";
    // Each subsection starts with "first count"; the loop ends at "trailer".
    if (token->kind == PdfTokenKind::Word && text(token->begin, token->end) == "trailer") break;
    const std::optional<PdfToken> countToken = lexer.next();
    const std::optional<long long> first = integerOf(text(token->begin, token->end));
    const std::optional<long long> count = countToken ? integerOf(text(countToken->begin, countToken->end)) : std::nullopt;
    // These bounds keep first+count at or below kMostObjects, so the resize below stays bounded.
    // For example, "0 6" makes six entries.
    if (!first || !count || *first < 0 || *count < 0 || *first > kMostObjects || *count > kMostObjects - *first)
      return "its cross-reference table is damaged";
    // The table only grows, so a later and smaller subsection keeps the earlier entries.
    if (offsets_.size() < static_cast<std::size_t>(*first + *count)) offsets_.resize(static_cast<std::size_t>(*first + *count));
    for (long long i = 0; i < *count; ++i) {
      // Each entry is three tokens: offset, generation and "n" or "f". The generation is not
      // checked here.
      const std::optional<PdfToken> where = lexer.next(), generation = lexer.next(), use = lexer.next();
      if (!where || !generation || !use) return "its cross-reference table ends early";
      const std::optional<long long> offset = integerOf(text(where->begin, where->end));
      const std::string_view kind = text(use->begin, use->end);
      if (!offset || (kind != "n" && kind != "f")) return "its cross-reference table is damaged";
      if (kind == "n") {
        // An in-use offset of 0 is rejected because 0 marks an unused entry in offsets_.
        if (*offset <= 0 || static_cast<std::size_t>(*offset) >= bytes_.size()) return "an object lies outside the file";
        offsets_[static_cast<std::size_t>(*first + i)] = static_cast<std::size_t>(*offset);
      }
    }
  }

  // The trailer: one dictionary.
  std::vector<PdfToken> tokens;
  // The first "<<" raises depth to 1, and the loop stops when its matching ">>" returns it to 0.
  // If the first token opens nothing, only that token is taken.
  int depth = 0;
  do {
    token = lexer.next();
    if (!token) return "its trailer ends early";
    tokens.push_back(*token);
    if (token->kind == PdfTokenKind::DictOpen || token->kind == PdfTokenKind::ArrayOpen) ++depth;
    if (token->kind == PdfTokenKind::DictClose || token->kind == PdfTokenKind::ArrayClose) --depth;
  } while (depth > 0);
  // Starting at 1 skips the opening "<<".
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].kind != PdfTokenKind::Name) continue;
    const std::string_view key = text(tokens[i].begin, tokens[i].end);
    if (key == "/Encrypt") return "it is encrypted";
    if (key == "/Prev" || key == "/XRefStm") return "it was updated in increments";
    // In "/Root 1 0 R" the number is at i+1 and "R" is at i+3. The number is kept only if the
    // table covers it.
    if ((key == "/Root" || key == "/Info") && i + 3 < tokens.size() && tokens[i + 3].kind == PdfTokenKind::Word &&
        text(tokens[i + 3].begin, tokens[i + 3].end) == "R") {
      const std::optional<long long> number = integerOf(text(tokens[i + 1].begin, tokens[i + 1].end));
      if (number && *number > 0 && *number < static_cast<long long>(offsets_.size()))
        (key == "/Root" ? root_ : info_) = static_cast<int>(*number);
    }
  }
  // A catalog is required; /Info may be absent.
  if (!root_) return "its trailer names no catalog";
  return std::nullopt;
}

std::optional<PdfObject> PdfFile::object(int number, std::string& problem) const {
  // Reads from outside allow streams.
  return readObject(number, problem, false);
}

std::optional<PdfObject> PdfFile::readObject(int number, std::string& problem, bool plainOnly) const {
  const std::string name = "object " + std::to_string(number);
  // The number must lie within the table and be in use.
  if (number <= 0 || static_cast<std::size_t>(number) >= offsets_.size() || offsets_[static_cast<std::size_t>(number)] == 0) {
    problem = name + " is not in the file";
    return std::nullopt;
  }
  Lexer lexer(bytes_, offsets_[static_cast<std::size_t>(number)]);
  // The header must be "N 0 obj" with this very number; only generation 0 is accepted.
  const std::optional<PdfToken> first = lexer.next(), generation = lexer.next(), keyword = lexer.next();
  if (!first || !generation || !keyword || integerOf(text(first->begin, first->end)) != number ||
      text(generation->begin, generation->end) != "0" || text(keyword->begin, keyword->end) != "obj") {
    problem = name + " is not where the cross-reference table says";
    return std::nullopt;
  }
  PdfObject object;
  object.valueBegin = lexer.position();
  for (;;) {
    const std::optional<PdfToken> token = lexer.next();
    if (!token) {
      problem = name + " does not end";
      return std::nullopt;
    }
    const std::string_view word = text(token->begin, token->end);
    // "endobj" or "stream" ends the value; valueEnd stops before the keyword.
    if (token->kind == PdfTokenKind::Word && (word == "endobj" || word == "stream")) {
      object.valueEnd = token->begin;
      if (word == "endobj") break;
      if (plainOnly) {
        problem = name + " is a stream where a number is wanted";
        return std::nullopt;
      }
      // The data starts after the end of the line that "stream" ends.
      std::size_t data = token->end;
      // Only CRLF or LF may follow "stream"; a lone CR is refused.
      if (bytes_.substr(data, 2) == "\r\n")
        data += 2;
      else if (data < bytes_.size() && bytes_[data] == '\n')
        data += 1;
      else {
        problem = name + ": its stream does not start on a line of its own";
        return std::nullopt;
      }
      // At this point the tokens are exactly the stream's dictionary.
      const std::optional<std::size_t> lengthAt = valueOf(object, "/Length");
      std::optional<long long> length;
      if (lengthAt) {
        const PdfToken& value = object.tokens[*lengthAt];
        // An indirect length is read with plainOnly set, so a length object that is itself a
        // stream fails instead of recursing.
        if (const PdfReference* reference = referenceAt(object, value))
          length = integerObject(reference->number);
        else if (value.kind == PdfTokenKind::Integer)
          length = integerOf(text(value.begin, value.end));
      }
      // `data` never exceeds the size here, so the subtraction holds. With data at 100 in a
      // 150-byte file, lengths up to 50 fit.
      if (!length || *length < 0 || static_cast<std::size_t>(*length) > bytes_.size() - data) {
        problem = name + ": its stream has no usable length";
        return std::nullopt;
      }
      object.streamData = bytes_.substr(data, static_cast<std::size_t>(*length));
      // The lexer skips white space, so a line break before "endstream" is accepted.
      lexer.moveTo(data + static_cast<std::size_t>(*length));
      const std::optional<PdfToken> endStream = lexer.next(), endObject = lexer.next();
      if (!endStream || !endObject || text(endStream->begin, endStream->end) != "endstream" ||
          text(endObject->begin, endObject->end) != "endobj") {
        problem = name + ": its stream does not end where its length says";
        return std::nullopt;
      }
      break;
    }
    object.tokens.push_back(*token);
    const std::size_t count = object.tokens.size();
    // References are recognised as the last three tokens gathered. "5 0 R" gives reference 5,
    // spanning from the start of "5" to the end of "R".
    if (count >= 3 && word == "R" && object.tokens[count - 2].kind == PdfTokenKind::Integer &&
        object.tokens[count - 3].kind == PdfTokenKind::Integer) {
      const PdfToken& numberToken = object.tokens[count - 3];
      const PdfToken& generationToken = object.tokens[count - 2];
      const std::optional<long long> referred = integerOf(text(numberToken.begin, numberToken.end));
      // The kMostObjects bound keeps the cast to int in range; only generation "0" is accepted.
      if (!referred || *referred <= 0 || *referred > kMostObjects || text(generationToken.begin, generationToken.end) != "0") {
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
  const std::optional<PdfObject> length = readObject(number, problem, true);
  // The object's value must be exactly one integer token.
  if (!length || length->tokens.size() != 1 || length->tokens[0].kind != PdfTokenKind::Integer) return std::nullopt;
  return integerOf(text(length->tokens[0].begin, length->tokens[0].end));
}

std::optional<std::size_t> PdfFile::valueOf(const PdfObject& object, std::string_view key) const {
  int depth = 0;
  // `i + 1 < size` ensures the returned index always names an existing token. Only keys at depth
  // 1, inside the outer "<<", match: "<< /A << /Length 3 >> /Length 5 >>" gives the index of 5.
  for (std::size_t i = 0; i + 1 < object.tokens.size(); ++i) {
    const PdfToken& token = object.tokens[i];
    if (token.kind == PdfTokenKind::DictOpen || token.kind == PdfTokenKind::ArrayOpen) ++depth;
    if (token.kind == PdfTokenKind::DictClose || token.kind == PdfTokenKind::ArrayClose) --depth;
    if (depth == 1 && token.kind == PdfTokenKind::Name && text(token.begin, token.end) == key) return i + 1;
  }
  return std::nullopt;
}

const PdfReference* PdfFile::referenceAt(const PdfObject& object, const PdfToken& token) {
  // A reference's begin is its number token's begin, so the first token of the value identifies
  // it.
  for (const PdfReference& reference : object.references)
    if (reference.begin == token.begin) return &reference;
  return nullptr;
}

std::optional<int> PdfFile::referenceOf(const PdfObject& object, std::string_view key) const {
  const std::optional<std::size_t> at = valueOf(object, key);
  if (!at) return std::nullopt;
  const PdfReference* reference = referenceAt(object, object.tokens[*at]);
  // A direct value, not a reference, gives nothing.
  return reference ? std::optional<int>(reference->number) : std::nullopt;
}

std::string_view PdfFile::nameOf(const PdfObject& object, std::string_view key) const {
  const std::optional<std::size_t> at = valueOf(object, key);
  // An empty view when the key is missing or its value is not a name; the result keeps its slash,
  // for example "/Page".
  if (!at || object.tokens[*at].kind != PdfTokenKind::Name) return {};
  return text(object.tokens[*at].begin, object.tokens[*at].end);
}

}  // namespace korvath
