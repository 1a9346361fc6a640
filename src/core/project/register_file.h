#pragma once
// register.csv: the project register as a comma-separated file that a
// spreadsheet program opens, one heading line and then one line a drawing.
// Reading is strict: a register edited into something this program did not
// write is refused with the line at fault, so that no drawing is ever
// renumbered or re-issued from a guess.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/drawing_register.h"

namespace korvath {

// Why a register cannot be used: the line (from 1) and what is wrong with it.
struct RegisterFault {
  std::size_t line = 0;
  std::string what;
};

struct RegisterReading {
  std::vector<RegisterLine> lines;
  std::optional<RegisterFault> fault;  // set: nothing of the file may be used
};

// The headings of the file's first line, in order.
const std::vector<std::string_view>& registerHeadings();

// The texts of a line's fields, in the order of the headings.
std::vector<std::string> registerFields(const RegisterLine& line);

// Reads the file's bytes (LF or CR LF line ends, a UTF-8 byte-order mark
// allowed). Every field is checked: whole numbers, revision letters, a known
// status, a real date, a fingerprint; no drawing twice, no item twice among
// the drawings not withdrawn.
RegisterReading readRegister(std::string_view bytes);

// The file's bytes: the headings, then the lines in order, CR LF ended; a
// field with a comma, a double quote or blanks at its ends is quoted.
std::string registerFileText(const std::vector<RegisterLine>& lines);

}  // namespace korvath
