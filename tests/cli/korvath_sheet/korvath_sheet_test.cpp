// korvath-sheet as people run it: a real process, real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool_run.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ToolRun;

// The executable under test, in bin/ under the folder the KORVATH_BINARY_DIR macro names; SetUp
// stops every test in the fixture when it is absent.
const fs::path kTool = fs::path(KORVATH_BINARY_DIR) / "bin" / "korvath-sheet";
// The data tree shipped beside the executable. Tests take its file stamps before and after a run
// to show the tool leaves it alone, and one test copies it as hard links.
const fs::path kBundledData = fs::path(KORVATH_BINARY_DIR) / "bin" / "DATA";

// Starts the tool as a separate process through runProgram, passing the scratch folder along; the
// returned ToolRun carries the exit code and the error text that the tests match against.
ToolRun runTool(const std::vector<std::string>& arguments, const testing::ScratchFolder& scratch) {
  return testing::runProgram(kTool.string(), arguments, scratch);
}

// Splits a tab-separated dump into one vector of fields per line, with getline on tabs. For
// example "line\t1\t2" gives three fields. A trailing tab adds no empty last field, and an empty
// line gives an empty vector. A file that cannot be opened gives an empty result.
std::vector<std::vector<std::string>> readDump(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream fieldStream(line);
    std::string field;
    while (std::getline(fieldStream, field, '\t')) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

// Modification times of every file in the tree, to show it was left alone.
std::map<std::string, fs::file_time_type> stamps(const fs::path& tree) {
  // Keyed by path string, so two maps compare equal only if the same regular files exist with the
  // same write times. A file added, removed or rewritten makes them differ.
  std::map<std::string, fs::file_time_type> out;
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    if (entry.is_regular_file()) out[entry.path().string()] = entry.last_write_time();
  return out;
}

class KorvathSheet : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(kTool)) << kTool; }
  testing::ScratchFolder scratch;
  // Names a file inside this test's own scratch folder, so every output lands somewhere the test
  // controls.
  fs::path out(const std::string& name) const { return scratch.path() / name; }
};

TEST_F(KorvathSheet, BadOptionsAndUnknownDrawingsFailClearly) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"PS-06-14-A"}, 2, "expected a drawing number and an output file"},
      {{"PS-06-14-A", "a.png", "--units", "Millimetres"}, 2, "--units takes Metric or Inches"},
      {{"PS-06-14-A", "a.png", "--units"}, 2, "--units takes Metric or Inches"},
      {{"PS-06-14-A", "a.png", "--steel", "DE"}, 2, "--steel takes UK, US or EU"},
      {{"PS-06-14-A", "a.png", "--size", "1600x"}, 2, "--size takes WIDTHxHEIGHT"},
      {{"PS-06-14-A", "a.png", "--size", "1600x1000x2"}, 2, "--size takes WIDTHxHEIGHT"},
      {{"PS-06-14-A", "a.png", "--size", "50x50"}, 2, "--size takes WIDTHxHEIGHT"},
      {{"PS-06-14-A", "a.png", "--colour", "red"}, 2, "unknown option --colour"},
      {{"PS-06-14-A", "a.png", "--data", "/nonexistent/DATA"}, 2, "is not a folder"},
      {{"PS-06-14-B", "a.png"}, 3, "PS-06-14-B is not a drawing number of the catalogue"},
      {{"ps-06-14-a", "a.png"}, 3, "is not a drawing number"},
      {{"", "a.png"}, 3, "is not a drawing number"},
  };
  // Malformed options must exit with 2, and drawing numbers outside the catalogue with 3. The
  // match is case-sensitive, so the lower-case number fails, and so does an empty one.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // The "a.png" placeholder becomes a path in scratch, so the test can check afterwards that no
    // image was written there.
    for (std::string& a : arguments)
      if (a == "a.png") a = out("a.png").string();
    ToolRun run = runTool(arguments, scratch);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Only a substring of the error text is required, so the tool may add context such as the
    // offending path.
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    // The same output path is used for every case, so an image left by any failing run would also
    // fail all later cases.
    EXPECT_FALSE(fs::exists(out("a.png")));
  }
}

