/*
 * Words take-off masses as cells, totals and a banner; the inch system uses pounds and short tons,
 * and every other unit system kilograms and tonnes.
 */
#include "reports/mass_texts.h"

#include "ground/decimal_numbers.h"
#include "ground/data_tree.h"

namespace korvath {
namespace {

constexpr double kKilogramsPerTonne = 1000.0;
constexpr double kPoundsPerShortTon = 2000.0;
constexpr int kTotalDecimals = 2;
constexpr int kLargeUnitDecimals = 3;

}  // namespace

std::string_view massUnitName(UnitSystem units) { return units == UnitSystem::Inches ? "lb" : "kg"; }

std::string_view largeMassUnitName(UnitSystem units) { return units == UnitSystem::Inches ? "short tons" : "t"; }

std::string massCell(const std::optional<double>& mass) { return mass ? plainNumber(roundedMass(*mass)) : std::string(); }

double totalInLargeUnit(const TakeOff& takeOff) {
  // For example, 12345.678 kg divided by 1000 gives 12.346 t at three decimals, and 27216 lb
  // divided by 2000 gives 13.608 short tons.
  return takeOff.total / (takeOff.units == UnitSystem::Inches ? kPoundsPerShortTon : kKilogramsPerTonne);
}

std::string totalMassText(const TakeOff& takeOff, const NumberFormat& format) {
  return "TOTAL MASS " + FormatNumber(takeOff.total, kTotalDecimals, format) + " " +
         std::string(massUnitName(takeOff.units)) + " = " +
         FormatNumber(totalInLargeUnit(takeOff), kLargeUnitDecimals, format) + " " +
         std::string(largeMassUnitName(takeOff.units));
}

std::string unknownMassBanner(const TakeOff& takeOff) {
  // The empty text means no banner is shown.
  if (takeOff.unknownMaterials == 0) return {};
  const std::size_t count = takeOff.materials.size();
  // Singular and plural are chosen separately: the material count sets "material" or "materials",
  // and the unknown count sets "has" or "have".
  std::string text = std::to_string(takeOff.unknownMaterials) + " of " + std::to_string(count) +
                     (count == 1 ? " material" : " materials") + (takeOff.unknownMaterials == 1 ? " has" : " have") +
                     " no known mass: their mass cells are blank and the total leaves them out";
  // When no unit-mass file was found, the banner names that file as the reason the masses are
  // unknown.
  if (!takeOff.unitMassesFound)
    text += " (there is no " + std::string(gensetsFileName(GensetsFile::UnitMasses)) + " in DATA/GENSETS)";
  return text;
}

}  // namespace korvath
