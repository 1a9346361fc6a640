// korvath-batch project and the truth of its folder: one run at a time (a
// second stops at once, a lock left behind is taken over or broken), runs
// killed outright at several points followed by a clean run whose folder and
// register agree, kept files that were damaged made again, rows the lists
// leave out kept, and registers edited by hand into what cannot be true refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "background_run.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/folder_lock.h"
#include "project/folder_agreement.h"
#include "project/issued_files.h"
#include "project/register_file.h"
#include "project/register_journal.h"
#include "project_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::counterOf;
using testing::kBundledData;
using testing::kEpoch;
using testing::readFileBytes;
using testing::ToolRun;

// The report's header row; every report row in this file ends in CRLF, as the header does, with
// zero lengths unless a row sets them.
const std::string kHeader = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
const std::string kGuide = "PS-01-03-A,0,0,0,0,LINE 4\r\n";
const std::string kStop = "PS-02-04-A,0,0,0,0,LINE 6\r\n";
const std::string kShoe = "PS-04-10-A,0,0,0,0,LINE 8\r\n";
// A goal-post row whose L= value is the only part that varies, so a report with goalPost("2000")
// after one with goalPost("1800") revises the same support rather than adding a new one.
std::string goalPost(const std::string& l) { return "PS-36-04-A," + l + ",1500,0,0,GP\r\n"; }

// The bundled sample report, found beside the bundled data rather than inside the test's own copy
// of it.
fs::path sampleReport() { return gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport); }

// A process number that no process has now: one that ran and ended.
pid_t endedProcess() {
  // The child exits at once and is reaped before its number is returned, so the number belongs to
  // no live process when a lock is written in its name.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  return ended;
}

// Runs korvath-batch project against per-test copies of the data and output folders, and checks
// the folder against its register afterwards.
class ProjectFolder : public testing::ProjectToolTest {
 protected:
  // The failure message dereferences fault, but gtest streams it only when the expectation fails,
  // that is, only when a fault is set; the lines read so far are returned either way.
  std::vector<RegisterLine> registerOf(const fs::path& folder) const {
    const RegisterReading read = readRegister(readFileBytes(folder / "register.csv"));
    EXPECT_FALSE(read.fault) << read.fault->line << ": " << read.fault->what;
    return read.lines;
  }
  // The folder and its register agree: every file in the register, every line's files on disk as issued,
  // one number a support, no number twice, nothing a run left.
  void expectAgreement(const fs::path& folder) const {
    // Each disagreement is a separate non-fatal failure, so one check reports every problem in the
    // folder instead of stopping at the first.
    for (const std::string& disagreement : folderDisagreements(folder, registerOf(folder)))
      ADD_FAILURE() << folder << ": " << disagreement;
  }
  // Every call rewrites report.csv in the scratch folder, so a run always reads the report it was
  // just given; with no kill point it goes through project(), and otherwise through env.
  ToolRun run(const std::string& report, const fs::path& data, const fs::path& folder,
              std::vector<std::string> more = {}, const std::string& killAt = "") {
    std::vector<std::string> arguments = {scratch.write("report.csv", report).string(), "--out", folder.string(),
                                          "--data", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    if (killAt.empty()) return project(arguments);
    // The kill point reaches the tool only through KORVATH_TEST_KILL_AT, so the environment
    // assignments, the tool path and the "project" subcommand are put in front of the report and
    // folder arguments.
    arguments.insert(arguments.begin(), {"SOURCE_DATE_EPOCH=" + std::string(kEpoch), "KORVATH_TEST_KILL_AT=" + killAt,
                                         testing::kTool.string(), "project"});
    return runProgram("env", arguments, scratch);
  }
  // Makes a lock as a run would leave it, creating the folder first so a lock can be planted
  // before any run has made it.
  void writeLock(const fs::path& folder, const LockHolder& holder) const {
    fs::create_directories(folder);
    std::ofstream(folder / kFolderLockFileName, std::ios::binary) << lockHolderFileText(holder);
  }
};

// Both runs use one job, so the first is still drawing, and still holds the lock, while the second
// starts.
TEST_F(ProjectFolder, ASecondRunIntoTheFolderStopsAtOnceNamingTheFirst) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  testing::BackgroundRun first({"SOURCE_DATE_EPOCH=" + std::string(kEpoch)},
                               {"project", sampleReport().string(), "--out", folder.string(), "--data", data.string(),
                                "--jobs", "1"},
                               scratch);
  // "[1/" appears once the first run reports progress on its first drawing, so from here the lock
  // is held and numbers have been taken.
  ASSERT_TRUE(first.waitForErrors("[1/"));
  const std::string counter = counterOf(data);
  // Its own streams: the first run's are in the test's scratch folder.
  const testing::ScratchFolder streams;
  // Run in the foreground with the same report and folder; exit code 7 is the lock refusal, and
  // the counter must not move.
  const ToolRun second = runProgram("env", {"SOURCE_DATE_EPOCH=" + std::string(kEpoch), testing::kTool.string(),
                                            "project", sampleReport().string(), "--out", folder.string(), "--data",
                                            data.string(), "--jobs", "1"},
                                    streams);
  EXPECT_EQ(second.exitCode, 7) << second.errors;
  EXPECT_NE(second.errors.find(folder.string() + " is in use by another run (host "), std::string::npos) << second.errors;
  EXPECT_NE(second.errors.find("process " + std::to_string(first.pid()) + ", started "), std::string::npos)
      << second.errors;
  EXPECT_EQ(second.output, "");
  EXPECT_EQ(counterOf(data), counter);  // no number taken

