#pragma once
// The title-block fields of the pages: placeholder texts in the border file and
// the drawings that the quick-view and print pages fill in from the current
// standard's material table and the output fields.
#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include "ground/current_support.h"

namespace korvath {

// The page's material table: rows 1-10, columns 1-7, as the parts table of the
// current standard fills it. Cells start as single blanks.
class MaterialTable {
 public:
  static constexpr int kRows = 10;
  static constexpr int kColumns = 7;

  MaterialTable() { reset(); }
  void reset() {
    for (auto& row : cells_) row.fill(" ");
  }
  // Row and column from 1; addresses outside the table are ignored / read empty.
  void set(int row, int column, std::string value) {
    if (row >= 1 && row <= kRows && column >= 1 && column <= kColumns) cells_[row - 1][column - 1] = std::move(value);
  }
  const std::string& at(int row, int column) const {
    static const std::string empty;
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return empty;
    return cells_[row - 1][column - 1];
  }

 private:
  std::array<std::array<std::string, kColumns>, kRows> cells_;
};

// "MAT<r>_<c>" becomes the material cell (column 4 cut to 24 characters when
// longer than 21, column 5 cut to 24 when 32 or longer); then "DATE/TIME",
// "SUPPORT_NO", "NUMBER_OFF", "DRAWING_NO", "CUSTOM_NOTE" and "TITLE" take
// their output fields. Any other text is returned unchanged.
std::string TitleBlockField(std::string_view text, const CurrentSupport& support, const MaterialTable& material,
                            std::string_view dateTime);

// The title block's drawing number: the output drawing number, and beside it
// the revision where one is known ("00042 REV B").
std::string titleBlockDrawingNumber(const CurrentSupport& support);

// The current date, three blanks and the current time, in the user's short formats.
std::string currentDateTimeText();
// The same for a given moment: a run that stamps many drawings stamps them alike.
std::string dateTimeText(std::time_t when);

}  // namespace korvath
