/*
 * Reads a duty list's CSV text into Duty records and turns a duty's texts into values.
 * splitRecords breaks the text into records of cells, each with the line it began on, and handles
 * quoted cells. readDutyList maps the names on the title line to cell positions, builds a Duty for
 * each later record and reports records without TAG or TYPE as problems. The parse functions read
 * loads, lengths, bores, series and quantities in the tree's unit system, and each returns nothing
 * for a text it does not accept.
 */
#include "catalogue/duty_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "catalogue/find_query.h"
#include "catalogue/support_types.h"
#include "ground/number_text.h"
#include "ground/value_reader.h"
#include "units/nominal_bore.h"

namespace korvath {
namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upper(c);
  return result;
}

// One CSV record: its cells and the line it began on.
struct Record {
  std::vector<std::string> cells;
  int line = 0;
};

// line counts physical lines, including line ends inside quoted cells, so each record's line
// number stays right after a multi-line cell. A record of blanks only is dropped, but one with a
// comma is kept, even if all its cells are empty.
std::vector<Record> splitRecords(std::string_view text) {
  std::vector<Record> records;
  Record record;
  std::string cell;
  bool quoted = false;
  bool any = false;  // the record holds a character or a separator
  int line = 1;
  record.line = 1;
  auto endCell = [&] {
    record.cells.push_back(std::move(cell));
    cell.clear();
  };
  auto endRecord = [&] {
    endCell();
    if (any) records.push_back(std::move(record));
    record = Record{};
    any = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted cell gives one quote: "a""b" reads as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        // The closing quote does not end the cell: any characters after it, up to the next comma,
        // are added to it.
        quoted = false;
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    // A quote opens a quoted cell only at its start: `8"` is eight inches.
    if (c == '"' && trimBlanks(cell).empty()) {
      // Blanks written before the opening quote are dropped.
      cell.clear();
      quoted = true;
      any = true;
    } else if (c == ',') {
      endCell();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // "\r\n" counts as one line end; a lone "\r" also ends a record.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      record.line = ++line;
    } else {
      cell += c;
      if (c != ' ' && c != '\t') any = true;
    }
  }
  // Flushes a last line that has no line end; after a final line end, the record left is empty and
  // is dropped.
  endRecord();
  return records;
}

enum Column { kTag, kType, kNb, kLoad, kL, kH, kL1, kL2, kQty, kNote, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames = {"TAG", "TYPE", "NB", "LOAD", "L",
                                                                  "H",   "L1",   "L2", "QTY",  "NOTE"};

// A text without blanks and hyphens, upper case, bracketed parts kept or left out.
std::string squeezed(std::string_view text, bool withBrackets) {
  std::string result;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') {
      depth = std::max(depth - 1, 0);
      continue;
    }
    if (depth > 0 && !withBrackets) continue;
    if (std::isalnum(static_cast<unsigned char>(c))) result += upper(c);
  }
  return result;
}

}  // namespace

DutyList readDutyList(std::string_view content) {
  DutyList list;
  // Skips the UTF-8 byte-order mark.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::vector<Record> records = splitRecords(content);
  // The text is empty or holds blanks only.
  if (records.empty()) {
    list.problems.push_back({1, "no title line: the list must name its columns TAG, TYPE, NB, LOAD, L, H, L1, L2, QTY, NOTE"});
    return list;
  }
  std::array<int, kColumns> at;
  at.fill(-1);
  const Record& titles = records.front();
  for (std::size_t c = 0; c < titles.cells.size(); ++c) {
    const std::string name = upperCase(trimBlanks(titles.cells[c]));
    // Names are compared in upper case with blanks trimmed; the first column with a given name
    // wins, and unknown names are ignored.
    for (int k = 0; k < kColumns; ++k)
      if (name == kColumnNames[static_cast<std::size_t>(k)] && at[static_cast<std::size_t>(k)] < 0)
        at[static_cast<std::size_t>(k)] = static_cast<int>(c);
  }
  // Columns left out stay at -1 and read as empty texts below.
  if (at[kTag] < 0 || at[kType] < 0) {
    list.problems.push_back({titles.line, "the title line names no TAG or no TYPE column"});
    return list;
  }
  for (std::size_t r = 1; r < records.size(); ++r) {
    const Record& record = records[r];
    auto value = [&](Column column) {
      const int c = at[static_cast<std::size_t>(column)];
      // A record shorter than the title line gives empty texts for its missing cells.
      if (c < 0 || static_cast<std::size_t>(c) >= record.cells.size()) return std::string();
      return std::string(trimBlanks(record.cells[static_cast<std::size_t>(c)]));
    };
    Duty duty{value(kTag), value(kType), value(kNb), value(kLoad), {value(kL), value(kH), value(kL1), value(kL2)},
              value(kQty), value(kNote), record.line};
    // Compares against an all-empty duty on the same line, so a record is skipped without a
    // problem when all its named columns are blank, even if other cells hold text.
    if (duty == Duty{{}, {}, {}, {}, {}, {}, {}, record.line}) continue;  // a line of empty cells
    if (duty.tag.empty() || duty.type.empty()) {
      list.problems.push_back({record.line, std::string(duty.tag.empty() ? "no TAG" : "no TYPE") + "; not a duty"});
      continue;
    }
    list.duties.push_back(std::move(duty));
  }
  return list;
}

