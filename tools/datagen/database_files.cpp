/*
 * Builds a series database file as text: a header line of the column count and labels, then the
 * title row and one row per standard with each value rendered in the given unit system. Every row
 * goes through appendRow, which rejects any cell that would need quoting.
 */
#include "database_files.h"

#include <stdexcept>

#include "database_rows.h"
#include "series_columns.h"

namespace korvath::datagen {
namespace {

void appendRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // Cells are written without quotes, so they may hold neither a comma nor a leading quote.
    if (cells[c].find(',') != std::string::npos || (!cells[c].empty() && cells[c][0] == '"'))
      throw std::logic_error("database cell cannot be written unquoted: " + cells[c]);
    if (c > 0) out += ',';
    out += cells[c];
  }
  // Every row ends with CR LF, the last one included.
  out += "\r\n";
}

}  // namespace

std::string seriesDatabaseContent(int series, UnitSystem units) {
  const std::vector<std::string>& titles = seriesColumnTitles(series);
  const std::size_t columns = titles.size();
  // With 4 titles the header reads " 4, 2, 3, 4": the count, then labels 2 through N.
  std::string out = " " + std::to_string(columns) + ",";
  for (std::size_t c = 2; c < columns; ++c) out += " " + std::to_string(c) + ",";
  out += " " + std::to_string(columns) + "\r\n";
  appendRow(out, titles);
  for (const SampleRow& row : seriesDatabaseRows(series)) {
    std::vector<std::string> cells;
    for (const SampleValue& value : row) cells.push_back(value.render(units));
    appendRow(out, cells);
  }
  return out;
}

}  // namespace korvath::datagen
