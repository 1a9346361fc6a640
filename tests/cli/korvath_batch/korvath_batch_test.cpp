// korvath-batch as people run it: a real process, real files; the export
// command and what every command shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "batch_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

using testing::BatchToolTest;
using testing::counterOf;
using testing::dxfTexts;
using testing::kBundledData;
using testing::runTool;
using testing::ToolRun;

// Counts exact equal elements, not substrings, so a test can require a text to appear exactly
// once.
std::size_t countOf(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

// Modification times of every file in the tree, to show it was left alone.
std::map<std::string, fs::file_time_type> stamps(const fs::path& tree) {
  // Keyed by full path and holding regular files only: comparing two maps shows no file was added,
  // removed or touched.
  std::map<std::string, fs::file_time_type> out;
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    if (entry.is_regular_file()) out[entry.path().string()] = entry.last_write_time();
  return out;
}

using KorvathBatch = BatchToolTest;

// Each case lists texts that must all appear: on the output when the exit code is 0, on the error
// stream otherwise.
TEST_F(KorvathBatch, HelpListsTheCommandsAndTheirOptions) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> says;  // on the output for help, on the error stream otherwise
  } cases[] = {
      {{"--help"}, 0, {"Usage: korvath-batch COMMAND [options]", "export", "page", "report", "Exit codes:"}},
      {{"-h"}, 0, {"Usage: korvath-batch COMMAND [options]"}},
      {{"export", "--help"},
       0,
       {"Usage: korvath-batch export DRAWING --out FILE.dxf [options]", "--out <FILE.dxf>", "--L1 <v>", "--L2 <v>",
        "--qty <n>", "--drawing-no <text>", "--note <text>", "--units <Metric|Inches>", "--steel <UK|US|EU>",
        "--data <DIR>", "6 the output file could not be written"}},
      {{"help", "export"}, 0, {"Usage: korvath-batch export DRAWING"}},
      {{"page", "--help"},
       0,
       {"Usage: korvath-batch page DRAWING --out FILE.pdf [options]", "--out <FILE.pdf>", "--L1 <v>", "--qty <n>",
        "--drawing-no <text>", "--note <text>", "--units <Metric|Inches>", "--data <DIR>"}},
      {{"help", "report"},
       0,
       {"Usage: korvath-batch report REPORT.csv --out DIR [options]", "--out <DIR>", "--units <Metric|Inches>",
        "--steel <UK|US|EU>", "--data <DIR>", "ReportMaterialList.csv"}},
      {{}, 2, {"Usage: korvath-batch COMMAND [options]"}},
      {{"frobnicate", "PS-06-14-A"}, 2, {"unknown command 'frobnicate'", "export"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says.front());
    ToolRun run = runTool(c.arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    // The stream is chosen by the case's expected exit code, so help written to the wrong stream
    // fails.
    for (const std::string& text : c.says)
      EXPECT_NE((c.exitCode == 0 ? run.output : run.errors).find(text), std::string::npos)
          << text << " in\n" << run.output << run.errors;
  }
}

// Each case is prefixed with "export"; exit codes group the faults: 2 the command line, 3 an
// unknown drawing, 5 an unreadable tree, 4 a missing counter, 6 the output file.
TEST_F(KorvathBatch, FailuresSayWhyWriteNothingAndExitWithTheirCode) {
  // An existing but empty folder fails on its first read, GENSETS/Configs.set, with exit 5.
  const fs::path emptyFolder = scratch.path() / "empty";
  fs::create_directory(emptyFolder);
  // GENSETS alone: the settings read, but there is no drawing tree.
  const fs::path gensetsOnly = scratch.path() / "gensets-only";
  // GENSETS copied alone reads as settings but has no DATA_Inches folder, so asking for Inches
  // fails with exit 5.
  fs::create_directories(gensetsOnly);
  fs::copy(kBundledData / "GENSETS", gensetsOnly / "GENSETS", fs::copy_options::recursive);
  // A tree whose drawing-number counter is gone.
  const fs::path noCounter = linkedCopy("no-counter");
  // Without its counter the tree fails with exit 4 even though the case asks for no --drawing-no.
  fs::remove(noCounter / "GENSETS" / "DRAWING_NO.txt");

  // One target for every case, checked after each run, so no failing case may leave even a partial
  // file.
  const std::string target = out("a.dxf").string();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string says;
  } cases[] = {
      // The command line.
      {{"PS-06-14-A"}, 2, "--out FILE.dxf is required"},
      {{"--out", target}, 2, "expected one drawing number"},
      {{"PS-06-14-A", "PS-06-15-A", "--out", target}, 2, "expected one drawing number"},
      {{"PS-06-14-A", "--out", target, "--units", "Millimetres"}, 2, "--units takes Metric or Inches"},
      {{"PS-06-14-A", "--out", target, "--units"}, 2, "Missing value after '--units'"},
      {{"PS-06-14-A", "--out", target, "--steel", "DE"}, 2, "--steel takes UK, US or EU"},
      {{"PS-36-03-A", "--out", target, "--L", "long"}, 2, "--L takes a length"},
      {{"PS-36-03-A", "--out", target, "--H", "-5"}, 2, "--H takes a length"},
      {{"PS-36-03-A", "--out", target, "--qty", "0"}, 2, "--qty takes a whole number"},
      {{"PS-36-03-A", "--out", target, "--qty", "2.5"}, 2, "--qty takes a whole number"},
      {{"PS-36-03-A", "--out", target, "--L", "1500.5"}, 2,
       "L 1500.5 is above this standard's maximum 1500; give --allow-over-max to draw it all the same"},
      {{"PS-36-03-A", "--out", target, "--units", "Inches", "--L", "60"}, 2, "L 60 is above this standard's maximum 59"},
      {{"PS-06-14-A", "--out", target, "--colour", "red"}, 2, "Unknown option 'colour'"},
      // A length the standard fixes has no box in the dialog.
      {{"PS-06-14-A", "--out", target, "--L", "1234"}, 2, "PS-06-14-A leaves no length L open"},
      {{"PS-43-01-A", "--out", target, "--L", "1234"}, 2, "PS-43-01-A leaves no length L open"},
      // The drawing.
      {{"PS-06-14-B", "--out", target}, 3, "PS-06-14-B is not a drawing number of the catalogue"},
      {{"ps-06-14-a", "--out", target}, 3, "ps-06-14-a is not a drawing number of the catalogue"},
      {{"", "--out", target}, 3, "is not a drawing number of the catalogue"},
      // The DATA tree.
      {{"PS-06-14-A", "--out", target, "--data", "/nonexistent/DATA"}, 2, "/nonexistent/DATA is not a folder"},
      {{"PS-06-14-A", "--out", target, "--data", emptyFolder.string()},
       5,
       emptyFolder.string() + " is not a readable DATA tree: cannot read GENSETS/Configs.set"},
      {{"PS-06-14-A", "--out", target, "--data", gensetsOnly.string(), "--units", "Inches"},
       5,
       "is not a readable DATA tree: no folder DATA_Inches"},
      {{"PS-06-14-A", "--out", target, "--data", noCounter.string()}, 4, "LoadDrawingNo"},
      // The target.
      {{"PS-06-14-A", "--out", (scratch.path() / "missing" / "a.dxf").string()}, 6, "no folder"},
      {{"PS-06-14-A", "--out", scratch.path().string()}, 6, "it is a folder"},
      // Found only when the file is written: the drawing was set up first.
      {{"PS-06-14-A", "--out", "/proc/korvath-batch-test.dxf"}, 6, "cannot write /proc/korvath-batch-test.dxf"},
  };
  // A nonexistent --data path exits 2 as a command-line fault, while an existing folder that is
  // not a tree exits 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ToolRun run = runTool(arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(target));
  }
  // Checked apart from the shared target, since this case names its own output path.
  EXPECT_FALSE(fs::exists("/proc/korvath-batch-test.dxf"));
}

