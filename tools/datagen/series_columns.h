#pragma once
// The column layout of every series database PS-ss-01.csv: the titles of its
// columns in order. Column 1 is always the standard code. The dimension markers
// of the drawings name these columns by number, so a layout only ever grows at
// its end.
#include <string>
#include <string_view>
#include <vector>

namespace korvath::datagen {

// A standard whose row and drawing come from another series' standard, while
// the catalogue keeps it in its own series' database.
struct BorrowedStandard {
  int series, standard;
  int fromSeries, fromStandard;
};
const std::vector<BorrowedStandard>& borrowedStandards();

// Titles of columns 1..N of the series (1..62); empty for any other number.
// A series that borrows standards from another family has that family's
// columns too, after its own: every title says what each row holds there.
const std::vector<std::string>& seriesColumnTitles(int series);

// 1-based number of the first column whose title equals the text, 0 when none.
int columnOf(int series, std::string_view title);

}  // namespace korvath::datagen