  const ToolRun ended = first.wait();
  ASSERT_EQ(ended.exitCode, 0) << ended.errors;
  expectAgreement(folder);
  // The sample report gives 41 register lines, and the counter goes from 41 to 82, one number for
  // each, all of them taken by the first run.
  EXPECT_EQ(registerOf(folder).size(), 41u);
  EXPECT_EQ(counterOf(data), "\"82\"");
  EXPECT_FALSE(fs::exists(folder / kFolderLockFileName));
}

TEST_F(ProjectFolder, ALockLeftBehindIsTakenOverOnThisHostAndBrokenOnlyWhenAskedFromAnother) {
  const fs::path data = linkedCopy("DATA");
  const std::string report = kHeader + kGuide;
  // Same host and details as this process but with a dead process number, so the tool can see on
  // this host that the holder no longer runs.
  LockHolder dead = thisProcessAsHolder();
  dead.pid = endedProcess();
  dead.started = "2023-11-14 10:00:00";
  const fs::path folder = out("project");
  writeLock(folder, dead);
  // The report has one row, so the register holds one line after this run.
  const ToolRun takenOver = run(report, data, folder);
  ASSERT_EQ(takenOver.exitCode, 0) << takenOver.errors;
  EXPECT_NE(takenOver.errors.find("took over the lock left by " + lockHolderText(dead) + ", which no longer runs"),
            std::string::npos)
      << takenOver.errors;
  EXPECT_FALSE(fs::exists(folder / kFolderLockFileName));

  // A lock in this process's name: a run that still runs.
  writeLock(folder, thisProcessAsHolder());
  const ToolRun running = run(report, data, folder);
  EXPECT_EQ(running.exitCode, 7) << running.errors;

  // A holder on another host cannot be checked from here, so the tool refuses, asks for
  // --break-lock, and takes no number.
  const LockHolder elsewhere{"drafting-pc-7", 4242, "2023-11-14 09:30:00", "x:1"};
  writeLock(folder, elsewhere);
  const std::string counter = counterOf(data);
  const ToolRun refused = run(kHeader + kGuide + kStop, data, folder);
  EXPECT_EQ(refused.exitCode, 7) << refused.errors;
  EXPECT_NE(refused.errors.find("locked by a run on another host (host drafting-pc-7, process 4242, started "
                                "2023-11-14 09:30:00); if it no longer runs, run again with --break-lock"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(counterOf(data), counter);
  // Still only the guide's line from the takeover run; the refused run added neither the stop nor
  // anything else.
  EXPECT_EQ(registerOf(folder).size(), 1u);

  // With --break-lock the same two-row report runs, adding the stop as the second line.
  const ToolRun broken = run(kHeader + kGuide + kStop, data, folder, {"--break-lock"});
  ASSERT_EQ(broken.exitCode, 0) << broken.errors;
  EXPECT_NE(broken.errors.find("broke the lock held in the name of host drafting-pc-7"), std::string::npos)
      << broken.errors;
  EXPECT_EQ(registerOf(folder).size(), 2u);
  expectAgreement(folder);
}

TEST_F(ProjectFolder, ARunKilledAnywhereLeavesTheNextRunAFolderThatAgreesWithItsRegister) {
  // The second report changes the goal post's L to 2000, drops the stop, repeats the shoe and adds
  // PS-01-02-A.
  const std::string first = kHeader + goalPost("1800") + kStop + kGuide + kShoe;
  const std::string second = kHeader + goalPost("2000") + kGuide + kShoe + kShoe + "PS-01-02-A,0,0,0,0,NEW\r\n";
  // Killed in a first run, or in a re-issue run over a finished first run.
  const struct {
    bool reissue;
    std::string point;
  } cases[] = {{false, "numbered"},  {false, "drawing 1"}, {false, "drawing 3"}, {false, "produced"},
               {true, "numbered"},   {true, "aside"},      {true, "drawing 1"},  {true, "drawing 2"},
               {true, "produced"}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.reissue ? "re-issue killed at " : "first run killed at ") + c.point);
    // Each case has its own data copy and folder, so the counter and files of one case never reach
    // another.
    const fs::path data = linkedCopy("DATA " + c.point + (c.reissue ? " again" : ""));
    setCounter(data, "41");
    const fs::path folder = out("project " + c.point + (c.reissue ? " again" : ""));
    if (c.reissue) {
      ASSERT_EQ(run(first, data, folder, {"--jobs", "1"}).exitCode, 0);
    }
    const std::string report = c.reissue ? second : first;
    const ToolRun killed = run(report, data, folder, {"--jobs", "1"}, c.point);
    // 128 + SIGKILL is how the run reports a process ended by that signal: the tool did not exit
    // on its own.
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.errors;

    // The same report again, now over whatever the killed run left in the folder.
    const ToolRun next = run(report, data, folder, {"--jobs", "1"});
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    expectAgreement(folder);
    // Every row of the report once in the register, not withdrawn; the rest withdrawn.
    std::set<std::string> current;
    for (const RegisterLine& line : registerOf(folder))
      if (line.status != IssueStatus::Withdrawn) current.insert(line.identity.supportNumber + " " + line.identity.lengthL);
    EXPECT_EQ(current.size(), c.reissue ? 4u : 4u);
    EXPECT_EQ(current.count(c.reissue ? "PS-36-04-A 2000" : "PS-36-04-A 1800"), 1u);
    // A second clean run finds nothing to do.
    const ToolRun again = run(report, data, folder, {"--jobs", "1"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    // A third run over an agreeing folder should find no new or revised lines.
    EXPECT_NE(again.errors.find("register: 0 new, 0 revised, "), std::string::npos) << again.errors;
    expectAgreement(folder);
  }
}

TEST_F(ProjectFolder, KeptFilesMissingDamagedOrEditedAreMadeAgainUnderTheirNumbers) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  const std::string report = kHeader + kGuide + kStop + kShoe;
  // Items 1 to 3 take numbers 00041 to 00043, which name their files as item-number.
  ASSERT_EQ(run(report, data, folder).exitCode, 0);
  const std::string guidePage = readFileBytes(folder / "001-00041.pdf");
  const std::string stopDrawing = readFileBytes(folder / "002-00042.dxf");
  // The guide's page cut short, a text of the stop's drawing edited, the shoe's page gone.
  ASSERT_FALSE(writeFileReplacing(folder / "001-00041.pdf", guidePage.substr(0, guidePage.size() / 2)));
  std::string edited = stopDrawing;
  // 11 is the length of "00042 REV A", so only the revision letter in that text changes.
  edited.replace(edited.find("00042 REV A"), 11, "00042 REV Z");
  ASSERT_FALSE(writeFileReplacing(folder / "002-00042.dxf", edited));
  fs::remove(folder / "003-00043.pdf");

  const ToolRun again = run(report, data, folder);
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  for (const char* said : {"item 1 PS-01-03-A 00041 REV A: 001-00041.pdf is not as issued (damaged or edited); made again",
                           "item 2 PS-02-04-A 00042 REV A: 002-00042.dxf is not as issued (damaged or edited); made again",
                           "item 3 PS-04-10-A 00043 REV A: 003-00043.pdf is missing; made again"})
    EXPECT_NE(again.errors.find(said), std::string::npos) << said << "\n" << again.errors;
  // The remade files must match the first issue byte for byte, not just exist.
  EXPECT_EQ(readFileBytes(folder / "001-00041.pdf"), guidePage);
  EXPECT_EQ(readFileBytes(folder / "002-00042.dxf"), stopDrawing);
  for (const RegisterLine& line : registerOf(folder)) {
    EXPECT_EQ(line.revision, "A");
    EXPECT_EQ(line.status, IssueStatus::Unchanged);
  }
  EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(4 + cuttingPages(folder)));
  // 41 plus the three first-issued numbers; remaking files takes no new number.
  EXPECT_EQ(counterOf(data), "\"44\"");
  expectAgreement(folder);
}

