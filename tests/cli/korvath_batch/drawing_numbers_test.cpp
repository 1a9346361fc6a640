// Drawing numbers from the one project counter: programs started together on
// the same tree never share a number, an interrupted run's numbers are never
// given again, and a counter that gives no number stops a run before it writes.
// Without --data the programs work on the desktop program's working copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "batch_tool.h"
#include "ground/pdf_check.h"
#include "project/register_journal.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::counterOf;
using testing::kTool;
using testing::runTool;
using testing::StartedProgram;
using testing::ToolRun;
using testing::workingCopy;

class KorvathBatchNumbers : public BatchToolTest {
 protected:
  // A report of `rows` drawings of one standard, told apart by their notes.
  fs::path reportOf(int rows) {
    std::string text = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
    for (int i = 1; i <= rows; ++i) text += "PS-01-03-A,0,0,0,0,ROW " + std::to_string(i) + "\r\n";
    return scratch.write("report-" + std::to_string(rows) + ".csv", text);
  }
  // The drawing numbers of a project folder's files, from their names (<item>-<number>.dxf).
  static std::vector<std::string> numbersIn(const fs::path& folder) {
    std::vector<std::string> numbers;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".dxf") numbers.push_back(entry.path().stem().string().substr(4));
    return numbers;
  }
  static std::vector<std::string> hiddenIn(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path().filename().string());
    return hidden;
  }
  static void setCounter(const fs::path& data, const std::string& text) {
    const fs::path file = data / "GENSETS" / "DRAWING_NO.txt";
    fs::remove(file);  // a link to the bundled file: replaced, not written through
    std::ofstream(file, std::ios::binary) << "\"" << text << "\"\r\n";
  }
};

// Two project runs and an export of the next number, started together on the
// working copy that none of them has made yet: the copy is made once (a copy
// made over another would put its counter back), and the three take seven
// different numbers.
TEST_F(KorvathBatchNumbers, TakersStartedTogetherNeverShareANumber) {
  const fs::path report = reportOf(3);
  std::vector<std::unique_ptr<StartedProgram>> runs;
  for (const char* name : {"first", "second"})
    runs.push_back(std::make_unique<StartedProgram>(
        kTool.string(), std::vector<std::string>{"project", report.string(), "--out", out(name).string(), "--jobs", "1"},
        scratch, name));
  runs.push_back(std::make_unique<StartedProgram>(
      kTool.string(),
      std::vector<std::string>{"export", "PS-01-03-A", "--out", out("next.dxf").string(), "--drawing-no", "next"},
      scratch, "export"));
  for (const auto& run : runs) {
    const ToolRun ended = run->wait();
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
  }

  std::multiset<std::string> numbers;
  for (const char* name : {"first", "second"})
    for (const std::string& number : numbersIn(out(name))) numbers.insert(number);
  numbers.insert(testing::titleBlockDrawingNumber(out("next.dxf")));
  EXPECT_EQ(numbers, (std::multiset<std::string>{"00001", "00002", "00003", "00004", "00005", "00006", "00007"}));
  EXPECT_EQ(counterOf(workingCopy(scratch)), "\"8\"");
}

// A run stopped by SIGINT halfway leaves whole files only, and the numbers it
// took stay taken: the next drawing gets the number after all of them.
TEST_F(KorvathBatchNumbers, AnInterruptedRunsNumbersAreNeverGivenAgain) {
  const fs::path data = linkedCopy("DATA");
  const fs::path folder = out("interrupted");
  StartedProgram run(kTool.string(),
                     {"project", reportOf(100).string(), "--out", folder.string(), "--data", data.string(), "--jobs", "1"},
                     scratch, "project");
  const auto producing = [&] {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.path().extension() == ".pdf") return true;
    return false;
  };
  for (int i = 0; i < 6000 && !producing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(producing());
  run.signal(SIGINT);
  const ToolRun ended = run.wait();
  EXPECT_EQ(ended.exitCode, 130) << ended.errors;
  EXPECT_NE(ended.errors.find("interrupted by SIGINT"), std::string::npos) << ended.errors;

  EXPECT_EQ(counterOf(data), "\"101\"");
  // Nothing hidden but the journal of what the run put in place, which the next run folds into the register.
  EXPECT_EQ(hiddenIn(folder), std::vector<std::string>{std::string(kJournalFileName)});
  EXPECT_EQ(hiddenIn(data / "GENSETS"), std::vector<std::string>{});
  // Each drawing there is whole: its DXF beside a whole print page.
  std::size_t drawings = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path file = entry.path();
    if (file.filename() == kJournalFileName) continue;
    const fs::path partner = fs::path(file).replace_extension(file.extension() == ".dxf" ? ".pdf" : ".dxf");
    EXPECT_TRUE(fs::exists(partner)) << file;
    if (file.extension() == ".pdf") {
      ++drawings;
      EXPECT_EQ(incompletePdf(file), std::nullopt) << file;
    }
  }
  EXPECT_GT(drawings, 0u);
  EXPECT_LT(drawings, 100u) << "the run ended before it was interrupted";

  const ToolRun next =
      runTool({"export", "PS-01-03-A", "--out", out("next.dxf").string(), "--drawing-no", "next", "--data", data.string()},
              scratch);
  EXPECT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(testing::titleBlockDrawingNumber(out("next.dxf")), "00101");
}

