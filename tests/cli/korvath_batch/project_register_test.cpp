// korvath-batch project and the register of its folder, run after run on a
// few rows: first issues, a re-run that touches nothing, a row's length
// changed, a row removed and one added, a data-tree edit, a dry run, a
// damaged register, and the same files whatever the number of workers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ground/file_io.h"
#include "project/register_file.h"
#include "project_tool.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::counterOf;
using testing::filesIn;
using testing::readFileBytes;
using testing::ToolRun;

// Days after the first run's moment.
std::string dayAfterFirst(int days) { return std::to_string(1700000000LL + 86400LL * days); }

const std::string kHeader = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
constexpr const char* kGuide = "PS-01-03-A,0,0,0,0,LINE 4\r\n";
constexpr const char* kStop = "PS-02-04-A,0,0,0,0,LINE 6\r\n";
constexpr const char* kShoe = "PS-04-10-A,0,0,0,0,LINE 8\r\n";
std::string goalPost(const std::string& l = "1800") { return "PS-36-04-A," + l + ",1500,0,0,\"PUMP P-101, GRADE\"\r\n"; }

// Where each file of a folder (and superseded/) is on the disk and when it
// was last written: a file left alone keeps both.
std::map<std::string, std::pair<ino_t, std::int64_t>> fileStamps(const fs::path& folder) {
  std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status;
    if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &status) != 0) continue;
    stamps[fs::relative(entry.path(), folder).string()] = {
        status.st_ino, static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
  }
  return stamps;
}