TEST_F(ProjectFolder, ARowTheListsLeaveOutKeepsItsDrawing) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  const std::string report = kHeader + kGuide + kStop;
  ASSERT_EQ(run(report, data, folder).exitCode, 0);
  const std::string stop = readFileBytes(folder / "002-00042.dxf");

  // The stop taken out of the sort order: the lists cannot hold its row, which is held back.
  const fs::path sortOrder = gensetsFile(data.parent_path(), GensetsFile::SortOrder);
  std::string order = readFileBytes(sortOrder);
  // Removes the stop's quoted line, CRLF included, from the sort order.
  order.erase(order.find("\"PS-02-04-A\"\r\n"), std::string("\"PS-02-04-A\"\r\n").size());
  fs::remove(sortOrder);
  ASSERT_FALSE(writeFileReplacing(sortOrder, order));
  const ToolRun held = run(report, data, folder);
  // Exit code 4: the run fails because the lists cannot place the stop's row, yet that row's
  // register line and drawing stay as issued.
  EXPECT_EQ(held.exitCode, 4) << held.errors;
  bool kept = false;
  for (const RegisterLine& line : registerOf(folder))
    if (line.identity.supportNumber == "PS-02-04-A") {
      kept = true;
      EXPECT_EQ(line.status, IssueStatus::Unchanged);
      EXPECT_EQ(line.drawingNumber, "00042");
    }
  EXPECT_TRUE(kept);
  EXPECT_EQ(readFileBytes(folder / "002-00042.dxf"), stop);
  // The held-back drawing is not moved aside.
  EXPECT_FALSE(fs::exists(folder / "superseded"));
  expectAgreement(folder);
}

