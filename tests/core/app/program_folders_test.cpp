// Base folder, version and the per-user copy of the DATA tree.
#include "recording_user_interface.h"
#include "app/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Each case gives the text as the three numbers joined by dots and the code as the first digit of
// the major number followed by the first digit of the minor one: 4.10.0 gives "4" and "1", so
// "41", and 12.3.7 gives "1" and "3", so "13".
TEST(FindVersionNumber, JoinsTheThreeNumbersAndTakesTheCodeFromMajorAndMinor) {
  const struct {
    int major, minor, patch;
    const char* text;
    const char* code;
  } cases[] = {{4, 2, 2, "4.2.2", "42"}, {4, 10, 0, "4.10.0", "41"}, {12, 3, 7, "12.3.7", "13"}};
  for (const auto& c : cases) {
    VersionNumber version = FindVersionNumber(c.major, c.minor, c.patch);
    EXPECT_EQ(version.versionText, c.text);
    EXPECT_EQ(version.versionCode, c.code);
  }
}

// With no arguments the call gives the build's own version, and its code "42" is the suffix of the
// per-user folder in the fixture below.
TEST(FindVersionNumber, TheBuildIsVersionFourPointTwoPointTwo) {
  EXPECT_EQ(FindVersionNumber().versionText, "4.2.2");
  EXPECT_EQ(FindVersionNumber().versionCode, "42");
}

// The result always ends in exactly one separator: one is added when the path has none, a trailing
// one is kept, and doubled separators are collapsed, so "/opt//korvath/bin//" comes out as
// "/opt/korvath/bin/".
TEST(baseFolderOf, EndsInOneSeparator) {
  EXPECT_EQ(baseFolderOf("/").string(), "/");
  EXPECT_EQ(baseFolderOf("/opt/korvath/bin").string(), "/opt/korvath/bin/");
  EXPECT_EQ(baseFolderOf("/opt/korvath/bin/").string(), "/opt/korvath/bin/");
  EXPECT_EQ(baseFolderOf("/opt//korvath/bin//").string(), "/opt/korvath/bin/");
}

// The data home is used only when it is absolute; if it is empty or relative, the home folder plus
// ".local/share" is used instead. If the home folder is also empty or relative, there is no
// per-user folder and the result is nullopt.
TEST(PerUserFolder, FollowsTheXdgDataHomeRule) {
  EXPECT_EQ(perUserFolderFor({"/data/u", "/home/u"}, "42"), fs::path("/data/u/Korvath42"));
  EXPECT_EQ(perUserFolderFor({"", "/home/u"}, "42"), fs::path("/home/u/.local/share/Korvath42"));
  EXPECT_EQ(perUserFolderFor({"relative/dir", "/home/u"}, "42"), fs::path("/home/u/.local/share/Korvath42"));
  EXPECT_EQ(perUserFolderFor({"", ""}, "42"), std::nullopt);
  EXPECT_EQ(perUserFolderFor({"", "relative"}, "42"), std::nullopt);
}

// The order of the checks below matters, because each step writes the file that makes the next
// answer win: first nothing exists, then only the installed tree, then both.
TEST(ProgramFolderFor, PrefersDataBesideTheProgramThenTheInstalledPlace) {
  ScratchFolder scratch;
  const fs::path bin = scratch.path() / "prefix/bin";
  fs::create_directories(bin);
  // Nothing anywhere: the executable's folder, so a missing tree is reported there.
  EXPECT_EQ(programFolderFor(bin), bin);
  // Installed: <prefix>/bin with <prefix>/share/korvath/DATA.
  scratch.write("prefix/share/korvath/DATA/GENSETS/Configs.set", "");
  // The installed place is found by going from <prefix>/bin up to <prefix> and then into
  // share/korvath.
  EXPECT_EQ(programFolderFor(bin), scratch.path() / "prefix/share/korvath");
  // The build tree: DATA beside the executable wins.
  scratch.write("prefix/bin/DATA/GENSETS/Configs.set", "");
  // Once both trees hold the marker file, the one beside the executable is preferred over the
  // installed one.
  EXPECT_EQ(programFolderFor(bin), bin);
}

TEST(RunningProgramFolder, IsTheFolderOfThisTestProgram) {
  fs::path folder = runningProgramFolder();
  // This only holds when the test executable is named test_app.
  EXPECT_TRUE(fs::exists(folder / "test_app"));
}

