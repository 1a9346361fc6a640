// The sample databases through the program's own loader: every standard of
// both trees loads under each steel standard and finds its row, loading a
// master series leaves its siblings byte for byte as shipped, the NB DWG
// filter finds its pipe sizes, and the US and European steel standards
// change what the sheet shows. Runs on a hard-linked copy of the tree, which
// the loader's whole-file replacements leave the built tree untouched by.
#include <gtest/gtest.h>

#include <set>

#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "ground/current_support.h"
#include "data/database_loader.h"
#include "data/reference_lists.h"
#include "ground/value_reader.h"
#include "sample_tree_reader.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

class LoadedDatabases : public ::testing::Test {
 protected:
  // One copy for the suite: linking the whole tree takes a while.
  static void SetUpTestSuite() {
    folder = new testing::ScratchFolder;
    fs::copy(KORVATH_SAMPLE_DATA, folder->path() / "DATA", fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    LoadEquivalents(references, folder->path(), ui);
    LoadPipeSizeFile(references, folder->path(), ui);
    ASSERT_TRUE(ui.messages.empty());
  }
  CurrentSupport load(const CatalogueRow& row, UnitSystem units, SteelStandard steel) {
    CurrentSupport support;
    support.baseFolder = folder->path();
    support.unitSystem = units;
    support.steelStandard = steel;
    support.drawingNumber = row.drawingNumber;
    support.databaseName = row.databaseName;
    support.dbTableCount = 1;
    support.currentRow = -1;
    LoadDataBase(support, references, ui);
    return support;
  }

  static testing::ScratchFolder* folder;
  RecordingUserInterface ui;
  ReferenceLists references;
};

testing::ScratchFolder* LoadedDatabases::folder = nullptr;

TEST_F(LoadedDatabases, EveryStandardLoadsAndFindsItsRowUnderEverySteelStandard) {
  const auto before = sample::filesUnder(folder->path() / "DATA" / "DATA_Metric");
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    for (SteelStandard steel : {SteelStandard::UK, SteelStandard::US, SteelStandard::EU})
      for (const CatalogueRow& row : Catalogue::instance().rows()) {
        if (row.letter != 'A') continue;
        CurrentSupport support = load(row, units, steel);
        ASSERT_TRUE(ui.messages.empty()) << row.drawingNumber << ": " << ui.messages[0].text;
        ASSERT_EQ(support.currentRow, row.standard) << row.drawingNumber;
        EXPECT_EQ(support.dbCells.at(1, support.currentRow + 1), row.standardCode());
      }
  // Every master was loaded many times over: its siblings are as shipped.
  EXPECT_TRUE(sample::filesUnder(folder->path() / "DATA" / "DATA_Metric") == before);
}

TEST_F(LoadedDatabases, NbDwgFilterFindsThePipeSizesOfItsSeries) {
  for (int series = 1; series <= 62; ++series) {
    const CatalogueRow& first = *Catalogue::instance().seriesRows(series).front();
    if (first.filter != SeriesFilter::NbDwg) continue;
    CurrentSupport support = load(first, UnitSystem::Metric, SteelStandard::UK);
    int column = 0;
    for (int c = 1; c <= support.dbColumnCount && column == 0; ++c)
      if (support.dbCells.at(c, 1).find("NB DWG") != std::string::npos) column = c;
    ASSERT_GT(column, 0) << first.drawingNumber;
    std::set<std::string> offered(references.pipeSizes.begin() + 1, references.pipeSizes.begin() + 17);
    int found = 0;
    for (int r = 2; r <= support.dbRowCount[1]; ++r)
      found += offered.count(std::string(trimBlanks(support.dbCells.at(column, r))));
    EXPECT_GT(found, 0) << first.drawingNumber << " offers no pipe size";
  }
}

TEST_F(LoadedDatabases, SteelStandardChangesTheSectionsShown) {
  // Series 36 (goal post) and 01 (guide, angles marked typical).
  for (const char* number : {"PS-36-01-A", "PS-01-03-A"}) {
    const CatalogueRow& row = *Catalogue::instance().find(number);
    CurrentSupport uk = load(row, UnitSystem::Metric, SteelStandard::UK);
    CurrentSupport us = load(row, UnitSystem::Metric, SteelStandard::US);
    CurrentSupport eu = load(row, UnitSystem::Metric, SteelStandard::EU);
    int changedUs = 0, changedEu = 0;
    for (int c = 1; c <= uk.dbColumnCount; ++c) {
      const int r = uk.currentRow + 1;
      changedUs += uk.dbCells.at(c, r) != us.dbCells.at(c, r);
      changedEu += uk.dbCells.at(c, r) != eu.dbCells.at(c, r);
    }
    EXPECT_GT(changedUs, 0) << number;
    EXPECT_GT(changedEu, 0) << number;
  }
  ASSERT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath
