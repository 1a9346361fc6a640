// The parts table of the current standard, read from a small tree: one parts
// list, the master index and the section equivalents.
#include "recording_user_interface.h"
#include "parts/parts_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// writeList puts this title row before every list. It has eight titles, but the table shows only
// the first seven; ALLOWANCE is read into the VAR length instead.
constexpr const char* kTitles = "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n";

// A standard PS-10-04 whose parts list lives in folder PS-10-02, variant B.
class PartsTree {
 public:
  // The master index's row order sorts the table, and its fourth column replaces each line's
  // standard. The equivalents row gives a UK name, then the EU and US names. The dbCells value set
  // here is what a SELECTED SIZE in a list becomes.
  PartsTree() {
    folder.write("DATA/GENSETS/MasterMaterialsIndex.csv",
                 "\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n"
                 "\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n"
                 "\"BT01\",\"BOLT\",\"NUMBER\",\"GRADE 8.8\"\r\n");
    folder.write("DATA/GENSETS/Equivalents_ForPartsList.csv", "\"152x152x23 UC\",\"HEA 140\",\"W6x15\"\r\n");
    support.baseFolder = folder.path();
    support.seriesCode = "PS-10";
    support.partsListName = "PS-10-02";
    support.variantType = "Type_B";
    support.drawingNumber = "PS-10-04-B";
    support.currentRow = 3;
    support.dbCells.set(13, 4, 1, "2");
  }

  // Writes the B-variant list after kTitles into the DATA_ folder of the given units. Tests that
  // change support.unitSystem pass the same units here.
  void writeList(const std::string& lines, UnitSystem units = UnitSystem::Metric) {
    folder.write("DATA/DATA_" + std::string(unitSystemText(units)) + "/PS-10/PS-10-02/PS-10-02-B-PartsList.csv",
                 kTitles + lines);
  }

  // Each load reports its faults into ui, so a test reads them from ui.messages afterwards.
  PartsTable load() { return LoadPartsTable(support, references, ui); }

  ScratchFolder folder;
  CurrentSupport support;
  ReferenceLists references;
  RecordingUserInterface ui;
};

// The table's material rows as "item|id|size|description|standard|qty|units".
std::vector<std::string> materialRows(const PartsTable& table) {
  // Row 1 is the title row, so materials run from row 2 to rowCount. Columns 8 to 10 are left out.
  std::vector<std::string> rows;
  for (int r = 2; r <= table.rowCount(); ++r) {
    std::string row;
    for (int c = 1; c <= 7; ++c) row += (c > 1 ? "|" : "") + table.cell(r, c);
    rows.push_back(row);
  }
  return rows;
}

// The unknown XX99 is dropped. The rest come in master index order (ST01, PL01, BT01) rather than
// list order, items are renumbered from 1, and each line's ANY standard gives way to the index's.
TEST(PartsTable, TitleRowThenMaterialsInIndexOrderRenumbered) {
  PartsTree tree;
  tree.writeList(
      "7,\"BT01\",\"M16x50\",\"BOLT\",\"ANY\",4,\"NUMBER\",0\r\n"
      "9,\"ST01\",\"100x50x10 PFC\",\"MAIN MEMBER\",\"ANY\",1.5,\"MTRS\",0\r\n"
      "3,\"XX99\",\"10\",\"NOT IN THE INDEX\",\"ANY\",1,\"NUMBER\",0\r\n"
      "5,\" PL01 \",\"300x200x10\",\"BASE PLATE\",\"ANY\",1,\"NUMBER\",0\r\n");
  PartsTable table = tree.load();
  // The first message is streamed only on failure, which is when one exists.
  EXPECT_TRUE(tree.ui.messages.empty()) << tree.ui.texts().front();
  // The unknown ID is left out: three materials and the title row.
  ASSERT_EQ(table.rowCount(), 4);
  const char* titles[] = {"ITEM", "ID", "SIZE", "DESCRIPTION", "MATERIAL STANDARD", "QTY", "UNITS"};
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(table.cell(1, c), titles[c - 1]);
  EXPECT_EQ(materialRows(table), (std::vector<std::string>{
                                     "1|ST01|100x50x10 PFC|MAIN MEMBER|S275JR|1.5|MTRS",
                                     "2|PL01|300x200x10|BASE PLATE|S355J2|1|NUMBER",  // ID trimmed to match
                                     "3|BT01|M16x50|BOLT|GRADE 8.8|4|NUMBER",
                                 }));
  // Columns 8 to 10 and the rows after the list are empty.
  for (int c = 8; c <= 10; ++c) EXPECT_EQ(table.cell(2, c), "");
  // Row 5 lies past rowCount, yet reading it gives empty cells.
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(table.cell(5, c), "");
}

