#pragma once
// DATA/GENSETS/UnitMasses.csv: the mass of one unit of a material line, for
// the steel take-off. After a title row, five values a row: the unit system
// ("Metric" or "Inches"), the material ID, the size, a description (empty for
// any description of that ID and size) and the mass of one unit of the line's
// quantity: kg per metre, per square metre or each in the metric tree, lb
// per foot, per square foot or each in the inch tree. A row whose size is
// "DENSITY" gives the density of the ID's material (kg/m3 or lb/ft3), from
// which plates and flats "LxWxT" counted in NUMBER take their masses; a
// section whose name carries its mass per length needs no row at all.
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

inline constexpr std::string_view kDensitySize = "DENSITY";

// One row as written.
struct UnitMassRow {
  std::string unitSystem;
  std::string materialId;
  std::string size;
  std::string description;
  std::string mass;

  // The unit system the row is for; nothing for any other text.
  std::optional<UnitSystem> units() const;
  // The mass when it is a positive number; nothing otherwise.
  std::optional<double> value() const;
  bool operator==(const UnitMassRow&) const = default;
};

// The material a unit mass is asked for.
struct MassQuery {
  std::string_view materialId;
  std::string_view size;
  std::string_view description;
  std::string_view units;  // the line's UNITS: "NUMBER", "MTRS", "FT", ...
};

class UnitMasses {
 public:
  UnitMasses() = default;
  explicit UnitMasses(std::vector<UnitMassRow> rows);

  // The rows as read, in file order.
  const std::vector<UnitMassRow>& rows() const { return rows_; }
  // False when the file was not there to read.
  bool present() const { return present_; }
  void setPresent(bool present) { present_ = present; }

  // The mass of one unit of the material in the unit system, or nothing when
  // it is not known: a row for its ID, size and description, else for its ID
  // and size, else a plate "LxWxT" counted in NUMBER with a density for its
  // ID, else a section counted in length whose name carries its mass. Texts
  // are compared with surrounding blanks removed; a row without a positive
  // mass gives nothing, and of two rows for one material the first counts.
  std::optional<double> unitMassOf(UnitSystem units, const MassQuery& query) const;

 private:
  using Key = std::tuple<UnitSystem, std::string, std::string, std::string>;
  std::optional<double> find(UnitSystem units, std::string_view id, std::string_view size,
                             std::string_view description) const;

  std::vector<UnitMassRow> rows_;
  std::map<Key, std::optional<double>> byMaterial_;
  bool present_ = true;
};

// Reads UnitMasses.csv. A file that is not there gives no rows and no message
// (every mass is then unknown, and the take-off says so); a file that cannot
// be read or ends inside a row shows "An error has occured at LoadUnitMasses"
// and keeps the rows read before the fault.
UnitMasses LoadUnitMasses(const std::filesystem::path& baseFolder, UserInterface& ui);

}  // namespace korvath
