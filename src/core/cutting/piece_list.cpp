/*
 * Reads a delimited piece list: the title row is matched to the known columns, then each row is
 * checked and expanded into pieces. A ValueReader supplies values, and nextRow groups them into
 * rows with their starting line. Faults are collected as problems naming their line, never thrown,
 * and a fault in the title row stops the reading before any piece row.
 */
#include "cutting/piece_list.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "ground/number_text.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

enum class Column { Section, Length, Quantity, Mark };

// The order here is also the order in which missing columns are reported.
constexpr std::pair<std::string_view, Column> kColumns[] = {
    {"SECTION", Column::Section}, {"LENGTH", Column::Length}, {"QTY", Column::Quantity}, {"MARK", Column::Mark}};

// Spreadsheets write headings in any case.
std::string upperCase(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps std::toupper from getting a negative char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::string lineSource(int line) { return "line " + std::to_string(line); }

// One row's values and the line it starts on; nothing at the end.
std::optional<std::pair<int, std::vector<std::string>>> nextRow(ValueReader& reader) {
  if (reader.atEnd()) return std::nullopt;
  const int line = reader.line();
  std::vector<std::string> values;
  // Values are taken until the reader reports that the last one ended its line; the end of the
  // content also ends the row.
  while (std::optional<std::string_view> value = reader.next()) {
    values.emplace_back(*value);
    if (reader.lastEndedLine()) break;
  }
  return std::make_pair(line, std::move(values));
}

}  // namespace

PieceListReading ReadPieceList(std::string_view content) {
  PieceListReading reading;
  ValueReader reader(content);
  std::optional<std::pair<int, std::vector<std::string>>> titles = nextRow(reader);
  if (!titles) {
    reading.problems.push_back({lineSource(1), "the list is empty: it needs a title row naming SECTION, LENGTH and QTY"});
    return reading;
  }
  std::vector<std::optional<Column>> columns;
  for (const std::string& title : titles->second) {
    const std::string name = upperCase(trimBlanks(title));
    const auto known = std::find_if(std::begin(kColumns), std::end(kColumns),
                                    [&](const auto& column) { return column.first == name; });
    if (known == std::end(kColumns)) {
      reading.problems.push_back({lineSource(titles->first), "unknown column \"" + std::string(trimBlanks(title)) +
                                                                 "\" (the columns are SECTION, LENGTH, QTY and MARK)"});
      // An empty slot keeps the positions of columns aligned with the positions of values in each
      // row.
      columns.emplace_back();
    } else if (std::find(columns.begin(), columns.end(), known->second) != columns.end()) {
      reading.problems.push_back({lineSource(titles->first), "the column " + name + " is named twice"});
      columns.emplace_back();
    } else {
      columns.emplace_back(known->second);
    }
  }
  // MARK may be left out; SECTION, LENGTH and QTY must each be named.
  for (const auto& [name, column] : kColumns)
    if (column != Column::Mark && std::find(columns.begin(), columns.end(), column) == columns.end())
      reading.problems.push_back({lineSource(titles->first), "the column " + std::string(name) + " is missing"});
  // Any title problem ends the reading here, so every slot in columns holds a column from now on.
  if (!reading.problems.empty()) return reading;
  reading.columnsRead = true;

  while (std::optional<std::pair<int, std::vector<std::string>>> row = nextRow(reader)) {
    const auto& [line, values] = *row;
    // A row that is all blanks is passed over without a problem.
    if (std::all_of(values.begin(), values.end(), [](const std::string& v) { return trimBlanks(v).empty(); })) continue;
    const std::string source = lineSource(line);
    // Fewer values than columns is allowed: the missing values stay empty and then fail their own
    // checks below.
    if (values.size() > columns.size()) {
      reading.problems.push_back({source, "the row has " + std::to_string(values.size()) + " values for " +
                                              std::to_string(columns.size()) + " columns"});
      continue;
    }
    PieceToCut piece;
    piece.source = source;
    std::string lengthTextGiven, quantityText;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string value(trimBlanks(values[i]));
      // This dereference relies on the return after the title checks, which is taken whenever any
      // slot is empty.
      switch (*columns[i]) {
        case Column::Section: piece.section = value; break;
        case Column::Length: lengthTextGiven = value; break;
        case Column::Quantity: quantityText = value; break;
        case Column::Mark: piece.mark = value; break;
      }
    }
    bool good = true;
    if (piece.section.empty()) {
      reading.problems.push_back({source, "no SECTION is given"});
      good = false;
    }
    // lengthValue trims blanks and allows one leading '+': "+1500" gives 1500, while "0", "-3" and
    // "12mm" are each problems.
    const std::optional<double> length = lengthValue(lengthTextGiven);
    if (!length || !(*length > 0)) {
      reading.problems.push_back({source, "the LENGTH \"" + lengthTextGiven + "\" is not a positive number"});
      good = false;
    }
    const std::optional<long long> quantity = wholeNumber(trimBlanks(quantityText), NumberSign::Allowed);
    // The cap bounds the copies made below: a row with QTY 1000000 adds a million pieces, and
    // 1000001 is refused.
    if (!quantity || *quantity <= 0 || *quantity > 1'000'000) {
      reading.problems.push_back(
          {source, "the QTY \"" + quantityText + "\" is not a whole number from 1 to 1000000"});
      good = false;
    }
    // All three checks run before this skip, so one row can report up to three problems.
    if (!good) continue;
    piece.length = *length;
    // Every copy keeps the row's source, so all pieces from one row name the same line.
    for (long long n = 0; n < *quantity; ++n) reading.pieces.push_back(piece);
  }
  return reading;
}

}  // namespace korvath