TEST_F(ProjectFolder, AFailedReissueLeavesTheListsDescribingTheDrawingInTheFolder) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  ASSERT_EQ(run(kHeader + goalPost("1800") + kGuide, data, folder).exitCode, 0);
  const std::string issuedGoalPost = readFileBytes(folder / "001-00041.dxf");
  // superseded/ cannot be made: the goal post's files cannot go aside, so its re-issue fails.
  std::ofstream(folder / "superseded") << "in the way";
  const ToolRun failed = run(kHeader + goalPost("2000") + kGuide, data, folder);
  EXPECT_EQ(failed.exitCode, 4) << failed.errors;
  // The goal post's issued drawing is still in place after the failed re-issue.
  EXPECT_EQ(readFileBytes(folder / "001-00041.dxf"), issuedGoalPost);
  for (const RegisterLine& line : registerOf(folder))
    if (line.identity.supportNumber == "PS-36-04-A") {
      EXPECT_EQ(line.identity.lengthL, "1800");
      EXPECT_EQ(line.revision, "A");
    }
  // The lists and the workbook describe the goal post of 1800 that is in the folder.
  const std::string summary = readFileBytes(folder / "ReportSummaryFile.csv");
  EXPECT_NE(summary.find("\"PS-36-04-A\",\"GOAL POST\",\"1800\""), std::string::npos) << summary;
  // No 2000 anywhere in the summary, not only not on the goal post's row.
  EXPECT_EQ(summary.find("2000"), std::string::npos) << summary;
  // Prints every row of the workbook's Summary sheet so the test can search the printed text for
  // lengths.
  const ToolRun sheets = runProgram("/usr/bin/python3", {"-c",
      "import openpyxl,sys\n"
      "book = openpyxl.load_workbook(sys.argv[1])\n"
      "for row in book['Summary'].iter_rows(values_only=True): print(row)\n",
      (folder / "project.xlsx").string()}, scratch);
  ASSERT_EQ(sheets.exitCode, 0) << sheets.errors;
  EXPECT_NE(sheets.output.find("1800"), std::string::npos) << sheets.output;
  EXPECT_EQ(sheets.output.find("2000"), std::string::npos) << sheets.output;
  expectAgreement(folder);
}

