#pragma once
// File and folder names are the system's bytes, which need not be UTF-8.
// Qt reads the command line as UTF-8 and puts U+FFFD for a byte that is not,
// so a name with the byte 0xFF would be written under another name. Here
// every byte survives: a byte that is not part of UTF-8 is held as the lone
// surrogate U+DC80 + (byte - 0x80), as Python's "surrogateescape" does, and
// bytesOf gives it back.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace korvath::cli {

// A word of the command line (or any bytes) as a text that keeps every byte.
QString textOfBytes(std::string_view bytes);
// The bytes textOfBytes was given.
std::string bytesOf(const QString& text);
// The words after the program's name.
QStringList argumentsOf(int argc, char** argv);

}  // namespace korvath::cli
