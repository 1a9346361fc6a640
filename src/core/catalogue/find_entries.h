#pragma once
// What the search knows of each drawing, read from the data tree of one unit
// system the way the program reads it: the catalogue's numbers and titles,
// the support types, the descriptions of SupportList.csv and
// SupportListShort.csv, and each standard's row of its series database for
// its sizes and ratings.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/find_index.h"
#include "ground/unit_system.h"

namespace korvath {

// One entry per drawing of the catalogue, in its order. A list or database
// that does not read leaves out only what it would have given: the search
// still finds every drawing by its number and title. Nothing is reported.
std::vector<FindEntry> readFindEntries(const std::filesystem::path& baseFolder, UnitSystem units);

// The index of the tree: readFindEntries, made searchable.
FindIndex buildFindIndex(const std::filesystem::path& baseFolder, UnitSystem units);

// The rating a database cell states: "L 1500 MAX", "H 39in MAX", "L1 300 MAX";
// nothing for any other text. Loads are rated by their column, not their text.
std::optional<StandardRating> ratingOfCell(std::string_view cell);

}  // namespace korvath
