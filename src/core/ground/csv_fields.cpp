/*
 * Writes single CSV fields and reads whole records back, keeping a spreadsheet from running a text
 * as a formula. neutralisedCell puts an apostrophe before a risky text, appendCsvField quotes
 * every such cell, and the reader removes the apostrophe only from quoted fields, so a round trip
 * returns the text as given. The reader keeps its position and line count between calls to next.
 */
#include "ground/csv_fields.h"

#include "ground/number_text.h"

namespace korvath {
namespace {

bool startsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// Apostrophes, then a character a spreadsheet starts a formula with.
bool apostrophesThenFormula(std::string_view text) {
  const std::size_t after = text.find_first_not_of('\'');
  // after > 0 requires at least one apostrophe; a text made only of apostrophes gives false.
  return after != std::string_view::npos && after > 0 && startsFormula(text[after]);
}

}  // namespace

std::string neutralisedCell(std::string_view text) {
  // A decimal number such as "-3" stays as it is, while "=A1" gets an apostrophe. A text that
  // already starts with apostrophes and a formula character gets one more, so "'=A1" becomes
  // "''=A1" and reads back as "'=A1".
  const bool formula = !text.empty() && startsFormula(text.front()) && !decimalNumber(text);
  if (!formula && !apostrophesThenFormula(text)) return std::string(text);
  std::string cell = "'";
  cell += text;
  return cell;
}

std::string_view unneutralisedCell(std::string_view cell) {
  return apostrophesThenFormula(cell) ? cell.substr(1) : cell;
}

void appendCsvField(std::string& out, std::string_view text, CsvQuoting quoting) {
  const std::string cell = neutralisedCell(text);
  // A change in size means an apostrophe was added; quoting it lets the reader know to take it
  // off.
  const bool quote = quoting == CsvQuoting::Always || cell.size() != text.size() ||
                     cell.find_first_of(",\"\r\n") != std::string::npos ||
                     (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
  if (!quote) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

CsvRecordReader::CsvRecordReader(std::string_view bytes) : bytes_(bytes) {
  // A UTF-8 byte order mark at the start is skipped.
  if (bytes_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

std::optional<CsvRecord> CsvRecordReader::next() {
  if (at_ >= bytes_.size()) return std::nullopt;
  CsvRecord record;
  record.line = line_;
  const auto atLineEnd = [&] {
    return at_ >= bytes_.size() || bytes_[at_] == '\n' ||
           (bytes_[at_] == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n');
  };
  // Skips to the end of the record's last line after a problem, so the next record starts clean.
  const auto fault = [&](std::string what) {
    record.problem = std::move(what);
    while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
    if (at_ < bytes_.size()) ++at_, ++line_;
    return record;
  };
  // A record starting at a line end is blank but still yields one empty field.
  record.blank = atLineEnd();
  for (;;) {
    std::string field;
    if (at_ < bytes_.size() && bytes_[at_] == '"') {
      // Quoted: a doubled quote stands for one, line breaks belong to the field.
      for (++at_;; ++at_) {
        if (at_ >= bytes_.size()) return fault("a quoted field is not closed");
        const char c = bytes_[at_];
        if (c == '\n') ++line_;
        if (c != '"') {
          field += c;
        } else if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '"') {
          field += '"';
          ++at_;
        } else {
          ++at_;
          break;
        }
      }
      // After a closing quote only a comma or a line end may follow.
      if (at_ < bytes_.size() && bytes_[at_] != ',' && !atLineEnd()) return fault("text follows a quoted field");
      // Only quoted fields lose the apostrophe; unquoted fields are kept as read.
      field = std::string(unneutralisedCell(field));
    } else {
      while (at_ < bytes_.size() && bytes_[at_] != ',' && !atLineEnd()) {
        if (bytes_[at_] == '"') return fault("a double quote inside a field that is not quoted");
        if (bytes_[at_] == '\r') return fault("a carriage return inside the line");
        field += bytes_[at_++];
      }
    }
    record.fields.push_back(std::move(field));
    if (at_ < bytes_.size() && bytes_[at_] == ',') {
      ++at_;
      continue;
    }
    // The line end, or the end of the bytes.
    if (at_ < bytes_.size()) {
      // atLineEnd has shown that a CR here is followed by an LF, so stepping 2 stays inside the
      // bytes.
      at_ += bytes_[at_] == '\r' ? 2 : 1;
      ++line_;
    }
    return record;
  }
}

}  // namespace korvath
