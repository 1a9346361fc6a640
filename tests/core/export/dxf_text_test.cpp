// The one conversion of texts into an exported drawing's character set.
#include <gtest/gtest.h>

#include "export/dxf_text.h"

namespace korvath {
namespace {

// Each case gives an input, the bytes expected in the drawing and the characters reported as
// unwritable. Controls become blanks, while a repeated unwritable character is reported once:
// three are replaced in "no such character", but only two are listed. A truncated multi-byte
// sequence is not taken as UTF-8, so its byte passes through unchanged.
TEST(DxfText, GoesIntoWindows1252) {
  const struct {
    const char* what;
    std::string text;
    std::string bytes;
    std::string unwritable;
  } cases[] = {
      {"plain", "PUMP HOUSE", "PUMP HOUSE", ""},
      {"Latin-1 letters", "Gr\xC3\xB6\xC3\x9F" "e", "Gr\xF6\xDF" "e", ""},
      {"the 0x80 row", "\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x92", "\x80 5 \x96 \x8C", ""},
      {"no such character", "\xCE\xA9 \xE2\x9C\x93 \xCE\xA9", "? ? ?", "\xCE\xA9 \xE2\x9C\x93"},
      {"controls", std::string("A\tB\r\nC\x7F\0", 8), "A B  C  ", ""},
      {"C1 controls in UTF-8", "A\xC2\x85" "B", "A B", ""},
      {"Windows-1252 already", "Gr\xF6\xDF" "e \x80", "Gr\xF6\xDF" "e \x80", ""},
      {"Windows-1252 with an unassigned byte", "A\x81" "B\tC", "A?B C", ""},
      {"a cut UTF-8 sequence is not UTF-8", "A\xC3", "A\xC3", ""},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    const DxfText converted = dxfTextOf(c.text);
    EXPECT_EQ(converted.bytes, c.bytes) << c.what;
    EXPECT_EQ(converted.unwritable, c.unwritable) << c.what;
  }
}

// The warning is empty when every character fits, tabs included, since those become blanks. In the
// fixture support only the custom note loses a character, so exactly one title-block warning comes
// back.
TEST(DxfText, WarnsOnlyWhereACharacterIsLost) {
  EXPECT_EQ(dxfTextWarning("The custom note", "PIPE \xCE\xA9"),
            "The custom note holds characters that a drawing cannot hold (\xCE\xA9); they are written as \"?\".");
  EXPECT_FALSE(dxfTextWarning("The custom note", "Gr\xC3\xB6\xC3\x9F" "e\tX"));
  CurrentSupport support;
  support.customNote = "\xE2\x9C\x93";
  support.outputDrawingNumber = "00041";
  EXPECT_EQ(titleBlockTextWarnings(support).size(), 1u);
}

}  // namespace
}  // namespace korvath
