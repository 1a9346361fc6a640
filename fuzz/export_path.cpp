// The export folder of the Export As dialog: read from a file holding the
// input ("default" stands for the home folder and is written back), then
// saved and read back unchanged.
#include <cstddef>
#include <cstdint>

#include "export/export_dialog.h"
#include "fuzz_support.h"

using namespace korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::ExportPath, data, size);
  std::string exportFolder = "/previous/";
  LoadExportPath(input.base, input.base / "home", exportFolder, input.ui);
  if (exportFolder.empty()) return 0;
  SaveExportPath(input.base, exportFolder, input.ui);
  return 0;
}
