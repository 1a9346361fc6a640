#include "ground/drawing_number.h"

namespace korvath {

bool isPlainFileName(std::string_view text) {
  if (text.empty() || text == "." || text == "..") return false;
  return text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<DrawingNumber> DrawingNumber::from(std::string_view text) {
  // A prefix of a plain name is plain unless it is "." or "..", which only
  // the whole text "." or ".." could give.
  if (!isPlainFileName(text)) return std::nullopt;
  return DrawingNumber(std::string(text));
}

bool DrawingNumber::isCatalogueForm() const {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string& t = text_;
  return t.size() == 10 && t.compare(0, 3, "PS-") == 0 && digit(t[3]) && digit(t[4]) && t[5] == '-' &&
         digit(t[6]) && digit(t[7]) && t[8] == '-' && t[9] >= 'A' && t[9] <= 'F';
}

std::string ComposeDrawingNumber(std::string_view standardCode, std::string_view letter) {
  std::string number(standardCode);
  number += '-';
  number += letter;
  return number;
}

}  // namespace korvath
