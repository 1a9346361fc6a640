#include "database_rows.h"

#include <map>
#include <stdexcept>

#include "catalogue/catalogue_table.h"
#include "series_columns.h"

namespace korvath::datagen {
namespace {

using RowFunction = SampleRow (*)(int series, int standard);

RowFunction rowFunction(int series) {
  if (series <= 3) return pipeGuideRow;
  if (series <= 19) return shoeRow;
  if (series == 20) return trunnionRow;
  if (series <= 27) return trunnionFittingRow;
  if (series <= 31) return uBoltRow;
  if (series <= 33 || series == 48) return clampRow;
  if (series <= 35) return cantileverRow;
  if (series <= 39 || series == 45) return frameRow;
  if (series <= 42) return trimmerRow;
  if (series <= 44) return teePostRow;
  if (series <= 47) return columnRow;
  if (series <= 50) return reliefValveRow;
  if (series == 51) return slideAssemblyRow;
  if (series == 52) return shoeHoldDownRow;
  if (series == 53) return reinforcingPadRow;
  if (series <= 57) return vesselCantileverRow;
  if (series <= 59) return vesselGuideRow;
  if (series <= 61) return hangerLugRow;
  return shearLugRow;
}

int standardCount(int series) {
  int count = 0;
  for (const CatalogueRow* row : Catalogue::instance().seriesRows(series))
    if (row->letter == 'A') ++count;
  return count;
}

// Series 58 lists a braced double cantilever (standards 05-06, drawn on the
// series 55 drawing) and two reinforcing pads (07-08, drawn on the series 53
// drawing). Those drawings name the columns of their own series, so these rows
// carry the other series' values in the same column positions; the bracket
// length stays findable by its title in the last column.
SampleRow borrowedRow(int series, int standard, int fromSeries, int fromStandard) {
  SampleRow own = RowBuilder(series, standard).take();
  SampleRow borrowed = rowFunction(fromSeries)(fromSeries, fromStandard);
  for (std::size_t c = 1; c < borrowed.size() && c < own.size(); ++c) own[c] = borrowed[c];
  int lengthColumn = columnOf(series, "L MAX");
  int borrowedLength = columnOf(fromSeries, "L MAX");
  if (lengthColumn > 0)
    own[static_cast<std::size_t>(lengthColumn - 1)] =
        borrowedLength > 0 ? borrowed[static_cast<std::size_t>(borrowedLength - 1)] : SampleValue::notApplicable();
  return own;
}

}  // namespace

RowBuilder::RowBuilder(int series, int standard)
    : series_(series), row_(seriesColumnTitles(series).size(), SampleValue::notApplicable()) {
  if (row_.empty()) throw std::invalid_argument("no layout for series " + std::to_string(series));
  row_[0] = SampleValue::text("PS-" + twoDigits(series) + "-" + twoDigits(standard));
}

RowBuilder& RowBuilder::set(std::string_view title, SampleValue value) {
  int column = columnOf(series_, title);
  if (column == 0) throw std::invalid_argument("series " + std::to_string(series_) + " has no column " + std::string(title));
  row_[static_cast<std::size_t>(column - 1)] = std::move(value);
  return *this;
}

int masterSeries(int series) {
  static const std::map<int, int> masters = {{1, 3},   {2, 3},   {4, 7},   {5, 7},   {6, 7},  {8, 9},
                                             {10, 13}, {11, 13}, {12, 13}, {14, 15}, {16, 17}, {18, 19}};
  auto found = masters.find(series);
  return found == masters.end() ? 0 : found->second;
}

const std::vector<int>& siblingSeries(int master) {
  static const std::map<int, std::vector<int>> siblings = {{3, {1, 2}},       {7, {4, 5, 6}}, {9, {8}},
                                                           {13, {12, 11, 10}}, {15, {14}},     {17, {16}},
                                                           {19, {18}}};
  static const std::vector<int> none;
  auto found = siblings.find(master);
  return found == siblings.end() ? none : found->second;
}

std::vector<SampleRow> seriesDatabaseRows(int series) {
  if (int master = masterSeries(series)) {
    std::vector<SampleRow> rows = seriesDatabaseRows(master);
    const std::string prefix = "PS-" + twoDigits(series);
    for (SampleRow& row : rows) {
      std::string code = row[0].render(UnitSystem::Metric);
      row[0] = SampleValue::text(prefix + code.substr(5));
    }
    return rows;
  }
  std::vector<SampleRow> rows;
  const int count = standardCount(series);
  for (int standard = 1; standard <= count; ++standard) {
    if (series == 58 && (standard == 5 || standard == 6))
      rows.push_back(borrowedRow(series, standard, 55, standard));
    else if (series == 58 && (standard == 7 || standard == 8))
      rows.push_back(borrowedRow(series, standard, 53, standard));
    else if (series == 37 && standard == 10)
      rows.push_back(borrowedRow(series, standard, 35, 9));
    else
      rows.push_back(rowFunction(series)(series, standard));
  }
  return rows;
}

}  // namespace korvath::datagen
