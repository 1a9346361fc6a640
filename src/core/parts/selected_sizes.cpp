#include "parts/selected_sizes.h"

#include "catalogue/catalogue_table.h"
#include "data/database_loader.h"
#include "ground/current_support.h"
#include "ground/value_reader.h"
#include "units/text_conversions.h"

namespace korvath {

std::string selectedSizeText(std::string_view sizeCell, UnitSystem units) {
  // As the parts table does: the cell with "in" after it, then its inch marks.
  return InchMarksForText(std::string(trimBlanks(sizeCell)) + "in", units, SteelStandard::UK, {});
}

std::optional<std::string> SelectedSizes::of(std::string_view drawingNumber) {
  const CatalogueRow* row = Catalogue::instance().find(drawingNumber);
  if (!row) return std::nullopt;
  const SizesByStandard& sizes = databaseSizes(row->seriesCode(), row->databaseName);
  auto found = sizes.find(row->standardCode());
  if (found == sizes.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

const SelectedSizes::SizesByStandard& SelectedSizes::databaseSizes(const std::string& seriesCode,
                                                                   const std::string& databaseName) {
  auto [at, added] = databases_.try_emplace(seriesCode + '/' + databaseName);
  if (!added) return at->second;
  const CatalogueRow* first = nullptr;
  for (const CatalogueRow& row : Catalogue::instance().rows())
    if (row.seriesCode() == seriesCode && row.databaseName == databaseName) {
      first = &row;
      break;
    }
  if (!first) return at->second;
  CurrentSupport support;
  support.baseFolder = baseFolder_;
  support.unitSystem = units_;
  support.drawingNumber = first->drawingNumber;
  support.databaseName = databaseName;
  support.dbTableCount = 1;
  // A database that does not read leaves its standards without a size, which
  // the take-off shows as an unknown mass; a message would only repeat that.
  MessageCounter ui;
  LoadDataBase(support, ReferenceLists{}, ui, DatabaseLoad::ReadOnly);
  if (support.dbColumnCount < kSelectedSizeColumn) return at->second;
  // The last row of a standard wins, as when the program loads it; an empty cell gives no size.
  for (int r = 2; r <= support.dbRowCount[1]; ++r) {
    const std::string& cell = support.dbCells.at(kSelectedSizeColumn, r, 1);
    at->second[support.dbCells.at(1, r, 1)] = trimBlanks(cell).empty() ? std::string() : selectedSizeText(cell, units_);
  }
  return at->second;
}

std::optional<MaterialLine> withSelectedSize(const MaterialLine& line, std::string_view drawingNumber,
                                             SelectedSizes& sizes) {
  if (trimBlanks(line.size) != kSelectedSize) return std::nullopt;
  std::optional<std::string> size = sizes.of(drawingNumber);
  if (!size) return std::nullopt;
  MaterialLine sized = line;
  sized.size = std::move(*size);
  return sized;
}

}  // namespace korvath