std::optional<double> parseDutyLoad(std::string_view text, UnitSystem units) {
  std::string_view rest = trimBlanks(text);
  std::size_t end = 0;
  while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) || rest[end] == '.')) ++end;
  const std::optional<double> number = decimalNumber(rest.substr(0, end));
  if (!number || !(*number > 0)) return std::nullopt;
  const std::string unit = upperCase(trimBlanks(rest.substr(end)));
  const bool inches = units == UnitSystem::Inches;
  double kilograms = 0;
  // A bare number is taken in the tree's own unit, unconverted.
  if (unit.empty()) return *number;
  if (unit == "KG" || unit == "KGS")
    kilograms = *number;
  else if (unit == "KN")
    kilograms = *number * 1000 / kStandardGravity;
  else if (unit == "LB" || unit == "LBS")
    return inches ? *number : *number * kKilogramsPerPound;
  else
    return std::nullopt;
  return inches ? kilograms / kKilogramsPerPound : kilograms;
}

std::optional<double> parseDutyLength(std::string_view text, UnitSystem units) {
  std::string_view number = trimBlanks(text);
  if (units == UnitSystem::Inches) {
    // The suffix match is case-sensitive: "59IN" keeps its letters and is then not a number.
    if (number.ends_with("in")) number.remove_suffix(2);
    else if (number.ends_with('"')) number.remove_suffix(1);
    // parseInchNumber reads the inch spellings such as "1-1/2"; when it fails, the decimal reading
    // below is tried.
    const std::optional<double> value = parseInchNumber(trimBlanks(number));
    if (value) return value;
    // Decimal inches the inch sizes do not write ("59.5").
  } else if (number.ends_with("mm")) {
    number.remove_suffix(2);
  }
  const std::optional<double> value = decimalNumber(trimBlanks(number));
  // Zero is accepted as a length, although parseDutyLoad rejects a zero load.
  if (!value || *value < 0) return std::nullopt;
  return value;
}

std::optional<double> parseDutyBore(std::string_view text) {
  const std::vector<FindTerm> terms = parseFindQuery(text);
  // One size, and nothing else but its filler words ("8 inch pipe").
  const FindTerm* size = nullptr;
  // Optional terms are the filler words. Exactly one other term is allowed, and it must be a Size
  // or a Number; the first bore it lists is returned.
  for (const FindTerm& term : terms) {
    if (term.optional) continue;
    if (size || (term.kind != FindTermKind::Size && term.kind != FindTermKind::Number)) return std::nullopt;
    size = &term;
  }
  if (!size || size->bores.empty()) return std::nullopt;
  return size->bores.front();
}

std::vector<int> seriesNamedBy(std::string_view type) {
  const std::string_view text = trimBlanks(type);
  std::vector<int> series;
  // "PS-36", "ps-36", "PS36".
  const std::string code = upperCase(text);
  // "PS" followed by an optional hyphen and one or two digits, and nothing more, is read as a
  // series code; the number is added once for each support type of that series, so a series with
  // no type gives an empty result.
  if (code.starts_with("PS")) {
    std::string_view digits = std::string_view(code).substr(2);
    if (digits.starts_with('-')) digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "PS-360" or "PS-3X" fail this test and go on to the name matching below.
    if (!digits.empty() && digits.size() <= 2 && error == std::errc() && end == digits.data() + digits.size()) {
      for (const SupportType& supportType : supportTypes())
        if (supportType.series == number) series.push_back(number);
      return series;
    }
  }
  // "u-bolt" squeezes to "UBOLT", which equals the bracket-free squeeze of both U-BOLT names.
  const std::string wanted = squeezed(text, true);
  if (wanted.empty()) return series;
  for (const SupportType& supportType : supportTypes())
    if (squeezed(supportType.name, true) == wanted || squeezed(supportType.name, false) == wanted)
      series.push_back(supportType.series);
  // The word matching runs only when no name matched as a whole.
  if (!series.empty()) return series;

  // Every word that is no filler stands whole in the name.
  std::vector<std::string> words;
  for (const NameWord& word : nameWords(text))
    if (!isFillerWord(word.text)) words.push_back(word.text);
  // A text of filler words only names nothing.
  if (words.empty()) return series;
  for (const SupportType& supportType : supportTypes()) {
    const std::vector<NameWord> nameWordsOfType = nameWords(supportType.name);
    // Words must match whole: "trun" does not name TRUNNION.
    const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::any_of(nameWordsOfType.begin(), nameWordsOfType.end(),
                         [&](const NameWord& held) { return held.text == word; });
    });
    if (all) series.push_back(supportType.series);
  }
  return series;
}

std::optional<int> parseDutyQuantity(std::string_view text) {
  const std::string_view number = trimBlanks(text);
  // Empty gives 1; "0", "-2", "3.5" and "3 pcs" give nothing.
  if (number.empty()) return 1;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace korvath
