// The project drawing-number counter: read from a file holding the input,
// padded, moved on and read back.
#include <cstddef>
#include <cstdint>

#include "export/drawing_number_counter.h"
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
  fuzz::writeFile(gensetsFile(base, GensetsFile::DrawingCounter), input);

  fuzz::SilentUserInterface ui;
  padDrawingNumber(input);
  std::string drawingNumber = "00001";
  LoadDrawingNo(base, drawingNumber, ui);
  const int loadMessages = ui.count;
  SaveDrawingNo(base, drawingNumber, ui);
  // A counter that was written reads back.
  if (ui.count != loadMessages) fuzz::fail("the counter written could not be read back");
  return 0;
}
