#include "export/drawing_number_counter.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/file_lock.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

bool isCounterDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The value of a run of digits, or nothing past kLargestCounterValue.
std::optional<std::int64_t> digitsValue(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > kLargestCounterValue) return std::nullopt;
  }
  return value;
}

// A counter value: digits only (blanks around them allowed), 0 to kLargestCounterValue.
std::optional<std::int64_t> counterValueOf(std::string_view text) {
  const std::string_view digits = trimBlanks(text);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isCounterDigit)) return std::nullopt;
  return digitsValue(digits);
}

// The number a drawing number starts with ("00041", "41-B" give 41). Nothing
// when it does not start with digits, or when that number lies past what the
// counter can hold, so the counter can never reach it.
std::optional<std::int64_t> leadingDigitsOf(std::string_view text) {
  const std::string_view rest = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
  const std::size_t end = std::find_if_not(rest.begin(), rest.end(), isCounterDigit) - rest.begin();
  if (end == 0) return std::nullopt;
  return digitsValue(rest.substr(0, end));
}

// What the counter file holds.
struct CounterContent {
  bool missing = false;
  bool readable = false;
  std::string text;                   // the value as found
  std::optional<std::int64_t> value;  // when the text is a counter value
};

CounterContent readCounter(const fs::path& file) {
  CounterContent counter;
  std::error_code error;
  counter.missing = !fs::exists(fs::symlink_status(file, error));
  const std::optional<std::string> bytes = readWholeFile(file, FileKind::Settings);
  if (!bytes) return counter;
  ValueReader reader(*bytes);
  const std::optional<std::string_view> value = reader.next();
  if (!value) return counter;  // an empty file holds nothing to read
  counter.readable = true;
  counter.text = std::string(*value);
  // The value must be all the file holds: the reader drops what follows a
  // closing quote, so `"7"junk` would read as 7.
  std::string_view whole = *bytes;
  if (whole.starts_with("\xEF\xBB\xBF")) whole.remove_prefix(3);
  const std::size_t first = whole.find_first_not_of(" \t\r\n");
  whole = first == std::string_view::npos ? std::string_view() : whole.substr(first, whole.find_last_not_of(" \t\r\n") - first + 1);
  const bool alone = whole == *value || (whole.size() == value->size() + 2 && whole.front() == '"' &&
                                         whole.back() == '"' && whole.substr(1, value->size()) == *value);
  if (!alone) {
    counter.text = std::string(whole);
    return counter;
  }
  counter.value = counterValueOf(*value);
  return counter;
}

// The text found, as a message can show it: cut short, control characters as '?'.
std::string counterTextAsShown(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (char c : text.substr(0, kShown)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (text.size() > kShown) shown += "...";
  return shown;
}

void reportCounterProblem(UserInterface& ui, const std::string& text) {
  ui.showMessage({text, "Error", MessageIcon::Exclamation, MessageButtons::Ok});
}

// Shows why the counter gives no value; true when it gives one.
bool counterValueShown(const CounterContent& counter, const fs::path& file, UserInterface& ui) {
  if (!counter.readable) {
    reportError(ui, "LoadDrawingNo");
    return false;
  }
  if (!counter.value) {
    reportCounterProblem(ui, "The drawing-number counter " + file.string() + " holds \"" + counterTextAsShown(counter.text) +
                                 "\", which is not a whole number from 0 to " + std::to_string(kLargestCounterValue) +
                                 ". Nothing is numbered from it until it does.");
    return false;
  }
  return true;
}

std::error_code writeCounter(const fs::path& file, std::int64_t value) {
  return writeFileReplacing(file, ValueWriter().text(std::to_string(value)).content());
}

}  // namespace

fs::path drawingCounterFile(const fs::path& baseFolder) { return gensetsFile(baseFolder, GensetsFile::DrawingCounter); }

fs::path drawingCounterLockFile(const fs::path& baseFolder) {
  return gensetsFile(baseFolder, GensetsFile::DrawingCounterLock);
}

std::string counterNumberText(std::int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
  return text;
}