struct VariableCase {
  UnitSystem units;
  double lengthTotal;
  const char* allowance;
  const char* quantity;
};

// A quantity of VAR, blanks and all, becomes lengthTotal plus the allowance, over 1000 in metric
// or over 12 in inches, cut rather than rounded to two decimals. So 1200 + 50 gives 1.25, and 31 +
// 6 gives 37 / 12 = 3.083..., shown as 3.08.
TEST(PartsTable, FirstVariableLengthFollowsTheSupportsLengths) {
  const VariableCase cases[] = {
      {UnitSystem::Metric, 1200, "50", "1.25"},  // millimetres to metres
      {UnitSystem::Inches, 30, "6", "3"},        // inches to feet
      {UnitSystem::Inches, 31, "6", "3.08"},     // cut down to two decimals
      {UnitSystem::Metric, 0, "0", "0"},
  };
  for (const VariableCase& c : cases) {
    PartsTree tree;
    tree.support.unitSystem = c.units;
    tree.support.lengthTotal = c.lengthTotal;
    tree.writeList("1,\"ST01\",\"100x50x10 PFC\",\"MAIN MEMBER\",\"ANY\",\" VAR \",\"MTRS\"," + std::string(c.allowance) +
                       "\r\n",
                   c.units);
    PartsTable table = tree.load();
    EXPECT_EQ(table.cell(2, 6), c.quantity) << c.lengthTotal << " + " << c.allowance;
  }
}

// LoadPartsList2 resolves the VAR of the first raw line at once, (950 + 50) / 1000 = 1, and leaves
// the second as read. LoadPartsList3 then merges into uniqueParts, where the two ST01 lines stay
// apart because their sizes differ.
TEST(PartsTable, OnlyTheFirstLineIsVariable) {
  PartsTree tree;
  tree.support.lengthTotal = 950;
  tree.writeList(
      "1,\"ST01\",\"100x50x10 PFC\",\"MAIN MEMBER\",\"ANY\",\"VAR\",\"MTRS\",50\r\n"
      "2,\"ST01\",\"60x60x6 RSA\",\"BRACE\",\"ANY\",\"VAR\",\"MTRS\",100\r\n");
  PartsTableReading reading;
  LoadPartsList2(tree.support, reading, tree.ui);
  ASSERT_EQ(reading.rawParts.size(), 2u);
  EXPECT_EQ(reading.rawParts[0].quantity, "1");
  EXPECT_EQ(reading.rawParts[1].quantity, "VAR");
  LoadPartsList3(reading);
  // A later "VAR" is no length the table knows: it shows "VAR", not a false 0.
  EXPECT_EQ(reading.uniqueParts[1].quantity, "VAR");
}

struct TotalCase {
  std::vector<const char*> quantities;
  const char* total;
};

