/*
 * Turns the register's comma-separated bytes into checked RegisterLine values and back.
 * readRegister takes records from CsvRecordReader and checks the first against kHeadings, which
 * also admits the sixteen-column form without digests. Every later record goes through lineOf for
 * its fields, and the file as a whole is then checked for repeated drawings, items and drawing
 * numbers; any fault discards every line read. registerFields and registerFileText go the other
 * way and always write all eighteen columns. registerLineOf lets the journal check a line kept as
 * fields in the same way.
 */
#include "project/register_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <array>
#include <map>
#include <variant>

#include "export/drawing_number_counter.h"
#include "ground/csv_fields.h"
#include "project/revision_letters.h"

namespace korvath {
namespace {

// The enumerators give the order of the columns in the file and index kHeadings, so a column added
// or moved must change both; kColumnCount stays last as the count.
enum Column : std::size_t {
  kItem,
  kSupportNumber,
  kLengthL,
  kLengthH,
  kLengthL1,
  kLengthL2,
  kCustomNote,
  kTitle,
  kQuantity,
  kMassEach,
  kMass,
  kDrawingNumber,
  kRevision,
  kStatus,
  kDate,
  kFingerprint,
  kDxfDigest,
  kPdfDigest,
  kColumnCount
};

// A register written before the files' digests were kept ends with the fingerprint.
constexpr std::size_t kColumnsWithoutDigests = kDxfDigest;

constexpr std::array<std::string_view, kColumnCount> kHeadings = {
    "ITEM", "SUPPORT NUMBER", "L=", "H=", "L1=", "L2=", "CUSTOM NOTE", "TITLE", "QTY", "MASS EACH", "MASS",
    "DRAWING NO", "REV", "STATUS", "DATE", "FINGERPRINT", "DXF SHA-256", "PDF SHA-256"};

constexpr std::size_t kFingerprintLength = 64;  // SHA-256 in hexadecimal

// Nine digits at most keep the value within int for digitsValue (999999999 fits). The leading-zero
// test refuses "0" and "007", so an accepted text is a value from 1 that std::to_string writes
// back unchanged.
bool isWholeNumber(std::string_view text) {
  return !text.empty() && text.size() <= 9 && text.front() != '0' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int digitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// An empty text passes, so callers that need digits test for empty themselves; isMassOrNothing
// relies on this for a mass without a fraction.
bool isDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// YYYY-MM-DD naming a day of the calendar.
bool isDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const std::string_view year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
  if (!isDigits(year) || !isDigits(month) || !isDigits(day)) return false;
  const int y = digitsValue(year), m = digitsValue(month), d = digitsValue(day);
  if (m < 1 || m > 12 || d < 1) return false;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1900 is divisible by 100 but not 400, so "1900-02-29" fails with 28 days, while "2000-02-29"
  // and "2024-02-29" pass.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[static_cast<std::size_t>(m - 1)] + (m == 2 && leap ? 1 : 0);
}

// A mass as the lists write it ("46.125"), or nothing for a mass not known.
bool isMassOrNothing(std::string_view text) {
  // With no '.', substr(0, npos) takes the whole text and the fraction is empty, so "46" passes.
  // "46." fails on its empty fraction, ".5" on its empty whole part, and "1.2.3" because the
  // fraction "2.3" holds a '.'.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return text.empty() || (!whole.empty() && isDigits(whole) && isDigits(fraction) &&
                          (point == std::string_view::npos || !fraction.empty()));
}

// Only lower-case hexadecimal counts: a 64-character text with any capital letter is refused.
bool isFingerprint(std::string_view text) {
  return text.size() == kFingerprintLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<IssueStatus> statusNamed(std::string_view text) {
  for (IssueStatus status : {IssueStatus::New, IssueStatus::Revised, IssueStatus::Unchanged, IssueStatus::Withdrawn})
    if (issueStatusText(status) == text) return status;
  return std::nullopt;
}

// Keeps fault messages short: at most 40 characters of the field are shown, with "..." inside the
// quotes when it was longer.
std::string quotedForMessage(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  quoted += text.substr(0, kShown);
  if (text.size() > kShown) quoted += "...";
  quoted += '"';
  return quoted;
}

// A drawing number of the counter as the counter spells it: "00041" for
// "41" too, as a spreadsheet that took the number for a number writes it
// back, so that the register keeps naming the same files. Nothing for a text
// that is not digits (a support number).
std::optional<std::string> counterSpelling(std::string_view text) {
  // An empty or non-digit text gives nothing before any parsing. from_chars fails past the int64
  // range, and a value above kLargestCounterValue is refused too, so such a digit text falls to
  // the support-number test in lineOf.
  if (text.empty() || !isDigits(text)) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > kLargestCounterValue) return std::nullopt;
  return counterNumberText(value);
}

// The register line of a line's fields, or what is wrong with them.
std::variant<RegisterLine, std::string> lineOf(std::vector<std::string>& fields) {
  const auto wrong = [&](Column column, std::string_view wanted) {
    return std::string(kHeadings[column]) + " " + quotedForMessage(fields[column]) + " is not " + std::string(wanted);
  };
  // Checks run in column order and stop at the first fault, so a line reports only its first bad
  // field. Every index up to kFingerprint exists, because callers pass 16 or 18 fields.
  if (!isWholeNumber(fields[kItem])) return wrong(kItem, "a whole number from 1");
  if (fields[kSupportNumber].empty()) return std::string("SUPPORT NUMBER is empty");
  if (!isWholeNumber(fields[kQuantity])) return wrong(kQuantity, "a whole number from 1");
  if (!isMassOrNothing(fields[kMassEach])) return wrong(kMassEach, "a mass (a number such as 46.125) or empty");
  if (!isMassOrNothing(fields[kMass])) return wrong(kMass, "a mass (a number such as 46.125) or empty");
  if (fields[kDrawingNumber].empty()) return std::string("DRAWING NO is empty");
  if (!isRevision(fields[kRevision])) return wrong(kRevision, "a revision (capital letters A to Z)");
  const std::optional<IssueStatus> status = statusNamed(fields[kStatus]);
  if (!status) return wrong(kStatus, "NEW, REVISED, UNCHANGED or WITHDRAWN");
  if (!isDate(fields[kDate])) return wrong(kDate, "a date YYYY-MM-DD");
  if (!isFingerprint(fields[kFingerprint])) return wrong(kFingerprint, "a fingerprint (64 hexadecimal digits)");
  // Pads a sixteen-field line with two empty digest fields once the first sixteen columns are
  // checked, so the digest checks and moves below always find their columns.
  fields.resize(kColumnCount);
  for (Column column : {kDxfDigest, kPdfDigest})
    if (!fields[column].empty() && !isFingerprint(fields[column]))
      return wrong(column, "a SHA-256 (64 hexadecimal digits) or empty");
  // A counter number is respelt in place, so the respelt text is what gets stored and what
  // readRegister compares for repeats. A text outside the counter's range must equal the support
  // number exactly.
  if (std::optional<std::string> spelling = counterSpelling(fields[kDrawingNumber])) fields[kDrawingNumber] = *spelling;
  else if (fields[kDrawingNumber] != fields[kSupportNumber])
    return wrong(kDrawingNumber, "a number of the drawing-number counter (such as 00041) or the support number");

  RegisterLine line;
  line.item = static_cast<std::size_t>(digitsValue(fields[kItem]));
  // The strings are moved out of `fields`, which callers must not read afterwards.
  line.identity = {std::move(fields[kSupportNumber]), std::move(fields[kLengthL]),  std::move(fields[kLengthH]),
                   std::move(fields[kLengthL1]),      std::move(fields[kLengthL2]), std::move(fields[kCustomNote])};
  line.title = std::move(fields[kTitle]);
  line.quantity = std::move(fields[kQuantity]);
  line.massEach = std::move(fields[kMassEach]);
  line.mass = std::move(fields[kMass]);
  line.drawingNumber = std::move(fields[kDrawingNumber]);
  line.revision = std::move(fields[kRevision]);
  line.status = *status;
  line.date = std::move(fields[kDate]);
  line.fingerprint = std::move(fields[kFingerprint]);
  line.dxfDigest = std::move(fields[kDxfDigest]);
  line.pdfDigest = std::move(fields[kPdfDigest]);
  return line;
}

}  // namespace

