#pragma once
// DATA/GENSETS/MasterMaterialsIndex.csv: four values a row (material ID, two
// texts kept for the people who maintain the file, the material standard). Its
// row order is the order of material lines in every parts table and project
// material list.
#include <filesystem>
#include <string>
#include <vector>

#include "ground/user_interface.h"

namespace korvath {

struct MasterIndexRow {
  std::string materialId;
  std::string materialGrade;
  bool operator==(const MasterIndexRow&) const = default;
};

// The rows in file order. A file that is missing or ends inside a row shows
// "An error has occured at LoadSortOrderFileMatList" and gives no rows, so no
// material line is matched rather than some of them.
std::vector<MasterIndexRow> LoadSortOrderFileMatList(const std::filesystem::path& baseFolder, UserInterface& ui);

}  // namespace korvath
