// Whole-file writes and the case-blind resolution of DATA paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <string>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::entriesIn;
using testing::ScratchFolder;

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

// Only regular files of their kind's size are read: a device, a pipe nobody
// writes to or an oversized file is refused at once.
TEST(ReadWholeFile, TakesOnlyRegularFilesOfASaneSize) {
  ScratchFolder scratch;
  const fs::path pipe = scratch.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", scratch.path() / "zero");
  const fs::path big = scratch.write("big.set", std::string(fileSizeLimit(FileKind::Settings) + 1, 'x'));
  const fs::path fits = scratch.write("fits.set", std::string(fileSizeLimit(FileKind::Settings), 'x'));
  EXPECT_EQ(readWholeFile(pipe, FileKind::Settings), std::nullopt);
  EXPECT_EQ(readWholeFile(scratch.path() / "zero", FileKind::Drawing), std::nullopt);
  EXPECT_EQ(readWholeFile(scratch.path(), FileKind::Settings), std::nullopt);
  EXPECT_EQ(readWholeFile(big, FileKind::Settings), std::nullopt);
  EXPECT_EQ(readWholeFile(big, FileKind::List)->size(), fileSizeLimit(FileKind::Settings) + 1);
  EXPECT_EQ(readWholeFile(fits, FileKind::Settings)->size(), fileSizeLimit(FileKind::Settings));
}

// Why a file cannot be read, as messages say it.
TEST(UnreadableFileReason, SaysWhatTheFileIs) {
  ScratchFolder scratch;
  const fs::path pipe = scratch.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const fs::path big = scratch.write("big.set", std::string(fileSizeLimit(FileKind::Settings) + 1, 'x'));
  const fs::path fits = scratch.write("fits.set", "\"1\"\r\n");
  EXPECT_EQ(unreadableFileReason(pipe, FileKind::Report), "not a regular file");
  EXPECT_EQ(unreadableFileReason("/dev/null", FileKind::Report), "not a regular file");
  EXPECT_EQ(unreadableFileReason(scratch.path(), FileKind::Report), "not a regular file");
  EXPECT_EQ(unreadableFileReason(big, FileKind::Settings),
            "too large: 1048577 bytes, above the 1 MiB limit for a settings file");
  EXPECT_EQ(unreadableFileReason(big, FileKind::List), "");
  EXPECT_EQ(unreadableFileReason(fits, FileKind::Settings), "");
  EXPECT_EQ(unreadableFileReason(scratch.path() / "none.csv", FileKind::Report), "No such file or directory");
}

// A pipe or a device standing where a file is written is left alone, and said to be what it is.
TEST(WriteFileReplacing, LeavesWhatIsNoRegularFile) {
  ScratchFolder scratch;
  const fs::path pipe = scratch.path() / "pipe.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::error_code error = writeFileReplacing(pipe, "x");
  EXPECT_EQ(error, notARegularFileError());
  EXPECT_EQ(error.message(), "not a regular file");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(entriesIn(scratch.path()), 1u);
}

// A write that fails leaves the old file whole: in a folder the user may not
// write to, on a full disk, and for a file marked read-only.
TEST(WriteFileReplacing, KeepsTheOldFileOnEveryFailure) {
  ScratchFolder scratch;
  ::chmod(scratch.path().c_str(), 0755);
  const fs::path locked = scratch.write("locked/active.set", "old");
  ::chmod(locked.parent_path().c_str(), 0555);
  std::error_code error;
  ASSERT_TRUE(testing::withoutRootRights([&] { error = writeFileReplacing(locked, "new"); }));
  ::chmod(locked.parent_path().c_str(), 0755);
  EXPECT_EQ(error, std::errc::permission_denied);
  EXPECT_EQ(testing::readFileBytes(locked), "old");
  EXPECT_EQ(entriesIn(locked.parent_path()), 1u);

  const fs::path readOnly = scratch.write("readonly.set", "kept");
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(writeFileReplacing(readOnly, "new"), std::errc::permission_denied);
  EXPECT_EQ(testing::readFileBytes(readOnly), "kept");

  const fs::path kept = scratch.write("mode.set", "old");
  ::chmod(kept.c_str(), 0604);
  EXPECT_FALSE(writeFileReplacing(kept, "new"));
  struct stat status {};
  ASSERT_EQ(::stat(kept.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0604u);
}

TEST(WriteFileReplacing, KeepsTheOldFileOnAFullDisk) {
  ScratchFolder scratch;
  const fs::path disk = scratch.path() / "disk";
  const testing::SmallDisk small(disk, "256k");
  KORVATH_SKIP_WITHOUT(small);
  const fs::path file = disk / "RecentFiles.set";
  EXPECT_FALSE(writeFileReplacing(file, "old"));
  // Fill the disk, then try to replace the file with more than is left.
  std::ofstream(disk / "filler", std::ios::binary) << std::string(240 << 10, 'f');
  const std::error_code error = writeFileReplacing(file, std::string(64 << 10, 'n'));
  const std::string after = testing::readFileBytes(file);
  const std::size_t entries = entriesIn(disk);
  EXPECT_EQ(error, std::errc::no_space_on_device);
  EXPECT_EQ(after, "old");
  EXPECT_EQ(entries, 2u);  // no temporary file left behind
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
