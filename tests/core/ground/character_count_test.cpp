#include "ground/character_count.h"

#include <gtest/gtest.h>

#include <string>

namespace korvath {
namespace {

TEST(CharacterCount, CountsCharactersNotBytes) {
  const struct {
    std::string text;
    std::size_t characters;
  } cases[] = {
      {"", 0},
      {"BS EN ISO 7089 HDG", 18},
      {"45\xC2\xBA", 3},                   // degree sign, two bytes
      {"\xE2\x8C\x80 20", 4},              // diameter sign, three bytes
      {"\xF0\x9F\x94\xA9", 1},             // four bytes
      {"45\xBA", 3},                       // a Windows-1252 degree sign stands alone
      {"\xC2", 1},                         // a sequence cut short by the end
      {"\xE2\x8C" "A", 3},                 // ... or by an ASCII character
      {"\xC0\xBA", 2},                     // an overlong lead is no sequence
  };
  for (const auto& c : cases) EXPECT_EQ(characterCount(c.text), c.characters) << c.text;
}

TEST(CharacterCount, FirstCharactersNeverSplitASequence) {
  const struct {
    std::string text;
    std::size_t count;
    std::string kept;
  } cases[] = {
      {"BS EN ISO 7089 HOT DIP GALVANISED", 25, "BS EN ISO 7089 HOT DIP GA"},
      {"SHORT", 25, "SHORT"},
      {"", 3, ""},
      {"ABC", 0, ""},
      // 24 ASCII characters, then a two-byte sign: the 25th character is the whole sign.
      {std::string(24, 'X') + "\xC2\xBA" "Y", 25, std::string(24, 'X') + "\xC2\xBA"},
      {std::string(23, 'X') + "\xE2\x8C\x80\xE2\x8C\x80", 24, std::string(23, 'X') + "\xE2\x8C\x80"},
      {"45\xBA" "ABC", 3, "45\xBA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstCharacters(c.text, c.count), c.kept) << c.text;
    EXPECT_EQ(characterCount(firstCharacters(c.text, c.count)), std::min(c.count, characterCount(c.text))) << c.text;
  }
}

}  // namespace
}  // namespace korvath
