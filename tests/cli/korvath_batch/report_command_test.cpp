// korvath-batch report: the three lists of a report and the material list
// with its masses, written by the tool, are byte for byte what the core's
// writer gives for the same report; a file that is no report, and a folder
// that cannot be written, write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/drawn_lengths.h"
#include "batch_tool.h"
#include "ground/data_tree.h"
#include "recording_user_interface.h"
#include "reports/reports_window_model.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::kBundledData;
using testing::linesOf;
using testing::readFileBytes;
using testing::runTool;
using testing::ToolRun;

// Each list the report command writes, in the order the tool prints their paths; the test at 404
// depends on this order.
constexpr GensetsFile kLists[] = {GensetsFile::ReportSummary, GensetsFile::ReportMaterialList,
                                  GensetsFile::ReportDrawingList, GensetsFile::ReportMassList};

// A list's file is its gensets name directly inside the folder, the same for the tool's folder and
// the core's.
fs::path listFile(const fs::path& folder, GensetsFile list) { return folder / std::string(gensetsFileName(list)); }

// The core's writer on the bundled tree, which it only reads.
void writeWithTheCore(const fs::path& report, const fs::path& folder, UnitSystem units, SteelStandard steel) {
  // Gathers any message the core would show; an empty record after writing means the core raised
  // nothing.
  RecordingUserInterface ui;
  CurrentSupport support;
  // The core reads the bundled tree directly, so its lists are built from the same data the tool
  // uses by default.
  support.baseFolder = kBundledData.parent_path();
  support.unitSystem = units;
  support.steelStandard = steel;
  ReferenceLists references;
  StandardLengths drawnLengths(support, references);  // as the tool draws them
  // The core writer's context: the support's base folder, units and steel, the shared references,
  // the recording interface and the drawn lengths.
  ReportContext context{support.baseFolder, support, references, ui, kDefaultSupportEmail, {}, &drawnLengths};
  // The tool makes its own output folder, but the core writer is given one that already exists.
  fs::create_directories(folder);
  // An ASSERT in a void helper ends only the helper; the calling test still goes on to compare
  // whatever was written.
  ASSERT_TRUE(WriteReportLists(report, folder, context).written);
  ASSERT_TRUE(ui.messages.empty()) << ui.texts().front();
}

// Adds nothing to BatchToolTest; the tests use its scratch folder and out() paths.
class KorvathBatchReport : public BatchToolTest {};

TEST_F(KorvathBatchReport, TheListsAreTheCoreWritersByteForByte) {
  const fs::path sample = gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport);
  // A report whose notes hold inch marks and commas, quoted in the lists.
  const fs::path marks = scratch.write("marks.csv",
                                       "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                       "PS-01-03-A,0,0,0,0,6\" LINE\r\n"
                                       "PS-01-03-A,0,0,0,0,\"LINE 4, GRID C2\"\r\n");
  // The sample report's lengths are millimetres; a project in inches writes its own.
  const fs::path inches = scratch.write("inches.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-01-03-A,0,0,0,0,LINE 1\r\n"
                                        "PS-06-14-A,0,0,0,0,LINE 2\r\n"
                                        "PS-36-04-A,72,48,0,0,PUMP P-101\r\n"
                                        "PS-36-04-A,72,48,0,0,PUMP P-102\r\n"
                                        "PS-29-08-A,0,0,0,0,LINE 3\r\n");
  struct Case {
    fs::path report;
    UnitSystem units;
    SteelStandard steel;
    std::size_t minimumSummaryBytes;  // the lists are not empty on both sides
  } cases[] = {
      {sample, UnitSystem::Metric, SteelStandard::UK, 1000},
      {inches, UnitSystem::Inches, SteelStandard::US, 300},
      {sample, UnitSystem::Metric, SteelStandard::EU, 1000},
      {marks, UnitSystem::Metric, SteelStandard::UK, 100},
  };
  // Numbers the cases from 1, so tool-1 is the metric UK sample and tool-2 the inches US report,
  // read again after the loop.
  int n = 0;
  for (const Case& c : cases) {
    // Labels each case by report file, units and steel, so a failure names the run that broke.
    const std::string run = c.report.filename().string() + " " + std::string(unitSystemText(c.units)) + " " +
                            std::string(steelStandardText(c.steel));
    SCOPED_TRACE(run);
    // The tool is given a folder the test never makes, with a space in its name, so the tool must
    // create it.
    const fs::path tool = out("tool-" + std::to_string(++n)) / "new folder";  // made by the tool
    const fs::path core = out("core-" + std::to_string(n));
    const ToolRun written =
        runTool({"report", c.report.string(), "--out", tool.string(), "--units", std::string(unitSystemText(c.units)),
                 "--steel", std::string(steelStandardText(c.steel))},
                scratch);
    // The tool must succeed and print nothing on its error stream before the two sides are
    // compared.
    ASSERT_EQ(written.exitCode, 0) << written.errors;
    EXPECT_EQ(written.errors, "");
    writeWithTheCore(c.report, core, c.units, c.steel);
    // Builds the output the tool must print: each list's path on its own line, in kLists order.
    std::string paths;
    for (GensetsFile list : kLists) {
      paths += listFile(tool, list).string() + "\n";
      const std::string bytes = readFileBytes(listFile(tool, list));
      // Byte for byte, so quoting, line ends and number formats must all match the core writer's.
      EXPECT_EQ(bytes, readFileBytes(listFile(core, list))) << gensetsFileName(list);
      EXPECT_FALSE(bytes.empty()) << gensetsFileName(list);
    }
    EXPECT_EQ(written.output, paths);
    // A floor on the summary's size, so two matching but nearly empty files cannot pass.
    EXPECT_GE(readFileBytes(listFile(tool, GensetsFile::ReportSummary)).size(), c.minimumSummaryBytes);
  }
  // The material lists follow the units, and so do their masses: kilograms, then pounds.
  EXPECT_NE(readFileBytes(listFile(out("tool-1") / "new folder", GensetsFile::ReportMaterialList)),
            readFileBytes(listFile(out("tool-2") / "new folder", GensetsFile::ReportMaterialList)));
  const std::string kilograms = readFileBytes(listFile(out("tool-1") / "new folder", GensetsFile::ReportMassList));
  const std::string pounds = readFileBytes(listFile(out("tool-2") / "new folder", GensetsFile::ReportMassList));
  // The same main member is listed as a UK section in metres for the metric run and as a US
  // section in feet for the inches run.
  EXPECT_NE(kilograms.find("\"ST01\",\"203x203x46 UC\",\"MAIN MEMBER\""), std::string::npos) << kilograms;
  EXPECT_NE(kilograms.find(",\"MTRS\",\"46\","), std::string::npos) << kilograms;
  EXPECT_NE(pounds.find("\"ST01\",\"W8x31\",\"MAIN MEMBER\""), std::string::npos) << pounds;
  EXPECT_NE(pounds.find(",\"FT\",\"31\","), std::string::npos) << pounds;
}

