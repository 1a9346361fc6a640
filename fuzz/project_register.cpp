// The project register: the input as register.csv, read; a register that
// reads is written back and must read back the same, and a run planned on it
// (its rows partly still in the report, partly edited, partly new) must leave
// a register that reads again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/drawing_number_counter.h"
#include "fuzz_support.h"
#include "project/register_file.h"
#include "project/reissue_plan.h"

using namespace korvath;

namespace {

// This run's drawings: every other line of the register as it stands, one
// with a new length, and one row that is new.
std::vector<CurrentDrawing> currentDrawings(const std::vector<RegisterLine>& lines) {
  std::vector<CurrentDrawing> current;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    SummaryRow row;
    const DrawingIdentity& identity = lines[i].identity;
    row.supportNumber = identity.supportNumber;
    row.lengthL = i % 4 == 0 ? identity.lengthL : identity.lengthL + "0";
    row.lengthH = identity.lengthH;
    row.lengthL1 = identity.lengthL1;
    row.lengthL2 = identity.lengthL2;
    row.customNote = identity.customNote;
    row.quantity = lines[i].quantity;
    current.push_back({current.size() + 1, row, lines[i].title, std::string(64, i % 3 ? 'a' : 'b')});
  }
  SummaryRow added;
  added.supportNumber = "PS-01-03-A";
  added.customNote = "FUZZ";
  added.quantity = "1";
  current.push_back({current.size() + 1, added, "GUIDE", std::string(64, 'c')});
  return current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RegisterReading reading = readRegister(bytes);
  if (reading.fault) {
    if (reading.fault->line == 0 || reading.fault->what.empty()) fuzz::fail("a fault without its line or reason");
    if (!reading.lines.empty()) fuzz::fail("a damaged register gave lines");
    return 0;
  }
  const std::string written = registerFileText(reading.lines);
  const RegisterReading again = readRegister(written);
  if (again.fault) fuzz::fail("a register written from a read one does not read: " + again.fault->what);
  if (again.lines != reading.lines) fuzz::fail("a register written from a read one reads back different");

  PlanInputs inputs;
  inputs.previous = reading.lines;
  inputs.current = currentDrawings(reading.lines);
  inputs.date = "2024-03-01";
  inputs.filesPresent = [](const RegisterLine& line) { return line.item % 2 == 1; };
  std::vector<PlannedDrawing> plan = planReissue(inputs);
  std::vector<std::string> numbers;
  // New drawings are numbered past every number of the register, as a run's counter is moved past them.
  const std::int64_t first = numberAfterRegister(reading.lines);
  for (std::size_t i = 0; i < numbersWanted(plan); ++i)
    numbers.push_back(counterNumberText(first + static_cast<std::int64_t>(i)));
  handOutNumbers(plan, numbers);
  planText(plan);
  const RegisterReading next = readRegister(registerFileText(registerAfterRun(plan)));
  if (next.fault) fuzz::fail("the register a run leaves does not read: " + next.fault->what);
  return 0;
}
