#pragma once
// The two program-wide lists that name every drawing and every series:
// DATA/GENSETS/SupportList.csv (drawing number, description) and
// DATA/GENSETS/SupportListShort.csv (series code, description), with their
// lookups. Every lookup reloads its file first, so hand edits show at once.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ground/user_interface.h"

namespace korvath {

// One list held as two parallel text lists. `count` entries are in use; a
// failed load leaves `count` as it was while the entries it did read stay in
// place, so entries beyond `count` may hold leftovers of a later read.
struct TextPairList {
  std::vector<std::string> first;
  std::vector<std::string> second;
  int count = 0;
};

struct SupportLists {
  static constexpr int kSupportListCapacity = 5000;
  static constexpr int kShortListCapacity = 200;

  TextPairList supports;  // drawing number, short description
  TextPairList series;    // text starting with the series code, series description
};

// Read the two files; failures show "An error has occured at LoadSupportList"
// (or LoadSupportShortList): a missing file, a file ending inside an entry, or
// more entries than the list has room for.
void LoadSupportList(SupportLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);
void LoadSupportShortList(SupportLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui);

// Reloads the support list; true when an entry's drawing number equals the text exactly.
bool DrawingExists(SupportLists& lists, const std::filesystem::path& baseFolder, std::string_view drawingNumber,
                   UserInterface& ui);

// Reloads the support list; the description of the last entry whose first
// eight characters equal the standard code, or `previous` when none does.
std::string FindShortDescription(SupportLists& lists, const std::filesystem::path& baseFolder,
                                 std::string_view standardCode, std::string previous, UserInterface& ui);

}  // namespace korvath