// A plain export first records the dialog's proposals; every option case must then add texts the
// proposal lacked.
TEST_F(KorvathBatch, TheOptionsReachTheExportedFile) {
  // Taken before any run so the last check covers all exports of this test.
  const auto before = stamps(kBundledData);
  ToolRun plain = runTool({"export", "PS-36-03-A", "--out", out("plain.dxf").string()}, scratch);
  ASSERT_EQ(plain.exitCode, 0) << plain.errors;
  // On success the output is the written file's path and a newline.
  EXPECT_EQ(plain.output, out("plain.dxf").string() + "\n");
  const std::vector<std::string> proposed = dxfTexts(out("plain.dxf"));
  // The dialog's proposals: one support, the support number as drawing number, no note.
  EXPECT_EQ(countOf(proposed, "PS-36-03-A"), 2u);  // support number and drawing number
  EXPECT_EQ(countOf(proposed, "CUSTOM NOTE: "), 1u);

  struct Case {
    std::string drawing;
    std::vector<std::string> options;
    // Each expected text must appear exactly once in the given export and never in the plain one,
    // so it can only have come from the option.
    std::vector<std::string> shows;  // texts of the exported drawing, absent from the proposed one
  } cases[] = {
      {"PS-36-03-A", {"--L", "1234"}, {"1234"}},
      {"PS-36-03-A", {"--H", "777", "--L", "1234"}, {"777", "1234"}},
      {"PS-43-01-A", {"--L1", "432", "--L2", "321", "--H", "765", "--allow-over-max"}, {"432", "321", "765"}},
      {"PS-36-03-A", {"--units", "Inches", "--L", "47.5"}, {"47.5"}},
      {"PS-36-03-A",
       {"--qty", "4321", "--note", "FOR THE PUMP HOUSE", "--drawing-no", "DWG-0042"},
       {"4321", "CUSTOM NOTE: FOR THE PUMP HOUSE", "DWG-0042"}},
      {"PS-36-03-A", {"--note", "\xe2\x82\xac 5 CAF\xc3\x89"}, {"CUSTOM NOTE: \x80 5 CAF\xc9"}},  // in Windows-1252
      {"PS-36-03-A", {"--note", "\xe4\xb8\xad LINE"}, {"CUSTOM NOTE: ? LINE"}},  // no Windows-1252 form
  };
  for (const Case& c : cases) {
    // The first and last option name the case on failure.
    SCOPED_TRACE(c.options.front() + " " + c.options.back());
    std::vector<std::string> arguments = {"export", c.drawing, "--out", out("given.dxf").string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ToolRun run = runTool(arguments, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, out("given.dxf").string() + "\n");
    // Only the note with no Windows-1252 form expects a warning; every other case must leave the
    // error stream empty.
    const bool lost = std::find(c.shows.begin(), c.shows.end(), "CUSTOM NOTE: ? LINE") != c.shows.end();
    EXPECT_EQ(run.errors, lost ? "korvath-batch: warning: The custom note holds characters that a drawing cannot hold "
                                 "(\xe4\xb8\xad); they are written as \"?\".\n"
                               : "");
    const std::vector<std::string> texts = dxfTexts(out("given.dxf"));
    for (const std::string& text : c.shows) {
      EXPECT_EQ(countOf(texts, text), 1u) << text;
      EXPECT_EQ(countOf(proposed, text), 0u) << text;
    }
  }
  EXPECT_EQ(stamps(kBundledData), before);  // without --data the bundled tree is only read
}

// The steps run in order on one counter, each starting from what the last left: 41 gives 00041 and
// leaves 42, then 00042 leaves 43, a hand-given 7 below it leaves 43, 00050 moves it to 51, and
// PUMP-7 or no option leave 51.
TEST_F(KorvathBatch, NextDrawingNumberTakesTheCounterAndMovesItOnInTheGivenTree) {
  // Named other than DATA: reached through a link, still changed in place.
  const fs::path data = linkedCopy("project-tree");
  // Removed before writing so the new counter belongs to this tree alone; the bundled counter is
  // checked unchanged at the end.
  fs::remove(data / "GENSETS" / "DRAWING_NO.txt");
  std::ofstream(data / "GENSETS" / "DRAWING_NO.txt", std::ios::binary) << "\"41\"\r\n";
  const auto bundledCounter = counterOf(kBundledData);

  struct Step {
    std::vector<std::string> options;
    int exitCode;
    std::string drawingNumber;  // shown in the title block; empty when nothing is written
    std::string counterAfter;
  } steps[] = {
      {{"--drawing-no", "next"}, 0, "00041", "\"42\""},
      {{"--drawing-no", "next"}, 0, "00042", "\"43\""},
      // A number given by hand moves the counter past it, never back.
      {{"--drawing-no", "7"}, 0, "7", "\"43\""},
      {{"--drawing-no", "00050"}, 0, "00050", "\"51\""},
      {{"--drawing-no", "PUMP-7"}, 0, "PUMP-7", "\"51\""},
      {{}, 0, "PS-36-03-A", "\"51\""},
      // A drawing that is not written uses up no number.
      {{"--drawing-no", "next", "--out", "/proc/korvath-batch-test.dxf"}, 6, "", "\"51\""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.counterAfter + " " + (step.options.empty() ? "" : step.options.back()));
    // Removed before each step so the failing step's check cannot find a file left by an earlier
    // one.
    fs::remove(out("next.dxf"));
    std::vector<std::string> arguments = {"export", "PS-36-03-A", "--out", out("next.dxf").string(), "--data",
                                          data.string()};
    // Options come after the standard --out, so the last step's own --out is the one it expects to
    // be used, giving exit 6.
    arguments.insert(arguments.end(), step.options.begin(), step.options.end());
    ToolRun run = runTool(arguments, scratch);
    EXPECT_EQ(run.exitCode, step.exitCode) << run.errors;
    EXPECT_EQ(counterOf(data), step.counterAfter);
    // An empty drawing number marks a step that must write nothing, leaving no title block to
    // read.
    if (step.drawingNumber.empty()) {
      EXPECT_FALSE(fs::exists(out("next.dxf")));
      continue;
    }
    EXPECT_EQ(testing::titleBlockDrawingNumber(out("next.dxf")), step.drawingNumber);
  }
  // Every change went to the given tree, none through to the bundled one.
  EXPECT_EQ(counterOf(kBundledData), bundledCounter);
}

}  // namespace
}  // namespace korvath
