// korvath-batch select: a duty list becomes a project report that `project`
// issues as drawings, with a log of the choices; a duty nothing covers is a
// line on stderr naming the nearest miss, and the run ends with 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::linesOf;
using testing::readFileBytes;
using testing::runTool;
using testing::ToolRun;

// Adds nothing to BatchToolTest, so each test here runs with its scratch folder and its out and
// linkedCopy helpers as they stand.
class KorvathBatchSelect : public BatchToolTest {};

TEST_F(KorvathBatchSelect, ADutyListBecomesAReportThatIsIssuedAsDrawings) {
  // The duties use CRLF line ends and leave columns empty; GP-1 asks for a quantity of 2, and
  // SH-1's note holds a comma inside quotes.
  const fs::path duties = scratch.write("duties.csv",
                                        "TAG,TYPE,NB,LOAD,L,H,L1,L2,QTY,NOTE\r\n"
                                        "GP-1,goal post,,24.5kN,1400,900,,,2,PUMP HOUSE\r\n"
                                        "SH-1,shoe with line stop,DN200,,,150,,,1,\"RACK 3, BAY 2\"\r\n");
  const fs::path data = linkedCopy("DATA");
  const ToolRun run = runTool({"select", duties.string(), "--out", out("report.csv").string(), "--log",
                               out("log.csv").string(), "--data", data.string()},
                              scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Standard output names the written files one per line, the report first and then the log.
  EXPECT_EQ(linesOf(run.output), (std::vector<std::string>{out("report.csv").string(), out("log.csv").string()}));
  EXPECT_EQ(run.errors, "2 of 2 duties chosen\n");
  // The QTY of 2 turns into two identical report rows. Each note is the TAG, a space, then the
  // NOTE. SH-1's joined note still holds a comma, so it is quoted again. Its row carries no
  // lengths, though the duty gave H 150.
  EXPECT_EQ(readFileBytes(out("report.csv")),
            "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
            "PS-36-03-A,1400,900,,,GP-1 PUMP HOUSE\r\n"
            "PS-36-03-A,1400,900,,,GP-1 PUMP HOUSE\r\n"
            "PS-06-14-A,,,,,\"SH-1 RACK 3, BAY 2\"\r\n");
  const std::vector<std::string> log = linesOf(readFileBytes(out("log.csv")));
  // The log has a header and then one line per duty, not one per report row, so two duties give 3
  // lines.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].substr(0, 16), "GP-1,PS-36-03-A,");
  // After the chosen support, the log row is expected to hold 99.9, the rating and limits text,
  // and a second support number.
  EXPECT_NE(log[1].find(",99.9,2500 Kg; L 1500 MAX; H 1000 MAX,PS-36-04-A,"), std::string::npos) << log[1];

  // The report is a project's: its drawings carry the duty's lengths and tags.
  const ToolRun issued = runTool({"project", out("report.csv").string(), "--out", out("issued").string(), "--jobs", "1",
                                  "--numbering", "support", "--data", data.string()},
                                 scratch);
  ASSERT_EQ(issued.exitCode, 0) << issued.errors;
  // The summary quotes every field and adds the type name and the quantity of 2 to the report's
  // values.
  const std::string summary = readFileBytes(out("issued") / "ReportSummaryFile.csv");
  EXPECT_NE(summary.find("\"PS-36-03-A\",\"GOAL POST\",\"1400\",\"900\",\"\",\"\",\"2\",\"GP-1 PUMP HOUSE\""),
            std::string::npos)
      << summary;
  const std::vector<std::string> texts = testing::dxfTexts(out("issued") / "002-PS-36-03-A.dxf");
  for (const char* text : {"CUSTOM NOTE: GP-1 PUMP HOUSE", "1400", "900"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

TEST_F(KorvathBatchSelect, DutiesWithoutAChoiceAreListedAndTheOthersStillWritten) {
  // These lines end in a bare LF. The fourth line has no TAG, and GP-2's LOAD is a bare number
  // with no unit.
  const fs::path duties = scratch.write("duties.csv",
                                        "TAG,TYPE,LOAD,L,H\n"
                                        "GP-1,goal post,6000kg,55,35\n"
                                        "X-1,gondola,,,\n"
                                        ",goal post,,,\n"
                                        "GP-2,goal post,5500,55,35\n");
  // With Inches, the messages give loads in lb: 6000 kg reads as 13227.7 lb, and the nearest
  // miss's 11023.1 lb is 5000 kg.
  const ToolRun run = runTool({"select", duties.string(), "--out", out("report.csv").string(), "--units", "Inches",
                               "--data", linkedCopy("DATA").string()},
                              scratch);
  // The run ends with 4 although GP-2 is still chosen and the report is still written.
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(linesOf(run.errors),
            (std::vector<std::string>{
                duties.string() + ": line 2: GP-1: no GOAL POST standard covers 13227.7 lb, L 55, H 35: "
                                  "PS-36-06-A covers L 55 and H 35 but is rated 11023.1 lb < 13227.7 lb",
                duties.string() + ": line 3: X-1: TYPE \"gondola\" is no support type or series of the catalogue",
                duties.string() + ": line 4: no TAG; not a duty",
                "1 of 3 duties chosen"}));
  EXPECT_EQ(readFileBytes(out("report.csv")), "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\nPS-36-03-A,55,35,,,GP-2\r\n");
}

TEST_F(KorvathBatchSelect, CommandLineFaults) {
  const fs::path duties = scratch.write("duties.csv", "TAG,TYPE\nA,goal post\n");
  // Leaving out --out, leaving out the duty file, or giving an unknown --units value each ends
  // with 2.
  EXPECT_EQ(runTool({"select", duties.string()}, scratch).exitCode, 2);
  EXPECT_EQ(runTool({"select", "--out", out("r.csv").string()}, scratch).exitCode, 2);
  EXPECT_EQ(runTool({"select", duties.string(), "--out", out("r.csv").string(), "--units", "Feet"}, scratch).exitCode, 2);
  // An unreadable duty file ends with 4, and no report file is created.
  const ToolRun missing = runTool({"select", out("none.csv").string(), "--out", out("r.csv").string()}, scratch);
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_FALSE(fs::exists(out("r.csv")));
  const ToolRun help = runTool({"select", "--help"}, scratch);
  EXPECT_EQ(help.exitCode, 0);
  // The help goes to standard output with exit 0, and it must state the standard gravity figure.
  EXPECT_NE(help.output.find("g = 9.80665"), std::string::npos);
}

}  // namespace
}  // namespace korvath
