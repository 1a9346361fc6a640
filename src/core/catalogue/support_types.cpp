/*
 * Holds the fixed table of the 62 support types and the lookups built on it. supportTypes gives
 * each type its series, catalogue name, toolbar and menu paths. seriesOfSupportType maps a name to
 * its series, toolbarSeries gives each toolbar's button order, and inactiveMenuPaths lists menu
 * entries that do nothing.
 */
#include "catalogue/support_types.h"

namespace korvath {

const std::vector<SupportType>& supportTypes() {
  // The table is built once, on the first call. Series run 1 to 62 in order, so a type's place in
  // the list is its series minus one. Series 3 carries two menu paths, one of them a welded shoe
  // with anchor. Series 7, 17 and 60 to 62 have no menu path, so only their toolbar offers them.
  static const std::vector<SupportType> types = {
      {1, "GUIDE", 1, {"Support (no shoe) > Guide"}},
      {2, "LINE STOP", 1, {"Support (no shoe) > Line Stop"}},
      {3, "ANCHOR", 1, {"Support (no shoe) > Anchor", "Shoe > Welded > Standard > Shoe with Anchor"}},
      {4, "SHOE", 1, {"Shoe > Welded > Standard > Shoe only"}},
      {5, "SHOE WITH GUIDE", 1, {"Shoe > Welded > Standard > Shoe with Guide"}},
      {6, "SHOE WITH LINE STOP", 1, {"Shoe > Welded > Standard > Shoe with Line Stop"}},
      {7, "SHOE WITH ANCHOR", 1, {}},
      {8, "SHOE WITH PTFE SLIDE PAD", 1, {"Shoe > Welded > With Slide Pad > Shoe only"}},
      {9, "SHOE WITH GUIDE AND PTFE SLIDE PAD", 1, {"Shoe > Welded > With Slide Pad > Shoe with Guide"}},
      {10, "SHOE AND COLD INSULATING BLOCK", 1, {"Shoe > Welded > With Cold Block > Shoe only"}},
      {11, "SHOE WITH GUIDE AND COLD INSULATING BLOCK", 1, {"Shoe > Welded > With Cold Block > Shoe with Guide"}},
      {12, "SHOE WITH LINE STOP AND COLD INSULATING BLOCK", 1,
       {"Shoe > Welded > With Cold Block > Shoe with Line Stop"}},
      {13, "SHOE WITH ANCHOR AND COLD INSULATING BLOCK", 1, {"Shoe > Welded > With Cold Block > Shoe with Anchor"}},
      {14, "CLAMP ON SHOE", 1, {"Shoe > Clamp On > Standard > Shoe only"}},
      {15, "CLAMP ON SHOE WITH GUIDE", 1, {"Shoe > Clamp On > With Slide Pad > Shoe with Guide"}},
      {16, "CLAMP ON SHOE WITH PTFE SLIDE PAD", 1, {"Shoe > Clamp On > With Slide Pad > Shoe only"}},
      {17, "CLAMP ON SHOE WITH GUIDE AND PTFE SLIDE PAD", 1, {}},
      {18, "CLAMP ON SHOE WITH COLD INSULATING BLOCK", 1, {"Shoe > Clamp On > With Cold Block > Shoe only"}},
      {19, "CLAMP ON SHOE WITH GUIDE AND COLD INSULATING BLOCK", 1,
       {"Shoe > Clamp On > With Cold Block > Shoe with Guide"}},
      {20, "TRUNNION", 2, {"Trunnion > Type"}},
      {21, "TRUNNION BASE PLATE", 2, {"Trunnion > Base Plate"}},
      {22, "TRUNNION END PLATE", 2, {"Trunnion > End Plate"}},
      {23, "TRUNNION BEARING PLATE", 2, {"Trunnion > Bearing Plate"}},
      {24, "TRUNNION GUIDE", 2, {"Trunnion > Guide"}},
      {25, "TRUNNION STOP", 2, {"Trunnion > Stop"}},
      {26, "TRUNNION HOLD DOWN", 2, {"Trunnion > Hold Down"}},
      {27, "TRUNNION PTFE SLIDE PAD", 2, {"Trunnion > PTFE Slide Pad"}},
      {28, "U-BOLT (GRIPPED)", 1, {"U-Bolt > Standard > Gripped"}},
      {29, "U-BOLT (NON-GRIPPED)", 1, {"U-Bolt > Standard > Non-Gripped"}},
      {30, "U-BOLT PTFE LINED (GRIPPED)", 1, {"U-Bolt > Lined > Gripped"}},
      {31, "U-BOLT PTFE LINED (NON-GRIPPED)", 1, {"U-Bolt > Lined > Non-Gripped"}},
      {32, "PIPE CLAMP (FOR CARBON STEEL LINES)", 1, {"Clamp > Standard"}},
      {33, "PIPE CLAMP (FOR STAINLESS STEEL LINES)", 1, {"Clamp > Lined"}},
      {34, "CANTILEVER", 2, {"Cantilever > Straight"}},
      {35, "BRACED CANTILEVER", 2, {"Cantilever > Braced"}},
      {36, "GOAL POST", 2, {"Frame > Goal Post > Standard"}},
      {37, "INVERTED GOAL POST", 2, {"Frame > Goal Post > Inverted"}},
      {38, "CORNER FRAME", 2, {"Frame > Corner Frame > Standard"}},
      {39, "INVERTED CORNER FRAME", 2, {"Frame > Corner Frame > Inverted"}},
      {40, "TRIMMER (STYLE 1)", 2, {"Trimmer > Style 1"}},
      {41, "TRIMMER (STYLE 2)", 2, {"Trimmer > Style 2"}},
      {42, "TRIMMER (STYLE 3)", 2, {"Trimmer > Style 3"}},
      {43, "TEE POST", 2, {"Frame > Tee Post > Standard"}},
      {44, "INVERTED TEE POST", 2, {"Frame > Tee Post > Inverted"}},
      {45, "CIVIL GOAL POST", 2, {"Frame > Goal Post > On Plinths"}},
      {46, "COLUMN SUPPORT", 2, {"Support Column"}},
      {47, "U-BOLT POST", 2, {"U-Bolt Post"}},
      {48, "HOLD DOWN FOR COMPRESSOR PIPING", 2, {"Hold Down for Compressor Piping"}},
      {49, "RELIEF VALVE BRACKET HORIZONTAL", 2, {"Relief Valve Bracket > Horizontal"}},
      {50, "RELIEF VALVE BRACKET DIAGONAL", 2, {"Relief Valve Bracket > Diagonal"}},
      {51, "PTFE SLIDE PAD ASSEMBLY", 1, {"Shoe > Shoe PTFE Slide Assembly"}},
      {52, "SHOE HOLD DOWN", 1, {"Shoe > Shoe Hold Down"}},
      {53, "REINFORCING PAD", 1, {"Reinforcing Pad"}},
      {54, "VESSEL ATTACHMENT SINGLE CANTILEVER", 1, {"Vessel Bracket > Single Cantilever"}},
      {55, "VESSEL ATTACHMENT DOUBLE CANTILEVER", 1, {"Vessel Bracket > Double Cantilever"}},
      {56, "VESSEL ATTACHMENT BRACED SINGLE CANTILEVER", 1, {"Vessel Bracket > Single Braced Cantilever"}},
      {57, "VESSEL ATTACHMENT BRACED DOUBLE CANTILEVER", 1, {"Vessel Bracket > Double Braced Cantilever"}},
      {58, "VESSEL ATTACHMENT VERTICAL LINE GUIDE (TYPE 1)", 1, {"Vessel Bracket > Vertical Line Guide (Type 1)"}},
      {59, "VESSEL ATTACHMENT VERTICAL LINE GUIDE (TYPE 2)", 1, {"Vessel Bracket > Vertical Line Guide (Type 2)"}},
      {60, "HANGER LUG", 2, {}},
      {61, "HANGER LUG FOR ELBOW", 2, {}},
      {62, "SHEAR LUG", 2, {}},
  };
  return types;
}

std::optional<int> seriesOfSupportType(std::string_view name) {
  // A linear scan with exact, case-sensitive comparison. The catalogue names are distinct, so at
  // most one type matches.
  for (const SupportType& type : supportTypes())
    if (type.name == name) return type.series;
  return std::nullopt;
}

// Any value other than 1 gives the second toolbar. Together the lists hold each series 1 to 62
// once, 34 on the first and 28 on the second, matching each type's toolbar field. The order is not
// series order: 51 to 53 come before 28, and 45 follows 36.
const std::vector<int>& toolbarSeries(int toolbar) {
  static const std::vector<int> first = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                         18, 19, 51, 52, 53, 28, 29, 30, 31, 32, 33, 54, 55, 56, 57, 58, 59};
  static const std::vector<int> second = {20, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 45, 37, 38,
                                          39, 43, 44, 46, 40, 41, 42, 47, 48, 49, 50, 60, 61, 62};
  return toolbar == 1 ? first : second;
}

const std::vector<std::string_view>& inactiveMenuPaths() {
  // This path is not among any type's menuPaths in supportTypes.
  static const std::vector<std::string_view> paths = {"Shoe > Clamp On > Standard > Shoe with Guide"};
  return paths;
}

}  // namespace korvath