// Each case gives an exit code and the texts its error stream must hold: 2 for a bad command line,
// 4 for a report that cannot be loaded, 6 for an output that cannot be written.
TEST_F(KorvathBatchReport, FailuresSayWhyAndWriteNothing) {
  const fs::path sample = gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport);
  // The first title reads SUPPORT NO instead of SUPPORT NUMBER, so the file is refused as a
  // report.
  const fs::path wrongHeader = scratch.write("wrong-header.csv",
                                             "SUPPORT NO,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                             "PS-01-03-A,0,0,0,0,\r\n");
  // A plain file, used both as the output folder and as the parent of one.
  const fs::path aFile = scratch.write("a-file.txt", "not a folder");
  const fs::path lists = out("lists");
  // The start of the load failure message, shared by the wrong-header case and the missing-file
  // case.
  const std::string loadFailure = "An error has occurred at Load Report. The file Korvath is attempting to load is ";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> says;
  } cases[] = {
      {{sample.string()}, 2, {"--out DIR is required"}},
      {{"--out", lists.string()}, 2, {"expected one report file"}},
      {{sample.string(), "--out", lists.string(), "--units", "Feet"}, 2, {"--units takes Metric or Inches"}},
      {{wrongHeader.string(), "--out", lists.string()},
       4,
       {loadFailure + wrongHeader.string() + ". Report Files have to be in the format:",
        wrongHeader.string() + " is not a valid report; nothing written"}},
      {{(scratch.path() / "missing.csv").string(), "--out", lists.string()},
       4,
       {loadFailure + (scratch.path() / "missing.csv").string()}},
      {{sample.string(), "--out", aFile.string()}, 6, {"cannot write into " + aFile.string()}},
      {{sample.string(), "--out", (aFile / "lists").string()}, 6, {aFile.string() + " is not a folder"}},
      {{sample.string(), "--out", "/proc/korvath-batch-test"}, 6, {"/proc/korvath-batch-test"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says.front());
    // Every case runs the report command; the arguments after it are the case's own.
    std::vector<std::string> arguments = {"report"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = runTool(arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    // Every expected text must appear somewhere on the error stream; other lines may surround it.
    for (const std::string& text : c.says) EXPECT_NE(run.errors.find(text), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
    // Checked after every case, including those that name this folder as --out, so a failing run
    // must not make it.
    EXPECT_FALSE(fs::exists(lists));
  }
  // /proc cannot hold a new folder; this confirms the tool did not create it.
  EXPECT_FALSE(fs::exists("/proc/korvath-batch-test"));
  // The file given as --out keeps its bytes, so the tool never wrote through it.
  EXPECT_EQ(readFileBytes(aFile), "not a folder");
}

TEST_F(KorvathBatchReport, RowsTheListsCannotHoldAreListedWithTheirLinesAndEndWithFour) {
  const fs::path report = scratch.write("left-out.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-01-03-A,500,300,0,0,GOOD\r\n"
                                        "PS-99-01-A,500,300,0,0,UNKNOWN\r\n"
                                        "PS-01-03-A,-500,300,0,0,BAD\r\n"
                                        "PS-99-01-A,,,,,UNKNOWN\r\n");
  const fs::path lists = out("lists");
  const ToolRun run = runTool({"report", report.string(), "--out", lists.string()}, scratch);
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  EXPECT_EQ(linesOf(run.errors),
            (std::vector<std::string>{
                "korvath-batch: left out: lines 3, 5: PS-99-01-A: not a drawing of the catalogue; left out of the lists",
                "korvath-batch: left out: line 4: PS-01-03-A: L= \"-500\" is not a length (a number from 0 to 999999999 "
                "with at most six decimals); left out of the lists"}));
  // The lists are written all the same, with the one good row.
  EXPECT_EQ(linesOf(run.output).size(), 4u);  // the three lists and the mass list
  // The summary holds its title line and the one good row.
  const std::vector<std::string> summary = linesOf(readFileBytes(listFile(lists, GensetsFile::ReportSummary)));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_NE(summary[1].find("\"PS-01-03-A\""), std::string::npos) << summary[1];
  EXPECT_NE(summary[1].find("\"GOOD\""), std::string::npos) << summary[1];
}

// A length above its standard's maximum is a problem line, and its row is
// left out, as the project tool leaves it undrawn: the sample report's
// millimetres read as inches are listed row by row, never ordered in feet.
TEST_F(KorvathBatchReport, RowsAboveTheirMaximumAreListedAndLeftOut) {
  // One row within the maximum and two identical rows whose L of 2600 is above it.
  const fs::path report = scratch.write("over.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-36-04-A,1200,1000,0,0,WITHIN\r\n"
                                        "PS-36-04-A,2600,1000,0,0,LONG\r\n"
                                        "PS-36-04-A,2600,1000,0,0,LONG\r\n");
  const ToolRun run = runTool({"report", report.string(), "--out", out("over").string()}, scratch);
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  ASSERT_EQ(linesOf(run.errors).size(), 1u) << run.errors;
  EXPECT_NE(run.errors.find("left out: lines 3, 4: PS-36-04-A: L 2600 ABOVE MAXIMUM "), std::string::npos) << run.errors;
  // Only the WITHIN row reaches the summary, after its title line.
  const std::vector<std::string> summary = linesOf(readFileBytes(listFile(out("over"), GensetsFile::ReportSummary)));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_NE(summary[1].find("\"WITHIN\""), std::string::npos) << summary[1];

  const fs::path sample = gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport);
  // The sample report read in inches: its millimetre values are over the maxima, so these rows are
  // left out and the exit code is 4.
  const ToolRun inches = runTool({"report", sample.string(), "--out", out("inches").string(), "--units", "Inches"}, scratch);
  EXPECT_EQ(inches.exitCode, 4);
  const std::string materials = readFileBytes(listFile(out("inches"), GensetsFile::ReportMaterialList));
  EXPECT_EQ(materials.find("203x203x46 UC"), std::string::npos) << "no goal post is ordered in feet of millimetres";
  // Each over-long row is named with its own dimension and value.
  for (const char* row : {"PS-36-04-A: L 1800 ABOVE MAXIMUM", "PS-43-05-C: H 1500 ABOVE MAXIMUM", "PS-57-02-A: L 900 ABOVE MAXIMUM"})
    EXPECT_NE(inches.errors.find(row), std::string::npos) << row << "\n" << inches.errors;
  // The same report in the default units exits 0, so the 4 above comes from the units alone.
  const ToolRun metric = runTool({"report", sample.string(), "--out", out("metric").string()}, scratch);
  EXPECT_EQ(metric.exitCode, 0) << metric.errors;
}

TEST_F(KorvathBatchReport, AFolderNamedRelativeToTheCurrentOneIsMadeThere) {
  const fs::path sample = gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport);
  // env -C starts the tool in the scratch folder, so the relative --out lists is resolved there.
  const ToolRun run = testing::runProgram(
      "env", {"-C", scratch.path().string(), testing::kTool.string(), "report", sample.string(), "--out", "lists"},
      scratch);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Each of the four lists is written non-empty into scratch/lists.
  for (GensetsFile list : kLists) EXPECT_FALSE(readFileBytes(listFile(scratch.path() / "lists", list)).empty());
}

}  // namespace
}  // namespace korvath
