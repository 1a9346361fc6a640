#pragma once
// Texts counted in characters, not bytes. The program's texts are UTF-8; a
// byte that does not start a well-formed UTF-8 sequence (a lone Windows-1252
// "º" of an old data file, say) counts as one character of its own, so a cut
// never splits a sequence and never swallows such a byte into its neighbour.
#include <cstddef>
#include <string_view>

namespace korvath {

std::size_t characterCount(std::string_view text);

// The text up to its `count`-th character, or the whole text when it is shorter.
std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace korvath
