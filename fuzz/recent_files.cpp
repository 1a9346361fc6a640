// The recent files list: read from a file holding the input, shown as menu
// captions, written back and read again.
#include <cstddef>
#include <cstdint>

#include "app/recent_files.h"
#include "fuzz_support.h"

using namespace korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::RecentFiles, data, size);
  RecentList list;
  LoadRecentFiles(list, input.base, input.ui);
  if (list.count() > RecentList::kCapacity) fuzz::fail("more recent entries than the menus hold");
  if (recentMenuCaptions(list).size() != list.entries().size()) fuzz::fail("a caption per entry");

  // What was kept is written and read back as many entries.
  SaveRecentFile(list, input.base, input.ui);
  RecentList again;
  LoadRecentFiles(again, input.base, input.ui);
  if (again.count() != list.count()) fuzz::fail("the recent list does not read back as written");
  return 0;
}
