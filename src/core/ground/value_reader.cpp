#include "ground/value_reader.h"

#include <charconv>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korvath {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a quoted value that begins at `open` ends when doubled quotes stand for
// one: the index of its closing quote, provided that only blanks lie between
// it and the next separator. Nothing otherwise (no closing quote, or text
// after it), and the value is then read as it always was: up to the first
// quote. So a value that an older writer ended with a bare inch mark
// ("PIPE 6"" and a line end) does not run on into the lines after it.
std::optional<std::size_t> doubledQuoteClose(std::string_view content, std::size_t open) {
  std::size_t at = open + 1;
  for (;;) {
    const std::size_t quote = content.find('"', at);
    if (quote == std::string_view::npos) return std::nullopt;
    if (quote + 1 < content.size() && content[quote + 1] == '"') {
      at = quote + 2;
      continue;
    }
    std::size_t after = quote + 1;
    while (after < content.size() && isBlank(content[after])) ++after;
    if (after == content.size() || content[after] == ',' || isLineEnd(content[after])) return quote;
    return std::nullopt;
  }
}

}  // namespace

ValueReader::ValueReader(std::string_view content) : content_(content) {
  if (content_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

std::string_view ValueReader::quotedValue() {
  const std::size_t open = pos_;
  std::optional<std::size_t> close = doubledQuoteClose(content_, open);
  const bool doubled = close && content_.substr(open + 1, *close - open - 1).find("\"\"") != std::string_view::npos;
  if (!close) {
    close = content_.find('"', open + 1);
    if (*close == std::string_view::npos) close = content_.size();
  }
  std::string_view value = content_.substr(open + 1, *close - open - 1);
  pos_ = *close + 1;
  // Anything between the closing quote and the separator is dropped.
  while (pos_ < content_.size() && content_[pos_] != ',' && !isLineEnd(content_[pos_])) ++pos_;
  if (!doubled) return value;
  std::string& single = unquoted_.emplace_back();
  single.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    single += value[i];
    if (value[i] == '"') ++i;  // the second of the pair
  }
  return single;
}

std::optional<std::string_view> ValueReader::next() & {
  while (pos_ < content_.size() && isBlank(content_[pos_])) ++pos_;
  if (pos_ >= content_.size()) {
    // A value may be empty only when something (a separator) is left to end it.
    return std::nullopt;
  }

  std::string_view value;
  if (content_[pos_] == '"') {
    value = quotedValue();
  } else {
    std::size_t end = pos_;
    while (end < content_.size() && content_[end] != ',' && !isLineEnd(content_[end])) ++end;
    value = content_.substr(pos_, end - pos_);
    pos_ = end;
  }

  lastEndedLine_ = true;
  if (pos_ < content_.size()) {
    if (content_[pos_] == ',') {
      lastEndedLine_ = false;
      ++pos_;
    } else if (content_[pos_] == '\r') {
      ++pos_;
      if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
    } else {
      ++pos_;  // '\n'
    }
  }
  return value;
}

int ValueReader::line() const {
  std::size_t start = pos_;
  while (start < content_.size() && isBlank(content_[start])) ++start;
  start = std::min(start, content_.size());
  for (; countedTo_ < start; ++countedTo_) {
    const char c = content_[countedTo_];
    // CR LF is one line end, so its CR is not counted.
    if (c == '\n' || (c == '\r' && (countedTo_ + 1 >= content_.size() || content_[countedTo_ + 1] != '\n')))
      ++linesBefore_;
  }
  return linesBefore_ + 1;
}

bool ValueReader::atEnd() const {
  for (std::size_t i = pos_; i < content_.size(); ++i) {
    char c = content_[i];
    if (!isBlank(c) && !isLineEnd(c)) return false;
  }
  return true;
}

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  std::size_t mantissaEnd = i;
  bool hasDigits = false;
  for (std::size_t k = digitsStart; k < mantissaEnd; ++k)
    if (std::isdigit(static_cast<unsigned char>(text[k]))) hasDigits = true;
  if (!hasDigits) return 0.0;
  // An exponent counts only when digits follow it ("2E3" is 2000, "2E" is 2).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
      while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
      mantissaEnd = e;
    }
  }
  // std::from_chars, not strtod: the desktop program's locale may write a decimal comma.
  if (text[start] == '+') ++start;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + mantissaEnd, value);
  if (error == std::errc::result_out_of_range) {
    // strtod's answers beyond the range of a double: the largest magnitude (not finite, so 0) or 0.
    return 0.0;
  }
  return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace korvath
