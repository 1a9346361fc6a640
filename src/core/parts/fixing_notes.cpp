/*
 * Looks for a known fixing phrase in a drawing's notes and for a fixing bolt in its parts list,
 * then words a complaint when the two disagree. fixingDisagreement drives the other two functions,
 * and nothing is kept between calls.
 */
#include "parts/fixing_notes.h"

#include <array>

#include "ground/value_reader.h"

namespace korvath {
namespace {

struct FixingPhrase {
  std::string_view words;
  Fixing fixing;
};

// The phrases of the frames' notes, as the drawing office writes them.
constexpr std::array kPhrases = {
    FixingPhrase{"LEGS WELDED TO STEEL", Fixing::Welded},
    FixingPhrase{"HANGERS WELDED TO STEEL", Fixing::Welded},
    FixingPhrase{"BASE PLATES BOLTED TO STEEL", Fixing::Bolted},
    FixingPhrase{"BASE PLATES ANCHORED TO CONCRETE", Fixing::Bolted},
    FixingPhrase{"HANGERS BOLTED TO STEEL", Fixing::Bolted},
    FixingPhrase{"CONCRETE PLINTHS", Fixing::Bolted},
};

}  // namespace

std::optional<NamedFixing> fixingOfNotes(const std::vector<std::string>& notes) {
  // Notes form the outer loop, so the earliest note holding any phrase wins; within that note the
  // phrase listed first is taken. Matching is a case-sensitive substring test.
  for (const std::string& note : notes)
    for (const FixingPhrase& phrase : kPhrases)
      if (note.find(phrase.words) != std::string::npos) return NamedFixing{phrase.fixing, note};
  return std::nullopt;
}

bool isFixingBolt(const MaterialLine& line) {
  const std::string_view description = trimBlanks(line.description);
  // A description holding "U-BOLT" is refused even when it also names another bolt.
  return description.find("BOLT") != std::string_view::npos && description.find("U-BOLT") == std::string_view::npos;
}

std::optional<std::string> fixingDisagreement(const std::vector<std::string>& notes,
                                              const std::vector<MaterialLine>& lines) {
  const std::optional<NamedFixing> named = fixingOfNotes(notes);
  if (!named) return std::nullopt;
  const MaterialLine* bolt = nullptr;
  for (const MaterialLine& line : lines)
    if (isFixingBolt(line)) {
      bolt = &line;
      break;
    }
  const std::string said = "its note \"" + std::string(trimBlanks(named->note)) + "\"";
  // Only the first fixing bolt is named, for example: its note "LEGS WELDED TO STEEL" says welded,
  // but its parts list holds 4 HEX BOLT M12.
  if (named->fixing == Fixing::Welded && bolt)
    return said + " says welded, but its parts list holds " + std::string(trimBlanks(bolt->quantity)) + " " +
           std::string(trimBlanks(bolt->description)) + " " + std::string(trimBlanks(bolt->size));
  if (named->fixing == Fixing::Bolted && !bolt) return said + " says bolted, but its parts list holds no bolts";
  return std::nullopt;
}

}  // namespace korvath