class ProjectRegister : public testing::ProjectToolTest {
 protected:
  std::vector<RegisterLine> registerOf(const fs::path& folder) const {
    const RegisterReading read = readRegister(readFileBytes(folder / "register.csv"));
    EXPECT_FALSE(read.fault) << read.fault->line << ": " << read.fault->what;
    return read.lines;
  }
  // Item, drawing number, revision, status and date of each line, one text a line.
  std::vector<std::string> issues(const fs::path& folder) const {
    std::vector<std::string> texts;
    for (const RegisterLine& line : registerOf(folder))
      texts.push_back(std::to_string(line.item) + " " + line.identity.supportNumber + " " + line.drawingNumber + " " +
                      line.revision + " " + std::string(issueStatusText(line.status)) + " " + line.date);
    return texts;
  }
  ToolRun run(const std::string& report, const fs::path& data, const fs::path& folder, const std::string& epoch,
              std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {scratch.write("report.csv", report).string(), "--out", folder.string(),
                                          "--data", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return project(arguments, epoch);
  }
};

TEST_F(ProjectRegister, IssuesKeepsRevisesAndWithdrawsRunAfterRun) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "41");
  const fs::path folder = out("project");
  const std::string first = kHeader + goalPost() + kStop + kGuide + kGuide;

  // A first run: every drawing new at revision A, numbered by the counter in summary order.
  const ToolRun issued = run(first, data, folder, dayAfterFirst(0), {"--jobs", "3"});
  ASSERT_EQ(issued.exitCode, 0) << issued.errors;
  EXPECT_EQ(issues(folder), (std::vector<std::string>{"1 PS-01-03-A 00041 A NEW 2023-11-14",
                                                      "2 PS-02-04-A 00042 A NEW 2023-11-14",
                                                      "3 PS-36-04-A 00043 A NEW 2023-11-14"}));
  EXPECT_EQ(counterOf(data), "\"44\"");
  EXPECT_NE(issued.errors.find("register: 3 new, 0 revised, 0 unchanged, 0 withdrawn"), std::string::npos);
  // Each line with its support's mass and the row's: the guide's two weigh twice one.
  for (const RegisterLine& line : registerOf(folder)) {
    ASSERT_FALSE(line.massEach.empty()) << line.identity.supportNumber;
    EXPECT_NEAR(std::stod(line.mass), std::stod(line.massEach) * std::stod(line.quantity), 0.001)
        << line.identity.supportNumber;
  }
  EXPECT_NE(readFileBytes(folder / "003-00043.dxf").find("\n00043 REV A\r\n"), std::string::npos);
  const std::string goalPostA = readFileBytes(folder / "003-00043.dxf");
  const std::string goalPostPageA = readFileBytes(folder / "003-00043.pdf");

  // The same report a day later: nothing changed, nothing written but the lists, the counter where it was.
  auto before = fileStamps(folder);
  const ToolRun again = run(first, data, folder, dayAfterFirst(1), {"--jobs", "3"});
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_EQ(issues(folder), (std::vector<std::string>{"1 PS-01-03-A 00041 A UNCHANGED 2023-11-14",
                                                      "2 PS-02-04-A 00042 A UNCHANGED 2023-11-14",
                                                      "3 PS-36-04-A 00043 A UNCHANGED 2023-11-14"}));
  EXPECT_EQ(again.output.find(".dxf"), std::string::npos) << again.output;
  EXPECT_EQ(again.output.find("-000"), std::string::npos) << again.output;
  auto after = fileStamps(folder);
  for (const char* stem : {"001-00041", "002-00042", "003-00043"})
    for (const char* extension : {".dxf", ".pdf"}) {
      const std::string file = std::string(stem) + extension;
      EXPECT_EQ(after.at(file), before.at(file)) << file << " was written again";
    }
  EXPECT_EQ(counterOf(data), "\"44\"");

  // The goal post's L changed: the same drawing, its number kept, at revision B; the old files superseded.
  const std::string edited = kHeader + goalPost("2000") + kStop + kGuide + kGuide;
  before = fileStamps(folder);
  const ToolRun revised = run(edited, data, folder, dayAfterFirst(2), {"--jobs", "3"});
  ASSERT_EQ(revised.exitCode, 0) << revised.errors;
  EXPECT_EQ(issues(folder), (std::vector<std::string>{"1 PS-01-03-A 00041 A UNCHANGED 2023-11-14",
                                                      "2 PS-02-04-A 00042 A UNCHANGED 2023-11-14",
                                                      "3 PS-36-04-A 00043 B REVISED 2023-11-16"}));
  EXPECT_EQ(readFileBytes(folder / "superseded" / "003-00043-REV-A.dxf"), goalPostA);
  EXPECT_EQ(readFileBytes(folder / "superseded" / "003-00043-REV-A.pdf"), goalPostPageA);
  const std::string goalPostB = readFileBytes(folder / "003-00043.dxf");
  EXPECT_NE(goalPostB.find("\n00043 REV B\r\n"), std::string::npos);
  EXPECT_NE(goalPostB.find("\n2000\r\n"), std::string::npos);
  after = fileStamps(folder);
  for (const char* file : {"001-00041.dxf", "001-00041.pdf", "002-00042.dxf", "002-00042.pdf"})
    EXPECT_EQ(after.at(file), before.at(file)) << file << " was written again";
  EXPECT_EQ(counterOf(data), "\"44\"");

  // The stop removed and a shoe added: the stop withdrawn, the shoe new with the counter's next number.
  const std::string changed = kHeader + goalPost("2000") + kGuide + kGuide + kShoe;
  const ToolRun withdrawn = run(changed, data, folder, dayAfterFirst(3), {"--jobs", "3"});
  ASSERT_EQ(withdrawn.exitCode, 0) << withdrawn.errors;
  EXPECT_EQ(issues(folder), (std::vector<std::string>{"1 PS-01-03-A 00041 A UNCHANGED 2023-11-14",
                                                      "2 PS-04-10-A 00044 A NEW 2023-11-17",
                                                      "3 PS-36-04-A 00043 B UNCHANGED 2023-11-16",
                                                      "2 PS-02-04-A 00042 A WITHDRAWN 2023-11-17"}));
  EXPECT_FALSE(fs::exists(folder / "002-00042.dxf"));
  EXPECT_TRUE(fs::exists(folder / "superseded" / "002-00042-REV-A.dxf"));
  EXPECT_TRUE(fs::exists(folder / "superseded" / "002-00042-REV-A.pdf"));
  EXPECT_TRUE(fs::exists(folder / "002-00044.pdf"));
  EXPECT_EQ(counterOf(data), "\"45\"");
  // The cover lists every drawing ever issued, the withdrawn one too.
  const ToolRun cover = runProgram("pdftotext", {"-layout", "-l", "1", (folder / "project.pdf").string(), "-"}, scratch);
  EXPECT_TRUE(std::regex_search(cover.output, std::regex(R"(2\s+00042\s+A\s+WITHDRAWN\s+2023-11-17\s+PS-02-04-A)")))
      << cover.output;
  // The cover, the three drawings in the report and the cutting plan of their steel.
  EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(4 + cuttingPages(folder)));

  // A dry run of one more guide: the plan, with its reason, and nothing written. Without
  // the stamp of the inputs every fingerprint is made again, and the unchanged stay unchanged.
  fs::remove(folder / ".register-inputs");
  before = fileStamps(folder);
  const std::map<std::string, std::string> bytes = filesIn(folder);
  const ToolRun dry = run(changed + kGuide, data, folder, dayAfterFirst(4), {"--dry-run"});
  ASSERT_EQ(dry.exitCode, 0) << dry.errors;
  EXPECT_EQ(dry.output,
            "REVISED   001 PS-01-03-A  00041 REV B  its quantity changed from 2 to 3\n"
            "UNCHANGED 002 PS-04-10-A  00044 REV A  unchanged\n"
            "UNCHANGED 003 PS-36-04-A  00043 REV B  unchanged\n"
            "WITHDRAWN 002 PS-02-04-A  00042 REV A  withdrawn 2023-11-17\n"
            "0 new, 1 revised, 2 unchanged, 1 withdrawn\n");
  EXPECT_EQ(fileStamps(folder), before);
  EXPECT_EQ(filesIn(folder), bytes);
  EXPECT_EQ(counterOf(data), "\"45\"");

  // A register edited into nonsense stops the run at its line; nothing is renumbered or written.
  std::string damaged = readFileBytes(folder / "register.csv");
  const std::size_t third = damaged.find("\n", damaged.find("\n", damaged.find("\n") + 1) + 1) + 1;
  damaged.replace(damaged.find(",B,UNCHANGED,", third), 13, ",B2,UNCHANGED,");
  ASSERT_FALSE(writeFileReplacing(folder / "register.csv", damaged));
  before = fileStamps(folder);
  const ToolRun refused = run(changed, data, folder, dayAfterFirst(5));
  EXPECT_EQ(refused.exitCode, 4);
  EXPECT_NE(refused.errors.find("register.csv line 4: REV \"B2\" is not a revision (capital letters A to Z); nothing "
                                "written"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(refused.output, "");
  EXPECT_EQ(fileStamps(folder), before);
  EXPECT_EQ(counterOf(data), "\"45\"");
}

TEST_F(ProjectRegister, ADataTreeEditRevisesExactlyTheDrawingsOfThatStandard) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "1");
  const fs::path folder = out("project");
  const std::string report = std::string(kHeader) + "PS-01-03-A,0,0,0,0,A\r\nPS-01-03-A,0,0,0,0,B\r\n" +
                             "PS-01-02-A,0,0,0,0,C\r\n" + kStop;
  ASSERT_EQ(run(report, data, folder, dayAfterFirst(0)).exitCode, 0);

  // PS-01-03's row of its series database: a dimension of its drawings changes.
  const fs::path database = data / "DATA_Metric" / "PS-01" / "PS-01-01" / "PS-01-01.csv";
  std::string rows = readFileBytes(database);
  const std::size_t row = rows.find("\nPS-01-03,4 INCH NB,114.3,150,");
  ASSERT_NE(row, std::string::npos) << rows;
  rows.replace(row + std::string("\nPS-01-03,4 INCH NB,114.3,").size(), 3, "165");
  fs::remove(database);  // a hard link to the bundled file
  ASSERT_FALSE(writeFileReplacing(database, rows));

  const ToolRun rerun = run(report, data, folder, dayAfterFirst(1));
  ASSERT_EQ(rerun.exitCode, 0) << rerun.errors;
  EXPECT_EQ(issues(folder), (std::vector<std::string>{"1 PS-01-02-A 00001 A UNCHANGED 2023-11-14",
                                                      "2 PS-01-03-A 00002 B REVISED 2023-11-15",
                                                      "3 PS-01-03-A 00003 B REVISED 2023-11-15",
                                                      "4 PS-02-04-A 00004 A UNCHANGED 2023-11-14"}));
  EXPECT_NE(readFileBytes(folder / "002-00002.dxf").find("\n165\r\n"), std::string::npos);
}

