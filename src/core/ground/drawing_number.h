#pragma once
// Drawing numbers "PS-ss-nn-V". The parts are always taken by character
// position, never by splitting at "-": series code = characters 1-5,
// standard code = 1-8, variant letter = 10. A DrawingNumber is checked once,
// when it is made: its text can name a file and each of its parts a folder,
// so no later path built from it can leave its folder. Texts the data files
// hold in other forms (lower case, short forms that Search corrects) are
// still drawing numbers; only the catalogue's own shape is isCatalogueForm().
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

// The parts of any text by position; shorter texts give the characters they have.
inline std::string seriesCodeOf(std::string_view text) { return std::string(text.substr(0, 5)); }
inline std::string standardCodeOf(std::string_view text) { return std::string(text.substr(0, 8)); }

class DrawingNumber {
 public:
  // The text as a drawing number, or nothing when it could not name a file:
  // empty, ".", "..", or holding '/', '\' or NUL.
  static std::optional<DrawingNumber> from(std::string_view text);

  const std::string& text() const { return text_; }
  std::string seriesCode() const { return seriesCodeOf(text_); }      // "PS-06"
  std::string standardCode() const { return standardCodeOf(text_); }  // "PS-06-03"
  std::string seriesNumber() const { return part(3, 2); }          // "06"
  std::string standardNumber() const { return part(6, 2); }        // "03"
  std::string variantLetter() const { return part(9, 1); }         // "A"

  // "PS-" two digits "-" two digits "-" a letter A-F, exactly.
  bool isCatalogueForm() const;

  bool operator==(const DrawingNumber&) const = default;

 private:
  explicit DrawingNumber(std::string text) : text_(std::move(text)) {}
  std::string part(std::size_t at, std::size_t length) const {
    return text_.size() > at ? text_.substr(at, length) : std::string();
  }
  std::string text_;
};

// True when text can stand as one folder or file name: not empty, not "." or
// "..", and free of '/', '\' and NUL.
bool isPlainFileName(std::string_view text);

// Standard code, "-" and the letter: ("PS-26-05", "C") gives "PS-26-05-C".
std::string ComposeDrawingNumber(std::string_view standardCode, std::string_view letter);

}  // namespace korvath
