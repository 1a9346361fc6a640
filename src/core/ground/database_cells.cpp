/*
 * Stores the cells of up to six tables, as ragged row and column vectors that grow only as far as
 * cells are written. Readers go through at, which returns empty text for any unstored address.
 * Writers go through set or rowForWriting, both of which check the address against the fixed
 * limits before growing storage.
 */
#include "ground/database_cells.h"

namespace korvath {
namespace {
// at returns a reference, so it needs one long-lived empty string for absent cells.
const std::string kEmpty;
}

const std::string& DatabaseCells::at(int column, int row, int table) const {
  // There is no upper check on row or column here: the vector sizes already bound them, since
  // writers never grow past the limits.
  if (table < 0 || table > kMaxTable || row < 0 || column < 0) return kEmpty;
  const auto& rows = tables_[static_cast<std::size_t>(table)];
  if (static_cast<std::size_t>(row) >= rows.size()) return kEmpty;
  const auto& cells = rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) return kEmpty;
  return cells[static_cast<std::size_t>(column)];
}

bool DatabaseCells::set(int column, int row, int table, std::string value) {
  if (table < 0 || table > kMaxTable || row < 0 || row > kMaxRow || column < 0 || column > kMaxColumn)
    return false;
  auto& rows = tables_[static_cast<std::size_t>(table)];
  // Writing cell (5,3) creates rows 0..3 if missing and gives row 3 six cells; other rows keep
  // their own lengths.
  if (static_cast<std::size_t>(row) >= rows.size()) rows.resize(static_cast<std::size_t>(row) + 1);
  auto& cells = rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = std::move(value);
  return true;
}

// The pointer refers into the table's row vector. A later write that grows that table's rows can
// reallocate the vector and leave the pointer dangling.
std::vector<std::string>* DatabaseCells::rowForWriting(int row, int table, int lastColumn) {
  if (table < 0 || table > kMaxTable || row < 0 || row > kMaxRow || lastColumn < 0 || lastColumn > kMaxColumn)
    return nullptr;
  auto& rows = tables_[static_cast<std::size_t>(table)];
  if (static_cast<std::size_t>(row) >= rows.size()) rows.resize(static_cast<std::size_t>(row) + 1);
  auto& cells = rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(lastColumn) >= cells.size()) cells.resize(static_cast<std::size_t>(lastColumn) + 1);
  return &cells;
}

// Row counts stay as they are; at still returns empty for every cell, because each row now has
// size zero.
void DatabaseCells::clear() {
  // Keep the row vectors' capacity: the next load refills a table of similar shape.
  for (auto& rows : tables_)
    for (auto& cells : rows) cells.clear();
}

}  // namespace korvath
