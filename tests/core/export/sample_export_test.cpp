// Every drawing of the sample catalogue exported in both unit systems, with
// the output fields the output options propose, and read back with the
// program's own reader: nothing of a placeholder is left, and every value
// text holds its marker's database value.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "ground/file_io.h"
#include "drawing/dxf_reader.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "test_support.h"
#include "units/dimension_values.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Dispatches write settings files and sibling databases: work on a copy.
void copyTree(const fs::path& from, const fs::path& to) {
  // Without overwrite options fs::copy reports an error, by throwing, for a file that already
  // exists, so the destination must be new.
  fs::copy(from, to, fs::copy_options::recursive);
}

// Builds the text expected at DATA<k>: the dimension text of the marker's column with the chosen
// lengths substituted. In inches, any result longer than one character is converted to sheet inch
// marks.
std::string expectedValue(const CurrentSupport& support, const DxfLineRecord& marker) {
  std::string value = SubstituteChosenLengths(DimensionText(support, MarkerColumn(marker.x1, marker.x2)), support);
  if (support.unitSystem == UnitSystem::Inches && value.size() > 1) value = InchMarksForSheet(value, support.unitSystem);
  return value;
}

// Captures the marker number k; regex_match below requires the whole text to be DATA followed by
// digits.
const std::regex kValueText(R"(DATA(\d+))");
// The anchored alternatives must be a text's whole content, while the field names after them match
// anywhere inside a text.
const std::regex kPlaceholderText(R"(^(DATA\d+|MAT\d+_\d+|BORDERDATA\d*)$|NUMBER_OFF|DRAWING_NO|SUPPORT_NO|DATE/TIME|CUSTOM_NOTE)");

TEST(SampleExport, EveryDrawingExportsInBothUnitSystems) {
  const fs::path sample = testing::sampleDataFolder();
  ASSERT_TRUE(fs::is_directory(sample / "DATA_Metric")) << sample;
  ScratchFolder folder;
  copyTree(sample, folder.path() / "DATA");
  const fs::path target = folder.path() / "export.dxf";

  // These counters feed the closing checks that every drawing was exported and that placeholders
  // were really there to be tested.
  int exported = 0, valueTexts = 0, drawingsWithTooManyMarkers = 0;
  int originalPlaceholderLines = 0, originalPlaceholderTexts = 0;
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    RecordingUserInterface ui;
    // One session per unit system; its support is reused, row after row, with only the drawing
    // number changed.
    Session session(ui);
    CurrentSupport& support = session.support;
    support.baseFolder = folder.path();
    support.unitSystem = units;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      const std::string run = std::string(unitSystemText(units)) + " " + row.drawingNumber;
      support.drawingNumber = row.drawingNumber;
      // Loads the standard for this drawing number; any message raised here fails the run before
      // export.
      DispatchStandard(session);
      ASSERT_TRUE(ui.messages.empty()) << run << ": " << ui.texts().front();
      // Stores the output fields with the values the options model opens with, untouched.
      OutputOptionsModel(support, OutputAction::ExportToCad).Continue(support, ui);
      // A fixed date and time text keeps the exported file the same from run to run.
      ASSERT_TRUE(WriteExportDxf(session.support, session.references, session.ui, target, "01/02/27   09:15")) << run;
      ASSERT_TRUE(ui.messages.empty()) << run << ": " << ui.texts().front();
      ++exported;

      // A missing drawing path or unreadable file reads as empty text, giving empty tables rather
      // than stopping the test.
      const DrawingTables original = readDrawingFile(readWholeFile(mainDrawingPath(support).value_or(""), FileKind::Report).value_or("")).tables;
      const DrawingTables result = readDrawingFile(readWholeFile(target, FileKind::Report).value_or("")).tables;

      std::vector<DxfLineRecord> markers;
      // Markers are the lines in marker colour, kept in file order, so marker k is markers[k - 1].
      for (const DxfLineRecord& line : original.lines)
        if (line.colour == kColourMarker) markers.push_back(line);
      if (markers.size() > kMarkerTextCount) ++drawingsWithTooManyMarkers;

      for (const DxfLineRecord& line : original.lines)
        originalPlaceholderLines += line.x1 > -201 && line.x1 < -199 ? 1 : 0;
      for (const DxfLineRecord& line : result.lines) {
        EXPECT_FALSE(line.x1 > -201 && line.x1 < -199) << run << ": border placeholder left at y " << line.y1;
        if (line.colour != kColourMarker) continue;
        // A marker line may stay in the result only at this x position; anywhere else it is
        // reported as left on the sheet.
        EXPECT_DOUBLE_EQ(line.x1, 129.756) << run << ": marker left on the sheet";
      }
      for (const DxfTextRecord& text : original.texts)
        originalPlaceholderTexts += std::regex_search(text.text, kPlaceholderText) ? 1 : 0;
      for (const DxfTextRecord& text : result.texts)
        EXPECT_FALSE(std::regex_search(text.text, kPlaceholderText)) << run << ": " << text.text;
      // Value texts keep their insertion point; DATA<k> holds marker k's value.
      for (const DxfTextRecord& placeholder : original.texts) {
        std::smatch match;
        if (!std::regex_match(placeholder.text, match, kValueText)) continue;
        const std::size_t k = std::stoul(match[1]);
        ASSERT_LE(k, markers.size()) << run << ": " << placeholder.text << " without a marker";
        const DxfTextRecord* value = nullptr;
        for (const DxfTextRecord& text : result.texts)
          if (text.x == placeholder.x && text.y == placeholder.y) value = &text;
        ASSERT_NE(value, nullptr) << run << ": " << placeholder.text;
        EXPECT_EQ(value->text, expectedValue(support, markers[k - 1])) << run << ": " << placeholder.text;
        ++valueTexts;
      }
    }
  }
  // One export per catalogue row and unit system, so the catalogue must hold exactly 1677 rows.
  EXPECT_EQ(exported, 2 * 1677);
  // The checks above had placeholders to find: every drawing carries the border's.
  EXPECT_GT(originalPlaceholderLines, 2 * 1677 * 10);
  EXPECT_GT(originalPlaceholderTexts, 2 * 1677 * 10);
  EXPECT_GT(valueTexts, 2 * 1677);
  EXPECT_EQ(drawingsWithTooManyMarkers, 0) << "drawings whose markers outnumber the value texts";
}

}  // namespace
}  // namespace korvath
