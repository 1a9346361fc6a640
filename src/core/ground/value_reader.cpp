#include "ground/value_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korvath {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::string_view> ValueReader::next() {
  while (pos_ < content_.size() && isBlank(content_[pos_])) ++pos_;
  if (pos_ >= content_.size()) {
    // A value may be empty only when something (a separator) is left to end it.
    return std::nullopt;
  }

  std::string_view value;
  if (content_[pos_] == '"') {
    std::size_t close = content_.find('"', pos_ + 1);
    if (close == std::string_view::npos) close = content_.size();
    value = content_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    // Anything between the closing quote and the separator is dropped.
    while (pos_ < content_.size() && content_[pos_] != ',' && !isLineEnd(content_[pos_])) ++pos_;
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
  std::string number(text.substr(start, mantissaEnd - start));
  double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace korvath
