#pragma once
// The project's lists as one spreadsheet workbook: the summary, the material
// list and the drawing list on sheets of their own, the quantities and item
// numbers as numbers, each column as wide as its longest text.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvath::batch {

// One sheet: its name, headings and rows of texts; the columns listed in
// `numeric` are written as numbers wherever their text is one.
struct WorkbookSheet {
  std::string name;
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> numeric;
  // Rows under the table after a blank row (totals), left out of the column widths.
  std::vector<std::vector<std::string>> foot = {};
};

// Writes the workbook under a temporary name beside the file and renames it
// when complete; `created` is the creation date its properties carry. The
// problem when it could not be written.
std::optional<std::string> writeWorkbook(const std::filesystem::path& file, const std::vector<WorkbookSheet>& sheets,
                                         std::time_t created);

// The number a cell's text is, blanks around it allowed; nothing for any other text.
std::optional<double> numberOfCell(const std::string& text);

}  // namespace korvath::batch
