/*
 * Builds the database rows of every sample-catalogue series. seriesDatabaseRows first checks
 * masterSeries: a sibling copies its master's rows and gets a new code prefix. Otherwise it makes
 * one row per standard, from 1 up to the count found in the catalogue. Each row comes from the
 * family's row function picked by rowFunction, or from borrowedRow when borrowedStandards lists
 * that standard. RowBuilder gives each row its layout-sized shape and its standard code.
 */
#include "database_rows.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "catalogue/catalogue_table.h"
#include "series_columns.h"
#include "series_families.h"

namespace korvath::datagen {
namespace {

using RowFunction = SampleRow (*)(int series, int standard);

// Maps the series' support family to its row builder. Both vessel cantilever families share one
// builder.
RowFunction rowFunction(int series) {
  switch (familyOf(series)) {
    case SupportFamily::PipeGuide: return pipeGuideRow;
    case SupportFamily::Shoe: return shoeRow;
    case SupportFamily::Trunnion: return trunnionRow;
    case SupportFamily::TrunnionFitting: return trunnionFittingRow;
    case SupportFamily::UBolt: return uBoltRow;
    case SupportFamily::Clamp: return clampRow;
    case SupportFamily::Cantilever: return cantileverRow;
    case SupportFamily::Frame: return frameRow;
    case SupportFamily::Trimmer: return trimmerRow;
    case SupportFamily::TeePost: return teePostRow;
    case SupportFamily::ColumnSupport: return columnRow;
    case SupportFamily::ReliefValveBracket: return reliefValveRow;
    case SupportFamily::SlidePadAssembly: return slideAssemblyRow;
    case SupportFamily::ShoeHoldDown: return shoeHoldDownRow;
    case SupportFamily::ReinforcingPad: return reinforcingPadRow;
    case SupportFamily::VesselCantilever:
    case SupportFamily::VesselBracedCantilever: return vesselCantileverRow;
    case SupportFamily::VesselGuide: return vesselGuideRow;
    case SupportFamily::HangerLug: return hangerLugRow;
    case SupportFamily::ShearLug: return shearLugRow;
  }
  // Reached only for a family value that matches none of the cases above.
  throw std::logic_error("unhandled support family");
}

// Counts the series' catalogue rows lettered 'A' and takes that as its number of standards. A
// series with none gets zero rows.
int standardCount(int series) {
  int count = 0;
  for (const CatalogueRow* row : Catalogue::instance().seriesRows(series))
    if (row->letter == 'A') ++count;
  return count;
}

// A borrowed standard's row: the other series' values under the same titles,
// N/A in the borrowing series' own columns that the standard lacks.
SampleRow borrowedRow(int series, int standard, int fromSeries, int fromStandard) {
  // Starts from the borrowing series' own blank row, so its own code stays in column 1 and every
  // column the lender lacks stays N/A.
  SampleRow own = RowBuilder(series, standard).take();
  SampleRow borrowed = rowFunction(fromSeries)(fromSeries, fromStandard);
  const std::vector<std::string>& titles = seriesColumnTitles(fromSeries);
  // Starts at 1 so the lender's standard code is not copied. Stops at the shorter of the lender's
  // row and title list.
  for (std::size_t c = 1; c < borrowed.size() && c < titles.size(); ++c) {
    const int column = columnOf(series, titles[c]);
    // columnOf gives 1-based columns and 0 for a missing title, so any title the borrower lacks is
    // treated as a generator bug.
    if (column < 1) throw std::logic_error("series " + std::to_string(series) + " lacks column " + titles[c]);
    own[static_cast<std::size_t>(column - 1)] = borrowed[c];
  }
  return own;
}

}  // namespace

// The row takes one N/A per layout title. A series with no titles throws before column 1 would be
// written out of range.
RowBuilder::RowBuilder(int series, int standard)
    : series_(series), row_(seriesColumnTitles(series).size(), SampleValue::notApplicable()) {
  if (row_.empty()) throw std::invalid_argument("no layout for series " + std::to_string(series));
  row_[0] = SampleValue::text("PS-" + twoDigits(series) + "-" + twoDigits(standard));
}

// Setting the same title twice keeps the last value.
RowBuilder& RowBuilder::set(std::string_view title, SampleValue value) {
  int column = columnOf(series_, title);
  if (column == 0) throw std::invalid_argument("series " + std::to_string(series_) + " has no column " + std::string(title));
  row_[static_cast<std::size_t>(column - 1)] = std::move(value);
  return *this;
}

// No master is itself a key here, so the recursion in seriesDatabaseRows goes only one level deep.
int masterSeries(int series) {
  static const std::map<int, int> masters = {{1, 3},   {2, 3},   {4, 7},   {5, 7},   {6, 7},  {8, 9},
                                             {10, 13}, {11, 13}, {12, 13}, {14, 15}, {16, 17}, {18, 19}};
  auto found = masters.find(series);
  return found == masters.end() ? 0 : found->second;
}

// Returns static storage, valid for the whole run. Every unknown master shares one empty vector.
const std::vector<int>& siblingSeries(int master) {
  static const std::map<int, std::vector<int>> siblings = {{3, {1, 2}},       {7, {4, 5, 6}}, {9, {8}},
                                                           {13, {12, 11, 10}}, {15, {14}},     {17, {16}},
                                                           {19, {18}}};
  static const std::vector<int> none;
  auto found = siblings.find(master);
  return found == siblings.end() ? none : found->second;
}

std::vector<SampleRow> seriesDatabaseRows(int series) {
  // A non-zero master means this series is a sibling. Its rows are the master's, rebuilt on each
  // call.
  if (int master = masterSeries(series)) {
    std::vector<SampleRow> rows = seriesDatabaseRows(master);
    const std::string prefix = "PS-" + twoDigits(series);
    for (SampleRow& row : rows) {
      std::string code = row[0].render(UnitSystem::Metric);
      // Drops the master's first five characters ("PS-" and its two digits) and keeps "-NN". So
      // "PS-03-07" becomes "PS-01-07" for series 1.
      row[0] = SampleValue::text(prefix + code.substr(5));
    }
    return rows;
  }
  std::vector<SampleRow> rows;
  const int count = standardCount(series);
  for (int standard = 1; standard <= count; ++standard) {
    const auto& borrowings = borrowedStandards();
    // Only the first entry for this series and standard is used.
    const auto borrowing = std::find_if(borrowings.begin(), borrowings.end(), [&](const BorrowedStandard& b) {
      return b.series == series && b.standard == standard;
    });
    if (borrowing != borrowings.end())
      rows.push_back(borrowedRow(series, standard, borrowing->fromSeries, borrowing->fromStandard));
    else
      rows.push_back(rowFunction(series)(series, standard));
  }
  return rows;
}

}  // namespace korvath::datagen
