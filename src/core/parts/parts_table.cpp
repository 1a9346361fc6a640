#include "parts/parts_table.h"

#include <algorithm>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "parts/master_materials_index.h"
#include "parts/selected_sizes.h"
#include "parts/variable_length.h"
#include "ground/decimal_numbers.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

constexpr int kQuantityDecimals = 3;

// Reads eight values; false when the content ends before the eighth.
bool readGroup(ValueReader& reader, std::array<std::string, MaterialLine::kFieldCount>& values) {
  for (std::string& value : values) {
    std::optional<std::string_view> next = reader.next();
    if (!next) return false;
    value = std::string(*next);
  }
  return true;
}

// One line per material, in the order of first appearance. Every kept line is
// compared against, however long the list: comparing only the first entries
// would list a later material twice and then total it twice.
std::vector<MaterialLine> uniqueLines(const std::vector<MaterialLine>& raw) {
  std::vector<MaterialLine> unique;
  for (const MaterialLine& line : raw) {
    if (namesNoMaterial(line)) continue;
    bool known = std::any_of(unique.begin(), unique.end(),
                             [&](const MaterialLine& kept) { return sameMaterial(kept, line); });
    if (known) continue;
    MaterialLine kept = line;
    kept.lengthAllowance.clear();  // the table holds the first seven fields
    unique.push_back(std::move(kept));
  }
  return unique;
}

}  // namespace

void PartsTable::blank() {
  rows_.assign(kBlankRows, {});
  rowCount_ = 0;
}

const std::string& PartsTable::cell(int row, int column) const {
  static const std::string empty;
  if (row < 1 || column < 1 || column > kColumns || row > static_cast<int>(rows_.size())) return empty;
  return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void PartsTable::set(int row, int column, std::string value) {
  if (row < 1 || column < 1 || column > kColumns) return;
  if (row > static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(row));
  rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = std::move(value);
  rowCount_ = std::max(rowCount_, row);
}

std::optional<std::filesystem::path> currentPartsListPath(const CurrentSupport& support) {
  const std::string letter = support.variantLetter();
  if (letter.empty()) return std::nullopt;
  return partsListFile(support.baseFolder, support.unitSystem, support.seriesCode, support.partsListName, letter);
}

void LoadPartsList2(const CurrentSupport& support, PartsTableReading& reading, UserInterface& ui) {
  reading.titles = {};
  reading.rawParts.clear();
  reading.uniqueParts.clear();

  std::optional<std::filesystem::path> path = currentPartsListPath(support);
  std::optional<std::string> content = path ? readWholeFile(*path, FileKind::List) : std::nullopt;
  if (!content) {
    reportError(ui, "LoadPartsList2");
    return;
  }
  ValueReader reader(*content);
  if (!readGroup(reader, reading.titles)) {
    reportError(ui, "LoadPartsList2");
    return;
  }

  const std::string selectedSize = support.dbCells.at(kSelectedSizeColumn, support.currentRow + 1, 1) + "in";
  // The end is tested after each complete line, so a list of titles only
  // fails on its first line.
  do {
    std::array<std::string, MaterialLine::kFieldCount> values;
    if (!readGroup(reader, values)) {
      reportError(ui, "LoadPartsList2");
      break;
    }
    MaterialLine line;
    for (int f = 1; f <= MaterialLine::kFieldCount; ++f) {
      std::string& value = values[static_cast<std::size_t>(f - 1)];
      line.setField(f, value == kSelectedSize ? selectedSize : std::move(value));
    }
    reading.rawParts.push_back(std::move(line));
  } while (!reader.atEnd());

  // Only the first line may be the member cut to the chosen lengths; a later
  // "VAR" stays as it is and totals 0.
  if (!reading.rawParts.empty() && isVariableQuantity(reading.rawParts.front().quantity)) {
    MaterialLine& first = reading.rawParts.front();
    first.quantity = variableLengthQuantity(support.unitSystem, support.lengthTotal, first.lengthAllowance);
  }

  reading.uniqueParts = uniqueLines(reading.rawParts);
}

void LoadPartsList3(PartsTableReading& reading) {
  for (MaterialLine& unique : reading.uniqueParts) {
    // The running total is kept as the text the table shows, so each step
    // adds to the cut value of the one before.
    std::string total(1, '0');
    bool lengthUnknown = true;
    for (const MaterialLine& raw : reading.rawParts) {
      if (!sameMaterial(raw, unique)) continue;
      lengthUnknown = lengthUnknown && isVariableQuantity(raw.quantity);
      total = plainNumber(floorToDecimals(LeadingNumber(total) + LeadingNumber(raw.quantity), kQuantityDecimals));
    }
    // A member whose every line is a later "VAR" has no length the table can
    // give: it says so rather than claim none is needed.
    unique.quantity = lengthUnknown ? "VAR" : std::move(total);
  }
}

void LoadPartsList4(const CurrentSupport& support, ReferenceLists& references, PartsTableReading& reading,
                    UserInterface& ui) {
  LoadPartsListEquivs(references, support.baseFolder, ui);
  const std::vector<MasterIndexRow> index = LoadSortOrderFileMatList(support.baseFolder, ui);

  reading.sortedParts.clear();
  MaterialLine titleRow;
  for (int f = 1; f <= MaterialLine::kFieldCount - 1; ++f)
    titleRow.setField(f, reading.titles[static_cast<std::size_t>(f - 1)]);
  reading.sortedParts.push_back(std::move(titleRow));
  for (const MasterIndexRow& row : index) {
    for (const MaterialLine& line : reading.uniqueParts) {
      if (trimBlanks(line.materialId) != row.materialId) continue;
      MaterialLine sorted = line;
      sorted.materialGrade = row.materialGrade;
      reading.sortedParts.push_back(std::move(sorted));
    }
  }

  PartsTable& table = reading.table;
  table.blank();
  const auto equivalents = partsListEquivalentsInForce(references);
  const int rows = static_cast<int>(reading.sortedParts.size());
  for (int r = 1; r <= rows; ++r) {
    const MaterialLine& line = reading.sortedParts[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= PartsTable::kColumns; ++c) {
      // Columns 8 to 10 have no field of their own and stay empty.
      std::string_view value = c < MaterialLine::kFieldCount ? trimBlanks(line.field(c)) : std::string_view();
      table.set(r, c, InchMarksForText(value, support.unitSystem, support.steelStandard, equivalents));
    }
    if (r > 1) table.set(r, 1, std::to_string(r - 1));
  }
}

PartsTable LoadPartsTable(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui) {
  PartsTableReading reading;
  LoadPartsList2(support, reading, ui);
  LoadPartsList3(reading);
  LoadPartsList4(support, references, reading, ui);
  return std::move(reading.table);
}

MaterialTable materialTableOf(const PartsTable& table) {
  MaterialTable material;
  for (int r = 1; r <= MaterialTable::kRows; ++r)
    for (int c = 1; c <= MaterialTable::kColumns; ++c) material.set(r, c, table.cell(r, c));
  return material;
}

}  // namespace korvath
