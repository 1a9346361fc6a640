#pragma once
// A PDF file read far enough to copy its objects: its cross-reference table
// and trailer, and any object as tokens, the references among them and its
// stream's data. It reads a classic cross-reference table only, without
// encryption or increments, and says why when a file is not such.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

enum class PdfTokenKind { Integer, Word, Name, String, DictOpen, DictClose, ArrayOpen, ArrayClose };

// A token of the file, by its bytes.
struct PdfToken {
  PdfTokenKind kind;
  std::size_t begin;
  std::size_t end;
};

// A reference "N 0 R" among an object's tokens.
struct PdfReference {
  int number;
  std::size_t begin;  // the bytes of its three tokens
  std::size_t end;
};

// One numbered object of the file.
struct PdfObject {
  std::vector<PdfToken> tokens;  // of its value (of the dictionary, for a stream)
  std::vector<PdfReference> references;
  std::size_t valueBegin = 0;  // its value's bytes, after "obj"
  std::size_t valueEnd = 0;
  std::optional<std::string_view> streamData;
};

class PdfFile {
 public:
  // The bytes must outlive the object.
  explicit PdfFile(std::string_view bytes) : bytes_(bytes) {}

  // Reads the header, cross-reference table and trailer; the problem otherwise.
  std::optional<std::string> open();

  std::string_view version() const noexcept { return version_; }
  std::optional<int> root() const noexcept { return root_; }
  std::optional<int> info() const noexcept { return info_; }
  // One more than the highest object number.
  std::size_t objectCount() const noexcept { return offsets_.size(); }
  std::string_view text(std::size_t begin, std::size_t end) const { return bytes_.substr(begin, end - begin); }

  // The object of that number; the problem when it cannot be read.
  std::optional<PdfObject> object(int number, std::string& problem) const;

  // What a key of an object's dictionary holds, at its top level: the
  // index of the value's first token, the reference, the name.
  std::optional<std::size_t> valueOf(const PdfObject& object, std::string_view key) const;
  std::optional<int> referenceOf(const PdfObject& object, std::string_view key) const;
  std::string_view nameOf(const PdfObject& object, std::string_view key) const;
  // The reference that starts with the token, if one does.
  static const PdfReference* referenceAt(const PdfObject& object, const PdfToken& token);

 private:
  std::optional<std::string> readCrossReferences(std::size_t at);
  // A stream's length is read from the object its dictionary names, which
  // must be no stream itself (`plainOnly`), so that no length leads back to its stream.
  std::optional<PdfObject> readObject(int number, std::string& problem, bool plainOnly) const;
  std::optional<long long> integerObject(int number) const;

  std::string_view bytes_;
  std::string version_;
  std::vector<std::size_t> offsets_;  // by object number; 0 when the object is not in use
  std::optional<int> root_;
  std::optional<int> info_;
};

}  // namespace korvath
