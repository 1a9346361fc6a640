#pragma once
// Reader for the program's comma-and-line separated value files (settings
// files, databases, reference lists, report files, parts lists, drawings).
// A value ends at a comma or a line end; blanks before it are skipped; a value
// that begins with a double quote runs to the closing quote and loses the
// quotes, so it may hold commas and inner blanks. Inside quotes a doubled
// quote stands for one, as spreadsheets (and the program's own list files)
// write it. A UTF-8 byte-order mark at the start, as spreadsheets save
// "CSV UTF-8", is skipped.
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/number_text.h"  // LeadingNumber, with which values are read

namespace korvath {

class ValueReader {
 public:
  explicit ValueReader(std::string_view content);

  // The next value, or nothing when the content is exhausted (reading past the
  // end). The text stays valid as long as the content and the reader do, so a
  // reader that is about to go (a temporary) gives none.
  std::optional<std::string_view> next() &;
  std::optional<std::string_view> next() && = delete;
  // True when only blanks and line ends remain.
  bool atEnd() const;
  // True when the previous value was ended by a line end (or the end of the content).
  bool lastEndedLine() const { return lastEndedLine_; }
  // The line (from 1) on which the next value starts.
  int line() const;

 private:
  std::string_view quotedValue();

  std::string_view content_;
  std::size_t pos_ = 0;
  bool lastEndedLine_ = false;
  // Values whose doubled quotes were made single: they no longer lie in the content.
  std::deque<std::string> unquoted_;
  // Line counting is incremental, so asking after every row stays linear.
  mutable std::size_t countedTo_ = 0;
  mutable int linesBefore_ = 0;
};

// Removes leading and trailing blanks (spaces and tabs).
std::string_view trimBlanks(std::string_view text);

// The rows of a list file of `N` values a row, after its title row. When the
// values run out inside a row, the rows before it and `complete` false.
template <std::size_t N>
struct TitledRows {
  std::vector<std::array<std::string, N>> rows;
  bool complete = true;
};

template <std::size_t N>
TitledRows<N> readTitledRows(std::string_view content) {
  TitledRows<N> read;
  ValueReader reader(content);
  bool titles = true;
  while (!reader.atEnd()) {
    std::array<std::string, N> values;
    for (std::string& value : values) {
      std::optional<std::string_view> next = reader.next();
      if (!next) {
        read.complete = false;
        return read;
      }
      value = std::string(*next);
    }
    if (titles) {
      titles = false;
      continue;
    }
    read.rows.push_back(std::move(values));
  }
  return read;
}

}  // namespace korvath
