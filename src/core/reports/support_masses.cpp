#include "reports/support_masses.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "ground/value_reader.h"
#include "parts/master_materials_index.h"
#include "parts/variable_length.h"

namespace korvath {
namespace {

constexpr double kThousandths = 1000.0;

// A support's list depends on its drawing and lengths only. Each text goes
// in after its length, so that no two lists of texts make the same key.
std::string lengthsKey(const std::string& supportNumber, const SupportLengths& lengths) {
  std::string key;
  key.reserve(supportNumber.size() + lengths.l.size() + lengths.h.size() + lengths.l1.size() + lengths.l2.size() + 20);
  for (const std::string* text : {&supportNumber, &lengths.l, &lengths.h, &lengths.l1, &lengths.l2}) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), text->size()).ptr;
    key.append(digits, end);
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

const SupportLines& MassCalculator::linesOf(const std::string& supportNumber, const SupportLengths& written) {
  auto [at, added] = byWritten_.try_emplace(lengthsKey(supportNumber, written), nullptr);
  if (!added) return *at->second;
  const SupportLengths drawn =
      sources_.drawnLengths ? sources_.drawnLengths->drawnLengths(supportNumber, written) : written;
  auto [list, listAdded] = byDrawn_.try_emplace(lengthsKey(supportNumber, drawn));
  if (listAdded) list->second = listOf(supportNumber, drawn);
  at->second = &list->second;
  return list->second;
}

SupportLines MassCalculator::listOf(const std::string& supportNumber, const SupportLengths& drawn) {
  SupportLines support;
  const PartsListLines* list = partsReader_.listFor(supportNumber);
  if (!list) return support;
  support.complete = list->complete;
  // The steps of the project's list for this one support, on files read once
  // for all; with UK names, so that each line keeps the size its parts list gives.
  std::vector<MaterialLine> raw = list->lines;
  for (MaterialLine& line : raw) {
    if (std::optional<MaterialLine> sized = withSelectedSize(line, supportNumber, selectedSizes_))
      line = std::move(*sized);
    if (isVariableQuantity(line.quantity))
      line.quantity = reportRowVariableQuantity(supportNumber, drawn, line.lengthAllowance, sources_.settings.units);
  }
  std::vector<MaterialLine> lines = DetermineUniqueItemsMatList(raw);
  TotalUniqueItemsMatList(lines, raw, {sources_.settings.units, SteelStandard::UK}, ReferenceLists{});
  support.lines = &weighedLinesOf(supportNumber, lines);
  for (const WeighedLine& line : *support.lines) support.quantities.push_back(LeadingNumber(lines[line.position].quantity));
  return support;
}

const std::vector<WeighedLine>& MassCalculator::weighedLinesOf(const std::string& supportNumber,
                                                               const std::vector<MaterialLine>& lines) {
  auto [at, added] = byNumber_.try_emplace(supportNumber);
  if (!added) return at->second;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only materials of the master index are listed, once for each of its rows with their ID.
    const auto listed = indexRows_.find(std::string(trimBlanks(lines[i].materialId)));
    if (listed == indexRows_.end()) continue;
    at->second.push_back(weigh(lines[i]));
    at->second.back().timesListed = listed->second;
    at->second.back().position = i;
  }
  return at->second;
}

WeighedLine MassCalculator::weigh(const MaterialLine& line) {
  WeighedLine weighed;
  weighed.line = line;
  weighed.line.quantity.clear();  // each support has its own
  weighed.listedSize =
      sources_.settings.steel == SteelStandard::US ? UsSectionName(line.size, sources_.references) : line.size;
  // "SELECTED SIZE" is left only where the standard has no size of its own: its mass is not known.
  if (trimBlanks(line.size) != kSelectedSize)
    weighed.unitMass = unitMasses_.unitMassOf(sources_.settings.units,
                                              {line.materialId, weighed.listedSize, line.description, line.units});
  return weighed;
}

SupportMass SupportMassOf(const SummaryRow& row, MassCalculator& calculator) {
  const SupportLines& lines =
      calculator.linesOf(row.supportNumber, {row.lengthL, row.lengthH, row.lengthL1, row.lengthL2});
  if (!lines.complete) return {};
  double each = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const WeighedLine& line = (*lines.lines)[i];
    if (!line.unitMass) return {};
    each += line.timesListed * lines.quantities[i] * *line.unitMass;
  }
  return {roundedMass(each), roundedMass(roundedMass(each) * LeadingNumber(row.quantity))};
}

}  // namespace korvath
