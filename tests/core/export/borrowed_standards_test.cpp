// The standards series 58 lists but draws on other series' drawings (braced
// double cantilevers, reinforcing pads) and the line guides it owns, dispatched
// from the sample catalogue: each reads its own values by the titles of its
// database's columns, so the output options offer the right maximum length
// (a standard without one reads "N/A" there, as every standard of a database
// with a length column does).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dispatch.h"
#include "app/session.h"
#include "export/output_options.h"
#include "recording_user_interface.h"
#include "test_support.h"
#include "units/dimension_values.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

int columnTitled(const CurrentSupport& support, const std::string& title) {
  for (int column = 1; column <= support.dbColumnCount; ++column)
    if (support.dbCells.at(column, 1, 1) == title) return column;
  return 0;
}

TEST(BorrowedStandards, SeriesFiftyEightReadsEachStandardsOwnValues) {
  testing::ScratchFolder folder;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(testing::sampleDataFolder())) {
    const fs::path target = folder.path() / "DATA" / fs::relative(entry.path(), testing::sampleDataFolder());
    if (entry.is_directory())
      fs::create_directories(target);
    else if (entry.path().extension() != ".dxf")
      fs::copy_file(entry.path(), target);
  }
  struct Case {
    const char* drawing;
    UnitSystem units;
    const char* nominalBore;  // the NB DWG column: a pipe size, or N/A for a cantilever
    const char* section;      // the cantilever's member, N/A for the others
    const char* length;       // the output options' L box
  };
  const Case cases[] = {
      {"PS-58-01-A", UnitSystem::Metric, "1.5\" NB", "N/A", "300"},
      {"PS-58-05-A", UnitSystem::Metric, "N/A", "200x90x30 PFC", "900"},
      {"PS-58-06-A", UnitSystem::Metric, "N/A", "200x90x30 PFC", "1200"},
      {"PS-58-05-A", UnitSystem::Inches, "N/A", "200x90x30 PFC", "35"},
      {"PS-58-07-A", UnitSystem::Metric, "12\" NB", "N/A", "N/A"},
  };
  for (const Case& c : cases) {
    RecordingUserInterface ui;
    Session session(ui);
    session.support.baseFolder = folder.path();
    session.support.unitSystem = c.units;
    session.support.drawingNumber = c.drawing;
    DispatchStandard(session);
    ASSERT_TRUE(ui.messages.empty()) << c.drawing << ": " << ui.texts().front();
    const CurrentSupport& support = session.support;
    const int nominalBore = columnTitled(support, "NB DWG"), member = columnTitled(support, "MEMBER");
    ASSERT_GT(nominalBore, 0);
    ASSERT_GT(member, 0);
    EXPECT_EQ(DimensionText(support, nominalBore), c.nominalBore) << c.drawing;
    EXPECT_EQ(DimensionText(support, member), c.section) << c.drawing;
    const OutputOptionsModel options(support, OutputAction::ExportToCad);
    EXPECT_TRUE(options.l.visible) << c.drawing;
    EXPECT_EQ(options.l.text, c.length) << c.drawing;
  }
}

}  // namespace
}  // namespace korvath