TEST_F(ProjectFolder, RegisterEditsThatCannotBeTrueAreRefusedWithTheirLine) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  const std::string report = kHeader + kGuide + kStop;
  ASSERT_EQ(run(report, data, folder).exitCode, 0);
  const std::string issued = readFileBytes(folder / "register.csv");
  // Replaces the first occurrence only; the text being replaced must be present in the issued
  // register.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = issued;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string name;
    std::string text;
    std::string says;
  } refusals[] = {
      {"one number on two lines", edited(",00042,", ",00041,"), "line 3: DRAWING NO 00041 is also on line 2"},
      {"a number not of the counter", edited(",00042,", ",D-42,"),
       "line 3: DRAWING NO \"D-42\" is not a number of the drawing-number counter"},
      {"a line deleted", edited(issued.substr(issued.find("\r\n2,") + 2), ""),
       "002-00042.dxf is in the folder but in no line of register.csv"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(writeFileReplacing(folder / "register.csv", c.text));
    const ToolRun refused = run(report, data, folder);
    EXPECT_EQ(refused.exitCode, 4) << refused.errors;
    EXPECT_NE(refused.errors.find(c.says), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("nothing written"), std::string::npos) << refused.errors;
    // A refused run leaves the edited register as it is, and the counter stays at 43 after the
    // first run's two numbers.
    EXPECT_EQ(readFileBytes(folder / "register.csv"), c.text);
    EXPECT_EQ(counterOf(data), "\"43\"");
  }

  // Through a spreadsheet, "00041" comes back as "41": the same numbers, nothing drawn again.
  ASSERT_FALSE(writeFileReplacing(folder / "register.csv", edited(",00041,", ",41,")));
  const ToolRun spreadsheet = run(report, data, folder);
  ASSERT_EQ(spreadsheet.exitCode, 0) << spreadsheet.errors;
  EXPECT_NE(spreadsheet.errors.find("register: 0 new, 0 revised, 2 unchanged"), std::string::npos) << spreadsheet.errors;
  EXPECT_EQ(readFileBytes(folder / "register.csv").find(",41,"), std::string::npos);
  expectAgreement(folder);

  // A number above the counter (issued from another copy of the tree): the counter moves past it.
  std::string far = readFileBytes(folder / "register.csv");
  // 7 is the length of ",00042,"; the stop's files are renamed to match its new number.
  far.replace(far.find(",00042,"), 7, ",00090,");
  ASSERT_FALSE(writeFileReplacing(folder / "register.csv", far));
  fs::rename(folder / "002-00042.dxf", folder / "002-00090.dxf");
  fs::rename(folder / "002-00042.pdf", folder / "002-00090.pdf");
  const ToolRun past = run(report + kShoe, data, folder);
  ASSERT_EQ(past.exitCode, 0) << past.errors;
  // The counter moves to 00091, one above 00090, so the added shoe is drawn as 00091 and the
  // counter ends at 92.
  EXPECT_NE(past.errors.find("the drawing-number counter moved to 00091, past the highest number of register.csv"),
            std::string::npos)
      << past.errors;
  EXPECT_TRUE(fs::exists(folder / "003-00091.dxf"));
  EXPECT_EQ(counterOf(data), "\"92\"");
  expectAgreement(folder);
}

TEST_F(ProjectFolder, AnOutputFolderThatCannotBeMadeIsFoundBeforeAnyNumberIsTaken) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path dangling = out("dangling");
  // A link to a path whose parent does not exist, so the output folder cannot be made through it.
  fs::create_symlink(out("nowhere") / "project", dangling);
  // A second attempt finds the same failure; the refused runs must not change the counter, which
  // is checked after both.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ToolRun refused = run(kHeader + kGuide + kStop, data, dangling);
    EXPECT_EQ(refused.exitCode, 6) << refused.errors;
    EXPECT_NE(refused.errors.find("cannot make the folder " + dangling.string()), std::string::npos) << refused.errors;
  }
  EXPECT_EQ(counterOf(data), "\"41\"");
}

}  // namespace
}  // namespace korvath
