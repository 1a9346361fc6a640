/*
 * Reads each catalogue drawing's ratings from its series database and holds them in an index in
 * catalogue order. RatingsIndex::build loads each series database once through SeriesDatabaseRows
 * and finds the standard's row by its code. It passes that row to ratingsOfRow, which sorts each
 * column by its title into bores, loads, length maxima or unreadable cells. The drawing's title
 * then adds its own bores and, where H is not limited, a fixed height. The index keeps where each
 * series starts, so ofSeries and seriesSize rely on the catalogue listing each series' drawings
 * together.
 */
#include "catalogue/standard_ratings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalogue/find_entries.h"
#include "data/database_loader.h"
#include "data/reference_lists.h"
#include "ground/decimal_numbers.h"
#include "ground/value_reader.h"
#include "units/nominal_bore.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

// A bore within 1e-6 of one already held is skipped, so 2 and 2.0000001 count once, and first
// appearances keep their order.
void addBores(std::vector<double>& bores, std::string_view text) {
  for (double bore : boresNamedIn(text))
    if (std::none_of(bores.begin(), bores.end(), [bore](double held) { return std::fabs(held - bore) < 1e-6; }))
      bores.push_back(bore);
}

// Only the exact trimmed text "N/A" rates nothing. "n/a" or an empty cell does not, and
// ratingsOfRow then files such a cell of a rating column as unreadable.
bool ratesNothing(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  return text == "N/A";
}

}  // namespace

std::string_view lengthNameText(LengthName name) {
  switch (name) {
    case LengthName::L: return "L";
    case LengthName::H: return "H";
    case LengthName::L1: return "L1";
    case LengthName::L2: return "L2";
  }
  // Reached only for a value outside the four enumerators.
  return "L";
}

SeriesDatabaseRows::SeriesDatabaseRows(const std::filesystem::path& baseFolder, UnitSystem units,
                                       const CatalogueRow& row, UserInterface& ui) {
  cells_.baseFolder = baseFolder;
  cells_.unitSystem = units;
  cells_.drawingNumber = row.drawingNumber;
  cells_.databaseName = row.databaseName;
  cells_.dbTableCount = 1;
  // The load writes into this object's own cells_, read-only and with one table.
  LoadDataBase(cells_, ReferenceLists{}, ui, DatabaseLoad::ReadOnly);
  // Row 1 holds the titles, so codes start at row 2. Walking from the last row down, try_emplace
  // keeps the first insert, so a code found in rows 4 and 9 maps to 4.
  for (int r = cells_.dbRowCount[1]; r >= 2; --r) rowOf_.try_emplace(std::string(trimBlanks(cell(1, r))), r);
}

int SeriesDatabaseRows::rowOf(const std::string& standardCode) const {
  auto found = rowOf_.find(standardCode);
  // 0 is never a data row, so callers can test the result as a condition.
  return found == rowOf_.end() ? 0 : found->second;
}

// "MAX LOAD" may stand anywhere in the trimmed title, but "SWL" only as the whole title, so "SWL
// (Kg)" is no load column.
bool isLoadColumnTitle(std::string_view title) {
  const std::string_view text = trimBlanks(title);
  return text.find("MAX LOAD") != std::string_view::npos || text == "SWL";
}

std::optional<LengthName> limitColumnOf(std::string_view title) {
  const std::string_view text = trimBlanks(title);
  for (LengthName name : kLengthNames)
    if (text == std::string(lengthNameText(name)) + " MAX") return name;
  return std::nullopt;
}

