/*
 * Loads the drawing list and the series list from their pair files and looks drawings up in them.
 * loadPairs reads values two at a time into a TextPairList. DrawingExists and FindShortDescription
 * reload the drawing list on each call, then scan its first count entries.
 */
#include "catalogue/support_list.h"

#include <optional>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// Reads pairs of values into the list from entry 1 on. Returns false on a
// failure; entries read up to then stay, but the count changes only on success.
bool loadPairs(TextPairList& list, const std::filesystem::path& file, int capacity) {
  std::optional<std::string> content = readWholeFile(file, FileKind::List);
  if (!content) return false;
  ValueReader reader(*content);
  int read = 0;
  while (!reader.atEnd()) {
    // The check comes before the next entry is read, so a file of exactly capacity entries loads,
    // while one entry more fails.
    if (read == capacity) return false;  // no room for another entry
    std::optional<std::string_view> first = reader.next();
    if (!first) return false;
    auto index = static_cast<std::size_t>(read);
    // The lists only grow, so entries from a longer earlier read stay behind count.
    if (list.first.size() <= index) {
      list.first.resize(index + 1);
      list.second.resize(index + 1);
    }
    list.first[index] = std::string(*first);
    std::optional<std::string_view> second = reader.next();
    if (!second) return false;  // the file ends inside an entry
    list.second[index] = std::string(*second);
    ++read;
  }
  list.count = read;
  return true;
}

// An index past the end of the list gives an empty view.
std::string_view entryText(const TextPairList& list, int index) {
  return index < static_cast<int>(list.first.size()) ? std::string_view(list.first[static_cast<std::size_t>(index)])
                                                     : std::string_view();
}

}  // namespace

void LoadSupportList(SupportLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  // A failed load is reported, and count keeps its earlier value.
  if (!loadPairs(lists.supports, gensetsFile(baseFolder, GensetsFile::SupportList),
                 SupportLists::kSupportListCapacity))
    reportError(ui, "LoadSupportList");
}

void LoadSupportShortList(SupportLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  if (!loadPairs(lists.series, gensetsFile(baseFolder, GensetsFile::SupportListShort),
                 SupportLists::kShortListCapacity))
    reportError(ui, "LoadSupportShortList");
}

bool DrawingExists(SupportLists& lists, const std::filesystem::path& baseFolder, std::string_view drawingNumber,
                   UserInterface& ui) {
  LoadSupportList(lists, baseFolder, ui);
  // After a failed reload the search still runs over the entries counted before.
  for (int i = 0; i < lists.supports.count; ++i)
    if (entryText(lists.supports, i) == drawingNumber) return true;
  return false;
}

std::string FindShortDescription(SupportLists& lists, const std::filesystem::path& baseFolder,
                                 std::string_view standardCode, std::string previous, UserInterface& ui) {
  LoadSupportList(lists, baseFolder, ui);
  std::string result = std::move(previous);
  for (int i = 0; i < lists.supports.count; ++i) {
    std::string_view number = entryText(lists.supports, i);
    // A number shorter than eight characters is compared whole. The loop does not stop at a match,
    // so the last matching entry wins.
    if (number.substr(0, 8) == standardCode) result = lists.supports.second[static_cast<std::size_t>(i)];
  }
  return result;
}

}  // namespace korvath
