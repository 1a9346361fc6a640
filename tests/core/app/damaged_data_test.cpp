// Damaged and hostile data files, planted in a small copy of the sample tree:
// none of them may cost data, hang the program or pass without a message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_copies.h"
#include "app/dispatch.h"
#include "app/session.h"
#include "data/reference_lists.h"
#include "drawing/dxf_reader.h"
#include "ground/data_tree.h"
#include "recording_user_interface.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// GENSETS and the shoe series 04-07 of the metric tree: PS-07 is the master
// whose loads rewrite the databases of 04, 05 and 06.
class DamagedData : public ::testing::Test {
 protected:
  DamagedData() : session(ui) {
    testing::copySampleSeries(tree.path(), {"PS-04", "PS-05", "PS-06", "PS-07"});
    session.support.baseFolder = tree.path();
    LoadEquivalents(session.references, tree.path(), ui);
    ui.clear();
  }

  fs::path database(const std::string& series) const {
    return tree.path() / "DATA/DATA_Metric" / series / (series + "-01") / (series + "-01.csv");
  }
  std::string read(const fs::path& file) const { return testing::readFileBytes(file); }
  void show(const std::string& drawingNumber) {
    session.support.drawingNumber = drawingNumber;
    DispatchStandard(session);
  }
  std::vector<std::string> siblingBytes() const {
    return {read(database("PS-04")), read(database("PS-05")), read(database("PS-06"))};
  }
  // Edits one value of a sibling, so that a load of the master would rewrite it.
  void editSibling(const std::string& series) {
    std::string bytes = read(database(series));
    const std::size_t at = bytes.find("\r\n" + series + "-02,");
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + 2 + 9, "9");
    std::ofstream(database(series), std::ios::binary) << bytes;
  }

  testing::ScratchFolder tree;
  RecordingUserInterface ui;
  Session session;
};

TEST_F(DamagedData, AMasterCutShortLeavesItsSiblingsAndSaysSo) {
  const std::vector<std::string> before = siblingBytes();
  // The master cut after its twelfth line still loads: 11 standards of 48.
  std::string master = read(database("PS-07"));
  std::size_t at = 0;
  for (int line = 0; line < 12; ++line) at = master.find('\n', at) + 1;
  std::ofstream(database("PS-07"), std::ios::binary) << master.substr(0, at);

  show("PS-07-01-A");
  EXPECT_EQ(siblingBytes(), before);
  ASSERT_FALSE(ui.messages.empty());
  const std::string text = ui.messages.back().text;
  EXPECT_NE(text.find(database("PS-07").string()), std::string::npos) << text;
  EXPECT_NE(text.find("PS-04-01"), std::string::npos) << text;
  EXPECT_EQ(ui.messages.back().title, "Error");
  EXPECT_EQ(session.support.title, "SHOE WITH ANCHOR - 2 INCH NB x 100 HIGH");  // the master itself still shows
}

