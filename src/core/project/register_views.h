#pragma once
// The register as people read it: the cover of the project's combined PDF
// and the "Register" sheet of its workbook, as plain tables that the
// painter and the workbook writer only lay out.
#include <string>
#include <string_view>
#include <vector>

#include "project/drawing_register.h"

namespace korvath {

struct RegisterColumn {
  std::string_view heading;
  bool rightAligned = false;  // on the cover
  bool stretches = false;     // takes the cover's width the other columns leave
  bool numeric = false;       // a number in the workbook
};

struct RegisterTable {
  std::vector<RegisterColumn> columns;
  std::vector<std::vector<std::string>> rows;  // one text a column
};

// ITEM, DRAWING NO, REV, STATUS, DATE, SUPPORT, TITLE, QTY, MASS EACH, MASS: every drawing of
// the register, the withdrawn ones too, in the register's order.
RegisterTable registerCover(const std::vector<RegisterLine>& lines);

// Every column of register.csv before the fingerprint (it and the files' digests are the program's).
RegisterTable registerSheet(const std::vector<RegisterLine>& lines);

}  // namespace korvath
