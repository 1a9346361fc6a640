#pragma once
// The duties a stress engineer hands over: a tag, the support type, the pipe
// size, the load and the room there is. A duty list is a CSV file with a
// title line naming the columns TAG, TYPE, NB, LOAD, L, H, L1, L2, QTY and
// NOTE (in any order; any but TAG and TYPE may be left out or empty). This
// reads the list and the values of a duty as a designer writes them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/unit_system.h"

namespace korvath {

// One duty as the list gives it: texts as read, blanks around them removed.
struct Duty {
  std::string tag;
  std::string type;   // a support type ("goal post") or a series ("PS-36")
  std::string nb;     // "8in", "DN200", "200 NB"
  std::string load;   // "2500kg", "24.5kN", "5500lb", or a bare number
  std::array<std::string, 4> lengths;  // L, H, L1, L2, in the units of the tree
  std::string quantity;
  std::string note;
  int line = 0;  // the list's line the duty stands on; 0 when typed in a window

  bool operator==(const Duty&) const = default;
};

// A line of the list that is no duty, or the list's own fault (line 1, its title line).
struct DutyListProblem {
  int line = 0;
  std::string text;  // "no TAG; not a duty"
  bool operator==(const DutyListProblem&) const = default;
};

struct DutyList {
  std::vector<Duty> duties;
  std::vector<DutyListProblem> problems;
};

// The duties of a list's text (a "CSV UTF-8" byte-order mark skipped; quoted
// cells may hold commas, doubled quotes and line ends). Empty lines are passed
// over; a line without TAG or TYPE is a problem and no duty.
DutyList readDutyList(std::string_view content);

// Standard gravity: a load in kilonewtons is this many thousand kilograms' weight.
inline constexpr double kStandardGravity = 9.80665;
inline constexpr double kKilogramsPerPound = 0.45359237;

// A load in the units of the tree (kilograms, or pounds in the inch tree):
// "2500kg", "2500 Kg", "24.5kN", "5500lb", "5500 lbs"; a bare number is in the
// tree's own unit. Nothing for any other text, zero or less.
std::optional<double> parseDutyLoad(std::string_view text, UnitSystem units);

// A length in the tree's units: "1400", "1400mm" (metric), "59", "59in",
// `59"`, "1-1/2" (inches). Nothing for any other text or a negative one.
std::optional<double> parseDutyLength(std::string_view text, UnitSystem units);

// The nominal bore (inches) a size names in any spelling the Find box
// accepts: "8in", `8"`, "8 INCH", "200 NB", "DN200", "NPS 8", "8". Where a
// bare number or "8 NB" may be inches or DN, inches are taken.
std::optional<double> parseDutyBore(std::string_view text);

// The series a TYPE names: a series ("PS-36", "ps-36"); else the support
// types whose name, with or without its bracketed part, is the text (letter
// case, blanks and hyphens aside: "u-bolt" names both U-BOLT (GRIPPED) and
// U-BOLT (NON-GRIPPED)); else the types whose names hold every word of the
// text but filler words ("trunnion hold" names TRUNNION HOLD DOWN). Empty
// when nothing does.
std::vector<int> seriesNamedBy(std::string_view type);

// A quantity: a whole number from 1; empty is 1. Nothing for any other text.
std::optional<int> parseDutyQuantity(std::string_view text);

}  // namespace korvath
