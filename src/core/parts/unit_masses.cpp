/*
 * Builds the unit-mass lookup for the steel take-off from the rows of UnitMasses.csv and answers
 * mass queries from it. LoadUnitMasses splits the file into UnitMassRow values, and the UnitMasses
 * constructor indexes each row with a known unit system under its trimmed unit system, ID, size
 * and description. unitMassOf tries an exact key, then the same key with an empty description,
 * then a plate's dimensions with a density row, then a mass carried in a section's name.
 */
#include "parts/unit_masses.h"

#include <array>
#include <charconv>
#include <system_error>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/number_text.h"
#include "ground/value_reader.h"
#include "parts/mass_rules.h"

namespace korvath {
namespace {

// Matches the five UnitMassRow fields filled below, in the same order.
constexpr std::size_t kValuesPerRow = 5;

// Only lines counted in metres or feet can take a mass per length from the section name; NUMBER
// and any other unit cannot.
bool countsInLength(std::string_view units) { return units == "MTRS" || units == "FT"; }

}  // namespace

std::optional<UnitSystem> UnitMassRow::units() const {
  const std::string_view text = trimBlanks(unitSystem);
  if (text == unitSystemText(UnitSystem::Metric)) return UnitSystem::Metric;
  if (text == unitSystemText(UnitSystem::Inches)) return UnitSystem::Inches;
  return std::nullopt;
}

std::optional<double> UnitMassRow::value() const {
  const std::optional<double> number = decimalNumber(trimBlanks(mass));
  // Written as a negated comparison so that zero, negatives and a NaN all give nothing.
  if (!number || !(*number > 0)) return std::nullopt;
  return number;
}

UnitMasses::UnitMasses(std::vector<UnitMassRow> rows) : rows_(std::move(rows)) {
  for (const UnitMassRow& row : rows_) {
    const std::optional<UnitSystem> units = row.units();
    if (!units) continue;
    // try_emplace leaves an existing key alone, so the first row for a material counts; a row
    // without a positive mass still takes its key, storing nothing, and so hides the mass of any
    // later row for it.
    byMaterial_.try_emplace(Key{*units, std::string(trimBlanks(row.materialId)), std::string(trimBlanks(row.size)),
                                std::string(trimBlanks(row.description))},
                            row.value());
  }
}

std::optional<double> UnitMasses::find(UnitSystem units, std::string_view id, std::string_view size,
                                       std::string_view description) const {
  // The keys were trimmed when built and unitMassOf trims before calling, so both sides compare
  // trimmed text.
  auto found = byMaterial_.find(Key{units, std::string(id), std::string(size), std::string(description)});
  return found == byMaterial_.end() ? std::nullopt : found->second;
}

std::optional<double> UnitMasses::unitMassOf(UnitSystem units, const MassQuery& query) const {
  const std::string_view id = trimBlanks(query.materialId);
  const std::string_view size = trimBlanks(query.size);
  const std::string_view description = trimBlanks(query.description);
  if (std::optional<double> mass = find(units, id, size, description)) return mass;
  // Matches a row written with an empty description; an exact row that stored no mass also falls
  // through to here.
  if (std::optional<double> mass = find(units, id, size, {})) return mass;
  const std::string_view lineUnits = trimBlanks(query.units);
  if (lineUnits == "NUMBER") {
    const std::optional<PlateDimensions> plate = plateDimensions(size);
    // The density is kept as a row whose size is kDensitySize and whose description is empty.
    const std::optional<double> density = find(units, id, kDensitySize, {});
    if (plate && density) return plateMass(*plate, *density, units);
  }
  if (countsInLength(lineUnits)) return massPerLengthInName(size, units);
  return std::nullopt;
}

UnitMasses LoadUnitMasses(const std::filesystem::path& baseFolder, UserInterface& ui) {
  const std::filesystem::path file = gensetsFile(baseFolder, GensetsFile::UnitMasses);
  std::error_code error;
  // The error_code form makes a filesystem failure count as no file rather than throw.
  if (!std::filesystem::exists(file, error)) {
    UnitMasses none;
    // Lets callers tell a file that is not there from one that is there but empty.
    none.setPresent(false);
    return none;
  }
  std::optional<std::string> content = readWholeFile(file, FileKind::List);
  if (!content) {
    reportError(ui, "LoadUnitMasses");
    // An unreadable file gives no rows but stays present, unlike a missing one.
    return {};
  }
  TitledRows<kValuesPerRow> read = readTitledRows<kValuesPerRow>(*content);
  // A short read is reported, but the rows read before the fault are still used.
  if (!read.complete) reportError(ui, "LoadUnitMasses");
  std::vector<UnitMassRow> rows;
  for (std::array<std::string, kValuesPerRow>& values : read.rows)
    rows.push_back({std::move(values[0]), std::move(values[1]), std::move(values[2]), std::move(values[3]),
                    std::move(values[4])});
  return UnitMasses(std::move(rows));
}

}  // namespace korvath