TEST_F(KorvathSheet, RendersASheetAndDumpsWhatWasDrawn) {
  const auto before = stamps(kBundledData);
  // Series 07 is a master series: loading its database rewrites its siblings'.
  ToolRun run = runTool({"PS-07-02-A", out("sheet.png").string(), "--dump", out("sheet.tsv").string()}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(stamps(kBundledData), before);  // the bundled tree is only read

  QImage image(QString::fromStdString(out("sheet.png").string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1600, 1000));
  int navy = 0;
  // Samples every second pixel both ways, which is 400,000 of the 1,600,000 pixels. It counts
  // those with blue above 40 and red below 60, i.e. navy ink on the white sheet. More than 500 of
  // them shows that something was drawn.
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) navy += qBlue(image.pixel(x, y)) > 40 && qRed(image.pixel(x, y)) < 60;
  EXPECT_GT(navy, 500);

  const auto dump = readDump(out("sheet.tsv"));
  ASSERT_FALSE(dump.empty());
  // Each record kind has a fixed number of tab fields. A record of an unknown kind, or with a
  // different count, fails the test.
  const std::map<std::string, std::size_t> fieldCounts = {{"line", 7}, {"arc", 9}, {"rect", 6}, {"text", 8}};
  std::set<std::string> kinds;
  for (const auto& fields : dump) {
    ASSERT_FALSE(fields.empty());
    ASSERT_TRUE(fieldCounts.count(fields[0])) << fields[0];
    EXPECT_EQ(fields.size(), fieldCounts.at(fields[0])) << fields[0];
    kinds.insert(fields[0]);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"line", "arc", "rect", "text"}));
  // The sheet starts white, then heading and title in navy, bold Verdana.
  const auto heading = std::find_if(dump.begin(), dump.end(), [](const auto& f) { return f[0] == "text"; });
  ASSERT_NE(heading, dump.end());
  EXPECT_EQ((*heading)[3], "Verdana");
  EXPECT_EQ((*heading)[5], "1");
  EXPECT_EQ((*heading)[6], "#000044");
  EXPECT_EQ((*heading)[7], "PS-07-02-A    ");
}

TEST_F(KorvathSheet, UnitsSteelAndSizeOptions) {
  ToolRun run = runTool({"PS-06-14-A", out("inch.png").string(), "--units", "Inches", "--steel", "US", "--size",
                     "1200x900", "--dump", out("inch.tsv").string()},
                    scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(QImage(QString::fromStdString(out("inch.png").string())).size(), QSize(1200, 900));
  const auto dump = readDump(out("inch.tsv"));
  std::vector<std::string> texts;
  for (const auto& f : dump)
    if (f[0] == "text") texts.push_back(f[7]);
  ASSERT_GE(texts.size(), 2u);
  // The second text is the title, and its sizes are written in inches because of the options
  // given.
  EXPECT_EQ(texts[1], "SHOE WITH LINE STOP - 8\"NB x 6\" HIGH");
}

TEST_F(KorvathSheet, WritesOnlyInsideTheDataFolderItIsGiven) {
  // Series 07's database load writes its siblings' databases when they differ:
  // take one away in a copy (of hard links, so the copy shares the bundled files).
  const fs::path data = scratch.path() / "mydata";
  // Hard links make the copy cheap. They also mean a file rewritten in place through the copy
  // would change the bundled file's stamp too, so the final stamp comparison still catches it.
  fs::copy(kBundledData, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  const fs::path sibling = "DATA_Metric/PS-04/PS-04-01/PS-04-01.csv";
  // Asserting the removal makes the later exists check proof that the run wrote the file again.
  ASSERT_TRUE(fs::remove(data / sibling));
  const auto before = stamps(kBundledData);

  ToolRun run = runTool({"PS-07-02-A", out("sheet.png").string(), "--data", data.string()}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(fs::exists(data / sibling));  // written inside the given folder (named other than DATA)
  EXPECT_EQ(stamps(kBundledData), before);
}

}  // namespace
}  // namespace korvath
