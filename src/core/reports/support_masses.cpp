#include "reports/support_masses.h"

#include <cmath>

#include "ground/value_reader.h"
#include "parts/master_materials_index.h"

namespace korvath {
namespace {

constexpr double kThousandths = 1000.0;

// The lines of a support depend on its drawing and lengths only.
std::string lengthsKey(const ReportRow& row) {
  std::string key;
  for (const std::string* text : {&row.supportNumber, &row.lengthL, &row.lengthH, &row.lengthL1, &row.lengthL2}) {
    key += std::to_string(text->size());
    key += ':';
    key += *text;
  }
  return key;
}

// The master index's IDs, or nothing when it cannot be read (the material
// list's build has shown that); without them no line is left out.
std::optional<std::unordered_set<std::string>> indexedIds(const std::filesystem::path& baseFolder) {
  MessageCounter ui;
  const std::vector<MasterIndexRow> index = LoadSortOrderFileMatList(baseFolder, ui);
  if (ui.count() > 0) return std::nullopt;
  std::unordered_set<std::string> ids;
  for (const MasterIndexRow& row : index) ids.insert(row.materialId);
  return ids;
}

}  // namespace

double roundedMass(double mass) { return std::round(mass * kThousandths) / kThousandths; }

MassCalculator::MassCalculator(MassSources sources, UserInterface& ui)
    : sources_(std::move(sources)),
      unitMasses_(LoadUnitMasses(sources_.baseFolder, ui)),
      indexedIds_(indexedIds(sources_.baseFolder)),
      partsReader_(sources_.pathFinder, sources_.baseFolder, sources_.settings.units),
      selectedSizes_(sources_.baseFolder, sources_.settings.units) {}

std::string MassCalculator::listedSize(const std::string& size) const {
  return sources_.settings.steel == SteelStandard::US ? UsSectionName(size, sources_.references) : size;
}

WeighedLine MassCalculator::weigh(const ReportRow& row, MaterialLine line) {
  WeighedLine weighed;
  weighed.quantity = LeadingNumber(line.quantity);
  weighed.inMaterialList = !namesNoMaterial(line) && (!indexedIds_ || indexedIds_->contains(line.materialId));
  if (line.size == kSelectedSize) {
    // The standard's own size; a standard without one leaves the mass unknown.
    weighed.massSize = selectedSizes_.of(row.supportNumber).value_or(std::string());
  } else {
    weighed.massSize = listedSize(line.size);
  }
  if (!weighed.massSize.empty())
    weighed.unitMass = unitMasses_.unitMassOf(
        sources_.settings.units, {line.materialId, weighed.massSize, line.description, line.units});
  weighed.line = std::move(line);
  return weighed;
}

const std::optional<std::vector<WeighedLine>>& MassCalculator::linesOf(const ReportRow& row) {
  auto [at, added] = bySupport_.try_emplace(lengthsKey(row));
  if (!added) return at->second;
  if (!FindPartsListForRow(row, sources_.pathFinder, sources_.baseFolder, sources_.settings.units)) return at->second;
  std::vector<MaterialLine> lines;
  MessageCounter faults;
  partsReader_.AddPartsList(row, lines, faults);
  if (faults.count() > 0) return at->second;
  std::vector<WeighedLine>& weighed = at->second.emplace();
  weighed.reserve(lines.size());
  for (MaterialLine& line : lines) weighed.push_back(weigh(row, std::move(line)));
  return at->second;
}

SupportMass SupportMassOf(const SummaryRow& row, MassCalculator& calculator) {
  const ReportRow support{row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote, {}};
  const std::optional<std::vector<WeighedLine>>& lines = calculator.linesOf(support);
  if (!lines) return {};
  double each = 0;
  for (const WeighedLine& line : *lines) {
    if (!line.inMaterialList) continue;
    if (!line.unitMass) return {};
    each += line.quantity * *line.unitMass;
  }
  return {roundedMass(each), roundedMass(roundedMass(each) * LeadingNumber(row.quantity))};
}

}  // namespace korvath
