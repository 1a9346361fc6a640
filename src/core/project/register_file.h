#pragma once
// register.csv: the project register as a comma-separated file that a
// spreadsheet program opens, one heading line and then one line a drawing.
// Reading is strict: a register edited into something this program did not
// write is refused with the line at fault, so that no drawing is ever
// renumbered or re-issued from a guess.
#include <cstddef>
#include <cstdint>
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

// The line of fields as registerFields gives them, checked as a line of the
// file is; nothing when they are not a register line.
std::optional<RegisterLine> registerLineOf(std::vector<std::string> fields);

// The counter value after the highest counter number of the lines (0 when
// they have none): a register issued from another copy of the DATA tree may
// hold numbers this copy's counter has not reached.
std::int64_t numberAfterRegister(const std::vector<RegisterLine>& lines);

// Reads the file's bytes (LF or CR LF line ends, a UTF-8 byte-order mark
// allowed). Every field is checked: whole numbers, revision letters, a known
// status, a real date, a fingerprint, the files' digests; no drawing twice, no
// item twice among the drawings not withdrawn, no drawing number on two lines
// (but one support's drawings numbered by its support number). A drawing
// number is the counter's ("00041", read so from "41" that a spreadsheet wrote)
// or the line's support number. A register of the columns up to the
// fingerprint (written before the digests were kept) is read with no digests.
RegisterReading readRegister(std::string_view bytes);

// The file's bytes: the headings, then the lines in order, CR LF ended; a
// field with a comma, a double quote or blanks at its ends is quoted.
std::string registerFileText(const std::vector<RegisterLine>& lines);

}  // namespace korvath
