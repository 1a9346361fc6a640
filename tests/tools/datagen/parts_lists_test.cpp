// The parts lists of both unit trees: one for every folder and letter a
// drawing names, read eight values at a time, every material ID in the master
// index, units and open lengths written for the tree they are in, and every
// text short enough for the title block to show whole.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/catalogue_table.h"
#include "ground/character_count.h"
#include "ground/value_reader.h"
#include "sample_tree_reader.h"

namespace korvath {
namespace {

using sample::unitTree;

std::filesystem::path partsListPath(const std::filesystem::path& tree, const CatalogueRow& row) {
  // The folder lies in the folder of the series shown, whichever series it is named after.
  return tree / row.seriesCode() / row.partsListName /
         (row.partsListName + "-" + std::string(1, row.letter) + "-PartsList.csv");
}

std::set<std::string> masterIds() {
  std::vector<std::string> values = sample::readValues(sample::gensetsFile("MasterMaterialsIndex.csv"));
  EXPECT_EQ(values.size() % 4, 0u);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < values.size(); i += 4) ids.insert(values[i]);
  return ids;
}

struct UnitRules {
  const char* tree;
  std::set<std::string> units;
};

TEST(SamplePartsLists, EveryDrawingHasAReadablePartsListInBothTrees) {
  const std::set<std::string> ids = masterIds();
  ASSERT_FALSE(ids.empty());
  const UnitRules rules[] = {{"Metric", {"NUMBER", "MTRS", "SQ MTRS"}}, {"Inches", {"NUMBER", "FT", "SQ FT"}}};
  int variableLists = 0;
  for (const UnitRules& rule : rules)
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      SCOPED_TRACE(std::string(rule.tree) + " " + row.drawingNumber);
      std::vector<std::string> values = sample::readValues(partsListPath(unitTree(rule.tree), row));
      ASSERT_GE(values.size(), 16u) << "titles and at least one line";
      ASSERT_EQ(values.size() % 8, 0u) << "groups of eight";
      for (std::size_t line = 8; line < values.size(); line += 8) {
        EXPECT_TRUE(ids.count(std::string(trimBlanks(values[line + 1])))) << "ID " << values[line + 1];
        EXPECT_TRUE(rule.units.count(values[line + 6])) << "units " << values[line + 6];
        // Whole in the title block: the pages cut a description of more than
        // 21 characters to 24, the export every cell to 25.
        EXPECT_LE(characterCount(values[line + 2]), 25u) << "size " << values[line + 2];
        EXPECT_LE(characterCount(values[line + 3]), 24u) << "description " << values[line + 3];
        const std::string& quantity = values[line + 5];
        if (quantity == "VAR") {
          EXPECT_NE(values[line + 6], "NUMBER");
          EXPECT_GT(LeadingNumber(values[line + 7]), 0) << "an open length carries its allowance";
          if (line == 8) ++variableLists;
        } else {
          EXPECT_GT(LeadingNumber(quantity), 0) << "quantity " << quantity;
        }
      }
    }
  EXPECT_GT(variableLists, 100) << "supports with open lengths list their member as VAR";
}

TEST(SamplePartsLists, SelectedSizeOnlyWhereColumn13HoldsTheNominalSize) {
  std::map<int, sample::SampleDatabase> databases;
  int selected = 0;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    std::vector<std::string> values = sample::readValues(partsListPath(unitTree("Inches"), row));
    bool usesSelectedSize = false;
    for (const std::string& value : values) usesSelectedSize = usesSelectedSize || value == "SELECTED SIZE";
    if (!usesSelectedSize) continue;
    ++selected;
    auto& db = databases[row.series];
    if (db.rows.empty()) db = sample::readDatabase(unitTree("Inches"), row.series);
    const std::vector<std::string>* cells = db.row(row.standardCode());
    ASSERT_NE(cells, nullptr);
    ASSERT_GE(cells->size(), 13u) << row.drawingNumber;
    // Column 13 followed by "in" must read as a size: "2", "1.5" or "1/2".
    const std::string& size = (*cells)[12];
    EXPECT_GT(LeadingNumber(size), 0) << row.drawingNumber << ": " << size;
    EXPECT_EQ(size.find_first_not_of("0123456789./"), std::string::npos) << row.drawingNumber << ": " << size;
  }
  EXPECT_GT(selected, 100);
}

TEST(SamplePartsLists, MasterIndexIdsAreUniqueWithAMaterialGradeWithinTheCut) {
  std::vector<std::string> values = sample::readValues(sample::gensetsFile("MasterMaterialsIndex.csv"));
  std::set<std::string> ids;
  for (std::size_t i = 0; i < values.size(); i += 4) {
    EXPECT_TRUE(ids.insert(values[i]).second) << values[i];
    EXPECT_FALSE(values[i + 3].empty()) << values[i];
    // The export cuts a material standard to 25 characters: it is written within them.
    EXPECT_LE(characterCount(values[i + 3]), 25u) << values[i + 3];
  }
}

// A frame is ordered as it is built: legs or hangers welded to the steel
// (variant A) take no bolts, base plates bolted or anchored take theirs. The
// goal post PS-36-03 in both trees, and every frame of the catalogue built
// from a frame's list. The catalogue check holds the lists to the notes.
TEST(SamplePartsLists, WeldedFramesListNoBoltsAndBoltedOnesListThem) {
  const auto bolts = [](const std::vector<std::string>& values) {
    int count = 0;
    for (std::size_t line = 8; line + 7 < values.size(); line += 8)
      if (values[line + 1] == "BT01" || values[line + 1] == "AB01") count += static_cast<int>(LeadingNumber(values[line + 5]));
    return count;
  };
  for (const char* tree : {"Metric", "Inches"}) {
    SCOPED_TRACE(tree);
    const CatalogueRow* welded = Catalogue::instance().find("PS-36-03-A");
    const CatalogueRow* bolted = Catalogue::instance().find("PS-36-03-B");
    ASSERT_TRUE(welded && bolted);
    EXPECT_EQ(bolts(sample::readValues(partsListPath(unitTree(tree), *welded))), 0);
    EXPECT_EQ(bolts(sample::readValues(partsListPath(unitTree(tree), *bolted))), 8);
    int framesA = 0, framesBolted = 0;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      // Frames whose list is a frame's own (a few take a cantilever's list and its fixing).
      const std::string series = row.partsListName.substr(0, 5);
      if (row.seriesCode() < "PS-36" || row.seriesCode() > "PS-39" || series < "PS-36" || series > "PS-39") continue;
      const int count = bolts(sample::readValues(partsListPath(unitTree(tree), row)));
      if (row.letter == 'A') {
        ++framesA;
        EXPECT_EQ(count, 0) << row.drawingNumber;
      } else {
        ++framesBolted;
        EXPECT_GT(count, 0) << row.drawingNumber;
      }
    }
    EXPECT_GT(framesA, 5);
    EXPECT_GT(framesBolted, 5);
  }
}

}  // namespace
}  // namespace korvath
