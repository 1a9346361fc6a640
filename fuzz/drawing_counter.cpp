// The project drawing-number counter: read from a file holding the input,
// moved past the input as a number typed for a drawing, and numbers taken.
#include <cstddef>
#include <cstdint>

#include "export/drawing_number_counter.h"
#include "fuzz_support.h"

using namespace korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::DrawingCounter, data, size);
  const fuzz::FuzzTree& tree = fuzz::FuzzTree::instance();
  const std::string counterFile = "DATA/GENSETS/DRAWING_NO.txt";
  const std::string before = tree.read(counterFile);
  const std::optional<std::int64_t> start = drawingCounterValue(input.base);
  std::string drawingNumber = "00001";
  LoadDrawingNo(input.base, drawingNumber, input.ui);
  if ((input.ui.count == 0) != start.has_value()) fuzz::fail("LoadDrawingNo and the counter's value disagree");

  std::string typed(input.text);
  SaveDrawingNo(input.base, typed, input.ui);
  const std::optional<std::int64_t> moved = drawingCounterValue(input.base);
  const TakenNumbers taken = TakeDrawingNumbers(input.base, 2, input.ui);

  if (!start) {
    // A counter that gives no number is never written over, and gives none.
    if (tree.read(counterFile) != before) fuzz::fail("a damaged counter was written over");
    if (taken.numbers) fuzz::fail("numbers were taken from a damaged counter");
    return 0;
  }
  // The counter never moves backwards, and what it gives reads back.
  if (!moved || *moved < *start) fuzz::fail("the counter moved backwards");
  if (*moved > kLargestCounterValue - 2) {
    if (taken.numbers) fuzz::fail("numbers were taken past the largest counter");
    return 0;
  }
  if (!taken.numbers || taken.numbers->first != *moved) fuzz::fail("the counter gave other numbers than it held");
  if (drawingCounterValue(input.base) != *moved + 2) fuzz::fail("the counter written could not be read back");
  return 0;
}