void LoadDrawingNo(const fs::path& baseFolder, std::string& drawingNumber, UserInterface& ui) {
  // A read needs no lock: the counter is only ever replaced whole.
  const fs::path file = drawingCounterFile(baseFolder);
  const CounterContent counter = readCounter(file);
  if (counterValueShown(counter, file, ui)) drawingNumber = counterNumberText(*counter.value);
}

void SaveDrawingNo(const fs::path& baseFolder, std::string& drawingNumber, UserInterface& ui) {
  const fs::path file = drawingCounterFile(baseFolder);
  // The number the counter must get past; one it can never reach needs nothing.
  std::optional<std::int64_t> used = leadingDigitsOf(drawingNumber);
  if (used && *used >= kLargestCounterValue) used.reset();
  if (!used) {
    // Nothing to move: the counter is only read, so a tree that cannot be written serves.
    const CounterContent counter = readCounter(file);
    if (!counter.missing && counterValueShown(counter, file, ui)) drawingNumber = counterNumberText(*counter.value);
    return;
  }
  const FileLock lock(drawingCounterLockFile(baseFolder));
  if (!lock.held()) {
    reportError(ui, "SaveDrawingNo");
    return;
  }
  const CounterContent counter = readCounter(file);
  if (!counter.missing && !counterValueShown(counter, file, ui)) return;
  // A counter that is not there yet starts past the number used.
  const std::int64_t current = counter.missing ? 0 : *counter.value;
  const std::int64_t next = std::max(current, *used + 1);
  if ((counter.missing || next != current) && writeCounter(file, next)) {
    reportError(ui, "SaveDrawingNo");
    return;
  }
  drawingNumber = counterNumberText(next);
}

TakenNumbers TakeDrawingNumbers(const fs::path& baseFolder, std::size_t count, UserInterface& ui) {
  TakenNumbers taken;
  const fs::path file = drawingCounterFile(baseFolder);
  const FileLock lock(drawingCounterLockFile(baseFolder));
  if (!lock.held()) {
    taken.failure = CounterFailure::Unwritable;
    taken.reason = drawingCounterLockFile(baseFolder).string() + ": " + lock.error().message();
    reportError(ui, "SaveDrawingNo");
    return taken;
  }
  const CounterContent counter = readCounter(file);
  if (!counterValueShown(counter, file, ui)) {
    taken.failure = counter.readable ? CounterFailure::Damaged : CounterFailure::Unreadable;
    return taken;
  }
  const std::int64_t first = *counter.value;
  if (count > static_cast<std::size_t>(kLargestCounterValue - first)) {
    taken.failure = CounterFailure::Damaged;
    reportCounterProblem(ui, "The drawing-number counter " + file.string() + " holds " + std::to_string(first) + ": " +
                                 std::to_string(count) + " more numbers would take it past " +
                                 std::to_string(kLargestCounterValue) + ".");
    return taken;
  }
  if (count > 0) {
    if (const std::error_code error = writeCounter(file, first + static_cast<std::int64_t>(count))) {
      taken.failure = CounterFailure::Unwritable;
      taken.reason = file.string() + ": " + error.message();
      reportError(ui, "SaveDrawingNo");
      return taken;
    }
  }
  taken.numbers = DrawingNumbers{first, count};
  return taken;
}

void ReturnDrawingNumbers(const fs::path& baseFolder, const DrawingNumbers& numbers) {
  const FileLock lock(drawingCounterLockFile(baseFolder));
  if (!lock.held() || numbers.count == 0) return;
  const fs::path file = drawingCounterFile(baseFolder);
  if (readCounter(file).value == numbers.first + static_cast<std::int64_t>(numbers.count))
    writeCounter(file, numbers.first);
}

std::optional<std::int64_t> drawingCounterValue(const fs::path& baseFolder) {
  return readCounter(drawingCounterFile(baseFolder)).value;
}

bool keepDrawingCounterAtLeast(const fs::path& baseFolder, std::int64_t value) {
  const FileLock lock(drawingCounterLockFile(baseFolder));
  if (!lock.held()) return false;
  const fs::path file = drawingCounterFile(baseFolder);
  const std::optional<std::int64_t> current = readCounter(file).value;
  if (current && *current >= value) return true;
  return !writeCounter(file, value);
}

}  // namespace korvath
