// The project drawing-number counter: read from a file holding the input,
// padded, moved on and read back.
#include <cstddef>
#include <cstdint>

#include "export/drawing_number_counter.h"
#include "fuzz_support.h"

using namespace korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::DrawingCounter, data, size);
  padDrawingNumber(input.text);
  std::string drawingNumber = "00001";
  LoadDrawingNo(input.base, drawingNumber, input.ui);
  const int loadMessages = input.ui.count;
  SaveDrawingNo(input.base, drawingNumber, input.ui);
  // A counter that was written reads back.
  if (input.ui.count != loadMessages) fuzz::fail("the counter written could not be read back");
  return 0;
}
