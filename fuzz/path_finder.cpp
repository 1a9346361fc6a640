// The path finder of the project material list: the input as PathFinder.txt,
// each pair looked up and led to its parts list in both unit trees, then the
// parts lists of a report's rows read through it, once by row and once by the
// reader that keeps each list, and merged into the material list. A parts
// list found never lies outside its unit tree, and the two reads agree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/reference_lists.h"
#include "fuzz_support.h"
#include "ground/value_reader.h"
#include "parts/report_parts.h"
#include "reports/aggregation.h"

using namespace korvath;

namespace {

// Pairs looked up and rows read per input: enough to reach every branch
// without a long file turning each input into thousands of file lookups.
constexpr std::size_t kPairsChecked = 16;
constexpr std::size_t kRowsRead = 12;

// <unit tree>/<series>/<folder>/<file>, nothing climbing out on the way.
void checkInsideUnitsTree(const std::filesystem::path& file, const std::filesystem::path& base, UnitSystem units) {
  const std::filesystem::path relative = file.lexically_normal().lexically_relative(unitsTreeFolder(base, units));
  const std::size_t depth = static_cast<std::size_t>(std::distance(relative.begin(), relative.end()));
  if (relative.empty() || *relative.begin() == ".." || depth != 3)
    fuzz::fail("a parts list outside its unit tree: " + file.string());
  const std::string name = file.filename().string();
  if (name.size() < 14 || name.compare(name.size() - 14, 14, "-PartsList.csv") != 0)
    fuzz::fail("a parts list that is not a parts-list file: " + file.string());
}

void checkLookups(const PathFinder& finder, const std::filesystem::path& base) {
  std::map<std::string_view, std::string_view> last;
  for (const auto& [number, folder] : finder.pairs()) last[number] = folder;
  std::size_t checked = 0;
  for (const auto& [number, folder] : last) {
    if (++checked > kPairsChecked) break;
    if (finder.folderFor(number) != folder) fuzz::fail("a drawing number does not lead to its last pair's folder");
    ReportRow row;
    row.supportNumber = std::string(number);
    for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
      if (std::optional<std::filesystem::path> file = FindPartsListForRow(row, finder, base, units))
        checkInsideUnitsTree(*file, base, units);
  }
}

std::vector<ReportRow> reportRows(const PathFinder& finder) {
  std::vector<ReportRow> rows;
  for (std::string_view number : fuzz::kReportStandards)
    rows.push_back({std::string(number), "500", "300", "0", "0", "NOTE", {}});
  for (const auto& pair : finder.pairs()) {
    if (rows.size() >= kRowsRead) break;
    rows.push_back({pair.first, "1200", "-50", "1E3", "0", "", {}});
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::writeReportTree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::PathFinder, data, size);
  const PathFinder finder = LoadPathFinder(input.base, input.ui);
  if (finder.count() < 0 || static_cast<std::size_t>(finder.count()) > size / 2 + 1)
    fuzz::fail("more pairs than the file could hold");
  checkLookups(finder, input.base);

  const UnitSystem units = size % 2 ? UnitSystem::Inches : UnitSystem::Metric;
  const std::vector<ReportRow> rows = reportRows(finder);
  fuzz::SilentUserInterface byRowUi;
  std::vector<MaterialLine> byRow;
  for (const ReportRow& row : rows) AddPartsList(row, finder, input.base, units, byRow, byRowUi);
  fuzz::SilentUserInterface keptUi;
  const std::vector<MaterialLine> kept = MakeRandumListing(rows, finder, input.base, units, keptUi);
  if (kept != byRow || keptUi.count != byRowUi.count)
    fuzz::fail("the parts lists read once differ from the lists read by row");

  ReferenceLists references;
  const MaterialListSettings settings{units, static_cast<SteelStandard>(size % 3)};
  for (const MaterialLine& line : BuildMaterialList(rows, finder, settings, references, input.base, input.ui)) {
    if (std::ranges::find(fuzz::kReportIndexIds, line.materialId) == fuzz::kReportIndexIds.end()) fuzz::fail("a material listed that the master index does not hold");
    if (LeadingNumber(line.quantity) < 0.01) fuzz::fail("a material quantity below the smallest");
  }
  return 0;
}
