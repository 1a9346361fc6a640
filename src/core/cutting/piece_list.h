#pragma once
// A fabricator's own list of pieces to plan: a title row naming the columns
// SECTION, LENGTH and QTY, and MARK if wanted, in any order, then one row a
// length of a section, with how many pieces of it are wanted.
#include <string_view>
#include <vector>

#include "cutting/cut_plan.h"

namespace korvath {

struct PieceListReading {
  std::vector<PieceToCut> pieces;    // QTY of each row, its source "line N"
  std::vector<CutProblem> problems;  // each names its line
  bool columnsRead = false;          // false when the title row does not name the columns
};

// A LENGTH must be a positive number, a QTY a positive whole number; a row
// that breaks either is a problem and gives no pieces. A column the list
// does not know, or a missing one, is a problem of the title row, and then
// no row is read.
PieceListReading ReadPieceList(std::string_view content);

}  // namespace korvath
