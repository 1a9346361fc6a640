#pragma once
// The project drawing-number counter, DATA/GENSETS/DRAWING_NO.txt: one quoted
// unpadded whole number, the next drawing number to give. Every export, every
// printed page and every project run reads and moves it under one lock
// (DRAWING_NO.lock beside it), held only while it is read and written, so no
// number is given twice, even to programs running at once. The counter never
// moves backwards.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ground/user_interface.h"

namespace korvath {

// The counter holds a whole number from 0 to this.
inline constexpr std::int64_t kLargestCounterValue = 1'000'000'000'000'000;

// A number as the counter gives it: padded to five digits ("00006"), longer
// numbers as they are ("100000").
std::string counterNumberText(std::int64_t number);

// Reads the counter into drawingNumber, padded. A file that cannot be read
// shows "An error has occured at LoadDrawingNo"; one that holds no whole
// number from 0 to kLargestCounterValue shows the file and the text found.
// Either leaves drawingNumber as it was.
void LoadDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui);

// Records that drawingNumber went on a drawing: the counter moves on past the
// number its leading digits make, unless it is past it already (41 with the
// counter at 20 leaves 42, at 100 it stays 100). A number that does not start
// with digits, such as the support number, leaves the counter as it is.
// drawingNumber then holds the counter, padded. A counter that cannot be read
// is shown as LoadDrawingNo shows it, one that cannot be written as "An error
// has occured at SaveDrawingNo"; both leave the counter and drawingNumber as
// they were.
void SaveDrawingNo(const std::filesystem::path& baseFolder, std::string& drawingNumber, UserInterface& ui);

// Numbers taken from the counter: first, first + 1, ... first + count - 1.
struct DrawingNumbers {
  std::int64_t first = 0;
  std::size_t count = 0;
  // The i-th number (from 0) as the counter gives it.
  std::string text(std::size_t i) const { return counterNumberText(first + static_cast<std::int64_t>(i)); }
};

enum class CounterFailure {
  Unreadable,  // missing or not a file that can be read
  Damaged,     // not a whole number from 0 to kLargestCounterValue, or it would pass it
  Unwritable,  // the counter (or its lock) cannot be written
};

struct TakenNumbers {
  std::optional<DrawingNumbers> numbers;
  CounterFailure failure = CounterFailure::Unreadable;  // when no numbers were taken
  std::string reason;                                   // the system's reason, for a write that failed
};

// Takes `count` numbers for drawings about to be written: the counter is
// read and written back advanced by count before this returns, so the numbers
// are spent even if the drawings never get written. On any failure (shown as
// for SaveDrawingNo) nothing is taken and the counter is as it was.
TakenNumbers TakeDrawingNumbers(const std::filesystem::path& baseFolder, std::size_t count, UserInterface& ui);

// Gives back numbers taken for drawings that were not written after all,
// when no taker has moved the counter on since: it then goes back to the
// first of them. Otherwise they stay spent: a gap, never a number given twice.
void ReturnDrawingNumbers(const std::filesystem::path& baseFolder, const DrawingNumbers& numbers);

// The counter's value, read without a word; nothing when it has none.
std::optional<std::int64_t> drawingCounterValue(const std::filesystem::path& baseFolder);

// Moves the counter up to `value` when it stands below it (or holds no
// value): a fresh copy of the DATA tree must not give an earlier copy's
// numbers again. False when it could not be written.
bool keepDrawingCounterAtLeast(const std::filesystem::path& baseFolder, std::int64_t value);

// The counter file and its lock file.
std::filesystem::path drawingCounterFile(const std::filesystem::path& baseFolder);
std::filesystem::path drawingCounterLockFile(const std::filesystem::path& baseFolder);

}  // namespace korvath
