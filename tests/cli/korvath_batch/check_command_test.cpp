// korvath-batch check: the bundled sample tree is clean; each kind of fault
// planted in a copy of it gives exactly its line, naming the file and the
// fault, and exit code 1; a tree that cannot be checked is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../core/drawing/dxf_fixture.h"
#include "batch_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::kBundledData;
using testing::linesOf;
using testing::readFileBytes;
using testing::runTool;
using testing::ToolRun;

// The copy shares its files with the bundled tree through hard links, so a
// file is changed by replacing it, never by writing into it.
void replaceFile(const fs::path& file, const std::string& bytes) {
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

void editFile(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = readFileBytes(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  bytes.replace(at, from.size(), to);
  replaceFile(file, bytes);
}

// Drops the line holding the text.
void dropLine(const fs::path& file, const std::string& text) {
  const std::string bytes = readFileBytes(file);
  const std::size_t at = bytes.find(text);
  ASSERT_NE(at, std::string::npos) << text << " in " << file;
  const std::size_t start = bytes.rfind('\n', at) + 1;  // npos + 1 is 0: the first line
  const std::size_t end = bytes.find('\n', at);
  replaceFile(file, bytes.substr(0, start) + (end == std::string::npos ? "" : bytes.substr(end + 1)));
}

class KorvathBatchCheck : public BatchToolTest {
 protected:
  // A DATA tree of hard links to the bundled files, which the cases change
  // by replacing files: links to folders would leave the tree, which the
  // check reports.
  fs::path hardLinkedTree() const {
    const fs::path data = scratch.path() / "DATA";
    fs::copy(kBundledData, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    return data;
  }
};

TEST_F(KorvathBatchCheck, TheSampleCatalogueIsClean) {
  const ToolRun run = runTool({"check"}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "1677 drawings checked in both unit trees: no problems\n");
}

TEST_F(KorvathBatchCheck, EachPlantedFaultIsOneLineNamingTheFileAndTheFault) {
  // Series 20 has one standard, PS-20-01, with variants A to E, all in one folder.
  const std::string metric = "DATA_Metric/PS-20/PS-20-01/";
  const std::string inches = "DATA_Inches/PS-20/PS-20-01/";
  const std::string gensets = "GENSETS/";
  const std::string database = metric + "PS-20-01.csv";
  // Goal posts: variant A's legs are welded to the steel, variant B's base plates bolted.
  const std::string frames = "DATA_Metric/PS-36/PS-36-03/";
  // A main drawing of one marker 9 units long: column 9 of a database of 7.
  testing::DxfFixture beyondColumns;
  beyondColumns.line(100, 50, 109, 50, "2").line(0, 0, 500, 0).end();

  struct Case {
    std::string name;
    std::vector<std::string> touched;  // the files the plant changes, put back after the case
    std::function<void(const fs::path& data)> plant;
    std::vector<std::string> lines;  // file inside the tree, then the fault
  } cases[] = {
      {"no database row", {database}, [&](const fs::path& d) { editFile(d / database, "PS-20-01,L 600", "PS-20-99,L 600"); },
       {database + ": no row for the standard PS-20-01"}},
      {"unreadable database", {database}, [&](const fs::path& d) { replaceFile(d / database, " 7, 2, 3\r\n"); },
       {database + ": An error has occured at LoadDataBase"}},
      {"main drawing missing", {metric + "PS-20-01-C.dxf"}, [&](const fs::path& d) { fs::remove(d / metric / "PS-20-01-C.dxf"); },
       {metric + "PS-20-01-C.dxf: main drawing missing",
        inches + "PS-20-01-C.dxf: has no counterpart in DATA_Metric"}},
      {"pick list missing", {inches + "PS-20-01.dxf"}, [&](const fs::path& d) { fs::remove(d / inches / "PS-20-01.dxf"); },
       {inches + "PS-20-01.dxf: pick list missing", metric + "PS-20-01.dxf: has no counterpart in DATA_Inches"}},
      {"settings file missing", {metric + "PS-20-01-B.set"}, [&](const fs::path& d) { fs::remove(d / metric / "PS-20-01-B.set"); },
       {metric + "PS-20-01-B.set: per-drawing settings file missing",
        inches + "PS-20-01-B.set: has no counterpart in DATA_Metric"}},
      {"no path to the parts list", {gensets + "PathFinder.txt"},
       [&](const fs::path& d) { dropLine(d / gensets / "PathFinder.txt", "\"PS-20-01-B\""); },
       {gensets + "PathFinder.txt: PS-20-01-B has no parts-list folder"}},
      {"parts list missing", {metric + "PS-20-01-D-PartsList.csv"}, [&](const fs::path& d) { fs::remove(d / metric / "PS-20-01-D-PartsList.csv"); },
       {metric + "PS-20-01-D-PartsList.csv: parts list missing",
        inches + "PS-20-01-D-PartsList.csv: has no counterpart in DATA_Metric"}},
      {"not in the sort order", {gensets + "SortOrderFile.txt"},
       [&](const fs::path& d) { dropLine(d / gensets / "SortOrderFile.txt", "\"PS-20-01-E\""); },
       {gensets + "SortOrderFile.txt: PS-20-01-E is not listed"}},
      {"marker beyond the columns", {metric + "PS-20-01-A.dxf"},
       [&](const fs::path& d) { replaceFile(d / metric / "PS-20-01-A.dxf", beyondColumns.bytes()); },
       {metric + "PS-20-01-A.dxf: a dimension marker names column 9, but PS-20-01.csv has 7 columns"}},
      {"marked value empty", {database}, [&](const fs::path& d) { editFile(d / database, "SCH 40,6,10", "SCH 40,,10"); },
       {database + ": PS-20-01 has no value in column 4 (\"W\"), which its main drawing marks"}},
      {"material not in the index", {metric + "PS-20-01-A-PartsList.csv"},
       [&](const fs::path& d) { editFile(d / metric / "PS-20-01-A-PartsList.csv", "\"PL01\"", "\"PL99\""); },
       {metric + "PS-20-01-A-PartsList.csv: material ID \"PL99\" is not in MasterMaterialsIndex.csv"}},
      {"unreadable master index", {gensets + "MasterMaterialsIndex.csv"}, [&](const fs::path& d) { fs::remove(d / gensets / "MasterMaterialsIndex.csv"); },
       {gensets + "MasterMaterialsIndex.csv: An error has occured at LoadSortOrderFileMatList"}},
      {"welded legs on a list with bolts", {frames + "PS-36-03-A-PartsList.csv"},
       [&](const fs::path& d) {
         const fs::path list = d / frames / "PS-36-03-A-PartsList.csv";
         replaceFile(list, readFileBytes(list) +
                               "3,\"BT01\",\"M20x350\",\"HEX HEAD BOLT\",\"BS EN ISO 4014 8.8 HDG\",8,\"NUMBER\",0\r\n");
       },
       {frames + "PS-36-03-A-PartsList.csv: the drawing PS-36-03-A.dxf: its note \"2. LEGS WELDED TO STEEL.\" says "
                 "welded, but its parts list holds 8 HEX HEAD BOLT M20x350"}},
      {"bolted base plates on a list without bolts", {frames + "PS-36-03-B-PartsList.csv"},
       [&](const fs::path& d) { dropLine(d / frames / "PS-36-03-B-PartsList.csv", "\"BT01\""); },
       {frames + "PS-36-03-B-PartsList.csv: the drawing PS-36-03-B.dxf: its note \"2. BASE PLATES BOLTED TO STEEL.\" "
                 "says bolted, but its parts list holds no bolts"}},
      {"a file in one unit tree only", {"DATA_Inches/PS-20/notes.txt"}, [&](const fs::path& d) { replaceFile(d / "DATA_Inches/PS-20/notes.txt", "x"); },
       {"DATA_Inches/PS-20/notes.txt: has no counterpart in DATA_Metric"}},
      {"names differ only in letter case", {"DATA_Inches/PS-20/PS-20.set", "DATA_Inches/PS-20/ps-20.SET"},
       [&](const fs::path& d) { fs::rename(d / "DATA_Inches/PS-20/PS-20.set", d / "DATA_Inches/PS-20/ps-20.SET"); },
       {}},
  };
  // One copy for all the cases, each case's files put back after it.
  const fs::path data = hardLinkedTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant(data);
    const ToolRun run = runTool({"check", "--data", data.string()}, scratch);
    // Each line names the file inside the folder given with --data.
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(data.string() + "/" + line);
    EXPECT_EQ(linesOf(run.output), expected);
    EXPECT_EQ(run.exitCode, c.lines.empty() ? 0 : 1) << run.errors;
    const std::size_t n = c.lines.size();
    EXPECT_EQ(run.errors, "1677 drawings checked in both unit trees: " +
                              (n == 0 ? std::string("no problems")
                                      : std::to_string(n) + (n == 1 ? " problem" : " problems")) + "\n");
    for (const std::string& file : c.touched) {
      fs::remove(data / file);
      if (fs::exists(kBundledData / file)) fs::create_hard_link(kBundledData / file, data / file);
    }
  }
}

TEST_F(KorvathBatchCheck, ATreeThatCannotBeCheckedIsRefused) {
  const fs::path noConfigs = scratch.path() / "empty" / "DATA";
  fs::create_directories(noConfigs / "DATA_Metric");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;
  } cases[] = {
      {{"check", "--data", (scratch.path() / "missing").string()}, 2, "is not a folder"},
      {{"check", "--data", ""}, 2, "--data takes a DATA folder"},
      {{"check", "extra"}, 2, "expected no arguments"},
      {{"check", "--data", noConfigs.string()}, 5, "not a readable DATA tree: cannot read GENSETS/Configs.set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ToolRun run = runTool(c.arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace korvath