TEST_F(DamagedData, AReadOnlySiblingStaysAsItIs) {
  editSibling("PS-04");
  ::chmod(database("PS-04").c_str(), 0444);
  const std::string before = read(database("PS-04"));
  show("PS-07-01-A");
  EXPECT_EQ(read(database("PS-04")), before);
  struct stat status {};
  ASSERT_EQ(::stat(database("PS-04").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0444u);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase"});
}

TEST_F(DamagedData, AReplacedSiblingKeepsItsPermissions) {
  editSibling("PS-05");
  ::chmod(database("PS-05").c_str(), 0640);
  show("PS-07-01-A");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
  EXPECT_EQ(read(database("PS-05")).find("PS-05-02,9"), std::string::npos);  // brought back to the master's content
  struct stat status {};
  ASSERT_EQ(::stat(database("PS-05").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(DamagedData, NoWriteFollowsALinkOutOfTheTree) {
  testing::ScratchFolder outside;
  editSibling("PS-06");
  const fs::path folder = database("PS-06").parent_path();
  fs::rename(folder, outside.path() / "PS-06-01");
  fs::create_directory_symlink(outside.path() / "PS-06-01", folder);
  const std::string before = read(outside.path() / "PS-06-01/PS-06-01.csv");

  show("PS-07-01-A");
  EXPECT_EQ(read(outside.path() / "PS-06-01/PS-06-01.csv"), before);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase"});
}

// Files that are no files: a link to an endless device and a pipe nobody
// writes to are refused at once with the reader's message.
TEST_F(DamagedData, DevicesAndPipesAreRefused) {
  fs::remove(database("PS-06"));
  fs::create_symlink("/dev/zero", database("PS-06"));
  show("PS-06-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase"});

  ui.clear();
  const fs::path mainDrawing = tree.path() / "DATA/DATA_Metric/PS-05/PS-05-01/PS-05-01-A.dxf";
  ASSERT_TRUE(fs::exists(mainDrawing));
  fs::remove(mainDrawing);
  ASSERT_EQ(::mkfifo(mainDrawing.c_str(), 0644), 0);
  DxfItemList items;
  show("PS-05-01-A");
  LoadDXF(session.support, items, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDXF"});
  EXPECT_EQ(items.itemCount(), 0u);
}

// Values of tens of megabytes are refused with the reader's message instead
// of taking minutes.
TEST_F(DamagedData, HugeValuesAreRefused) {
  std::string master = read(database("PS-04"));
  const std::size_t at = master.find("PS-04-01,") + 9;
  master.insert(at, std::string(50 << 20, 'x'));
  std::ofstream(database("PS-04"), std::ios::binary) << master;
  show("PS-04-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase"});

  ui.clear();
  const fs::path mainDrawing = tree.path() / "DATA/DATA_Metric/PS-05/PS-05-01/PS-05-01-A.dxf";
  std::string drawing = read(mainDrawing);
  drawing.insert(drawing.find('\n') + 1, "999\r\n" + std::string(50 << 20, 'y') + "\r\n");
  std::ofstream(mainDrawing, std::ios::binary) << drawing;
  DxfItemList items;
  show("PS-05-01-A");
  LoadDXF(session.support, items, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDXF"});
}

// A sheet is never blank without a word: an empty main drawing, a database
// without the standard's row, a settings file naming no catalogue drawing.
TEST_F(DamagedData, BlankSheetsAreReportedWithTheFile) {
  const fs::path mainDrawing = tree.path() / "DATA/DATA_Metric/PS-05/PS-05-01/PS-05-01-A.dxf";
  std::ofstream(mainDrawing, std::ios::binary) << "0\r\nSECTION\r\n0\r\nEOF\r\n";
  show("PS-05-01-A");
  DxfItemList items;
  LoadDXF(session.support, items, ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDXF" + mainDrawing.string()});

  ui.clear();
  std::string database04 = read(database("PS-04"));
  const std::size_t row = database04.find("\r\nPS-04-02,");
  database04.replace(row + 2, 8, "PS-04-99");
  std::ofstream(database("PS-04"), std::ios::binary) << database04;
  show("PS-04-02-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDataBase" + database("PS-04").string()});

  ui.clear();
  const fs::path settings = tree.path() / "DATA/DATA_Metric/PS-06/PS-06-03/PS-06-03-A.set";
  std::string lines = read(settings);
  lines.replace(lines.find("\"PS-06-03-A\""), 12, "\"PS-06-77-A\"");
  std::ofstream(settings, std::ios::binary) << lines;
  show("PS-06-03-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadSettings" + settings.string()});
  EXPECT_EQ(session.support.drawingNumber, "PS-06-03-A");  // the drawing asked for is shown
  EXPECT_EQ(session.support.title, "SHOE WITH LINE STOP - 2 INCH NB x 200 HIGH");
}

}  // namespace
}  // namespace korvath
