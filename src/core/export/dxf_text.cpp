/*
 * Converts texts to the drawing's Windows-1252 bytes. The whole text is first checked with
 * decodeAt. If any byte fails to start a well-formed UTF-8 sequence, every byte is kept as
 * Windows-1252 except controls and bytes the table has no character for. Otherwise each decoded
 * character maps to one byte, and any character with no byte becomes "?" and is gathered once for
 * the warning texts built on top of the conversion.
 */
#include "export/dxf_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace korvath {
namespace {

// The characters Windows-1252 puts at 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char kUnwritable = '?';

// C0 and C1 controls and DEL, as Unicode has them.
bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The code point of the UTF-8 sequence at `at` and its length; nothing for a
// byte that does not start a well-formed sequence.
struct Decoded {
  char32_t code;
  std::size_t length;
};
// The lead byte picks the length (C2–DF two, E0–EF three, F0–F4 four) and its payload bits, then
// each continuation byte shifts in six more. Example: C3 A9 starts with 0x03, then (0x03 << 6) |
// 0x29 = 0xE9, length 2. Leads C0 and C1 are refused outright, since they could only begin
// overlong forms.
std::optional<Decoded> decodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text fails here instead of reading past it.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  static constexpr std::array<char32_t, 5> kShortestForm = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below 0x800, so it is refused; F4 90 80 80 gives 0x110000, past
  // 0x10FFFF.
  if (code < kShortestForm[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
  return Decoded{code, length};
}

bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Decoded> decoded = decodeAt(text, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

// Codes below 0x80 and from 0xA0 to 0xFF are their own byte; any other is looked up in the table
// and becomes 0x80 plus its index.
std::optional<unsigned char> windows1252Of(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  const auto found = std::find(kWindows1252High.begin(), kWindows1252High.end(), code);
  // A code from 0x80 to 0x9F never becomes a byte, whatever the table holds.
  if (code < 0xA0 || found == kWindows1252High.end()) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (found - kWindows1252High.begin()));
}

}  // namespace

DxfText dxfTextOf(std::string_view text) {
  DxfText out;
  out.bytes.reserve(text.size());
  // The check covers the whole text, so one stray byte makes even its well-formed UTF-8 sequences
  // be kept byte for byte.
  if (!isUtf8(text)) {
    // Windows-1252 already: only its control characters and unassigned bytes change.
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // Only C0 controls and DEL become blanks here; bytes 0x80 to 0x9F stay unless their table
      // entry is 0. Nothing goes into unwritable on this path, so dxfTextWarning gives no warning
      // for such a text.
      if (byte < 0x20 || byte == 0x7F)
        out.bytes += ' ';
      else if (byte >= 0x80 && byte <= 0x9F && kWindows1252High[byte - 0x80] == 0)
        out.bytes += kUnwritable;
      else
        out.bytes += c;
    }
    return out;
  }
  for (std::size_t at = 0; at < text.size();) {
    // Cannot be empty: the whole text passed isUtf8 above.
    const Decoded decoded = *decodeAt(text, at);
    const std::string_view character = text.substr(at, decoded.length);
    at += decoded.length;
    // A UTF-8 C1 control (0x80 to 0x9F) becomes a blank, not the Windows-1252 byte of the same
    // value.
    if (isControl(decoded.code)) {
      out.bytes += ' ';
    } else if (std::optional<unsigned char> byte = windows1252Of(decoded.code)) {
      out.bytes += static_cast<char>(*byte);
    } else {
      out.bytes += kUnwritable;
      // A character already listed is not added again; entries are separated by single blanks.
      if (out.unwritable.find(character) == std::string::npos) {
        if (!out.unwritable.empty()) out.unwritable += ' ';
        out.unwritable += character;
      }
    }
  }
  return out;
}

std::optional<std::string> dxfTextWarning(std::string_view what, std::string_view text) {
  const DxfText converted = dxfTextOf(text);
  if (converted.unwritable.empty()) return std::nullopt;
  return std::string(what) + " holds characters that a drawing cannot hold (" + converted.unwritable +
         "); they are written as \"?\".";
}

std::vector<std::string> titleBlockTextWarnings(const CurrentSupport& support) {
  std::vector<std::string> warnings;
  // The note's warning comes before the drawing number's.
  for (const auto& [what, text] : {std::pair<std::string_view, const std::string&>{"The custom note", support.customNote},
                                   {"The drawing number", support.outputDrawingNumber}})
    if (std::optional<std::string> warning = dxfTextWarning(what, text)) warnings.push_back(std::move(*warning));
  return warnings;
}

}  // namespace korvath
