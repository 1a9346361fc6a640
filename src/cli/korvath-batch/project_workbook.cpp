#include "project_workbook.h"

#include <cerrno>
#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>

#include "ground/number_text.h"
#include "ground/temporary_files.h"
#include "ground/value_reader.h"

namespace fs = std::filesystem;

namespace korvath::batch {

std::optional<double> numberOfCell(const std::string& text) {
  const std::string_view trimmed = trimBlanks(text);
  if (trimmed.empty()) return std::nullopt;
  return decimalNumber(trimmed);
}

std::optional<std::string> writeWorkbook(const fs::path& file, const std::vector<WorkbookSheet>& sheets,
                                         std::time_t created) {
  // The library writes numbers and column widths with the C library, which
  // under a comma-decimal locale would write "25,5" into the sheets' XML.
  const CNumbersForThisThread cNumbers;
  // Written under a hidden name beside the file and put in place whole.
  TemporaryFile temporary(file);
  if (temporary.path().empty()) return "no temporary file could be made beside " + file.string() + ": " + temporary.error().message();
  temporary.close();  // the library opens it by name

  // Its own working files go into the output folder too, not into a shared one.
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  std::string workFolder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
  options.tmpdir = workFolder.data();
  lxw_workbook* workbook = workbook_new_opt(temporary.path().c_str(), &options);
  if (!workbook) return "the workbook could not be started";
  lxw_doc_properties properties{};
  properties.created = created;
  workbook_set_properties(workbook, &properties);
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);

  for (const WorkbookSheet& sheet : sheets) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    std::vector<std::size_t> widths(sheet.headings.size(), 0);
    for (std::size_t c = 0; c < sheet.headings.size(); ++c) {
      worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c), sheet.headings[c].c_str(), bold);
      widths[c] = sheet.headings[c].size();
    }
    const auto writeRow = [&](lxw_row_t row, const std::vector<std::string>& cells, lxw_format* format) {
      for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
        const std::string& text = cells[c];
        const auto column = static_cast<lxw_col_t>(c);
        const bool numeric = std::find(sheet.numeric.begin(), sheet.numeric.end(), c) != sheet.numeric.end();
        const std::optional<double> number = numeric ? numberOfCell(text) : std::nullopt;
        if (number)
          worksheet_write_number(worksheet, row, column, *number, format);
        else if (!text.empty())
          worksheet_write_string(worksheet, row, column, text.c_str(), format);
      }
    };
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      writeRow(static_cast<lxw_row_t>(r + 1), sheet.rows[r], nullptr);
      for (std::size_t c = 0; c < sheet.rows[r].size() && c < widths.size(); ++c)
        widths[c] = std::max(widths[c], std::string(trimBlanks(sheet.rows[r][c])).size());
    }
    for (std::size_t f = 0; f < sheet.foot.size(); ++f)
      writeRow(static_cast<lxw_row_t>(sheet.rows.size() + 2 + f), sheet.foot[f], bold);
    // Excel's width unit is one character of the default font; two more leave a margin.
    for (std::size_t c = 0; c < widths.size(); ++c)
      worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                           static_cast<double>(widths[c] + 2), nullptr);
  }

  errno = 0;
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) {
    // The library's own text names its step; the system's says what went wrong (a full disk).
    const int systemError = errno;
    std::string reason = std::string("the workbook could not be written: ") + lxw_strerror(closed);
    if (systemError != 0) reason += " (" + std::error_code(systemError, std::generic_category()).message() + ")";
    return reason;
  }
  if (const std::error_code error = temporary.putInPlace()) return error.message();
  return std::nullopt;
}

}  // namespace korvath::batch