// Lines of one material are summed, cut to three decimals after each addition: 0.3334 becomes
// 0.333, adding 0.3334 gives 0.6664, and that is cut to 0.666. An unresolved VAR adds nothing to a
// number, and a material whose lines are all VAR shows VAR.
TEST(PartsTable, TotalsEachMaterialCutToThreeDecimalsPerStep) {
  const TotalCase cases[] = {
      {{"2", "3"}, "5"},
      {{"0.3334", "0.3334"}, "0.666"},  // 0.333 after the first line
      {{"0.333", "0.333", "0.333"}, "0.999"},
      {{"20", "20"}, "40"},             // beyond 32.768
      {{"30000", "2767.5", "1.25"}, "32768.75"},
      {{"4", "VAR"}, "4"},
      {{"VAR", "VAR"}, "VAR"},  // lines 2 and 3, both left unresolved
  };
  for (const TotalCase& c : cases) {
    PartsTree tree;
    // The bolt comes first so that no PACKER line is the first line, whose VAR would be resolved.
    // The index puts PL01 before BT01, so PACKER lands in row 2.
    std::string lines = "1,\"BT01\",\"M16x50\",\"BOLT\",\"ANY\",1,\"NUMBER\",0\r\n";
    int item = 2;
    for (const char* quantity : c.quantities)
      lines += std::to_string(item++) + ",\"PL01\",\"10THK\",\"PACKER\",\"ANY\",\"" + quantity + "\",\"NUMBER\",0\r\n";
    tree.writeList(lines);
    PartsTable table = tree.load();
    EXPECT_TRUE(tree.ui.messages.empty()) << c.total;
    ASSERT_EQ(table.rowCount(), 3) << c.total;
    EXPECT_EQ(table.cell(2, 4), "PACKER");
    EXPECT_EQ(table.cell(2, 6), c.total);
    EXPECT_EQ(table.cell(3, 6), "1");
  }
}

TEST(PartsTable, SameMaterialNeedsEqualIdSizeAndDescription) {
  PartsTree tree;
  tree.writeList(
      "1,\"PL01\",\"10THK\",\"PACKER\",\"ANY\",2,\"NUMBER\",0\r\n"
      "2,\"PL01\",\"12THK\",\"PACKER\",\"ANY\",3,\"NUMBER\",0\r\n"
      "3,\"PL01\",\"10THK\",\"SHIM\",\"ANY\",4,\"NUMBER\",0\r\n"
      "4,\"PL01\",\"10THK\",\"PACKER\",\"OTHER\",5,\"NUMBER\",0\r\n"
      "5,\"\",\"\",\"\",\"ANY\",6,\"NUMBER\",0\r\n");  // names no material: dropped
  PartsTable table = tree.load();
  EXPECT_EQ(materialRows(table), (std::vector<std::string>{
                                     "1|PL01|10THK|PACKER|S355J2|7|NUMBER",
                                     "2|PL01|12THK|PACKER|S355J2|3|NUMBER",
                                     "3|PL01|10THK|SHIM|S355J2|4|NUMBER",
                                 }));
}

// With 120 materials already held, the 121st line still finds its match at the end and adds its 2
// to the 1 there.
TEST(PartsTable, LongListsStillListEachMaterialOnce) {
  // 120 different plates, then the last one again: one line with both counts.
  PartsTree tree;
  std::string lines;
  for (int k = 1; k <= 120; ++k)
    lines += std::to_string(k) + ",\"PL01\",\"" + std::to_string(k) + "THK\",\"PACKER\",\"ANY\",1,\"NUMBER\",0\r\n";
  lines += "121,\"PL01\",\"120THK\",\"PACKER\",\"ANY\",2,\"NUMBER\",0\r\n";
  tree.writeList(lines);
  PartsTableReading reading;
  LoadPartsList2(tree.support, reading, tree.ui);
  LoadPartsList3(reading);
  ASSERT_EQ(reading.uniqueParts.size(), 120u);
  EXPECT_EQ(reading.uniqueParts.back().size, "120THK");
  EXPECT_EQ(reading.uniqueParts.back().quantity, "3");
}

struct TextCase {
  UnitSystem units;
  SteelStandard steel;
  const char* size;
  const char* shown;
};

