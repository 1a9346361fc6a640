#include "batch_tool.h"

namespace korvath::testing {

namespace fs = std::filesystem;

fs::path BatchToolTest::linkedCopy(const std::string& name) const {
  const fs::path data = scratch.path() / name;
  fs::copy(kBundledData, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  return data;
}

}  // namespace korvath::testing
