/*
 * Builds one search entry for each catalogue row from the data tree of one unit system. The two
 * support lists are read through an interface that answers every message without showing it, and
 * are turned into description maps keyed by standard and series code. Each series database is
 * opened once, the first time a row of that series comes up, and is kept for the later rows. Each
 * entry collects the row's names, its variant caption, the bores named in the title and database
 * cells, and the ratings from those cells and the title. buildFindIndex hands these entries to
 * FindIndex.
 */
#include "catalogue/find_entries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "catalogue/catalogue_table.h"
#include "catalogue/standard_ratings.h"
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
  // A Yes/No question is answered No and any other message Ok, so a file that fails to read does
  // not stop the build.
  MessageAnswer showMessage(const Message& message) override {
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
};

// Descriptions by the first characters of the list's first field: standard
// codes of SupportList.csv, series codes of SupportListShort.csv. The last
// entry wins, as FindShortDescription has it.
std::map<std::string, std::string, std::less<>> descriptionsBy(const TextPairList& list, std::size_t keyLength) {
  std::map<std::string, std::string, std::less<>> descriptions;
  // The loop stops at count or at the vector's size, whichever is smaller. Keys are the first
  // keyLength characters (the whole field when it is shorter), and a later duplicate key
  // overwrites an earlier one.
  for (int i = 0; i < list.count && i < static_cast<int>(list.first.size()); ++i) {
    const auto at = static_cast<std::size_t>(i);
    descriptions[list.first[at].substr(0, keyLength)] = list.second[at];
  }
  return descriptions;
}

// A code that is absent gives an empty description.
std::string lookUp(const std::map<std::string, std::string, std::less<>>& descriptions, std::string_view key) {
  auto found = descriptions.find(key);
  return found == descriptions.end() ? std::string() : found->second;
}

// The name of the first support type with this series, or empty when there is none.
std::string_view typeNameOf(int series) {
  for (const SupportType& type : supportTypes())
    if (type.series == series) return type.name;
  return {};
}

void addBores(std::vector<double>& bores, std::string_view text) {
  // Bores within 1e-6 of one already held are not added again, so a size named in both the title
  // and the database is kept once.
  for (double bore : boresNamedIn(text))
    if (std::none_of(bores.begin(), bores.end(), [bore](double held) { return std::fabs(held - bore) < 1e-6; }))
      bores.push_back(bore);
}

// Sizes and ratings of the standard's database row.
void addDatabaseRow(FindEntry& entry, const SeriesDatabaseRows& database, int row) {
  // Column 1 is not read; columns 2 to columnCount, both included, are. One cell may give a bore,
  // a rating and a load.
  for (int c = 2; c <= database.columnCount(); ++c) {
    const std::string& cell = database.cell(c, row);
    if (std::string_view(cell).ends_with("NB")) addBores(entry.bores, cell);
    if (std::optional<StandardRating> rating = ratingOfCell(cell)) entry.ratings.push_back(*rating);
    // A load comes from the column's title and not from the cell's text.
    if (isLoadColumnTitle(database.title(c)))
      if (std::optional<double> load = loadOfCell(cell)) entry.ratings.push_back({RatingKind::Load, *load});
  }
}

}  // namespace

std::optional<StandardRating> ratingOfCell(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  const std::size_t blank = text.find(' ');
  // The cell must end in " MAX" and have at least one character between its first blank and that
  // ending. "L1 300 MAX" gives name "L1" and number "300"; "H 39in MAX" gives a height of 39.
  if (blank == std::string_view::npos || !text.ends_with(" MAX") || text.size() < blank + 5) return std::nullopt;
  const std::string_view name = text.substr(0, blank);
  std::string_view number = text.substr(blank + 1, text.size() - 4 - (blank + 1));
  // The inch tree writes "L 59in MAX".
  if (number.ends_with("in")) number.remove_suffix(2);
  const std::optional<double> value = parseInchNumber(number);
  // Zero, a negative value or an unreadable number gives nothing, and so does any other name, such
  // as "W 10 MAX".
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
  std::map<std::string, SeriesDatabaseRows> databases;
  for (const CatalogueRow& row : rows) {
    const std::string series = row.seriesCode();
    auto database = databases.find(series);
    // Each series database is opened from the first row of its series and is shared by that
    // series' later rows.
    if (database == databases.end())
      database = databases.try_emplace(series, baseFolder, units, row, quiet).first;

    FindEntry entry;
    entry.drawingNumber = row.drawingNumber;
    entry.title = row.title;
    entry.shortTitle = shortTitleOf(row.title);
    // Names are the title, the type name and the standard and series descriptions; a missing one
    // is an empty string.
    entry.names = {row.title, std::string(typeNameOf(row.series)), lookUp(descriptions, row.standardCode()),
                   lookUp(seriesDescriptions, series)};
    // The pick list names each variant by its letter.
    entry.caption = std::string("TYPE ") + row.letter;
    addBores(entry.bores, row.title);
    // rowOf giving 0 means the standard has no database row, so the entry then gets no database
    // sizes or ratings.
    if (const int dbRow = database->second.rowOf(row.standardCode())) addDatabaseRow(entry, database->second, dbRow);
    // A height read from the title is added after the database ratings.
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
