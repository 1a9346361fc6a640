#pragma once
// Drawing numbers "PS-ss-nn-V": their parts are always taken by character
// position, never by splitting at "-". Shorter texts give the characters they have.
#include <string>
#include <string_view>

namespace korvath {

inline std::string seriesCodeOf(std::string_view drawingNumber) {
  return std::string(drawingNumber.substr(0, 5));  // "PS-06"
}
inline std::string standardCodeOf(std::string_view drawingNumber) {
  return std::string(drawingNumber.substr(0, 8));  // "PS-06-03"
}
inline std::string seriesNumberOf(std::string_view drawingNumber) {
  return drawingNumber.size() > 3 ? std::string(drawingNumber.substr(3, 2)) : std::string();
}
inline std::string standardNumberOf(std::string_view drawingNumber) {
  return drawingNumber.size() > 6 ? std::string(drawingNumber.substr(6, 2)) : std::string();
}
inline std::string variantLetterOf(std::string_view drawingNumber) {
  return drawingNumber.size() > 9 ? std::string(drawingNumber.substr(9, 1)) : std::string();
}

// Standard code, "-" and the letter: ("PS-26-05", "C") gives "PS-26-05-C".
inline std::string ComposeDrawingNumber(std::string_view standardCode, std::string_view letter) {
  std::string number(standardCode);
  number += '-';
  number += letter;
  return number;
}

}  // namespace korvath