// A program folder with a small DATA tree and an empty user data folder.
class PerUserCopyTest : public ::testing::Test {
 protected:
  // Only the user data home is set, and the home folder is left empty, so the copy is expected
  // directly under userdata, in the folder named from the version code "42".
  PerUserCopyTest() {
    program = scratch.path() / "program";
    scratch.write("program/DATA/GENSETS/Configs.set", "\"UK\"\r\n\"Metric\"\r\n");
    scratch.write("program/DATA/DATA_Metric/PS-06/PS-06.set", "\"PS-06-14-A\"\r\n");
    environment.xdgDataHome = (scratch.path() / "userdata").string();
    copy = scratch.path() / "userdata/Korvath42";
  }

  // Defaults to version 4.2.2 with code 42 and no development folder, so most tests start the same
  // way and vary only the tree or the environment.
  ProgramFolders start(const VersionNumber& version = {"4.2.2", "42"}, bool developmentFolder = false) {
    return setUpProgramFolders(program, environment, version, developmentFolder, ui);
  }

  ScratchFolder scratch;
  fs::path program;
  fs::path copy;
  UserDataEnvironment environment;
  // Collects every message box that setUpProgramFolders would show, so each test can check whether
  // a failure was reported.
  RecordingUserInterface ui;
};

// A first start copies the whole tree into the user folder and only then writes Version.set, with
// the version text quoted and followed by CRLF.
TEST_F(PerUserCopyTest, FirstStartCopiesTheTreeAndRecordsTheVersion) {
  ProgramFolders folders = start();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(folders.perUserData, "Yes");
  // Appending "" to a path gives it a trailing separator, which is the form baseFolderOf returns.
  EXPECT_EQ(folders.baseFolder, copy / "");
  EXPECT_EQ(folders.versionText, "4.2.2");
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/DATA_Metric/PS-06/PS-06.set"), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Version.set"), "\"4.2.2\"\r\n");
  // The program's own tree is left alone.
  EXPECT_FALSE(fs::exists(program / "DATA/GENSETS/Version.set"));
}

// The source tree holds three files here (Configs.set, PS-06.set and the added .dxf), so the
// progress callback runs three times with a total of 3.
TEST_F(PerUserCopyTest, CopyTellsOfEveryFileCopied) {
  scratch.write("program/DATA/DATA_Metric/PS-06/PS-06-14.dxf", "0\r\nEOF\r\n");
  std::vector<std::pair<std::size_t, std::size_t>> heard;
  std::vector<bool> versionWrittenWhenHeard;
  CopyProgress progress = [&](std::size_t copied, std::size_t total) {
    heard.emplace_back(copied, total);
    versionWrittenWhenHeard.push_back(fs::exists(copy / "DATA/GENSETS/Version.set"));
  };
  setUpProgramFolders(program, environment, {"4.2.2", "42"}, false, ui, progress);
  EXPECT_TRUE(ui.messages.empty());
  using Step = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(heard, (std::vector<Step>{{1, 3}, {2, 3}, {3, 3}}));
  // Every step came while the copy was still going.
  EXPECT_EQ(versionWrittenWhenHeard, std::vector<bool>(3, false));
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Version.set"), "\"4.2.2\"\r\n");

  // The next start of the same version copies nothing and says nothing.
  heard.clear();
  // Version.set now matches the version, so no copy is made and the callback is never called.
  setUpProgramFolders(program, environment, {"4.2.2", "42"}, false, ui, progress);
  EXPECT_TRUE(heard.empty());
}

// Whether the copy is redone depends on the version text in Version.set, not on the version code:
// 4.2.3 keeps code "42" and so the same folder, yet the tree is copied again over the user's
// edits.
TEST_F(PerUserCopyTest, CopyIsMadeOncePerVersion) {
  start();
  // The user's work in the copy survives further starts of the same version...
  scratch.write("userdata/Korvath42/DATA/DATA_Metric/PS-06/PS-06.set", "\"PS-06-22-B\"\r\n");
  start();
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/DATA_Metric/PS-06/PS-06.set"), "\"PS-06-22-B\"\r\n");
  // ...a version without quotes in Version.set counts as the same version...
  scratch.write("userdata/Korvath42/DATA/GENSETS/Version.set", "4.2.2\n");
  // Version.set is compared without its quotes and line ending, so the unquoted "4.2.2\n" still
  // counts as the current version.
  start();
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/DATA_Metric/PS-06/PS-06.set"), "\"PS-06-22-B\"\r\n");
  // ...and a new version refreshes it once.
  start({"4.2.3", "42"});
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/DATA_Metric/PS-06/PS-06.set"), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Version.set"), "\"4.2.3\"\r\n");
  EXPECT_TRUE(ui.messages.empty());
}

