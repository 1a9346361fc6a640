#pragma once
// The reference lists of DATA/GENSETS that are the same for every series:
// pipe sizes of the NB DWG filter, steel section equivalents (for the database
// and for parts-list texts) and dimension equivalents.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/user_interface.h"

namespace korvath {

struct SectionEquivalent {
  std::string base;      // UK name, as written in the databases
  std::string european;
  std::string us;
};

struct ReferenceLists {
  std::array<std::string, 21> pipeSizes{};  // 1..16 used, display form `2" NB`

  // Entries may hold more than the count after a failed load; only the first
  // `count` entries are in force.
  std::vector<SectionEquivalent> equivalents;
  int equivalentCount = 0;
  std::vector<std::pair<std::string, std::string>> dimensionEquivalents;
  int dimensionEquivalentCount = 0;
  std::vector<SectionEquivalent> partsListEquivalents;
  int partsListEquivalentCount = 0;
};

void LoadPipeSizeFile(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);
void LoadEquivalents(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);
void LoadDimensionEquivalents(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);
void LoadPartsListEquivs(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);

}  // namespace korvath
