// The settings files that remember the drawing last shown per series,
// standard, drawing and overall.
#include "recording_user_interface.h"
#include "data/sector_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// The per-drawing file is named after the drawing and sits in its standard's folder.
const std::string kPerDrawingPath = "DATA/DATA_Metric/PS-06/PS-06-14/PS-06-14-A.set";

// A data tree with the folders of series PS-06 and standard PS-06-14.
class SectorSettingsTest : public ::testing::Test {
 protected:
  SectorSettingsTest() {
    // The folders exist so that the saves succeed. Tests of failing writes remove them.
    std::filesystem::create_directories(scratch.path() / "DATA/DATA_Metric/PS-06/PS-06-14");
    std::filesystem::create_directories(scratch.path() / "DATA/GENSETS");
    support.baseFolder = scratch.path();
    support.drawingNumber = "PS-06-14-A";
    support.currentRow = 13;
    support.secondSizeRow = 2;
    printer = {"Office Laser", "A4"};
  }

  ScratchFolder scratch;
  CurrentSupport support;
  PrinterSettings printer;
  RecordingUserInterface ui;
};

// The expected 40-line file: standard, drawing, both rows, printer and paper, then six pairs of ""
// and 0, three "", the unit system, six "", one 0 and eleven "". That makes 6 + 12 + 3 + 1 + 6 + 1
// + 11 = 40.
std::string expectedPerDrawingFile() {
  std::string bytes = "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n13\r\n2\r\n\"Office Laser\"\r\n\"A4\"\r\n";
  for (int line = 7; line <= 18; line += 2) bytes += "\"\"\r\n0\r\n";
  for (int line = 19; line <= 21; ++line) bytes += "\"\"\r\n";
  bytes += "\"Metric\"\r\n";
  for (int line = 23; line <= 28; ++line) bytes += "\"\"\r\n";
  bytes += "0\r\n";
  for (int line = 30; line <= 40; ++line) bytes += "\"\"\r\n";
  return bytes;
}