const std::vector<std::string_view>& registerHeadings() {
  static const std::vector<std::string_view> headings(kHeadings.begin(), kHeadings.end());
  return headings;
}

RegisterReading readRegister(std::string_view bytes) {
  RegisterReading reading;
  // Each fault clears the lines read so far and returns at once, so a caller never gets lines
  // together with a fault.
  const auto fault = [&](std::size_t line, std::string what) {
    reading.lines.clear();
    reading.fault = RegisterFault{line, std::move(what)};
    return reading;
  };
  std::map<DrawingIdentity, std::size_t> drawingLines;
  std::map<std::string, std::pair<std::size_t, std::string>> numberLines;  // drawing number: line, support number
  std::size_t columns = kColumnCount;
  std::map<std::size_t, std::size_t> itemLines;  // of the drawings not withdrawn
  std::size_t number = 0;
  // A note of several lines is one field, its line breaks inside quotes.
  CsvRecordReader records(bytes);
  while (std::optional<CsvRecord> split = records.next()) {
    number = split->line;
    if (split->problem) return fault(number, *split->problem);
    if (split->blank) return fault(number, "an empty line");
    // Only the heading line chooses the width: sixteen fields there switch the whole file to the
    // older form, and every later record must then have sixteen.
    if (number == 1 && split->fields.size() == kColumnsWithoutDigests) columns = kColumnsWithoutDigests;
    if (split->fields.size() != columns)
      return fault(number, std::to_string(split->fields.size()) + " fields where a register line has " +
                               std::to_string(columns));
    if (number == 1) {
      for (std::size_t c = 0; c < columns; ++c)
        if (split->fields[c] != kHeadings[c])
          return fault(number, "not the register's headings (column " + std::to_string(c + 1) + " is " +
                                   quotedForMessage(split->fields[c]) + ", not " + quotedForMessage(kHeadings[c]) + ")");
      continue;
    }

    std::variant<RegisterLine, std::string> read = lineOf(split->fields);
    if (const std::string* problem = std::get_if<std::string>(&read)) return fault(number, *problem);
    RegisterLine& line = std::get<RegisterLine>(read);
    if (const auto [at, added] = drawingLines.emplace(line.identity, number); !added)
      return fault(number, "the same drawing as line " + std::to_string(at->second) +
                               " (support number, lengths and custom note)");
    // Withdrawn lines skip the item check, so a withdrawn drawing may keep an item that a live one
    // uses.
    if (line.status != IssueStatus::Withdrawn)
      if (const auto [at, added] = itemLines.emplace(line.item, number); !added)
        return fault(number, "item " + std::to_string(line.item) + " is also on line " + std::to_string(at->second));
    // A number is given once; with support numbers, drawings of one support share theirs.
    if (const auto [at, added] = numberLines.emplace(line.drawingNumber, std::pair(number, line.identity.supportNumber));
        !added && !(line.drawingNumber == line.identity.supportNumber && at->second.second == line.identity.supportNumber))
      return fault(number, "DRAWING NO " + line.drawingNumber + " is also on line " + std::to_string(at->second.first));
    reading.lines.push_back(std::move(line));
  }
  // number stays 0 only when the reader gave no record at all. A file holding only the heading
  // line reads as an empty register.
  if (number == 0) return fault(1, "the file is empty, without the register's headings");
  return reading;
}

