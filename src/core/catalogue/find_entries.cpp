#include "catalogue/find_entries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "catalogue/catalogue_table.h"
#include "catalogue/support_list.h"
#include "catalogue/support_types.h"
#include "data/database_loader.h"
#include "ground/current_support.h"
#include "ground/value_reader.h"
#include "units/nominal_bore.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

// The index is built at start-up and after a change of units: a file it
// cannot read is said by the operation that needs it, not here.
class QuietInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
};

// A series database as the program loads it for one of its drawings,
// read into a record of its own: the session's record is left alone, and no
// sibling database is rewritten.
class SeriesDatabase {
 public:
  SeriesDatabase(const std::filesystem::path& baseFolder, UnitSystem units, const CatalogueRow& row, UserInterface& ui) {
    cells_.baseFolder = baseFolder;
    cells_.unitSystem = units;
    cells_.drawingNumber = row.drawingNumber;
    cells_.databaseName = row.databaseName;
    cells_.dbTableCount = 1;
    LoadDataBase(cells_, ReferenceLists{}, ui, DatabaseLoad::ReadOnly);
    for (int r = cells_.dbRowCount[1]; r >= 2; --r) rowOf_.try_emplace(std::string(trimBlanks(cell(1, r))), r);
    for (int c = 1; c <= cells_.dbColumnCount; ++c) {
      const std::string_view title = trimBlanks(cell(c, 1));
      if (title.find("MAX LOAD") != std::string_view::npos || title == "SWL") loadColumns_.push_back(c);
    }
  }

  // The standard's row (the last one wins, as in the program), or 0.
  int rowOf(const std::string& standardCode) const {
    auto found = rowOf_.find(standardCode);
    return found == rowOf_.end() ? 0 : found->second;
  }
  int columnCount() const { return cells_.dbColumnCount; }
  const std::string& cell(int column, int row) const { return cells_.dbCells.at(column, row, 1); }
  bool isLoadColumn(int column) const {
    return std::find(loadColumns_.begin(), loadColumns_.end(), column) != loadColumns_.end();
  }

 private:
  CurrentSupport cells_;  // only the database block is used
  std::map<std::string, int> rowOf_;
  std::vector<int> loadColumns_;
};

// Descriptions by the first characters of the list's first field: standard
// codes of SupportList.csv, series codes of SupportListShort.csv. The last
// entry wins, as FindShortDescription has it.
std::map<std::string, std::string, std::less<>> descriptionsBy(const TextPairList& list, std::size_t keyLength) {
  std::map<std::string, std::string, std::less<>> descriptions;
  for (int i = 0; i < list.count && i < static_cast<int>(list.first.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    descriptions[list.first[at].substr(0, keyLength)] = list.second[at];
  }
  return descriptions;
}

std::string lookUp(const std::map<std::string, std::string, std::less<>>& descriptions, std::string_view key) {
  auto found = descriptions.find(key);
  return found == descriptions.end() ? std::string() : found->second;
}

std::string_view typeNameOf(int series) {
  for (const SupportType& type : supportTypes())
    if (type.series == series) return type.name;
  return {};
}

// A load cell: "2500 Kg" or "5511.5 lb".
std::optional<double> loadOfCell(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  if (!text.ends_with("Kg") && !text.ends_with("lb")) return std::nullopt;
  const double value = LeadingNumber(text);
  return value > 0 ? std::optional<double>(value) : std::nullopt;
}

// The height a shoe's title ends with, as the sheet shows it in the unit
// system: "... x 150 HIGH" is 150 (millimetres) or 6 (inches).
std::optional<double> heightOfTitle(const std::string& title, UnitSystem units) {
  constexpr std::string_view kHigh = " HIGH";
  const std::string shown = units == UnitSystem::Inches ? HeightsToInches(title) : title;
  if (!std::string_view(shown).ends_with(kHigh)) return std::nullopt;
  const std::string_view before = std::string_view(shown).substr(0, shown.size() - kHigh.size());
  const std::size_t blank = before.rfind(' ');
  const std::string_view number = blank == std::string_view::npos ? before : before.substr(blank + 1);
  const double value = LeadingNumber(number);
  return value > 0 ? std::optional<double>(value) : std::nullopt;
}

void addBores(std::vector<double>& bores, std::string_view text) {
  for (double bore : boresNamedIn(text))
    if (std::none_of(bores.begin(), bores.end(), [bore](double held) { return std::fabs(held - bore) < 1e-6; }))
      bores.push_back(bore);
}

// Sizes and ratings of the standard's database row.
void addDatabaseRow(FindEntry& entry, const SeriesDatabase& database, int row) {
  for (int c = 2; c <= database.columnCount(); ++c) {
    const std::string& cell = database.cell(c, row);
    if (std::string_view(cell).ends_with("NB")) addBores(entry.bores, cell);
    if (std::optional<StandardRating> rating = ratingOfCell(cell)) entry.ratings.push_back(*rating);
    if (database.isLoadColumn(c))
      if (std::optional<double> load = loadOfCell(cell)) entry.ratings.push_back({RatingKind::Load, *load});
  }
}

}  // namespace

