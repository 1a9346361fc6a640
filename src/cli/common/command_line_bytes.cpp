/*
 * Converts between raw bytes and QString without losing any byte. textOfBytes walks the bytes:
 * each well-formed UTF-8 sequence becomes its code point, and every other byte becomes the single
 * UTF-16 unit 0xDC00 plus that byte. bytesOf walks the text back, encoding code points as UTF-8
 * and turning those escape units back into their byte. utf8At is the strict decoder and appendUtf8
 * the encoder. argumentsOf applies textOfBytes to each command-line word.
 */
#include "common/command_line_bytes.h"

namespace korvath::cli {
namespace {

// A byte that starts no valid sequence is always 0x80 or above, since lower bytes decode as
// themselves, so escapes fall in U+DC80 to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;  // + the byte (0x80 to 0xFF)

// The code point of the UTF-8 sequence at `at` and its length; length 0 when
// the bytes there are not UTF-8 (overlong, a surrogate, beyond U+10FFFF, cut short).
std::pair<char32_t, std::size_t> utf8At(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t point = 0, least = 0;
  // The lead byte's top bits give the sequence length and its low bits the start of the point;
  // least is the smallest point that length may carry, for example C3 A9 gives length 2, point 3,
  // then (3 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07, least = 0x10000;
  else return {0, 0};
  // Checked before the continuation bytes are read, so a sequence cut off at the end never reads
  // past the bytes.
  if (at + length > bytes.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  // C0 80 would decode to 0, below least 0x80, and is refused, so each point has one encoding and
  // bytesOf gives back exactly the bytes read.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {point, length};
}

void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

QString textOfBytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t at = 0; at < bytes.size();) {
    const auto [point, length] = utf8At(bytes, at);
    // Only this one byte is escaped and decoding restarts at the next, so valid text after a bad
    // byte still decodes normally.
    if (length == 0) {
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    const char32_t units[] = {point};
    text += QString::fromUcs4(units, 1);
    at += length;
  }
  return text;
}

std::string bytesOf(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    // A high surrogate followed by a low one is a single code point above U+FFFF and becomes four
    // UTF-8 bytes.
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      appendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      bytes += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      appendUtf8(bytes, 0xFFFD);  // a lone surrogate no byte stands for
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  // Starts at 1 to skip the program's name in argv[0].
  for (int i = 1; i < argc; ++i) arguments.push_back(textOfBytes(argv[i]));
  return arguments;
}

}  // namespace korvath::cli
