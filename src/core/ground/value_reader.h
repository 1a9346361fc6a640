#pragma once
// Reader for the program's comma-and-line separated value files (settings
// files, databases, reference lists, report files, parts lists, drawings).
// A value ends at a comma or a line end; blanks before it are skipped; a value
// that begins with a double quote runs to the closing quote and loses the
// quotes, so it may hold commas and inner blanks.
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

class ValueReader {
 public:
  explicit ValueReader(std::string_view content) : content_(content) {}

  // The next value, or nothing when the content is exhausted (reading past the end).
  std::optional<std::string_view> next();
  // True when only blanks and line ends remain.
  bool atEnd() const;
  // True when the previous value was ended by a line end (or the end of the content).
  bool lastEndedLine() const { return lastEndedLine_; }

 private:
  std::string_view content_;
  std::size_t pos_ = 0;
  bool lastEndedLine_ = false;
};

// The number at the start of a text (after leading blanks), 0 when there is none.
// "12.5 Kg" gives 12.5, "-3" gives -3, "N/A" gives 0.
double LeadingNumber(std::string_view text);

// Removes leading and trailing blanks (spaces and tabs).
std::string_view trimBlanks(std::string_view text);

}  // namespace korvath
