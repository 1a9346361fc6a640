#include "data/reference_lists.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// Room in the tables: the equivalents lists hold entries 1..100, the
// dimension equivalents 1..1000. The parts-list table has no fixed size of its
// own; 1000 entries is ten times what the sample list needs.
constexpr int kEquivalentCapacity = 100;
constexpr int kDimensionEquivalentCapacity = 1000;
constexpr int kPartsListEquivalentCapacity = 1000;

constexpr int kPipeSizeCount = 16;

// Reads the file one line at a time, `fieldCount` values an entry. A line with
// fewer values is damage, not an entry; values beyond the needed ones are
// ignored; blank lines are skipped. Each entry goes to store(index, values)
// before the next is read, so a failure leaves the entries read so far.
template <typename Store>
bool readEntries(const std::filesystem::path& file, std::size_t fieldCount, int capacity, Store store) {
  std::optional<std::string> content = readWholeFile(file, FileKind::List);
  if (!content) return false;
  ValueReader reader(*content);
  int entries = 0;
  while (!reader.atEnd()) {
    std::vector<std::string> values;
    do {
      std::optional<std::string_view> value = reader.next();
      if (!value) break;
      values.emplace_back(*value);
    } while (!reader.lastEndedLine());
    if (values.size() == 1 && values.front().empty()) continue;  // blank line
    if (values.size() < fieldCount) return false;
    if (entries == capacity) return false;
    store(entries, values);
    ++entries;
  }
  return true;
}

template <typename Entry>
void place(std::vector<Entry>& list, int index, Entry entry) {
  if (static_cast<std::size_t>(index) >= list.size()) list.resize(index + 1);
  list[index] = std::move(entry);
}

}  // namespace

void LoadPipeSizeFile(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::PipeSizes), FileKind::List);
  if (!content) {
    reportError(ui, "LoadPipeSizeFile");
    return;
  }
  ValueReader reader(*content);
  for (int k = 1; k <= kPipeSizeCount; ++k) {
    std::optional<std::string_view> field = reader.next();
    if (!field) {
      reportError(ui, "LoadPipeSizeFile");
      return;
    }
    // Only the first two characters count: "1.5" becomes 1." NB.
    std::string size(trimBlanks(field->substr(0, 2)));
    lists.pipeSizes[k] = size + "\" NB";
  }
}

void LoadEquivalents(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  int stored = 0;
  bool loaded = readEntries(gensetsFile(baseFolder, GensetsFile::Equivalents), 3, kEquivalentCapacity,
                            [&](int index, const std::vector<std::string>& values) {
                              place(lists.equivalents, index, SectionEquivalent{values[0], values[1], values[2]});
                              stored = index + 1;
                            });
  // After a failure the count stays as it was, so no half-read table is used.
  if (!loaded) {
    reportError(ui, "LoadEquivalents");
    return;
  }
  lists.equivalentCount = stored;
}

void LoadDimensionEquivalents(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  int stored = 0;
  bool loaded = readEntries(gensetsFile(baseFolder, GensetsFile::DimensionEquivalents), 2, kDimensionEquivalentCapacity,
                            [&](int index, const std::vector<std::string>& values) {
                              place(lists.dimensionEquivalents, index, std::pair{values[0], values[1]});
                              stored = index + 1;
                            });
  if (!loaded) {
    reportError(ui, "LoadEquivalents");  // this list shares the equivalents' message
    return;
  }
  lists.dimensionEquivalentCount = stored;
}

void LoadPartsListEquivs(ReferenceLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  int stored = 0;
  bool loaded = readEntries(gensetsFile(baseFolder, GensetsFile::PartsListEquivalents), 3, kPartsListEquivalentCapacity,
                            [&](int index, const std::vector<std::string>& values) {
                              place(lists.partsListEquivalents, index, SectionEquivalent{values[0], values[1], values[2]});
                              stored = index + 1;
                            });
  // The list is read until its end is reached after an entry, so an empty file is a failure.
  if (!loaded || stored == 0) {
    reportError(ui, "LoadPartsListEquivs");
    return;
  }
  lists.partsListEquivalentCount = stored;
}

}  // namespace korvath
