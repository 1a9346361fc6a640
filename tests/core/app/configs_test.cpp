// Configs.set and the two CAD folder files.
#include "recording_user_interface.h"
#include "app/configs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

class ConfigsTest : public ::testing::Test {
 protected:
  // The fixture's support object looks under the scratch folder, so each test's Configs.set sits
  // at DATA/GENSETS there. The ui object records messages instead of showing them.
  ConfigsTest() { support.baseFolder = scratch.path(); }

  ScratchFolder scratch;
  CurrentSupport support;
  RecordingUserInterface ui;
};

TEST_F(ConfigsTest, ReadsSteelStandardThenUnitSystem) {
  const struct {
    const char* bytes;
    SteelStandard steel;
    UnitSystem units;
  } cases[] = {
      {"\"US\"\r\n\"Inches\"\r\n", SteelStandard::US, UnitSystem::Inches},
      {"EU\r\nMetric\r\n", SteelStandard::EU, UnitSystem::Metric},  // without quotes
      {"\"US\",\"Inches\"", SteelStandard::US, UnitSystem::Inches},  // one line, no line end
      {"\"UK\"\r\n\"Millimetres\"\r\n", SteelStandard::UK, UnitSystem::Metric},
      {"\"EU\"\r\n\"\"\r\n", SteelStandard::EU, UnitSystem::Metric},
      {"\"DIN\"\r\n\"Inches\"\r\n", SteelStandard::UK, UnitSystem::Inches},
  };
  // The first value read is the steel standard and the second the unit system, with or without
  // quotes. Unknown or empty names fall back, so "DIN" gives UK and "Millimetres" or "" give
  // Metric.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    scratch.write("DATA/GENSETS/Configs.set", c.bytes);
    // The unit system is preset to the opposite of the expected one, so a load that left it
    // untouched would fail the check.
    support.unitSystem = c.units == UnitSystem::Metric ? UnitSystem::Inches : UnitSystem::Metric;
    EXPECT_EQ(LoadConfigs(support, ui), ConfigsOutcome::Continue);
    EXPECT_EQ(support.steelStandard, c.steel);
    EXPECT_EQ(support.unitSystem, c.units);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ConfigsTest, SavedConfigsReadBack) {
  fs::create_directories(scratch.path() / "DATA/GENSETS");
  support.steelStandard = SteelStandard::EU;
  support.unitSystem = UnitSystem::Inches;
  EXPECT_EQ(SaveConfigs(support, ui), ConfigsOutcome::Continue);
  // Saving writes both values quoted, each ending in CRLF.
  EXPECT_EQ(scratch.read("DATA/GENSETS/Configs.set"), "\"EU\"\r\n\"Inches\"\r\n");
  CurrentSupport loaded;
  loaded.baseFolder = scratch.path();
  EXPECT_EQ(LoadConfigs(loaded, ui), ConfigsOutcome::Continue);
  EXPECT_EQ(loaded.steelStandard, SteelStandard::EU);
  EXPECT_EQ(loaded.unitSystem, UnitSystem::Inches);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ConfigsTest, MissingFileAsksForAnOrderlyExit) {
  EXPECT_EQ(LoadConfigs(support, ui), ConfigsOutcome::ExitProgram);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Can't find file at Configs  Korvath is exiting. ");
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);

  ui.clear();
  // There is no DATA/GENSETS folder here, so the save fails and asks for exit as well.
  EXPECT_EQ(SaveConfigs(support, ui), ConfigsOutcome::ExitProgram);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"Can't save file at Configs  Korvath is exiting. "});
}

TEST_F(ConfigsTest, OtherFailuresAreNumberedAndKeepTheValues) {
  const struct {
    const char* name;
    const char* bytes;  // nullptr: a folder in place of the file
    const char* message;
  } cases[] = {
      {"folder in place of the file", nullptr, "ERROR 75 occurred at LoadSettings"},
      {"empty", "", "ERROR 62 occurred at LoadSettings"},
      {"truncated", "\"US\"\r\n", "ERROR 62 occurred at LoadSettings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder tree;
    if (c.bytes)
      tree.write("DATA/GENSETS/Configs.set", c.bytes);
    else
      fs::create_directories(tree.path() / "DATA/GENSETS/Configs.set");
    support.baseFolder = tree.path();
    support.steelStandard = SteelStandard::EU;
    support.unitSystem = UnitSystem::Inches;
    ui.clear();
    // These failures return Continue and show a numbered message: 75 when a folder stands in place
    // of the file, 62 for empty or truncated files.
    EXPECT_EQ(LoadConfigs(support, ui), ConfigsOutcome::Continue);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
    // The values set just before are kept even for the truncated file. Its "US" is not applied, so
    // a partial read changes nothing.
    EXPECT_EQ(support.steelStandard, SteelStandard::EU);
    EXPECT_EQ(support.unitSystem, UnitSystem::Inches);
  }

  ScratchFolder tree;
  fs::create_directories(tree.path() / "DATA/GENSETS/Configs.set");
  support.baseFolder = tree.path();
  ui.clear();
  // Saving onto a folder gives the same error 75 text as the load, and the program carries on.
  EXPECT_EQ(SaveConfigs(support, ui), ConfigsOutcome::Continue);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"ERROR 75 occurred at LoadSettings"});
}

TEST_F(ConfigsTest, CadFoldersAreReadOneValueEach) {
  scratch.write("DATA/GENSETS/AcadPath.txt", "\"C:\\Program Files\\Autodesk\\AutoCAD 2024\\\"\r\n");
  scratch.write("DATA/GENSETS/UstationPath.txt", "/opt/bentley, microstation\r\n");
  CadFolders folders;
  LoadAcadPath(folders, scratch.path(), ui);
  LoadUstationPath(folders, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  // A quoted value is taken whole, backslashes and trailing backslash included. An unquoted value
  // ends at the first comma.
  EXPECT_EQ(folders.cadFolderAutoCad, "C:\\Program Files\\Autodesk\\AutoCAD 2024\\");
  EXPECT_EQ(folders.cadFolderMicroStation, "/opt/bentley");
}

TEST_F(ConfigsTest, UnreadableCadFolderFilesKeepThePreviousValues) {
  scratch.write("DATA/GENSETS/UstationPath.txt", "");
  // Preset values, AutoCAD folder first, that must survive both failed reads.
  CadFolders folders{"acad", "ustation"};
  LoadAcadPath(folders, scratch.path(), ui);
  LoadUstationPath(folders, scratch.path(), ui);
  // AcadPath.txt is absent and UstationPath.txt is empty. Each load shows its own message, in call
  // order.
  EXPECT_EQ(ui.texts(), (std::vector<std::string>{"An error has occured at LoadAcadPath",
                                                  "An error has occured at LoadUstationPath"}));
  EXPECT_EQ(ui.messages[0].title, "Error");
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(folders.cadFolderAutoCad, "acad");
  EXPECT_EQ(folders.cadFolderMicroStation, "ustation");
}

}  // namespace
}  // namespace korvath
