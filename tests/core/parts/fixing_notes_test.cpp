// The notes of a drawing and its parts list tell the same fixing: welded
// legs or hangers without bolts, bolted or anchored base plates with them.
#include <gtest/gtest.h>

#include "parts/fixing_notes.h"

namespace korvath {
namespace {

// Builds a parts-list line from its four texts. Any other member of MaterialLine keeps its
// default, so the cases differ only in these four.
MaterialLine line(std::string id, std::string size, std::string description, std::string quantity) {
  MaterialLine made;
  made.materialId = std::move(id);
  made.size = std::move(size);
  made.description = std::move(description);
  made.quantity = std::move(quantity);
  return made;
}

// Each case expects no fault when notes and list agree or no note names a fixing. Otherwise the
// fault quotes the fixing note and the offending bolt line as quantity, description and size. Hex
// head and anchor bolts both count as bolts and a U-bolt does not, so a bolted note with only a
// U-bolt is a fault.
TEST(FixingNotes, TheNotesAndTheListAgreeOrTheFaultSaysHow) {
  const MaterialLine member = line("ST01", "203x203x46 UC", "MAIN MEMBER", "VAR");
  const MaterialLine bolts = line("BT01", "M20x350", "HEX HEAD BOLT", "8");
  const MaterialLine anchors = line("AB01", "M20x350", "ANCHOR BOLT", "4");
  const MaterialLine uBolt = line("UB01", "M12", "U-BOLT TO SUIT LINE", "1");
  // The first note names no fixing and the fault quotes the second, so the fixing note is still
  // found when it comes after one that says nothing of fixing.
  const std::vector<std::string> welded = {"ALL DIMENSIONS IN MM.", "LEGS WELDED TO STEEL."};
  const std::vector<std::string> hung = {"HANGERS WELDED TO STEEL ABOVE."};
  const std::vector<std::string> bolted = {"BASE PLATES BOLTED TO STEEL."};
  const std::vector<std::string> anchored = {"BASE PLATES ANCHORED TO CONCRETE."};
  const std::vector<std::string> silent = {"SWL IS THE TOTAL LOAD ON THE BEAM."};
  struct Case {
    const char* name;
    std::vector<std::string> notes;
    std::vector<MaterialLine> lines;
    std::optional<std::string> fault;
  } cases[] = {
      {"welded, no bolts", welded, {member, uBolt}, std::nullopt},
      {"welded, with bolts", welded, {member, bolts},
       "its note \"LEGS WELDED TO STEEL.\" says welded, but its parts list holds 8 HEX HEAD BOLT M20x350"},
      {"hangers welded, with anchors", hung, {anchors},
       "its note \"HANGERS WELDED TO STEEL ABOVE.\" says welded, but its parts list holds 4 ANCHOR BOLT M20x350"},
      {"bolted, with bolts", bolted, {member, bolts}, std::nullopt},
      {"anchored, with anchors", anchored, {anchors}, std::nullopt},
      {"bolted, a U-bolt only", bolted, {member, uBolt},
       "its note \"BASE PLATES BOLTED TO STEEL.\" says bolted, but its parts list holds no bolts"},
      {"no fixing named", silent, {member, bolts}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fixingDisagreement(c.notes, c.lines), c.fault) << c.name;
}

}  // namespace
}  // namespace korvath
