// Every file korvath-batch leaves under its final name is whole: on a full
// disk a page or a project says "No space left on device", exits 6 and lists
// only files that are complete; a pipe or a device is said to be no regular
// file; a report too large to read says so with the limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "batch_tool.h"
#include "ground/pdf_check.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::runProgram;
using testing::runTool;
using testing::ToolRun;

class KorvathBatchFiles : public BatchToolTest {
 protected:
  std::set<std::string> namesIn(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(KorvathBatchFiles, AFullDiskSaysSoAndLeavesNoFile) {
  const fs::path data = linkedCopy("DATA");
  testing::SmallDisk disk(out("disk"), "12k");
  KORVATH_SKIP_WITHOUT(disk);
  const struct {
    const char* command;
    const char* file;
  } outputs[] = {{"page", "page.pdf"}, {"export", "drawing.dxf"}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.command);
    const fs::path file = out("disk") / output.file;
    const ToolRun run = runTool({output.command, "PS-36-03-A", "--out", file.string(), "--data", data.string()}, scratch);
    EXPECT_EQ(run.exitCode, 6) << run.errors;
    EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("TempFilePath"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(namesIn(out("disk")), std::set<std::string>{});
  }
}

// A project whose disk fills up halfway: the run ends with 6 and the
// reason, and what it lists is what the folder holds, every file whole,
// every drawing with both its files, the drawing list naming only those.
TEST_F(KorvathBatchFiles, AProjectOnAFullDiskListsOnlyWholeFiles) {
  const fs::path data = linkedCopy("DATA");
  const fs::path report = scratch.write("three.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-01-03-A,0,0,0,0,ROW 1\r\n"
                                        "PS-01-03-A,0,0,0,0,ROW 2\r\n"
                                        "PS-01-03-A,0,0,0,0,ROW 3\r\n");
  testing::SmallDisk disk(out("disk"), "200k");  // two drawings of about 86 KB fit
  KORVATH_SKIP_WITHOUT(disk);
  const fs::path folder = out("disk") / "project";
  const ToolRun run = runTool({"project", report.string(), "--out", folder.string(), "--data", data.string(), "--jobs", "1"}, scratch);
  EXPECT_EQ(run.exitCode, 6) << run.errors;
  EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("nknown error"), std::string::npos) << run.errors;
  // A file is named where it goes, never in the run's hidden working folder.
  EXPECT_EQ(run.errors.find("/.korvath-batch-"), std::string::npos) << run.errors;

  std::set<std::string> listed;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) listed.insert(fs::path(line).filename().string());
  EXPECT_EQ(listed, namesIn(folder));
  std::size_t drawings = 0;
  for (const std::string& name : namesIn(folder)) {
    const fs::path file = folder / name;
    EXPECT_NE(name.front(), '.') << "a temporary left behind";
    if (file.extension() == ".pdf") EXPECT_EQ(incompletePdf(file), std::nullopt) << name;
    if (file.extension() == ".dxf") {
      ++drawings;
      EXPECT_TRUE(fs::exists(fs::path(file).replace_extension(".pdf"))) << name;
      EXPECT_NE(testing::readFileBytes(file).find("EOF"), std::string::npos) << name;
    }
  }
  EXPECT_GT(drawings, 0u);
  EXPECT_LT(drawings, 3u);
  if (fs::exists(folder / "ReportDrawingList.csv")) {
    const std::string list = testing::readFileBytes(folder / "ReportDrawingList.csv");
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')), 1 + drawings) << list;
  }
}

// A pipe or a device is said to be no regular file, as a report to read or as
// a file to write, and left as it is; nothing waits on it.
TEST_F(KorvathBatchFiles, PipesAndDevicesAreNoRegularFiles) {
  const fs::path data = linkedCopy("DATA");
  const fs::path pipe = out("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string says;
  } cases[] = {
      {{"page", "PS-36-03-A", "--out", pipe.string()}, 6, "cannot write " + pipe.string() + ": not a regular file"},
      {{"export", "PS-36-03-A", "--out", pipe.string()}, 6, "cannot write " + pipe.string() + ": not a regular file"},
      {{"report", pipe.string(), "--out", out("lists").string()}, 4, pipe.string() + " cannot be read: not a regular file"},
      {{"project", "/dev/null", "--out", out("project").string()}, 4, "/dev/null cannot be read: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> arguments = {"20", testing::kTool.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"--data", data.string()});
    const ToolRun run = runProgram("timeout", arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_fifo(pipe));
  }
  EXPECT_FALSE(fs::exists(out("lists")));
  EXPECT_FALSE(fs::exists(out("project")));
}

// A report larger than a report may be is refused with its size and the limit
// (a sparse file: it takes no room).
TEST_F(KorvathBatchFiles, AnOversizedReportSaysItIsTooLarge) {
  const fs::path report = scratch.write("huge.csv", "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n");
  fs::resize_file(report, (std::uintmax_t{256} << 20) + 1);
  const ToolRun run = runTool({"report", report.string(), "--out", out("lists").string()}, scratch);
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  EXPECT_NE(run.errors.find(report.string() + " cannot be read: too large: 268435457 bytes, above the 256 MiB limit for a report"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists(out("lists")));
}

}  // namespace
}  // namespace korvath
