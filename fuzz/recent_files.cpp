// The recent files list: read from a file holding the input, shown as menu
// captions, written back and read again.
#include <cstddef>
#include <cstdint>

#include "app/recent_files.h"
#include "fuzz_support.h"
#include "ground/data_tree.h"

using namespace korvath;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzTree::instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::inputText(data, size);
  const std::filesystem::path base = fuzz::FuzzTree::instance().base();
  fuzz::writeFile(gensetsFile(base, GensetsFile::RecentFiles), input);

  fuzz::SilentUserInterface ui;
  RecentList list;
  LoadRecentFiles(list, base, ui);
  if (list.count() > RecentList::kCapacity) fuzz::fail("more recent entries than the menus hold");
  if (recentMenuCaptions(list).size() != list.entries().size()) fuzz::fail("a caption per entry");

  // What was kept is written and read back as many entries.
  SaveRecentFile(list, base, ui);
  RecentList again;
  LoadRecentFiles(again, base, ui);
  if (again.count() != list.count()) fuzz::fail("the recent list does not read back as written");
  return 0;
}
