#pragma once
// DATA/GENSETS/StockLengths.csv: the bars a fabricator buys each linear
// material in. After a title row, seven values a row: the unit system
// ("Metric" or "Inches"), the material ID, the size (empty for every size of
// the ID), the stock lengths on offer separated by blanks ("6000 12000"),
// the saw kerf, the trim cut off each end of a bar, and the shortest offcut
// worth keeping as a remnant; lengths in millimetres in the metric tree and
// inches in the inch tree.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ground/unit_system.h"
#include "ground/user_interface.h"

namespace korvath {

// How one material is bought and cut.
struct StockRule {
  std::vector<double> lengths;  // ascending, each positive
  double kerf = 0;
  double trim = 0;
  double shortestRemnant = 0;
  bool operator==(const StockRule&) const = default;
};

// One row as written.
struct StockRow {
  std::string unitSystem;
  std::string materialId;
  std::string size;
  std::string lengths;
  std::string kerf;
  std::string trim;
  std::string shortestRemnant;

  std::optional<UnitSystem> units() const;
  // The rule, or why the row gives none.
  std::optional<StockRule> rule(std::string* problem = nullptr) const;
  bool operator==(const StockRow&) const = default;
};

class StockList {
 public:
  StockList() = default;
  explicit StockList(std::vector<StockRow> rows);

  const std::vector<StockRow>& rows() const { return rows_; }
  bool present() const { return present_; }
  void setPresent(bool present) { present_ = present; }

  // The rule for the material: the row of its ID and size, else the row of
  // its ID for every size; the first of two equal rows counts, and a row
  // that gives no rule gives nothing.
  std::optional<StockRule> ruleFor(UnitSystem units, std::string_view materialId, std::string_view size) const;

 private:
  using Key = std::tuple<UnitSystem, std::string, std::string>;
  std::vector<StockRow> rows_;
  std::map<Key, std::optional<StockRule>> byMaterial_;
  bool present_ = true;
};

// Reads StockLengths.csv. A file that is not there gives no rows and no
// message; one that cannot be read or ends inside a row shows "An error has
// occured at LoadStockLengths" and keeps the rows read before the fault.
StockList LoadStockLengths(const std::filesystem::path& baseFolder, UserInterface& ui);

// A length text read whole (blanks around allowed), nothing otherwise.
std::optional<double> lengthValue(std::string_view text);

}  // namespace korvath
