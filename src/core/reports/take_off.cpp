#include "reports/take_off.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "ground/value_reader.h"

namespace korvath {
namespace {

// A material as a material list names it: ID, size and description.
using ListedMaterial = std::tuple<std::string, std::string, std::string>;

// The lines of one material over every support of the report.
struct MaterialWeights {
  double quantity = 0;
  double mass = 0;
  std::optional<double> firstUnitMass;
  bool known = true;

  void add(const WeighedLine& line, double quantityEach, std::int64_t supports) {
    known = known && line.unitMass.has_value();
    if (!line.unitMass) return;
    if (!firstUnitMass) firstUnitMass = line.unitMass;
    const double lineQuantity = quantityEach * static_cast<double>(supports);
    quantity += lineQuantity;
    mass += lineQuantity * *line.unitMass;
  }
  // The mass of one unit: the mean over the sizes the material merges (two
  // UK sizes that one US name stands for).
  std::optional<double> unitMass() const {
    if (!known || !firstUnitMass) return std::nullopt;
    return quantity > 0 ? mass / quantity : *firstUnitMass;
  }
};

// The supports' lines grouped as the project's list merges them, each group
// under the name that list shows it by. Two sizes that the US names make one
// stay two groups, as they stay two lines of the list.
class ProjectMaterials {
 public:
  void add(const WeighedLine& weighed, double quantityEach, std::int64_t supports) {
    const MaterialLine& line = weighed.line;
    auto [at, added] = indexOf_.try_emplace(ListedMaterial{line.materialId, line.size, line.description}, weights_.size());
    if (added) {
      weights_.emplace_back();
      byListedName_[{line.materialId, weighed.listedSize, line.description}].push_back(at->second);
    }
    weights_[at->second].add(weighed, quantityEach, supports);
  }

  // The group a line of the project's list stands for: the k-th line of a
  // name is the k-th group of that name (groups of one ID keep the order of
  // their first appearance, as the list's lines do), and a name listed again
  // (its ID twice in the master index) starts over with the first group.
  const MaterialWeights* next(const MaterialLine& line) {
    const ListedMaterial name{std::string(trimBlanks(line.materialId)), std::string(trimBlanks(line.size)),
                              std::string(trimBlanks(line.description))};
    auto found = byListedName_.find(name);
    if (found == byListedName_.end()) return nullptr;
    const std::size_t k = taken_[name]++;
    return &weights_[found->second[k % found->second.size()]];
  }

 private:
  std::vector<MaterialWeights> weights_;
  std::map<ListedMaterial, std::size_t> indexOf_;
  std::map<ListedMaterial, std::vector<std::size_t>> byListedName_;
  std::map<ListedMaterial, std::size_t> taken_;
};

}  // namespace

TakeOff BuildTakeOff(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summary,
                     const std::vector<MaterialLine>& materials, MassCalculator& calculator) {
  TakeOff takeOff;
  takeOff.units = calculator.units();
  takeOff.unitMassesFound = calculator.unitMasses().present();

  // Every report row adds its support's lines, as it adds its parts to the
  // project's list; rows of one list are counted first, so that a report of
  // a million rows adds each distinct support's lines once.
  std::vector<std::pair<const SupportLines*, std::int64_t>> supports;
  std::unordered_map<const SupportLines*, std::size_t> placeOf;
  for (const ReportRow& row : rows) {
    const SupportLines* lines = &calculator.linesOf(row.supportNumber, lengthsOf(row));
    auto [at, added] = placeOf.try_emplace(lines, supports.size());
    if (added) supports.emplace_back(lines, 0);
    ++supports[at->second].second;
  }
  ProjectMaterials project;
  for (const auto& [lines, count] : supports)
    for (std::size_t i = 0; i < lines->size(); ++i) project.add((*lines->lines)[i], lines->quantities[i], count);

  for (const MaterialLine& line : materials) {
    MaterialMass mass;
    if (const MaterialWeights* weights = project.next(line)) {
      mass.unitMass = weights->unitMass();
      if (mass.unitMass) mass.mass = roundedMass(weights->mass);
    }
    if (mass.mass)
      takeOff.total += *mass.mass;
    else
      ++takeOff.unknownMaterials;
    takeOff.materials.push_back(mass);
  }

  for (const SummaryRow& row : summary) takeOff.supports.push_back(SupportMassOf(row, calculator));
  return takeOff;
}

}  // namespace korvath