// A counter that holds no whole number from 0 to 10^15 is said with its file
// and text, numbers nothing and is not written over.
TEST_F(KorvathBatchNumbers, ADamagedCounterNumbersNothing) {
  const fs::path data = linkedCopy("DATA");
  const fs::path report = reportOf(2);
  for (const std::string damaged : {"abc", "", "-5", "../../x", "999999999999999999999"}) {
    SCOPED_TRACE(damaged);
    setCounter(data, damaged);
    const std::string says = "The drawing-number counter " + (data / "GENSETS" / "DRAWING_NO.txt").string() +
                             " holds \"" + damaged + "\", which is not a whole number from 0 to 1000000000000000.";
    const ToolRun project = runTool({"project", report.string(), "--out", out("project").string(), "--data", data.string()}, scratch);
    EXPECT_EQ(project.exitCode, 4) << project.errors;
    EXPECT_NE(project.errors.find(says), std::string::npos) << project.errors;
    EXPECT_FALSE(fs::exists(out("project")));
    const ToolRun next = runTool(
        {"export", "PS-01-03-A", "--out", out("next.dxf").string(), "--drawing-no", "next", "--data", data.string()},
        scratch);
    EXPECT_EQ(next.exitCode, 4) << next.errors;
    EXPECT_NE(next.errors.find(says), std::string::npos) << next.errors;
    EXPECT_FALSE(fs::exists(out("next.dxf")));
    EXPECT_EQ(counterOf(data), "\"" + damaged + "\"");
  }
}

// The reader of values drops what follows a closing quote; the counter is
// damaged all the same, and the message names the folder the user gave
// (reached through a link in a temporary folder, since it is not named DATA).
TEST_F(KorvathBatchNumbers, TextAfterTheCountersValueIsDamageNamedInTheUsersFolder) {
  const fs::path data = linkedCopy("project-data");
  const fs::path counter = data / "GENSETS" / "DRAWING_NO.txt";
  fs::remove(counter);
  scratch.write("project-data/GENSETS/DRAWING_NO.txt", "\"7\"junk\r\n");
  const ToolRun next = runTool(
      {"export", "PS-01-03-A", "--out", out("next.dxf").string(), "--drawing-no", "next", "--data", data.string()},
      scratch);
  EXPECT_EQ(next.exitCode, 4) << next.errors;
  EXPECT_NE(next.errors.find("The drawing-number counter " + counter.string() + " holds \"\"7\"junk\", which is not a"),
            std::string::npos)
      << next.errors;
  EXPECT_EQ(next.errors.find("/DATA/GENSETS"), std::string::npos) << next.errors;
  EXPECT_FALSE(fs::exists(out("next.dxf")));
  EXPECT_EQ(testing::readFileBytes(counter), "\"7\"junk\r\n");
}

// A counter that cannot be written stops the run before anything is written.
TEST_F(KorvathBatchNumbers, ACounterThatCannotBeWrittenStopsTheRunFirst) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "7");
  const fs::path counter = data / "GENSETS" / "DRAWING_NO.txt";
  ASSERT_EQ(::chmod(counter.c_str(), 0444), 0);  // marked read-only: not replaced, even by root
  const ToolRun run = runTool({"project", reportOf(2).string(), "--out", out("project").string(), "--data", data.string()}, scratch);
  EXPECT_EQ(run.exitCode, 6) << run.errors;
  EXPECT_NE(run.errors.find("the drawing-number counter cannot be written (" + counter.string() + ": Permission denied)"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists(out("project")));
  EXPECT_EQ(counterOf(data), "\"7\"");
}

// Without --data both programs work on the desktop program's working copy,
// made once on first use: its counter moves there, and what the designer
// changes in it is what they use.
TEST_F(KorvathBatchNumbers, WithoutDataTheDesktopProgramsWorkingCopyIsUsed) {
  const ToolRun first = testing::runProgram(
      kTool.string(), {"export", "PS-01-03-A", "--out", out("first.dxf").string(), "--drawing-no", "next"}, scratch);
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(testing::readFileBytes(workingCopy(scratch) / "GENSETS" / "Version.set"), "\"4.2.2\"\r\n");
  EXPECT_EQ(counterOf(workingCopy(scratch)), "\"2\"");

  setCounter(workingCopy(scratch), "500");
  const ToolRun second = runTool({"export", "PS-01-03-A", "--out", out("second.dxf").string(), "--drawing-no", "next"}, scratch);
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(testing::titleBlockDrawingNumber(out("second.dxf")), "00500");
  EXPECT_EQ(counterOf(workingCopy(scratch)), "\"501\"");

  // korvath-sheet draws from the same copy: a drawing missing there is missing for it.
  const fs::path sheet = kTool.parent_path() / "korvath-sheet";
  fs::remove(workingCopy(scratch) / "DATA_Metric" / "PS-01" / "PS-01-03" / "PS-01-03-A.dxf");
  const ToolRun drawn = testing::runProgram(sheet.string(), {"PS-01-03-A", out("sheet.png").string()}, scratch);
  EXPECT_EQ(drawn.exitCode, 4) << drawn.errors;
  EXPECT_NE(drawn.errors.find("LoadDXF"), std::string::npos) << drawn.errors;
  EXPECT_TRUE(fs::exists(kTool.parent_path() / "DATA" / "DATA_Metric" / "PS-01" / "PS-01-03" / "PS-01-03-A.dxf"));
}

}  // namespace
}  // namespace korvath
