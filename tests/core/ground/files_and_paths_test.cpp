// Whole-file writes and the case-blind resolution of DATA paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

std::size_t entriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(WriteFileReplacing, ReplacesTheWholeFileAndLeavesNothingBehind) {
  ScratchFolder scratch;
  fs::path file = scratch.write("GENSETS/active.set", "\"a much longer old content\"\r\n");
  EXPECT_FALSE(writeFileReplacing(file, "\"PS-06-14-A\"\r\n"));
  EXPECT_EQ(readWholeFile(file, FileKind::Report), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(entriesIn(scratch.path() / "GENSETS"), 1u);
  EXPECT_FALSE(writeFileReplacing(file, ""));
  EXPECT_EQ(readWholeFile(file, FileKind::Report), "");
}

TEST(WriteFileReplacing, FailsWithoutTouchingAnything) {
  ScratchFolder scratch;
  EXPECT_TRUE(writeFileReplacing(scratch.path() / "missing/active.set", "x"));
  EXPECT_FALSE(fs::exists(scratch.path() / "missing"));

  fs::create_directories(scratch.path() / "GENSETS/active.set");
  EXPECT_TRUE(writeFileReplacing(scratch.path() / "GENSETS/active.set", "x"));
  EXPECT_TRUE(fs::is_directory(scratch.path() / "GENSETS/active.set"));
  EXPECT_EQ(entriesIn(scratch.path() / "GENSETS"), 1u);
}

TEST(ReadWholeFile, KeepsEveryByteAndFailsOnFolders) {
  ScratchFolder scratch;
  std::string bytes("\0\r\n\xff\"", 5);
  fs::path file = scratch.write("f.bin", bytes);
  EXPECT_EQ(readWholeFile(file, FileKind::Report), bytes);
  EXPECT_EQ(readWholeFile(scratch.path() / "none", FileKind::Report), std::nullopt);
}

TEST(ResolveDataPath, MatchesEachComponentWithoutRegardToCase) {
  ScratchFolder scratch;
  scratch.write("Data/GenSets/Configs.SET", "x");
  fs::path base = scratch.path();
  EXPECT_EQ(resolveDataPath(base, "DATA\\GENSETS\\Configs.set"), base / "Data/GenSets/Configs.SET");
  EXPECT_EQ(resolveDataPath(base, "data/gensets/configs.set"), base / "Data/GenSets/Configs.SET");
  // A file that does not exist yet keeps the spelling asked for, under the folders that do.
  EXPECT_EQ(resolveDataPath(base, "DATA\\GENSETS\\active.set"), base / "Data/GenSets/active.set");
  EXPECT_EQ(resolveDataPath(base, "DATA\\DATA_Metric\\PS-06\\PS-06.set"), base / "Data/DATA_Metric/PS-06/PS-06.set");
  // Doubled and trailing separators add nothing.
  EXPECT_EQ(resolveDataPath(base, "DATA\\\\GENSETS\\"), base / "Data/GenSets");
  EXPECT_EQ(resolveDataPath(base / "", "DATA\\GENSETS"), base / "Data/GenSets");
}

TEST(ResolveDataPath, ExactSpellingWinsOverOtherCases) {
  ScratchFolder scratch;
  scratch.write("DATA/x.set", "upper");
  scratch.write("data/x.set", "lower");
  EXPECT_EQ(resolveDataPath(scratch.path(), "data\\x.set"), scratch.path() / "data/x.set");
  EXPECT_EQ(resolveDataPath(scratch.path(), "DATA\\x.set"), scratch.path() / "DATA/x.set");
}

TEST(ResolveDataPath, MissingBaseKeepsTheGivenSpelling) {
  fs::path base = "/nonexistent-korvath-base";
  EXPECT_EQ(resolveDataPath(base, "DATA\\GENSETS\\Configs.set"), base / "DATA/GENSETS/Configs.set");
}

}  // namespace
}  // namespace korvath
