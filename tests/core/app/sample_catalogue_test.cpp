/*
 * Dispatches every catalogue drawing against a copy of the sample data, in each unit system and
 * under each steel standard. Each time it checks that the record loaded is the drawing's own
 * database row and that section names switch to the chosen standard only when that standard is US
 * or EU. Equivalents must be loaded before the dispatches, because they supply the substitute
 * names being looked for. The sibling databases that dispatching a master series rewrites are
 * captured as bytes before and after all six runs, and they must end up identical.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "sample_copies.h"
#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "data/database_loader.h"
#include "ground/file_io.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// The bytes of every sibling database that a master series rewrites.
std::map<std::string, std::string> siblingDatabases(const fs::path& data, const std::string& units) {
  // Keys carry the unit system as a prefix. That keeps the Metric and Inches maps apart when they
  // are merged, since merge leaves the first map's entry in place for a duplicate key.
  std::map<std::string, std::string> files;
  for (const std::string master : {"PS-03", "PS-07", "PS-09", "PS-13", "PS-15", "PS-17", "PS-19"})
    for (std::string_view sibling : propagationSiblings(master)) {
      std::string name(sibling);
      // The series folder is the first five characters of the sibling's name, and the file is
      // <name>/<name>.csv inside it.
      fs::path file = data / ("DATA_" + units) / name.substr(0, 5) / name / (name + ".csv");
      // A file that cannot be read is stored as "missing", so a file absent both before and after
      // compares equal.
      files[units + " " + name] = readWholeFile(file, FileKind::Report).value_or("missing");
    }
  return files;
}

TEST(SampleCatalogue, EveryDrawingDispatchesToItsDatabaseRow) {
  const fs::path sample = testing::sampleDataFolder();
  ASSERT_TRUE(fs::is_directory(sample / "DATA_Metric")) << sample;
  ScratchFolder folder;
  testing::copyDataWithoutDrawings(sample, folder.path() / "DATA");
  std::map<std::string, std::string> siblingsBefore = siblingDatabases(folder.path() / "DATA", "Metric");
  siblingsBefore.merge(siblingDatabases(folder.path() / "DATA", "Inches"));

  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    for (SteelStandard steel : {SteelStandard::UK, SteelStandard::US, SteelStandard::EU}) {
      const std::string run = std::string(unitSystemText(units)) + " " + std::string(steelStandardText(steel));
      RecordingUserInterface ui;
      Session session(ui);
      session.support.baseFolder = folder.path();
      session.support.unitSystem = units;
      session.support.steelStandard = steel;
      // Without equivalents the substitution check would have no names to look for, so the count
      // is asserted to be non-zero.
      LoadEquivalents(session.references, folder.path(), ui);
      ASSERT_TRUE(ui.messages.empty()) << run;
      ASSERT_GT(session.references.equivalentCount, 0) << run;
      std::set<std::string> substitutedNames;
      for (const SectionEquivalent& entry : session.references.equivalents) {
        // UK and US both collect the US shape names, each with and without a trailing inch mark.
        // UK must show none of them, while US and EU must show some.
        if (steel == SteelStandard::EU) {
          substitutedNames.insert(entry.european);
        } else {
          substitutedNames.insert(entry.us);  // W, HP and MC shapes
          substitutedNames.insert(entry.us + '"');
        }
      }

      int dispatchesShowingSubstitutes = 0;
      for (const CatalogueRow& row : Catalogue::instance().rows()) {
        session.support.drawingNumber = row.drawingNumber;
        DispatchStandard(session);
        ASSERT_TRUE(ui.messages.empty()) << run << " " << row.drawingNumber << ": " << ui.texts().front();
        const CurrentSupport& support = session.support;
        ASSERT_EQ(support.drawingNumber, row.drawingNumber) << run;
        EXPECT_EQ(support.title, row.title) << run;
        // Column 1 of the current row, read at currentRow + 1, must hold the catalogue row's
        // standard code.
        ASSERT_EQ(support.dbCells.at(1, support.currentRow + 1), row.standardCode()) << run << " " << row.drawingNumber;
        bool substituted = false;
        // Every column of the loaded row is scanned, and a single substitute name marks that
        // dispatch.
        for (int column = 1; column <= support.dbColumnCount; ++column)
          if (substitutedNames.count(support.dbCells.at(column, support.currentRow + 1))) substituted = true;
        dispatchesShowingSubstitutes += substituted ? 1 : 0;
      }
      // Section names of the sample show in the chosen standard's names.
      if (steel == SteelStandard::UK)
        EXPECT_EQ(dispatchesShowingSubstitutes, 0) << run;
      else
        EXPECT_GT(dispatchesShowingSubstitutes, 0) << run;
    }
  }

  // The siblings were rewritten from their masters under every steel
  // standard and end up as the generator wrote them.
  std::map<std::string, std::string> siblingsAfter = siblingDatabases(folder.path() / "DATA", "Metric");
  siblingsAfter.merge(siblingDatabases(folder.path() / "DATA", "Inches"));
  // operator[] inserts an empty string for a key that has vanished, so a sibling lost during the
  // runs fails the comparison.
  for (const auto& [name, bytes] : siblingsBefore) EXPECT_TRUE(siblingsAfter[name] == bytes) << name;
}

}  // namespace
}  // namespace korvath
