#include "reports/aggregation.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "export/drawing_number_counter.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "parts/master_materials_index.h"
#include "ground/decimal_numbers.h"
#include "reports/report_file.h"

namespace korvath {
namespace {

constexpr double kFeetPerMetre = 3.278;
constexpr double kSquareFeetPerSquareMetre = 10.749;
constexpr double kSmallestQuantity = 0.01;
constexpr std::size_t kStandardCodeLength = 8;

// The fields joined so that different field lists never give the same key:
// each field is preceded by its length.
std::string keyOf(std::initializer_list<std::string_view> fields) {
  std::string key;
  std::size_t total = 0;
  for (std::string_view field : fields) total += field.size() + sizeof(std::uint32_t);
  key.reserve(total);
  for (std::string_view field : fields) {
    const auto length = static_cast<std::uint32_t>(field.size());
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(field);
  }
  return key;
}

std::string sixFieldKey(const ReportRow& row) {
  return keyOf({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote});
}
std::string sixFieldKey(const SummaryRow& row) {
  return keyOf({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote});
}

std::string trimmedMaterialKey(const MaterialLine& line) {
  return keyOf({trimBlanks(line.materialId), trimBlanks(line.size), trimBlanks(line.description)});
}

// A step that fails unexpectedly reports its own name and ends; the next step
// runs on what it finds.
template <typename Step>
void guarded(UserInterface& ui, std::string_view name, Step step) {
  try {
    step();
  } catch (const std::exception&) {
    reportError(ui, name);
  }
}

// The values of SortOrderFile.txt in order, or nothing when it cannot be read.
std::optional<std::vector<std::string>> loadSortOrderFile(const std::filesystem::path& baseFolder) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::SortOrder), FileKind::List);
  if (!content) return std::nullopt;
  std::vector<std::string> values;
  ValueReader reader(*content);
  while (!reader.atEnd()) {
    std::optional<std::string_view> value = reader.next();
    if (!value) break;
    values.emplace_back(*value);
  }
  return values;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<SummaryRow> DetermineUniqueItems(const std::vector<ReportRow>& rows) {
  std::vector<SummaryRow> unique;
  std::unordered_set<std::string> seen;
  // Empty slots of the old fixed table compared equal to an all-empty row, so such a row was never kept.
  seen.insert(keyOf({{}, {}, {}, {}, {}, {}, {}}));
  for (const ReportRow& row : rows) {
    if (!seen.insert(keyOf({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote,
                            row.shortDescription}))
             .second)
      continue;
    unique.push_back({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote, {},
                      row.shortDescription});
  }
  return unique;
}

void TotalUniqueItems(std::vector<SummaryRow>& unique, const std::vector<ReportRow>& rows) {
  std::unordered_map<std::string, long long> counts;
  for (const ReportRow& row : rows) ++counts[sixFieldKey(row)];
  for (SummaryRow& row : unique) {
    auto found = counts.find(sixFieldKey(row));
    row.quantity = std::to_string(found == counts.end() ? 0 : found->second);
  }
}

std::vector<SummaryRow> SortInSortOrder(const std::vector<SummaryRow>& unique, const std::filesystem::path& baseFolder,
                                        UserInterface& ui) {
  std::optional<std::vector<std::string>> order = loadSortOrderFile(baseFolder);
  if (!order) {
    reportError(ui, "Load Sort Order File");
    return {};
  }
  std::unordered_map<std::string_view, std::vector<std::size_t>> bySupport;
  for (std::size_t i = 0; i < unique.size(); ++i) bySupport[unique[i].supportNumber].push_back(i);
  std::vector<SummaryRow> sorted;
  sorted.reserve(unique.size());
  for (const std::string& supportNumber : *order) {
    auto found = bySupport.find(supportNumber);
    if (found == bySupport.end()) continue;
    for (std::size_t index : found->second) sorted.push_back(unique[index]);
  }
  return sorted;
}

std::vector<std::string> LoadSortOrderFile(const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::optional<std::vector<std::string>> order = loadSortOrderFile(baseFolder);
  if (!order) {
    reportError(ui, "Load Sort Order File");
    return {};
  }
  return std::move(*order);
}

std::vector<SummaryRow> BuildSummary(const std::vector<ReportRow>& rows, SupportLists& lists,
                                     const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::vector<SummaryRow> unique;
  std::vector<SummaryRow> summary;
  guarded(ui, "DetermineUniqueItems", [&] { unique = DetermineUniqueItems(rows); });
  guarded(ui, "TotalUniqueItems", [&] { TotalUniqueItems(unique, rows); });
  guarded(ui, "SortInSortOrder", [&] { summary = SortInSortOrder(unique, baseFolder, ui); });
  LoadSupportShortList(lists, baseFolder, ui);
  const SeriesDescriptions descriptions(lists);
  for (SummaryRow& row : summary) row.shortDescription = descriptions.find(row.supportNumber);
  return summary;
}

