#pragma once
// Whether a drawing's notes and its parts list tell the same fixing: a frame
// whose legs or hangers are welded to the steel is built without bolts, and
// one bolted or anchored down needs its bolts on the list. A buyer orders
// from the list and the erector builds from the notes, so the two must agree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parts/material_line.h"

namespace korvath {

enum class Fixing { Welded, Bolted };

// The fixing the first note that names one says, with that note; nothing
// when no note names a fixing this check knows.
struct NamedFixing {
  Fixing fixing = Fixing::Welded;
  std::string note;
};
std::optional<NamedFixing> fixingOfNotes(const std::vector<std::string>& notes);

// A line of bolts that fix the support down: its description names a bolt
// ("HEX HEAD BOLT", "ANCHOR BOLT"), never a U-bolt, which holds the pipe.
bool isFixingBolt(const MaterialLine& line);

// What is wrong when the notes and the list tell different fixings, in words
// for the catalogue check; nothing when they agree or the notes name none.
std::optional<std::string> fixingDisagreement(const std::vector<std::string>& notes,
                                              const std::vector<MaterialLine>& lines);

}  // namespace korvath