TEST_F(SectorSettingsTest, ShowingADrawingWritesTheThreeOneLineFilesAndThePerDrawingFile) {
  // SaveActiveTab writes the series, standard and active files, each holding one quoted line.
  SaveActiveTab(support, ui);
  SaveSettings(support, printer, ui);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(scratch.read("DATA/DATA_Metric/PS-06/PS-06.set"), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(scratch.read("DATA/DATA_Metric/PS-06/PS-06-14/PS-06-14.set"), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(scratch.read("DATA/GENSETS/active.set"), "\"PS-06-14-A\"\r\n");
  EXPECT_EQ(scratch.read(kPerDrawingPath), expectedPerDrawingFile());
  EXPECT_EQ(scratch.read("DATA/GENSETS/PrinterSettings.set"), "\"Office Laser\"\r\n\"A4\"\r\n");
  // The series and standard codes are set from the drawing number, since the fixture leaves them
  // empty.
  EXPECT_EQ(support.seriesCode, "PS-06");
  EXPECT_EQ(support.standardCode, "PS-06-14");
}

TEST_F(SectorSettingsTest, PerDrawingFileHasFortyLinesInInchesToo) {
  support.unitSystem = UnitSystem::Inches;
  support.standardCode = "PS-06-14";
  std::string content = perDrawingSettingsContent(support, printer);
  std::size_t lines = 0;
  // Counts CRLF pairs, stepping past each found pair.
  for (std::size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 40u);
  EXPECT_NE(content.find("\r\n\"Inches\"\r\n"), std::string::npos);
}

TEST_F(SectorSettingsTest, SavedSettingsLoadBack) {
  SaveSettings(support, printer, ui);
  CurrentSupport loaded;
  loaded.baseFolder = scratch.path();
  loaded.drawingNumber = "PS-06-14-A";
  PrinterSettings loadedPrinter;
  LoadSettings(loaded, loadedPrinter, ui);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(loaded.standardCode, "PS-06-14");
  EXPECT_EQ(loaded.seriesCode, "PS-06");
  EXPECT_EQ(loaded.currentRow, 13);
  EXPECT_EQ(loaded.secondSizeRow, 2);
  EXPECT_EQ(loadedPrinter.printerName, "Office Laser");
  EXPECT_EQ(loadedPrinter.paperName, "A4");
}

// Unquoted values, leading spaces and an LF-only line end all read the same as quoted ones.
TEST_F(SectorSettingsTest, FilesWrittenWithoutQuotesReadTheSame) {
  scratch.write("DATA/GENSETS/PrinterSettings.set", "Office Laser\r\nA4\r\n");
  scratch.write(kPerDrawingPath, "PS-06-14\r\n  PS-06-14-A\r\n13\r\n2\r\n");
  scratch.write("DATA/GENSETS/active.set", "PS-06-14-A\n");
  CurrentSupport loaded;
  loaded.baseFolder = scratch.path();
  loaded.drawingNumber = "PS-06-14-A";
  LoadSettings(loaded, printer, ui);
  EXPECT_EQ(loaded.drawingNumber, "PS-06-14-A");
  EXPECT_EQ(loaded.currentRow, 13);
  EXPECT_EQ(printer.printerName, "Office Laser");

  loaded.drawingNumber.clear();
  LoadActiveTab(loaded, ui);
  EXPECT_EQ(loaded.drawingNumber, "PS-06-14-A");
  EXPECT_TRUE(ui.messages.empty());
}

// 12.5 gives 12 and 3.5 gives 4: each goes to the even neighbour.
TEST_F(SectorSettingsTest, RowNumbersAreRoundedHalfToEven) {
  scratch.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"\"\r\n");
  scratch.write(kPerDrawingPath, "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n12.5\r\n3.5\r\n");
  LoadSettings(support, printer, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(support.currentRow, 12);
  EXPECT_EQ(support.secondSizeRow, 4);
}

// With the printer file read and the per-drawing file missing, only the missing file is reported.
TEST_F(SectorSettingsTest, MissingPerDrawingFileReportsItsFullPathAndKeepsTheFields) {
  scratch.write("DATA/GENSETS/PrinterSettings.set", "\"P\"\r\n\"A3\"\r\n");
  support.standardCode = "unchanged";
  LoadSettings(support, printer, ui);

  ASSERT_EQ(ui.messages.size(), 1u);
  std::string expectedPath = (scratch.path() / kPerDrawingPath).string();
  EXPECT_EQ(ui.messages[0], (Message{"An error has occured at LoadSettings" + expectedPath, "Error",
                                     MessageIcon::Exclamation, MessageButtons::Ok}));
  EXPECT_EQ(support.drawingNumber, "PS-06-14-A");
  EXPECT_EQ(support.currentRow, 13);
  EXPECT_EQ(support.secondSizeRow, 2);
  // The series code is still set from the drawing number, although the file was missing.
  EXPECT_EQ(support.seriesCode, "PS-06");
  // The printer file was fine and is in force.
  EXPECT_EQ(printer.paperName, "A3");

  // The next save creates the file.
  ui.clear();
  SaveSettings(support, printer, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / kPerDrawingPath));
}

TEST_F(SectorSettingsTest, PerDrawingFileNamingAnotherDrawingSwitchesToIt) {
  scratch.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"\"\r\n");
  // The file names PS-06-15-B, so the loaded record switches to that drawing and its standard.
  scratch.write(kPerDrawingPath, "\"PS-06-15\"\r\n\"PS-06-15-B\"\r\n14\r\n0\r\n");
  LoadSettings(support, printer, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(support.drawingNumber, "PS-06-15-B");
  EXPECT_EQ(support.standardCode, "PS-06-15");
  EXPECT_EQ(support.currentRow, 14);
}

TEST_F(SectorSettingsTest, CaseOfFolderNamesDoesNotMatter) {
  std::filesystem::rename(scratch.path() / "DATA/GENSETS", scratch.path() / "DATA/Gensets");
  scratch.write("DATA/Gensets/Active.SET", "\"PS-06-14-B\"\r\n");
  LoadActiveTab(support, ui);
  EXPECT_EQ(support.drawingNumber, "PS-06-14-B");
  SaveActiveTab(support, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(scratch.read("DATA/Gensets/Active.SET"), "\"PS-06-14-B\"\r\n");
}

// Damaged per-drawing files: the record keeps every field and the path is reported.
TEST_F(SectorSettingsTest, DamagedPerDrawingFilesChangeNothing) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated after line 2", "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n"},
      {"truncated in line 3", "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n1"},
      {"row beyond 16 bits", "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n40000\r\n0\r\n"},
      {"negative row", "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n-3\r\n0\r\n"},
      {"drawing number leaving its folder", "\"PS-06-14\"\r\n\"../../../x\"\r\n1\r\n0\r\n"},
      {"binary junk", std::string("\x00\xff\x1b\"\x7f,,\r\r\n\x80", 11)},
  };
  // A valid printer file, so each case gives only the per-drawing message.
  scratch.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"\"\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch.write(kPerDrawingPath, c.bytes);
    CurrentSupport before = support;
    ui.clear();
    LoadSettings(support, printer, ui);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadSettings" +
                                                   (scratch.path() / kPerDrawingPath).string()});
    EXPECT_EQ(support.drawingNumber, before.drawingNumber);
    // The standard code is "PS-06-14" even though the fixture never set it, because it comes from
    // the kept drawing number.
    EXPECT_EQ(support.standardCode, "PS-06-14");
    EXPECT_EQ(support.currentRow, before.currentRow);
    EXPECT_EQ(support.secondSizeRow, before.secondSizeRow);
  }
}

TEST_F(SectorSettingsTest, MissingPrinterFileIsReportedAndTheDrawingStillLoads) {
  scratch.write(kPerDrawingPath, "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n7\r\n0\r\n");
  LoadSettings(support, printer, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadSettings" +
                                                 (scratch.path() / "DATA/GENSETS/PrinterSettings.set").string()});
  // The printer record keeps the fixture's values when its file is missing.
  EXPECT_EQ(printer.printerName, "Office Laser");
  EXPECT_EQ(support.currentRow, 7);
}