// SELECTED SIZE becomes the dbCells value with an inch mark, and an "in" after a number becomes an
// inch mark. Blanks are trimmed. A UK section name is swapped for its US or EU equivalent
// according to the support's steel standard.
TEST(PartsTable, CellsTakeInchMarksAndSectionNames) {
  const TextCase cases[] = {
      {UnitSystem::Metric, SteelStandard::UK, "SELECTED SIZE", "2\""},  // column 13 and "in", marked in both systems
      {UnitSystem::Inches, SteelStandard::UK, "SELECTED SIZE", "2\""},
      {UnitSystem::Inches, SteelStandard::UK, "3/4inx2in", "3/4\"x2\""},
      {UnitSystem::Metric, SteelStandard::UK, "  152x152x23 UC ", "152x152x23 UC"},
      {UnitSystem::Metric, SteelStandard::US, "152x152x23 UC", "W6x15"},
      {UnitSystem::Metric, SteelStandard::EU, "152x152x23 UC", "HEA 140"},
  };
  for (const TextCase& c : cases) {
    PartsTree tree;
    tree.support.unitSystem = c.units;
    tree.support.steelStandard = c.steel;
    tree.writeList(std::string("1,\"ST01\",\"") + c.size + "\",\"POST\",\"ANY\",1,\"MTRS\",0\r\n", c.units);
    PartsTable table = tree.load();
    EXPECT_EQ(table.cell(2, 3), c.shown) << c.size;
  }
}

// Each failure gives one message, titled Error, naming LoadPartsList2. The table keeps the rows
// read before the failure: the title row alone, or that plus the whole first line when the file
// ends inside the second.
TEST(PartsTable, FailuresAreReportedAndKeepWhatWasRead) {
  struct FailureCase {
    const char* name;
    const char* lines;  // nullptr: no parts list at all
    int rowCount;
    const char* message;
  };
  const FailureCase cases[] = {
      {"missing list", nullptr, 1, "An error has occured at LoadPartsList2"},
      {"titles only", "", 1, "An error has occured at LoadPartsList2"},
      {"ends inside a line", "1,\"BT01\",\"M16\",\"BOLT\",\"ANY\",4,\"NUMBER\",0\r\n2,\"PL01\",\"10THK\"\r\n", 2,
       "An error has occured at LoadPartsList2"},
  };
  for (const FailureCase& c : cases) {
    PartsTree tree;
    if (c.lines) tree.writeList(c.lines);
    PartsTable table = tree.load();
    EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(tree.ui.messages.front().title, "Error");
    EXPECT_EQ(table.rowCount(), c.rowCount) << c.name;
  }
}

// A master index that is missing, or whose row lacks the fourth (standard) column, stops the load
// after the title row, with a message naming LoadSortOrderFileMatList.
TEST(PartsTable, UnreadableMasterIndexLeavesTheTitleRowOnly) {
  for (const char* index : {static_cast<const char*>(nullptr), "\"ST01\",\"SECTION\",\"LENGTH\"\r\n"}) {
    PartsTree tree;
    // Removes the index the PartsTree constructor wrote, so the null case leaves none.
    std::filesystem::remove(tree.folder.path() / "DATA/GENSETS/MasterMaterialsIndex.csv");
    if (index) tree.folder.write("DATA/GENSETS/MasterMaterialsIndex.csv", index);
    tree.writeList("1,\"ST01\",\"PFC\",\"MEMBER\",\"ANY\",1,\"MTRS\",0\r\n");
    PartsTable table = tree.load();
    EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadSortOrderFileMatList"});
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.cell(1, 2), "ID");
  }
}

// materialTableOf carries the table's cells over at the same row and column, and cells past the
// list read empty.
TEST(PartsTable, FillsThePageMaterialTable) {
  PartsTree tree;
  tree.writeList("1,\"BT01\",\"M16x50\",\"BOLT\",\"ANY\",4,\"NUMBER\",0\r\n");
  MaterialTable material = materialTableOf(tree.load());
  EXPECT_EQ(material.at(1, 4), "DESCRIPTION");
  EXPECT_EQ(material.at(2, 1), "1");
  EXPECT_EQ(material.at(2, 7), "NUMBER");
  EXPECT_EQ(material.at(3, 1), "");  // rows after the list hold nothing of an earlier standard
  EXPECT_EQ(material.at(10, 7), "");
}

}  // namespace
}  // namespace korvath
