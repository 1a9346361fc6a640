#include "reports/support_masses.h"

#include <cmath>

#include "ground/value_reader.h"
#include "parts/master_materials_index.h"

namespace korvath {
namespace {

constexpr double kThousandths = 1000.0;

// A support's list depends on its drawing and lengths only.
std::string lengthsKey(const ReportRow& row) {
  std::string key;
  for (const std::string* text : {&row.supportNumber, &row.lengthL, &row.lengthH, &row.lengthL1, &row.lengthL2}) {
    key += std::to_string(text->size());
    key += ':';
    key += *text;
  }
  return key;
}

}  // namespace

double roundedMass(double mass) { return std::round(mass * kThousandths) / kThousandths; }

MassCalculator::MassCalculator(MassSources sources, UserInterface& ui)
    : sources_(std::move(sources)),
      unitMasses_(LoadUnitMasses(sources_.baseFolder, ui)),
      partsReader_(sources_.pathFinder, sources_.baseFolder, sources_.settings.units),
      selectedSizes_(sources_.baseFolder, sources_.settings.units) {
  // An index that cannot be read lists nothing, as the project's list then holds nothing.
  MessageCounter faults;
  for (const MasterIndexRow& row : LoadSortOrderFileMatList(sources_.baseFolder, faults)) ++indexRows_[row.materialId];
}

const SupportLines& MassCalculator::linesOf(const ReportRow& row) {
  auto [at, added] = bySupport_.try_emplace(lengthsKey(row));
  SupportLines& support = at->second;
  if (!added) return support;
  // The steps of the project's list for this one row, on files read once for
  // all rows; with UK names, so that each line keeps the size its parts list gives.
  MessageCounter faults;
  std::vector<MaterialLine> raw;
  partsReader_.AddPartsList(row, raw, faults);
  std::vector<MaterialLine> lines = DetermineUniqueItemsMatList(raw);
  TotalUniqueItemsMatList(lines, raw, {sources_.settings.units, SteelStandard::UK}, ReferenceLists{});
  support.complete =
      faults.count() == 0 &&
      FindPartsListForRow(row, sources_.pathFinder, sources_.baseFolder, sources_.settings.units).has_value();
  for (const MaterialLine& line : lines) {
    // Only materials of the master index are listed, once for each of its rows with their ID.
    const auto listed = indexRows_.find(std::string(trimBlanks(line.materialId)));
    if (listed == indexRows_.end()) continue;
    support.lines.push_back(weigh(row, line));
    support.lines.back().timesListed = listed->second;
  }
  return support;
}

WeighedLine MassCalculator::weigh(const ReportRow& row, const MaterialLine& line) {
  WeighedLine weighed;
  weighed.line = line;
  weighed.quantity = LeadingNumber(line.quantity);
  weighed.listedSize =
      sources_.settings.steel == SteelStandard::US ? UsSectionName(line.size, sources_.references) : line.size;
  // "SELECTED SIZE" weighs as the standard's own size; one without a size stays unknown.
  const std::optional<std::string> size =
      line.size == kSelectedSize ? selectedSizes_.of(row.supportNumber) : weighed.listedSize;
  if (size)
    weighed.unitMass =
        unitMasses_.unitMassOf(sources_.settings.units, {line.materialId, *size, line.description, line.units});
  return weighed;
}

SupportMass SupportMassOf(const SummaryRow& row, MassCalculator& calculator) {
  const ReportRow support{row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote, {}};
  const SupportLines& lines = calculator.linesOf(support);
  if (!lines.complete) return {};
  double each = 0;
  for (const WeighedLine& line : lines.lines) {
    if (!line.unitMass) return {};
    each += line.timesListed * line.quantity * *line.unitMass;
  }
  return {roundedMass(each), roundedMass(roundedMass(each) * LeadingNumber(row.quantity))};
}

}  // namespace korvath
