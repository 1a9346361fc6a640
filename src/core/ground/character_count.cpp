/*
 * Walks UTF-8 text one character at a time to count it or cut it without splitting a well-formed
 * sequence.
 */
#include "ground/character_count.h"

namespace korvath {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character at `at` takes: a well-formed sequence, or one byte.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  // Leads 0xC0 and 0xC1 and any lead above 0xF4 are not taken as starts, so each counts as one
  // byte.
  if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
    length = 2;
  else if ((lead & 0xF0) == 0xE0)
    length = 3;
  else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
    length = 4;
  // A sequence cut off by the end, or broken by a byte that is not 10xxxxxx, counts as its lead
  // only: "\xE2\x82" at the end gives two characters.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  return length;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) ++count;
  return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Stops after count characters or at the end; a count of 0 gives the empty text.
  for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) at += characterLength(text, at);
  return text.substr(0, at);
}

}  // namespace korvath
