#pragma once
// The loaded series database: text cells addressed [column][row][table] as the
// program has always addressed them (columns and rows 0-1000, tables 0-5), but
// stored only as far as something was loaded.
#include <array>
#include <string>
#include <vector>

namespace korvath {

class DatabaseCells {
 public:
  static constexpr int kMaxColumn = 1000;
  static constexpr int kMaxRow = 1000;
  static constexpr int kMaxTable = 5;

  // The cell, or the empty text when nothing is stored there or the address is
  // outside the table's room.
  const std::string& at(int column, int row, int table = 1) const;
  // Stores a cell; false when the address is outside the table's room.
  bool set(int column, int row, int table, std::string value);
  // Empties every stored cell.
  void clear();
  // The cells of one row with room for columns 0..lastColumn, for a loader
  // that fills a whole row at once; null when the address is outside the room.
  std::vector<std::string>* rowForWriting(int row, int table, int lastColumn);

 private:
  // tables_[table][row][column]
  std::array<std::vector<std::vector<std::string>>, kMaxTable + 1> tables_;
};

}  // namespace korvath
