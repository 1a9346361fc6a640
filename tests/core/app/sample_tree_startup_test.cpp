// The start-up reads run against the bundled sample tree: every file the
// generator writes must read back without a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "recording_user_interface.h"
#include "app/startup.h"
#include "catalogue/catalogue_table.h"
#include "data/reference_lists.h"
#include "data/sector_settings.h"
#include "test_support.h"

namespace korvath {
namespace {

// Runs the start-up loads in order against the sample tree and requires that none of them shows a
// message.
TEST(SampleTreeStartUp, EverySettingsFileAndListReadsCleanly) {
  RecordingUserInterface ui;
  Session session(ui);
  CurrentSupport& support = session.support;
  // The base folder is the parent of the sample DATA folder, since the loads append DATA
  // themselves.
  support.baseFolder = testing::sampleDataFolder().parent_path();
  ASSERT_TRUE(std::filesystem::is_directory(support.baseFolder / "DATA"));
  ReferenceLists& lists = session.references;
  ProgramSettings settings;
  PrinterSettings printer;

  EXPECT_EQ(LoadProgramSettings(session, settings), ConfigsOutcome::Continue);
  EXPECT_EQ(support.supportQuantity, "1");
  EXPECT_FALSE(settings.cadFolders.cadFolderAutoCad.empty());
  LoadPartsListEquivs(lists, support.baseFolder, ui);
  LoadPipeSizeFile(lists, support.baseFolder, ui);
  LoadActiveTab(support, ui);
  // The drawing restored by LoadActiveTab is captured before LoadSettings, so that the later
  // checks can confirm LoadSettings leaves it unchanged.
  std::string active = support.drawingNumber;
  LoadSettings(support, printer, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});

  EXPECT_GT(lists.equivalentCount, 0);
  EXPECT_GT(lists.partsListEquivalentCount, 0);
  // Pipe sizes are indexed from 1 to 16.
  for (int k = 1; k <= 16; ++k) EXPECT_TRUE(lists.pipeSizes[k].ends_with("\" NB")) << lists.pipeSizes[k];
  EXPECT_NE(Catalogue::instance().find(active), nullptr) << active;
  EXPECT_EQ(support.drawingNumber, active);
  // The standard code is the first eight characters of the drawing number: "PS-06-14-A" gives
  // "PS-06-14".
  EXPECT_EQ(support.standardCode, active.substr(0, 8));
}

}  // namespace
}  // namespace korvath
