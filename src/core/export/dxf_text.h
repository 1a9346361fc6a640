#pragma once
// Texts in an exported drawing are in its character set, Windows-1252 (the
// DXF header says ANSI_1252), whoever wrote them: the desktop dialog, the
// command line or a report file all hand over UTF-8. A text that is not UTF-8
// is taken as Windows-1252 already, as older reports were saved. A character
// Windows-1252 has no form for becomes "?", a control character (a line break
// in a note) a blank, so a text never breaks the drawing's lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/current_support.h"

namespace korvath {

struct DxfText {
  std::string bytes;       // Windows-1252
  std::string unwritable;  // the characters written as "?", in UTF-8, each once
};

DxfText dxfTextOf(std::string_view text);

// "The custom note holds characters that a drawing cannot hold (Ω ✓); they
// are written as "?"." for a text with such characters; `what` names it.
std::optional<std::string> dxfTextWarning(std::string_view what, std::string_view text);

// The warnings for the texts a person gives an export: the custom note and
// the drawing number of the record's output fields.
std::vector<std::string> titleBlockTextWarnings(const CurrentSupport& support);

}  // namespace korvath
