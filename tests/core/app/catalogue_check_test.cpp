// The catalogue check in the core: the sample tree is clean, and a reader's
// failure message becomes a problem of the file it was reading, never a box.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/catalogue_check.h"
#include "ground/data_tree.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

TEST(CatalogueCheck, TheSampleTreeHasNoProblems) {
  const fs::path sample = testing::sampleDataFolder();
  ASSERT_TRUE(fs::is_directory(sample / "DATA_Metric")) << sample;
  const std::vector<CatalogueProblem> problems = CheckCatalogue(sample.parent_path());
  EXPECT_TRUE(problems.empty()) << problems.front().file << ": " << problems.front().fault;
}

TEST(CatalogueCheck, ReaderFailuresAreProblemsOfTheirFiles) {
  // A tree of the program-wide lists alone, each unreadable in its own way.
  ScratchFolder folder;
  const fs::path base = folder.path();
  folder.write("DATA/GENSETS/PathFinder.txt", "\"PS-01-01-A\"");  // ends inside a pair
  folder.write("DATA/GENSETS/MasterMaterialsIndex.csv", "\"ST01\",\"SECTION\"");  // ends inside a row
  fs::create_directories(unitsTreeFolder(base, UnitSystem::Metric));
  fs::create_directories(unitsTreeFolder(base, UnitSystem::Inches));

  const std::vector<CatalogueProblem> problems = CheckCatalogue(base);
  ASSERT_GE(problems.size(), 3u);
  const CatalogueProblem expected[] = {
      {gensetsFile(base, GensetsFile::PathFinder), "An error has occured at LoadPathFinder"},
      {gensetsFile(base, GensetsFile::MasterMaterialsIndex), "An error has occured at LoadSortOrderFileMatList"},
      {gensetsFile(base, GensetsFile::SortOrder), "An error has occured at Load Sort Order File"},
  };
  for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(problems[k], expected[k]) << k;
  // Then the drawings, the first of the catalogue first: its database is missing.
  EXPECT_EQ(problems[3].fault, "series database missing");
  EXPECT_EQ(problems[3].file, *seriesDatabaseFile(base, UnitSystem::Metric, "PS-01", "PS-01-01"));
}

}  // namespace
}  // namespace korvath