TEST_F(SectorSettingsTest, LoadActiveSectorReadsTheSeriesFile) {
  support.seriesCode = "PS-06";
  scratch.write("DATA/DATA_Metric/PS-06/PS-06.set", "\"PS-06-22-C\"\r\n");
  LoadActiveSector(support, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(support.drawingNumber, "PS-06-22-C");
}

TEST_F(SectorSettingsTest, UnusableActiveFilesKeepThePreviousDrawing) {
  const struct {
    const char* name;
    const char* bytes;  // nullptr: no file
  } cases[] = {{"missing", nullptr}, {"empty", ""}, {"empty value", "\"\"\r\n"}, {"path", "\"../../etc/x\"\r\n"}};
  support.seriesCode = "PS-06";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first, so a case without bytes really has no file.
    std::filesystem::remove(scratch.path() / "DATA/DATA_Metric/PS-06/PS-06.set");
    std::filesystem::remove(scratch.path() / "DATA/GENSETS/active.set");
    if (c.bytes) {
      scratch.write("DATA/DATA_Metric/PS-06/PS-06.set", c.bytes);
      scratch.write("DATA/GENSETS/active.set", c.bytes);
    }
    ui.clear();
    LoadActiveSector(support, ui);
    LoadActiveTab(support, ui);
    // Each load reports its own failure: missing, empty, an empty value or a path.
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"An error has occured at LoadActiveSector",
                                                    "An error has occured at LoadActiveTab"}));
    EXPECT_EQ(support.drawingNumber, "PS-06-14-A");
  }
}

TEST_F(SectorSettingsTest, UnwritableTreeReportsEverySaveAndKeepsTheRecord) {
  // Runs as root in CI: a missing tree and a folder standing where a file
  // should be are what make writes fail there.
  std::filesystem::remove_all(scratch.path() / "DATA/DATA_Metric/PS-06/PS-06-14");
  // A directory where the series file should be makes that write fail.
  std::filesystem::create_directories(scratch.path() / "DATA/DATA_Metric/PS-06/PS-06.set");
  std::filesystem::remove_all(scratch.path() / "DATA/GENSETS");

  SaveActiveTab(support, ui);
  SaveSettings(support, printer, ui);
  // SaveActiveTab reports three writes (series, standard, active) and SaveSettings reports one, in
  // this order.
  EXPECT_EQ(ui.texts(), (std::vector<std::string>{
                            "An error has occured at SaveActiveSector", "An error has occured at SaveActiveSubSector",
                            "An error has occured at SaveActiveTab", "An error has occured at SaveSettings"}));
  for (const Message& message : ui.messages) {
    EXPECT_EQ(message.title, "Error");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
  }
  EXPECT_EQ(support.drawingNumber, "PS-06-14-A");
  EXPECT_EQ(support.currentRow, 13);
  EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "DATA/DATA_Metric/PS-06/PS-06.set"));
}

TEST_F(SectorSettingsTest, EmptyDrawingNumberIsReportedWithTheFileItStandsFor) {
  support.drawingNumber.clear();
  scratch.write("DATA/GENSETS/PrinterSettings.set", "\"\"\r\n\"\"\r\n");
  LoadSettings(support, printer, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadSettings" +
                                                 (scratch.path() / "DATA/DATA_Metric///.set").string()});
  EXPECT_EQ(support.currentRow, 13);
}

TEST_F(SectorSettingsTest, DrawingNumbersThatLeaveTheTreeAreNeverWritten) {
  // The series and standard parts taken from this number would lead out of the data tree.
  support.drawingNumber = "../../../../tmp/x";
  SaveActiveTab(support, ui);
  SaveSettings(support, printer, ui);
  EXPECT_EQ(ui.texts(), (std::vector<std::string>{
                            "An error has occured at SaveActiveSector", "An error has occured at SaveActiveSubSector",
                            "An error has occured at SaveActiveTab", "An error has occured at SaveSettings"}));
}

TEST_F(SectorSettingsTest, PrinterFileFailureDoesNotStopTheDrawingFile) {
  SaveSettings(support, printer, ui);
  std::string before = scratch.read(kPerDrawingPath);
  // Removes the printer file's folder, so only that write can fail.
  std::filesystem::remove_all(scratch.path() / "DATA/GENSETS");
  support.currentRow = 20;
  SaveSettings(support, printer, ui);
  // The printer file could not be written; the drawing's file is still written in full.
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at SaveSettings"});
  EXPECT_NE(scratch.read(kPerDrawingPath), before);
  // The first 30 characters are the standard (12), the drawing (14) and the new row "20" with its
  // line end (4).
  EXPECT_EQ(scratch.read(kPerDrawingPath).substr(0, 30), "\"PS-06-14\"\r\n\"PS-06-14-A\"\r\n20\r\n");
}

}  // namespace
}  // namespace korvath
