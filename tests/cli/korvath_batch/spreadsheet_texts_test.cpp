// Texts as spreadsheets and people write them: a note of two lines and
// notes a spreadsheet would run as formulas go through the register and the
// lists and come back as they were, run after run; a report line of more or
// fewer values is named, never shifted into its neighbour; names that are
// not UTF-8 are the folder's own bytes; a reader that goes away early leaves
// nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "project/register_file.h"
#include "project_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::filesIn;
using testing::kTool;
using testing::readFileBytes;
using testing::runProgram;
using testing::ToolRun;

constexpr const char* kNotes =
    "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
    "PS-06-14-A,,,,,\"FIRST LINE\r\nSECOND LINE\"\r\n"  // 2-3
    "PS-01-01-A,,,,,\"=1+1\"\r\n"                       // 4
    "PS-01-02-A,,,,,@SUM(A1)\r\n"                       // 5
    "PS-01-03-A,,,,,-5 DEG\r\n"                         // 6
    "PS-02-01-A,,,,\r\n"                                // 7: five values
    "PS-02-02-A,,,,,NOTE 1, SEE DETAIL\r\n"             // 8: seven
    "PS-02-03-A,,,,,\r\n";                              // 9

class SpreadsheetTextsTest : public testing::ProjectToolTest {};

TEST_F(SpreadsheetTextsTest, NotesComeBackAsTheyWereRunAfterRun) {
  const fs::path data = linkedCopy("data");
  const fs::path report = scratch.write("notes.csv", kNotes);
  const fs::path folder = out("project");
  std::vector<std::map<std::string, std::string>> runs;
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    const ToolRun made = project({report.string(), "--out", folder.string(), "--data", data.string(), "--jobs", "1"});
    EXPECT_EQ(made.exitCode, 4) << made.errors;  // the two lines left out
    EXPECT_NE(made.errors.find(run == 1 ? "5 new, 0 revised, 0 unchanged" : "0 new, 0 revised, 5 unchanged"),
              std::string::npos)
        << made.errors;
    EXPECT_NE(made.errors.find("line 7: PS-02-01-A: 5 values where a report line has 6; left out of the lists"),
              std::string::npos)
        << made.errors;
    EXPECT_NE(made.errors.find("line 8: PS-02-02-A: 7 values where a report line has 6; left out of the lists"),
              std::string::npos)
        << made.errors;
    runs.push_back(filesIn(folder));
  }
  // The second and third runs leave every drawing as the first wrote it, and write the same register.
  for (const auto& [file, bytes] : runs[0])
    if (file.ends_with(".dxf")) EXPECT_TRUE(runs[2].at(file) == bytes) << file;
  EXPECT_EQ(runs[1].at("register.csv"), runs[2].at("register.csv"));

  // The register reads back the notes as the report gave them; the file holds the formulas neutralised.
  const std::string registerText = runs[2].at("register.csv");
  const RegisterReading reading = readRegister(registerText);
  ASSERT_FALSE(reading.fault) << reading.fault->what;
  std::vector<std::string> notes;
  for (const RegisterLine& line : reading.lines) notes.push_back(line.identity.customNote);
  EXPECT_EQ(notes, (std::vector<std::string>{"=1+1", "@SUM(A1)", "-5 DEG", "", "FIRST LINE\r\nSECOND LINE"}));
  for (const char* cell : {",\"'=1+1\",", ",\"'@SUM(A1)\",", ",\"'-5 DEG\","})
    EXPECT_NE(registerText.find(cell), std::string::npos) << cell << "\n" << registerText;
  const std::string summary = runs[2].at("ReportSummaryFile.csv");
  EXPECT_NE(summary.find("\"1\",\"PS-01-01-A\",\"GUIDE\",\"\",\"\",\"\",\"\",\"1\",\"'=1+1\"\r\n"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\"FIRST LINE\r\nSECOND LINE\"\r\n"), std::string::npos) << summary;

  // A spreadsheet opens the summary with the notes as texts, none as a formula.
  const fs::path home = out("office-home");
  fs::create_directories(home);
  const ToolRun converted =
      runProgram("env", {"HOME=" + home.string(), "soffice", "--headless", "--convert-to", "xlsx", "--outdir",
                         out("office").string(), (folder / "ReportSummaryFile.csv").string()},
                 scratch);
  if (converted.exitCode != 0 || !fs::exists(out("office") / "ReportSummaryFile.xlsx"))
    GTEST_SKIP() << "no spreadsheet program to open the list: " << converted.errors;
  const ToolRun cells = runProgram(
      "/usr/bin/python3",
      {"-c",
       "import sys, openpyxl\n"
       "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
       "for row in sheet.iter_rows(min_row=2, min_col=9, max_col=9):\n"
       "    print(row[0].data_type, repr(row[0].value))\n",
       (out("office") / "ReportSummaryFile.xlsx").string()},
      scratch);
  EXPECT_EQ(cells.output,
            "s \"'=1+1\"\ns \"'@SUM(A1)\"\ns \"'-5 DEG\"\nn None\ns 'FIRST LINE\\nSECOND LINE'\n")
      << cells.errors;
}

TEST_F(SpreadsheetTextsTest, NamesThatAreNotUtf8AreTheFoldersOwnBytes) {
  const fs::path data = linkedCopy("data");
  const std::string name = "lists-\xff-\xc3\xa9";  // a byte that is no UTF-8, then an é
  const ToolRun made = testing::runTool(
      {"report", (data / "GENSETS" / "Sample Report.csv").string(), "--out", out(name).string(), "--data", data.string()},
      scratch);
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  EXPECT_TRUE(fs::is_regular_file(out(name) / "ReportSummaryFile.csv"));
  EXPECT_NE(made.output.find(out(name).string() + "/ReportSummaryFile.csv"), std::string::npos) << made.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    if (entry.path().filename().string().starts_with("lists-")) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{name});
}

TEST_F(SpreadsheetTextsTest, AReaderThatGoesAwayEarlyLeavesNoTemporaryFolder) {
  // A DATA folder of another name is reached through a link in a temporary folder.
  const fs::path data = linkedCopy("project-data");
  const fs::path temporary = out("tmp");
  fs::create_directories(temporary);
  // Far more than a pipe holds: the program is still writing when head has gone.
  const ToolRun run = runProgram(
      "sh",
      {"-c", "TMPDIR=\"$1\" \"$2\" find ps --limit 0 --json --data \"$3\" | head -c 10",
       "sh", temporary.string(), kTool.string(), data.string()},
      scratch);
  EXPECT_EQ(run.output.substr(0, 10), "{\n    \"mat");
  EXPECT_TRUE(fs::is_empty(temporary)) << fs::begin(fs::directory_iterator(temporary))->path();
}

}  // namespace
}  // namespace korvath
