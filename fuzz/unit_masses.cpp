// The unit masses of the steel take-off: the input as UnitMasses.csv, read,
// asked for the masses of its own rows in both unit systems and for every
// kind of line, then weighing a fixed report's supports and material list. A
// mass given is a positive number, and the project total counts only those.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "parts/report_parts.h"
#include "parts/unit_masses.h"
#include "reports/aggregation.h"
#include "reports/take_off.h"

using namespace korvath;

namespace {

// Rows asked about per input: enough for every branch, few enough to stay fast.
constexpr std::size_t kRowsAsked = 16;

void checkMass(const std::optional<double>& mass) {
  if (mass && !(std::isfinite(*mass) && *mass > 0)) fuzz::fail("a unit mass that is not a positive number");
}

void askRows(const UnitMasses& masses) {
  std::size_t asked = 0;
  for (const UnitMassRow& row : masses.rows()) {
    if (++asked > kRowsAsked) break;
    const std::optional<double> value = row.value();
    checkMass(value);
    for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
      for (std::string_view kind : {"NUMBER", "MTRS", "FT", "SQ MTRS", "SQ FT"}) {
        checkMass(masses.unitMassOf(units, {row.materialId, row.size, row.description, kind}));
      }
  }
}

void weighReport(const std::filesystem::path& base, UnitSystem units, SteelStandard steel, UserInterface& ui) {
  std::vector<ReportRow> rows;
  for (std::string_view number : fuzz::kReportStandards)
    rows.push_back({std::string(number), "500", "300", "0", "0", "NOTE", {}});
  rows.push_back(rows.front());
  const PathFinder pathFinder = LoadPathFinder(base, ui);
  ReferenceLists references;
  const MaterialListSettings settings{units, steel};
  SupportLists lists;
  const std::vector<SummaryRow> summary = BuildSummary(rows, lists, base, ui);
  const std::vector<MaterialLine> materials = BuildMaterialList(rows, pathFinder, settings, references, base, ui);
  MassCalculator calculator({pathFinder, base, settings, references}, ui);
  const TakeOff takeOff = BuildTakeOff(rows, summary, materials, calculator);
  if (takeOff.materials.size() != materials.size() || takeOff.supports.size() != summary.size())
    fuzz::fail("a take-off not line for line with its lists");
  double known = 0;
  int unknown = 0;
  for (const MaterialMass& line : takeOff.materials) {
    if (line.mass && !(std::isfinite(*line.mass) && *line.mass >= 0)) fuzz::fail("a material mass below 0");
    if (line.mass)
      known += *line.mass;
    else
      ++unknown;
  }
  if (unknown != takeOff.unknownMaterials) fuzz::fail("the unknown masses miscounted");
  if (std::fabs(known - takeOff.total) > 1e-6 * (1 + std::fabs(known)))
    fuzz::fail("a total that is not the sum of the known masses");
  for (const SupportMass& row : takeOff.supports)
    if (row.each && !(std::isfinite(*row.each) && *row.each >= 0)) fuzz::fail("a support mass below 0");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::writeReportTree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::UnitMasses, data, size);
  const UnitMasses masses = LoadUnitMasses(input.base, input.ui);
  if (masses.rows().size() > size) fuzz::fail("more rows than bytes");
  askRows(masses);
  weighReport(input.base, size % 2 ? UnitSystem::Inches : UnitSystem::Metric,
              size % 3 ? SteelStandard::UK : SteelStandard::US, input.ui);
  return 0;
}