// The program's data folder is found whatever its capitalisation, but the copy is always written
// as "DATA".
TEST_F(PerUserCopyTest, DataFolderSpelledDifferentlyIsStillFound) {
  fs::rename(program / "DATA", program / "Data");
  start();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Version.set"), "\"4.2.2\"\r\n");
  EXPECT_TRUE(fs::exists(copy / "DATA/GENSETS/Configs.set"));
}

// In a development folder the program tree itself is used as the base folder, and the user data
// folder is never created.
TEST_F(PerUserCopyTest, DevelopmentFolderWorksOnTheProgramTree) {
  ProgramFolders folders = start({"4.2.2", "42"}, true);
  EXPECT_EQ(folders.perUserData, "No");
  EXPECT_EQ(folders.baseFolder, program / "");
  EXPECT_FALSE(fs::exists(scratch.path() / "userdata"));
}

TEST_F(PerUserCopyTest, WithoutAUserDataFolderTheProgramFolderIsUsed) {
  // Both environment fields are empty, so perUserFolderFor gives nullopt and the program folder is
  // used instead.
  environment = {};
  ProgramFolders folders = start();
  EXPECT_EQ(folders.perUserData, "No");
  EXPECT_EQ(folders.baseFolder, program / "");
  EXPECT_TRUE(ui.messages.empty());

  // A file standing where the user data folder should be: same result.
  scratch.write("blocked", "");
  // The per-user folder cannot be created under a plain file, so the program falls back to the
  // program folder, just as when no environment is set.
  environment.xdgDataHome = (scratch.path() / "blocked").string();
  folders = start();
  EXPECT_EQ(folders.perUserData, "No");
  EXPECT_EQ(folders.baseFolder, program / "");
}

// A directory stands where Configs.set must be copied, so the copy fails partway through.
TEST_F(PerUserCopyTest, FailedCopyIsReportedAndRetriedAtTheNextStart) {
  // A folder standing where a file of the copy should go.
  fs::create_directories(copy / "DATA/GENSETS/Configs.set");
  ProgramFolders folders = start();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "ERROR 75 occurred at CopyVistaFiles");
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
  // The per-user folder is still chosen after the failure; only Version.set is held back, and that
  // is what makes the next start try the copy again.
  EXPECT_EQ(folders.perUserData, "Yes");
  EXPECT_FALSE(fs::exists(copy / "DATA/GENSETS/Version.set"));

  // With the obstacle gone, the next start finds no Version.set, so it copies the whole tree and
  // then records the version.
  fs::remove_all(copy / "DATA/GENSETS/Configs.set");
  ui.clear();
  start();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Configs.set"), "\"UK\"\r\n\"Metric\"\r\n");
  EXPECT_EQ(scratch.read("userdata/Korvath42/DATA/GENSETS/Version.set"), "\"4.2.2\"\r\n");
}

// A program folder without any data tree is reported under a different error number from a failed
// copy, and no version is recorded.
TEST_F(PerUserCopyTest, MissingProgramTreeIsReported) {
  fs::remove_all(program / "DATA");
  start();
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"ERROR 53 occurred at CopyVistaFiles"});
  EXPECT_FALSE(fs::exists(copy / "DATA/GENSETS/Version.set"));
}

TEST_F(PerUserCopyTest, FailuresAreReportedTheSameWhileProgressIsShown) {
  std::size_t steps = 0;
  CopyProgress progress = [&](std::size_t, std::size_t) { ++steps; };
  fs::create_directories(copy / "DATA/GENSETS/Configs.set");
  setUpProgramFolders(program, environment, {"4.2.2", "42"}, false, ui, progress);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"ERROR 75 occurred at CopyVistaFiles"});
  EXPECT_FALSE(fs::exists(copy / "DATA/GENSETS/Version.set"));
  // The copy stops at the failing file, so the callback hears at most one step before the error is
  // reported.
  EXPECT_LT(steps, 2u);

  ui.clear();
  fs::remove_all(copy);
  fs::remove_all(program / "DATA");
  setUpProgramFolders(program, environment, {"4.2.2", "42"}, false, ui, progress);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"ERROR 53 occurred at CopyVistaFiles"});
}

// The data home points inside the source tree, so the copy would land inside what it copies. It is
// refused with the copy error and nothing is written there.
TEST_F(PerUserCopyTest, CopyIntoItsOwnSourceIsRefused) {
  environment.xdgDataHome = (program / "DATA/GENSETS").string();
  start();
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"ERROR 75 occurred at CopyVistaFiles"});
  EXPECT_FALSE(fs::exists(program / "DATA/GENSETS/Korvath42/DATA"));
}

}  // namespace
}  // namespace korvath
