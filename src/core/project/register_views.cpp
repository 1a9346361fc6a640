/*
 * Turns register lines into two plain tables, one for the cover of the combined PDF and one for
 * the workbook's sheet, and does no layout itself. The cover picks ten fields by hand in a fixed
 * order. The sheet reuses the register file's own headings and fields and cuts both off at the
 * FINGERPRINT heading, so every row has as many cells as there are columns.
 */
#include "project/register_views.h"

#include <algorithm>

#include "project/register_file.h"

namespace korvath {

RegisterTable registerCover(const std::vector<RegisterLine>& lines) {
  RegisterTable table;
  // Each column is {heading, rightAligned, stretches, numeric}: ITEM, QTY and both masses are
  // right-aligned and numeric, and only TITLE stretches.
  table.columns = {{"ITEM", true, false, true},    {"DRAWING NO", false, false, false},
                   {"REV", false, false, false},    {"STATUS", false, false, false},
                   {"DATE", false, false, false},   {"SUPPORT", false, false, false},
                   {"TITLE", false, true, false},   {"QTY", true, false, true},
                   {"MASS EACH", true, false, true}, {"MASS", true, false, true}};
  for (const RegisterLine& line : lines)
    table.rows.push_back({std::to_string(line.item), line.drawingNumber, line.revision,
                          std::string(issueStatusText(line.status)), line.date, line.identity.supportNumber,
                          line.title, line.quantity, line.massEach, line.mass});
  return table;
}

RegisterTable registerSheet(const std::vector<RegisterLine>& lines) {
  RegisterTable table;
  const std::vector<std::string_view>& headings = registerHeadings();
  // All before the fingerprint: it and the files' digests are the program's.
  const std::size_t shown = static_cast<std::size_t>(
      std::find(headings.begin(), headings.end(), "FINGERPRINT") - headings.begin());
  for (std::size_t c = 0; c < shown; ++c)
    table.columns.push_back({headings[c], false, false,
                             headings[c] == "ITEM" || headings[c] == "QTY" || headings[c].starts_with("MASS")});
  for (const RegisterLine& line : lines) {
    std::vector<std::string> fields = registerFields(line);
    // Drops the fingerprint and digests; if registerFields gave fewer fields than shown, resize
    // pads the row with empty strings, so it still matches the columns.
    fields.resize(shown);
    table.rows.push_back(std::move(fields));
  }
  return table;
}

}  // namespace korvath