std::optional<double> loadOfCell(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  // The units are case-sensitive, so "2500 KG" reads as nothing. The unit is checked but not
  // returned: "5511.5 lb" gives 5511.5.
  if (!text.ends_with("Kg") && !text.ends_with("lb")) return std::nullopt;
  std::string_view number = trimBlanks(text.substr(0, text.size() - 2));
  double value = 0;
  // The whole number must read: "25OO Kg" is no rating of 25 Kg.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The test !(value > 0) turns away zero and negative numbers as well as a failed or partial
  // read.
  if (error != std::errc() || end != number.data() + number.size() || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<double> heightOfTitle(const std::string& title, UnitSystem units) {
  constexpr std::string_view kHigh = " HIGH";
  // In inches the title passes through HeightsToInches before it is read.
  const std::string shown = units == UnitSystem::Inches ? HeightsToInches(title) : title;
  if (!std::string_view(shown).ends_with(kHigh)) return std::nullopt;
  const std::string_view before = std::string_view(shown).substr(0, shown.size() - kHigh.size());
  const std::size_t blank = before.rfind(' ');
  // The number is the last blank-separated word before " HIGH": "SHOE x 150 HIGH" gives "150". A
  // title of only "150 HIGH" has no blank, so the whole rest is read.
  const std::string_view number = blank == std::string_view::npos ? before : before.substr(blank + 1);
  const double value = LeadingNumber(number);
  // A result that is not positive counts as no height.
  return value > 0 ? std::optional<double>(value) : std::nullopt;
}

RowRatings ratingsOfRow(const CurrentSupport& database, int row) {
  RowRatings ratings;
  // Column 1 holds the standard code. Ratings are read from column 2 on, against the titles in row
  // 1.
  const std::string code(trimBlanks(database.dbCells.at(1, row, 1)));
  for (int c = 2; c <= database.dbColumnCount; ++c) {
    const std::string& cell = database.dbCells.at(c, row, 1);
    const std::string& title = database.dbCells.at(c, 1, 1);
    // A cell ending "NB" adds its bores in any column, a rating column included, before the rating
    // checks below.
    if (std::string_view(cell).ends_with("NB")) addBores(ratings.bores, cell);
    if (isLoadColumnTitle(title)) {
      if (std::optional<double> load = loadOfCell(cell))
        ratings.loads.push_back({*load, std::string(trimBlanks(cell))});
      else if (!ratesNothing(cell))
        ratings.unreadable.push_back({code, std::string(trimBlanks(title)), cell});
      // A load column is never also tested as a limit column.
      continue;
    }
    if (std::optional<LengthName> name = limitColumnOf(title)) {
      const std::optional<StandardRating> rating = ratingOfCell(cell);
      // The array is indexed by LengthName, so it must keep the enum's order L, H, L1, L2: an "H
      // MAX" column accepts only a Height rating.
      const RatingKind kinds[] = {RatingKind::Length, RatingKind::Height, RatingKind::Length1, RatingKind::Length2};
      auto& limit = ratings.limits[static_cast<std::size_t>(*name)];
      if (rating && rating->kind == kinds[static_cast<std::size_t>(*name)]) {
        // Two columns of one length: the smaller maximum holds.
        if (!limit || rating->value < limit->value) limit = RatedValue{rating->value, std::string(trimBlanks(cell))};
      } else if (!ratesNothing(cell)) {
        // A rating of the wrong kind, such as a Length in an "H MAX" column, lands here too.
        ratings.unreadable.push_back({code, std::string(trimBlanks(title)), cell});
      }
    }
  }
  return ratings;
}

// Rows run from 2 to the last row of table 1 in order, and each row's cells come in column order.
std::vector<UnreadableRating> unreadableRatings(const CurrentSupport& database) {
  std::vector<UnreadableRating> unreadable;
  for (int r = 2; r <= database.dbRowCount[1]; ++r) {
    RowRatings ratings = ratingsOfRow(database, r);
    unreadable.insert(unreadable.end(), ratings.unreadable.begin(), ratings.unreadable.end());
  }
  return unreadable;
}

RatingsIndex RatingsIndex::build(const std::filesystem::path& baseFolder, UnitSystem units) {
  // Built at start-up and on demand: a file it cannot read is said by the
  // operation that needs it (and by the catalogue check), not here.
  MessageCounter quiet;
  RatingsIndex index;
  index.units_ = units;
  const std::vector<CatalogueRow>& rows = Catalogue::instance().rows();
  index.standards_.reserve(rows.size());
  // There are 64 slots indexed by series. Each starts at rows.size(), which ofSeries and
  // seriesSize read as an empty series.
  index.seriesStart_.assign(64, rows.size());
  std::map<std::string, SeriesDatabaseRows> databases;
  std::map<std::string, RowRatings> byStandard;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CatalogueRow& row = rows[i];
    // Only the first row of a series sets its start.
    if (row.series >= 1 && row.series <= 62 && index.seriesStart_[static_cast<std::size_t>(row.series)] == rows.size())
      index.seriesStart_[static_cast<std::size_t>(row.series)] = i;
    const std::string series = row.seriesCode();
    auto database = databases.find(series);
    // One database is loaded per series code, from the first catalogue row of that series, and
    // every load reports to quiet.
    if (database == databases.end()) database = databases.try_emplace(series, baseFolder, units, row, quiet).first;
    auto [ratings, added] = byStandard.try_emplace(row.standardCode());
    // A standard code met again reuses its ratings, so its unreadable cells join unreadable_ only
    // once.
    if (added) {
      // A code absent from the database leaves empty ratings: no bores, loads or limits, and not
      // unreadable.
      if (const int dbRow = database->second.rowOf(row.standardCode()))
        ratings->second = ratingsOfRow(database->second.cells(), dbRow);
      index.unreadable_.insert(index.unreadable_.end(), ratings->second.unreadable.begin(),
                               ratings->second.unreadable.end());
    }
    RatedStandard standard;
    // The pointer points into the catalogue's row vector, so it stays valid only while that vector
    // is unchanged.
    standard.row = &row;
    standard.bores = ratings->second.bores;
    // The title's bores join after the database's, skipping duplicates.
    addBores(standard.bores, row.title);
    standard.loads = ratings->second.loads;
    standard.limits = ratings->second.limits;
    standard.unreadable = !ratings->second.unreadable.empty();
    // A standard that leaves H open is built to it; only one that does not is as high as its title says.
    if (!standard.limits[static_cast<std::size_t>(LengthName::H)])
      if (std::optional<double> height = heightOfTitle(row.title, units))
        standard.fixedHeight = RatedValue{*height, plainNumber(*height) + " HIGH"};
    index.standards_.push_back(std::move(standard));
  }
  return index;
}

std::vector<const RatedStandard*> RatingsIndex::ofSeries(int series) const {
  std::vector<const RatedStandard*> found;
  // A series outside 1..62 gives an empty list without touching seriesStart_.
  if (series < 1 || series > 62) return found;
  // The walk stops at the first row of another series. A series with no rows starts at
  // standards_.size() and yields nothing.
  for (std::size_t i = seriesStart_[static_cast<std::size_t>(series)]; i < standards_.size(); ++i) {
    if (standards_[i].row->series != series) break;
    found.push_back(&standards_[i]);
  }
  return found;
}

}  // namespace korvath

namespace korvath {

// Counts what ofSeries would return, without building the list.
std::size_t RatingsIndex::seriesSize(int series) const {
  if (series < 1 || series > 62) return 0;
  std::size_t count = 0;
  for (std::size_t i = seriesStart_[static_cast<std::size_t>(series)];
       i < standards_.size() && standards_[i].row->series == series; ++i)
    ++count;
  return count;
}

}  // namespace korvath