std::optional<StandardRating> ratingOfCell(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos || !text.ends_with(" MAX") || text.size() < blank + 5) return std::nullopt;
  const std::string_view name = text.substr(0, blank);
  std::string_view number = text.substr(blank + 1, text.size() - 4 - (blank + 1));
  // The inch tree writes "L 59in MAX".
  if (number.ends_with("in")) number.remove_suffix(2);
  const std::optional<double> value = parseInchNumber(number);
  if (!value || *value <= 0) return std::nullopt;
  if (name == "L") return StandardRating{RatingKind::Length, *value};
  if (name == "H") return StandardRating{RatingKind::Height, *value};
  if (name == "L1") return StandardRating{RatingKind::Length1, *value};
  if (name == "L2") return StandardRating{RatingKind::Length2, *value};
  return std::nullopt;
}

std::vector<FindEntry> readFindEntries(const std::filesystem::path& baseFolder, UnitSystem units) {
  QuietInterface quiet;
  SupportLists lists;
  LoadSupportList(lists, baseFolder, quiet);
  LoadSupportShortList(lists, baseFolder, quiet);
  const auto descriptions = descriptionsBy(lists.supports, 8);
  const auto seriesDescriptions = descriptionsBy(lists.series, 5);

  std::vector<FindEntry> entries;
  const std::vector<CatalogueRow>& rows = Catalogue::instance().rows();
  entries.reserve(rows.size());
  std::map<std::string, SeriesDatabase> databases;
  for (const CatalogueRow& row : rows) {
    const std::string series = row.seriesCode();
    auto database = databases.find(series);
    if (database == databases.end())
      database = databases.try_emplace(series, baseFolder, units, row, quiet).first;

    FindEntry entry;
    entry.drawingNumber = row.drawingNumber;
    entry.title = row.title;
    entry.shortTitle = shortTitleOf(row.title);
    entry.names = {row.title, std::string(typeNameOf(row.series)), lookUp(descriptions, row.standardCode()),
                   lookUp(seriesDescriptions, series)};
    // The pick list names each variant by its letter.
    entry.caption = std::string("TYPE ") + row.letter;
    addBores(entry.bores, row.title);
    if (const int dbRow = database->second.rowOf(row.standardCode())) addDatabaseRow(entry, database->second, dbRow);
    if (std::optional<double> height = heightOfTitle(row.title, units))
      entry.ratings.push_back({RatingKind::Height, *height});
    entries.push_back(std::move(entry));
  }
  return entries;
}

FindIndex buildFindIndex(const std::filesystem::path& baseFolder, UnitSystem units) {
  return FindIndex(readFindEntries(baseFolder, units), units);
}

}  // namespace korvath
