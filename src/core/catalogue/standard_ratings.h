#pragma once
// What each standard of the catalogue is rated for, read from its series
// database as the Find box reads it: the bores it is made for, its safe
// working loads and the maxima of the lengths it leaves open ("L 1500 MAX"),
// and the height a fixed-height standard's title states ("x 150 HIGH").
// A rating cell that does not read is kept apart, so that no standard is
// ever taken as unlimited because its cell could not be read.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "catalogue/find_query.h"
#include "ground/current_support.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"

namespace korvath {

// The four lengths a duty or a standard names, in this order.
enum class LengthName { L, H, L1, L2 };
inline constexpr std::array<LengthName, 4> kLengthNames = {LengthName::L, LengthName::H, LengthName::L1,
                                                           LengthName::L2};
std::string_view lengthNameText(LengthName name);  // "L", "H", "L1", "L2"

// A series database as the program loads it for one of its drawings, read
// into a record of its own: the session's record is left alone and no
// sibling database is rewritten. Faults go to the given port.
class SeriesDatabaseRows {
 public:
  SeriesDatabaseRows(const std::filesystem::path& baseFolder, UnitSystem units, const CatalogueRow& row,
                     UserInterface& ui);

  // The standard's row (the last one wins, as in the program), or 0.
  int rowOf(const std::string& standardCode) const;
  int columnCount() const { return cells_.dbColumnCount; }
  int rowCount() const { return cells_.dbRowCount[1]; }
  const std::string& cell(int column, int row) const { return cells_.dbCells.at(column, row, 1); }
  const std::string& title(int column) const { return cell(column, 1); }
  const CurrentSupport& cells() const { return cells_; }

 private:
  CurrentSupport cells_;  // only the database block is used
  std::map<std::string, int> rowOf_;
};

// A load column: its title holds "MAX LOAD" or is "SWL".
bool isLoadColumnTitle(std::string_view title);
// The length a column's maxima limit: "L MAX", "H MAX", "L1 MAX", "L2 MAX".
std::optional<LengthName> limitColumnOf(std::string_view title);

// A load cell: "2500 Kg" or "5511.5 lb"; nothing for any other text.
std::optional<double> loadOfCell(std::string_view cell);

// The height a fixed-height standard's title ends with, as the sheet shows
// it in the unit system: "... x 150 HIGH" is 150 (millimetres) or 6 (inches).
std::optional<double> heightOfTitle(const std::string& title, UnitSystem units);

// A rating of a standard: its value in the tree's units and the cell's text.
struct RatedValue {
  double value = 0;
  std::string text;  // "2500 Kg", "L 1500 MAX", "150 HIGH"
};

// A cell of a rating column that states no rating.
struct UnreadableRating {
  std::string standardCode;  // "PS-36-03"
  std::string column;        // the column's title, "SWL"
  std::string cell;          // as the database holds it
  bool operator==(const UnreadableRating&) const = default;
};

// The ratings of one database row. A cell left "N/A" rates nothing; any other
// text of a rating column that is no rating is unreadable.
struct RowRatings {
  std::vector<double> bores;  // nominal bores, inches
  std::vector<RatedValue> loads;
  std::array<std::optional<RatedValue>, 4> limits;  // by LengthName
  std::vector<UnreadableRating> unreadable;
};
RowRatings ratingsOfRow(const CurrentSupport& database, int row);

// The rating cells of every standard of a loaded database that do not read.
std::vector<UnreadableRating> unreadableRatings(const CurrentSupport& database);

// One drawing with its ratings.
struct RatedStandard {
  const CatalogueRow* row = nullptr;
  std::vector<double> bores;                         // the row's and the title's
  std::vector<RatedValue> loads;                     // every load it is rated for
  std::array<std::optional<RatedValue>, 4> limits;   // the lengths it leaves open, with their maxima
  std::optional<RatedValue> fixedHeight;             // a shoe's "150 HIGH"
  bool unreadable = false;                           // a rating cell did not read
};

class RatingsIndex {
 public:
  RatingsIndex() = default;
  // Every drawing of the catalogue, in its order, rated from the tree of the given units.
  static RatingsIndex build(const std::filesystem::path& baseFolder, UnitSystem units);

  UnitSystem units() const noexcept { return units_; }
  const std::vector<RatedStandard>& standards() const noexcept { return standards_; }
  // The drawings of one series (1..62), in catalogue order.
  std::vector<const RatedStandard*> ofSeries(int series) const;
  std::size_t seriesSize(int series) const;
  // The cells that did not read, each standard's once.
  const std::vector<UnreadableRating>& unreadable() const noexcept { return unreadable_; }

 private:
  UnitSystem units_ = UnitSystem::Metric;
  std::vector<RatedStandard> standards_;
  std::vector<std::size_t> seriesStart_;  // first standard of each series, and one past the last
  std::vector<UnreadableRating> unreadable_;
};

}  // namespace korvath
