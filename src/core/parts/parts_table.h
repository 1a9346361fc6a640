#pragma once
// The parts table of the current standard: the material lines of its parts
// list, one line per material with quantities totalled, in master-index order
// with the index's material standard, numbered 1, 2, 3, ... The DXF export, the
// quick view and the print page show it in their title blocks.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ground/user_interface.h"
#include "ground/current_support.h"
#include "data/reference_lists.h"
#include "drawing/title_block.h"
#include "parts/material_line.h"

namespace korvath {

// Rows x 10 columns of text, rows and columns from 1. Row 1 holds the parts
// list's column titles, each later row one material. Rows 1 to 10 always
// exist (empty when the list is shorter), so a title block that shows ten
// rows never shows anything but this standard's lines.
class PartsTable {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kBlankRows = 10;

  PartsTable() { blank(); }

  // Empties rows 1..10 and drops any further rows; rowCount() becomes 0.
  void blank();
  // Rows that hold a title or a material (the title row included).
  int rowCount() const { return rowCount_; }
  // The cell; the empty text outside the table.
  const std::string& cell(int row, int column) const;
  // Stores a cell, growing the table to the row; rowCount() covers it.
  void set(int row, int column, std::string value);

  bool operator==(const PartsTable&) const = default;

 private:
  std::vector<std::array<std::string, kColumns>> rows_;
  int rowCount_ = 0;
};

// The working tables of one fill, each step's result kept for the next.
struct PartsTableReading {
  std::array<std::string, MaterialLine::kFieldCount> titles{};
  std::vector<MaterialLine> rawParts;     // as read, "SELECTED SIZE" and the first "VAR" resolved
  std::vector<MaterialLine> uniqueParts;  // one line per material, quantities totalled
  std::vector<MaterialLine> sortedParts;  // the title row, then the unique lines in master-index order
  PartsTable table;
};

// DATA\DATA_<units>\<series>\<partsListName>\<partsListName>-<V>-PartsList.csv,
// or nothing when the record's names cannot stand as folder names.
std::optional<std::filesystem::path> currentPartsListPath(const CurrentSupport& support);

// Reads the titles and the material lines of the current standard's parts
// list. A value that is exactly "SELECTED SIZE" becomes database column 13 of
// the standard followed by "in"; a first line of quantity "VAR" becomes the
// support's length total plus its allowance, in metres (metric) or in feet
// cut down to two decimals (inches). Then one line per material is kept.
// A missing list, a list of titles only, or one ending inside a line shows
// "An error has occured at LoadPartsList2"; the complete lines read are kept.
void LoadPartsList2(const CurrentSupport& support, PartsTableReading& reading, UserInterface& ui);

// Totals every material's quantity over the raw lines (leading numbers, so a
// later "VAR" counts 0), each running total cut down to three decimals. A
// material whose only lines are later "VAR" lines keeps "VAR": its length is
// not known to the table.
void LoadPartsList3(PartsTableReading& reading);

// Orders the materials by the master index, takes the index's material standard,
// and fills the table: every cell trimmed and passed through InchMarksForText,
// column 1 of the material rows renumbered from 1. Loads the parts-list
// section equivalents into the reference lists on the way.
void LoadPartsList4(const CurrentSupport& support, ReferenceLists& references, PartsTableReading& reading,
                    UserInterface& ui);

// The three steps in order; the finished table.
PartsTable LoadPartsTable(const CurrentSupport& support, ReferenceLists& references, UserInterface& ui);

// The page title block's material cells (rows 1..10, columns 1..7) from the table.
MaterialTable materialTableOf(const PartsTable& table);

}  // namespace korvath
