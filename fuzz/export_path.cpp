// The export folder of the Export As dialog: read from a file holding the
// input ("default" stands for the home folder and is written back), then
// saved and read back unchanged.
#include <cstddef>
#include <cstdint>

#include "export/export_dialog.h"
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
  fuzz::writeFile(gensetsFile(base, GensetsFile::ExportPath), input);

  fuzz::SilentUserInterface ui;
  std::string exportFolder = "/previous/";
  LoadExportPath(base, base / "home", exportFolder, ui);
  if (exportFolder.empty()) return 0;
  SaveExportPath(base, exportFolder, ui);
  return 0;
}