std::int64_t numberAfterRegister(const std::vector<RegisterLine>& lines) {
  // Only a drawing number that parses completely as an integer counts, so "S12" is skipped. A
  // value at kLargestCounterValue is skipped too, so value + 1 never goes past it; "00041" and
  // "00007" give 42.
  std::int64_t after = 0;
  for (const RegisterLine& line : lines) {
    const std::string& text = line.drawingNumber;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value < kLargestCounterValue)
      after = std::max(after, value + 1);
  }
  return after;
}

std::optional<RegisterLine> registerLineOf(std::vector<std::string> fields) {
  // Unlike readRegister, this takes only the eighteen-field form that registerFields gives.
  if (fields.size() != kColumnCount) return std::nullopt;
  std::variant<RegisterLine, std::string> read = lineOf(fields);
  if (RegisterLine* line = std::get_if<RegisterLine>(&read)) return std::move(*line);
  return std::nullopt;
}

// The item is written by std::to_string, without the padding itemText gives file names. The fields
// follow the Column order, which registerLineOf and the journal depend on.
std::vector<std::string> registerFields(const RegisterLine& line) {
  const DrawingIdentity& identity = line.identity;
  return {std::to_string(line.item), identity.supportNumber, identity.lengthL,    identity.lengthH,
          identity.lengthL1,          identity.lengthL2,      identity.customNote, line.title,
          line.quantity,              line.massEach,          line.mass,           line.drawingNumber,
          line.revision,              std::string(issueStatusText(line.status)),   line.date,
          line.fingerprint,           line.dxfDigest,         line.pdfDigest};
}

// The full headings are always written, so a register read in the sixteen-column form is saved
// with digest columns.
std::string registerFileText(const std::vector<RegisterLine>& lines) {
  std::string out;
  const auto appendLine = [&out](const auto& fields) {
    bool first = true;
    for (std::string_view field : fields) {
      if (!first) out += ',';
      first = false;
      appendCsvField(out, field, CsvQuoting::WhenNeeded);
    }
    out += "\r\n";
  };
  appendLine(kHeadings);
  for (const RegisterLine& line : lines) appendLine(registerFields(line));
  return out;
}

}  // namespace korvath
