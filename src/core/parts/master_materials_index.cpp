/*
 * Reads the master materials index four values a row until only blanks remain, keeping the first
 * value as the material ID and the fourth as its grade. A row cut short or a missing file reports
 * the error and drops every row already read.
 */
#include "parts/master_materials_index.h"

#include <array>
#include <optional>

#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"

namespace korvath {

std::vector<MasterIndexRow> LoadSortOrderFileMatList(const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::MasterMaterialsIndex), FileKind::List);
  if (!content) {
    reportError(ui, "LoadSortOrderFileMatList");
    return {};
  }
  std::vector<MasterIndexRow> rows;
  ValueReader reader(*content);
  while (!reader.atEnd()) {
    std::array<std::string, 4> values;
    for (std::string& value : values) {
      std::optional<std::string_view> next = reader.next();
      if (!next) {
        reportError(ui, "LoadSortOrderFileMatList");
        return {};
      }
      value = std::string(*next);
    }
    rows.push_back({values[0], values[3]});
  }
  return rows;
}

}  // namespace korvath
