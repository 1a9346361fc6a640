#pragma once
// The comma-separated files the program writes for people and their
// spreadsheets (the register, the lists), as RFC 4180 has them: a field that
// holds a comma, a quote or a line break is quoted, its quotes doubled, and a
// line break inside quotes belongs to the field, so a note of two lines reads
// back as it was.
//
// A spreadsheet runs a cell that starts with = + - @, a tab or a carriage
// return as a formula. Such a text is written with an apostrophe in front
// ("'=A1"), as spreadsheets themselves mark a text, and always quoted; a
// number ("-3") is a number, not a text, and is written as it is. The reader
// takes the apostrophe off again only in a quoted field that starts with
// apostrophes followed by one of those characters; so that a text that
// itself starts that way ("'=A1" typed with its apostrophe) survives, the
// writer gives it one apostrophe more.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// The cell a text is written as: with an apostrophe in front when a
// spreadsheet would take it for a formula.
std::string neutralisedCell(std::string_view text);
// The text a quoted cell that neutralisedCell wrote stands for.
std::string_view unneutralisedCell(std::string_view cell);

enum class CsvQuoting {
  Always,      // every field quoted (the lists)
  WhenNeeded,  // only a field with a comma, quote, line break, outer blank or a neutralised text
};

// Appends one field (not the comma before it).
void appendCsvField(std::string& out, std::string_view text, CsvQuoting quoting);

struct CsvRecord {
  std::vector<std::string> fields;
  std::size_t line = 0;  // the line it starts on, from 1
  bool blank = false;    // the line holds nothing at all
  std::optional<std::string> problem;  // the record is not well formed: what is wrong
};

// Reads a file's records one by one. A record ends at a line end (LF or
// CR LF) outside quotes. Strict, for files the program wrote: a quote inside
// an unquoted field, text after a closing quote, a quote left open or a
// lone carriage return outside quotes is a problem of the record.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(std::string_view bytes);
  // The next record; nothing at the end.
  std::optional<CsvRecord> next();

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace korvath