std::vector<DrawingListRow> BuildDrawingList(const std::vector<SummaryRow>& summary, SupportLists& lists,
                                             std::string& outputDrawingNumber,
                                             const std::filesystem::path& baseFolder, UserInterface& ui) {
  LoadDrawingNo(baseFolder, outputDrawingNumber, ui);
  LoadSupportList(lists, baseFolder, ui);
  std::unordered_map<std::string, std::string> titles;
  const TextPairList& supports = lists.supports;
  for (int i = 0; i < supports.count && i < static_cast<int>(supports.first.size()); ++i) {
    const auto index = static_cast<std::size_t>(i);
    titles[supports.first[index].substr(0, kStandardCodeLength)] = supports.second[index];
  }
  std::vector<DrawingListRow> drawings;
  drawings.reserve(summary.size());
  for (const SummaryRow& row : summary) {
    auto found = titles.find(row.supportNumber.substr(0, kStandardCodeLength));
    drawings.push_back({row.supportNumber, found == titles.end() ? std::string() : found->second});
  }
  return drawings;
}

std::vector<MaterialLine> MakeRandumListing(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const std::filesystem::path& baseFolder, UnitSystem units,
                                            UserInterface& ui) {
  std::vector<MaterialLine> raw;
  ReportPartsReader reader(pathFinder, baseFolder, units);
  for (const ReportRow& row : rows) reader.AddPartsList(row, raw, ui);
  return raw;
}

std::vector<MaterialLine> DetermineUniqueItemsMatList(const std::vector<MaterialLine>& raw) {
  std::vector<MaterialLine> unique;
  std::unordered_set<std::string> seen;
  for (const MaterialLine& line : raw) {
    if (namesNoMaterial(line)) continue;
    if (!seen.insert(keyOf({line.materialId, line.size, line.description})).second) continue;
    MaterialLine kept = line;
    kept.lengthAllowance.clear();  // the list holds the first seven fields
    unique.push_back(std::move(kept));
  }
  return unique;
}

void TotalUniqueItemsMatList(std::vector<MaterialLine>& unique, const std::vector<MaterialLine>& raw,
                             const MaterialListSettings& settings, const ReferenceLists& references) {
  std::unordered_map<std::string, double> totals;
  for (const MaterialLine& line : raw) totals[trimmedMaterialKey(line)] += LeadingNumber(line.quantity);
  for (MaterialLine& line : unique) {
    const double total = totals[trimmedMaterialKey(line)];
    line.quantity = plainNumber(total);
    if (settings.units == UnitSystem::Inches) {
      if (line.units == "FT") line.quantity = " " + plainNumber(floorToDecimals(total * kFeetPerMetre, 2));
      if (line.units == "SQ FT")
        line.quantity = " " + plainNumber(floorToDecimals(total * kSquareFeetPerSquareMetre, 2));
    }
    if (settings.steel == SteelStandard::US) line.size = UsSectionName(line.size, references);
    if (LeadingNumber(line.quantity) < kSmallestQuantity) line.quantity = "0.01";
  }
}

std::string UsSectionName(const std::string& size, const ReferenceLists& references) {
  std::string name = size;
  const int equivalentCount = std::min(references.equivalentCount, static_cast<int>(references.equivalents.size()));
  for (int i = 0; i < equivalentCount; ++i) {
    const SectionEquivalent& entry = references.equivalents[static_cast<std::size_t>(i)];
    if (trimBlanks(name) != entry.base) continue;
    // Wide-flange, bearing-pile and channel names carry no inch mark.
    const bool bareName = startsWith(entry.us, "W") || startsWith(entry.us, "HP") || startsWith(entry.us, "MC");
    name = bareName ? entry.us : entry.us + "\"";
  }
  return name;
}

std::vector<MaterialLine> SortInMasterMaterialsIndex(const std::vector<MaterialLine>& unique,
                                                     const std::filesystem::path& baseFolder, UserInterface& ui) {
  const std::vector<MasterIndexRow> index = LoadSortOrderFileMatList(baseFolder, ui);
  std::unordered_map<std::string_view, std::vector<std::size_t>> byId;
  for (std::size_t i = 0; i < unique.size(); ++i) byId[trimBlanks(unique[i].materialId)].push_back(i);
  std::vector<MaterialLine> sorted;
  for (const MasterIndexRow& row : index) {
    auto found = byId.find(row.materialId);
    if (found == byId.end()) continue;
    for (std::size_t i : found->second) {
      sorted.push_back(unique[i]);
      sorted.back().materialGrade = row.materialGrade;
    }
  }
  return sorted;
}

std::vector<MaterialLine> BuildMaterialList(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const MaterialListSettings& settings, ReferenceLists& references,
                                            const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::vector<MaterialLine> raw;
  std::vector<MaterialLine> unique;
  std::vector<MaterialLine> sorted;
  if (settings.steel == SteelStandard::US) LoadEquivalents(references, baseFolder, ui);
  guarded(ui, "MakeRandumListing", [&] { raw = MakeRandumListing(rows, pathFinder, baseFolder, settings.units, ui); });
  guarded(ui, "DetermineUniqueItemsMatList", [&] { unique = DetermineUniqueItemsMatList(raw); });
  guarded(ui, "TotalUniqueItemsMatList", [&] { TotalUniqueItemsMatList(unique, raw, settings, references); });
  guarded(ui, "SortInMasterMaterialsIndex", [&] { sorted = SortInMasterMaterialsIndex(unique, baseFolder, ui); });
  return sorted;
}

}  // namespace korvath
