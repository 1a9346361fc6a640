// The stamp of a run's inputs: the same for an untouched tree, different
// after any write into it, for other units, sections or another program.
#include "project/input_stamp.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

class InputStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.write("DATA/GENSETS/SupportList.csv", "\"PS-01-01-A\",GUIDE\r\n");
    tree.write("DATA/DATA_Metric/PS-01/PS-01-01/PS-01-01.csv", "PS-01-01,150\r\n");
    tree.write("DATA/DATA_Inches/PS-01/PS-01-01/PS-01-01.csv", "PS-01-01,6in\r\n");
  }
  std::string stamp(UnitSystem units = UnitSystem::Metric, SteelStandard steel = SteelStandard::UK,
                    const char* program = "korvath-batch 1") const {
    return inputStamp(tree.path(), units, steel, program);
  }

  ScratchFolder tree;
};

TEST_F(InputStampTest, ChangesWithEveryInputOfTheDrawings) {
  const std::string first = stamp();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(stamp(), first);
  EXPECT_NE(stamp(UnitSystem::Inches), first);
  EXPECT_NE(stamp(UnitSystem::Metric, SteelStandard::US), first);
  EXPECT_NE(stamp(UnitSystem::Metric, SteelStandard::UK, "korvath-batch 2"), first);

  // The other unit system's tree is not read for metric drawings.
  tree.write("DATA/DATA_Inches/PS-01/PS-01-01/PS-01-01.csv", "PS-01-01,8in\r\n");
  EXPECT_EQ(stamp(), first);

  // The same bytes written again, even with the old modification time put back.
  const fs::path database = tree.path() / "DATA/DATA_Metric/PS-01/PS-01-01/PS-01-01.csv";
  const fs::file_time_type written = fs::last_write_time(database);
  tree.write("DATA/DATA_Metric/PS-01/PS-01-01/PS-01-01.csv", "PS-01-01,150\r\n");
  fs::last_write_time(database, written);
  EXPECT_NE(stamp(), first);

  const std::string second = stamp();
  tree.write("DATA/GENSETS/PathFinder.txt", "");
  EXPECT_NE(stamp(), second);
}

TEST_F(InputStampTest, IsKeptInTheProjectFolder) {
  ScratchFolder project;
  EXPECT_FALSE(readInputStamp(project.path()));
  ASSERT_TRUE(writeInputStamp(project.path(), stamp()));
  EXPECT_EQ(readInputStamp(project.path()), stamp());
  EXPECT_TRUE(fs::exists(project.path() / ".register-inputs"));
  forgetInputStamp(project.path());
  EXPECT_FALSE(readInputStamp(project.path()));
}

}  // namespace
}  // namespace korvath