TEST_F(ProjectRegister, TheSameFilesWhateverTheWorkers) {
  const std::string report = kHeader + goalPost() + kStop + kGuide;
  const std::string edited = kHeader + goalPost("1900") + kStop + kGuide;
  std::map<std::string, std::string> files[2];
  const char* jobs[] = {"1", "3"};
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(jobs[j]);
    const fs::path data = linkedCopy(std::string("DATA-") + jobs[j]);
    setCounter(data, "41");
    const fs::path folder = out(std::string("jobs-") + jobs[j]);
    ASSERT_EQ(run(report, data, folder, dayAfterFirst(0), {"--jobs", jobs[j]}).exitCode, 0);
    ASSERT_EQ(run(edited, data, folder, dayAfterFirst(1), {"--jobs", jobs[j]}).exitCode, 0);
    files[j] = filesIn(folder);
    for (const auto& [name, bytes] : filesIn(folder / "superseded")) files[j]["superseded/" + name] = bytes;
  }
  EXPECT_EQ(files[0].size(), 16u);  // 3 drawings, the register, 4 lists, workbook, PDF, cutting plan; 2 superseded
  EXPECT_TRUE(files[0] == files[1]);
  for (const auto& [name, bytes] : files[0])
    EXPECT_TRUE(files[1].count(name) && files[1].at(name) == bytes) << name << " differs";
}

}  // namespace
}  // namespace korvath
