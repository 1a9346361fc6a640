// The report file: the remembered path, the format checks, the long failure
// message, Load Report with its dialog, and the series descriptions.
#include <gtest/gtest.h>

#include "report_tree.h"
#include "reports/report_file.h"

namespace korvath::testing {
namespace {

// FakeOpenDialog records every request and answers each one with the preset path; the empty
// default answer is what ChooseReport treats as a dialog closed without a file.
class FakeOpenDialog : public OpenDialogPort {
 public:
  std::string chooseFile(const OpenFileRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::string answer;
  std::vector<OpenFileRequest> requests;
};

// load moves the current path into previousReportPath before writing the content under the tree's
// reports folder and loading it, so a failed load has a path to fall back on.
class ReportFileTest : public ::testing::Test {
 protected:
  bool load(const std::string& content) {
    state.previousReportPath = state.reportPath;
    state.reportPath = tree.writeReport("report.csv", content);
    return LoadReport(state, tree.base(), "help@example.com", tree.ui);
  }

  ReportTree tree;
  ReportState state;
};

// LoadReportPath settles on the Sample Report in GENSETS and at once rewrites ReportPath.txt as
// the quoted path followed by CR LF, with no message.
TEST_F(ReportFileTest, DefaultPathNamesTheSampleReportAndIsWrittenBackAtOnce) {
  LoadReportPath(state, tree.base(), tree.ui);
  const std::string sample = (tree.base() / "DATA/GENSETS/Sample Report.csv").string();
  EXPECT_EQ(state.reportPath, sample);
  EXPECT_EQ(state.reportFileName, "Sample Report.csv");
  EXPECT_EQ(tree.gensets("ReportPath.txt"), "\"" + sample + "\"\r\n");
  EXPECT_TRUE(tree.ui.messages.empty());
}

// With ReportPath.txt gone, the path already in the state is kept and one message names the step.
TEST_F(ReportFileTest, UnreadablePathFileSaysSoAndKeepsThePath) {
  state.reportPath = "/somewhere/old.csv";
  std::filesystem::remove(tree.base() / "DATA/GENSETS/ReportPath.txt");
  LoadReportPath(state, tree.base(), tree.ui);
  EXPECT_EQ(state.reportPath, "/somewhere/old.csv");
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at Load Report Path"});
}

// Blanks around the header names and around the unquoted 500.0 are ignored, but 500.0 is not
// rewritten as 500, and a quoted note keeps its comma and its blanks. The saved path file is
// rewritten for the new report.
TEST_F(ReportFileTest, RowsAreKeptExactlyAsReadAndThePathIsSaved) {
  ASSERT_TRUE(load("  SUPPORT NUMBER ,L=, H=,L1=,L2=,CUSTOM NOTE  \r\n"
                   "PS-01-01-A,500,300,0,0,\"NOTE 1, SEE DETAIL\"\r\n"
                   "PS-01-01-A,  500.0,300,0,0,\"  BLANKS KEPT  \"\r\n"));
  ASSERT_EQ(state.reportRowCount(), 2);
  EXPECT_EQ(state.reportRows[0], (ReportRow{"PS-01-01-A", "500", "300", "0", "0", "NOTE 1, SEE DETAIL", ""}));
  EXPECT_EQ(state.reportRows[1].lengthL, "500.0");
  EXPECT_EQ(state.reportRows[1].customNote, "  BLANKS KEPT  ");
  EXPECT_EQ(state.reportFileName, "report.csv");
  EXPECT_EQ(tree.gensets("ReportPath.txt"), "\"" + state.reportPath + "\"\r\n");
}

// Doubled quotes inside a quoted value become one quote, commas inside quotes stay in the value,
// and the CSV UTF-8 file loads with its note bytes unchanged.
TEST_F(ReportFileTest, ReportsAsSpreadsheetsAndTheListsWriteThemLoad) {
  const std::string header = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  const struct {
    const char* what;
    std::string content;
    const char* note;
  } cases[] = {
      {"doubled quotes", header + "PS-01-01-A,500,300,0,0,\"A \"\"QUOTED\"\" WORD\"\r\n", "A \"QUOTED\" WORD"},
      {"inch mark and comma", header + "PS-01-01-A,500,300,0,0,\"PIPE 6\"\" NB, RACK\"\r\n", "PIPE 6\" NB, RACK"},
      {"CSV UTF-8", "\xEF\xBB\xBF" + header + "PS-01-01-A,500,300,0,0,GR\xC3\x96\xC3\x9F" "E\r\n", "GR\xC3\x96\xC3\x9F" "E"},
      {"every value quoted", "\"SUPPORT NUMBER\",\"L=\",\"H=\",\"L1=\",\"L2=\",\"CUSTOM NOTE\"\r\n"
                             "\"PS-01-01-A\",\"500\",\"300\",\"0\",\"0\",\"\"\"X\"\"\"\r\n", "\"X\""},
  };
  // Messages are cleared before each case, so the check at the end sees only that case's load.
  for (const auto& c : cases) {
    tree.ui.clear();
    ASSERT_TRUE(load(c.content)) << c.what;
    ASSERT_EQ(state.reportRowCount(), 1) << c.what;
    EXPECT_EQ(state.reportRows[0].supportNumber, "PS-01-01-A") << c.what;
    EXPECT_EQ(state.reportRows[0].customNote, c.note) << c.what;
    EXPECT_TRUE(tree.ui.messages.empty()) << c.what;
  }
}

TEST_F(ReportFileTest, RowsKnowTheLineTheyBeginOn) {
  ASSERT_TRUE(load("SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                   "PS-01-01-A,500,300,0,0,\"TWO\r\nLINES\"\r\n"
                   "\r\n"  // an empty line is no row
                   "PS-02-01-A,600,400,0,0\r\n"
                   "PS-03-01-A,1,2,3,4,N\r\n"));
  std::vector<int> lines;
  std::vector<std::size_t> values;
  for (const ReportRow& row : state.reportRows) {
    lines.push_back(row.line);
    values.push_back(row.valuesOnLine);
  }
  EXPECT_EQ(lines, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(values, (std::vector<std::size_t>{6, 5, 6}));
  EXPECT_EQ(state.reportRows[0].customNote, "TWO\r\nLINES");
}

// Every case fails with a single Error message with the exclamation icon, whose text holds the
// file's path and the help address passed in. The header match is case-sensitive and needs exactly
// six values and at least one row after it.
TEST_F(ReportFileTest, FileThatIsNotAReportFailsWithTheLongMessage) {
  struct Case {
    const char* what;
    std::string content;
  };
  const std::string header = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  const Case cases[] = {
      {"lower-case l", "SUPPORT NUMBER,l=,H=,L1=,L2=,CUSTOM NOTE\r\nPS-01-01-A,1,2,3,4,N\r\n"},
      {"header only", header},
      {"header of seven values", "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE,\r\nPS-01-01-A,1,2,3,4,N\r\n"},
      {"empty lines only", header + "\r\n\r\n"},
      {"five header values", "SUPPORT NUMBER,L=,H=,L1=,L2=\r\n"},
      {"empty file", ""},
  };
  // previousReportPath is set before each failure, so the check below sees the path restored from
  // it.
  for (const Case& c : cases) {
    tree.ui.clear();
    state.reportPath = tree.writeReport("bad.csv", c.content);
    state.previousReportPath = "/earlier/first.csv";
    EXPECT_FALSE(LoadReport(state, tree.base(), "help@example.com", tree.ui)) << c.what;
    ASSERT_EQ(tree.ui.messages.size(), 1u) << c.what;
    const Message& message = tree.ui.messages[0];
    EXPECT_EQ(message.title, "Error");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(message.text,
              "An error has occurred at Load Report. The file Korvath is attempting to load is " +
                  (tree.base() / "reports/bad.csv").string() +
                  ". Report Files have to be in the format: \xC2\xA6 SUPPORT NUMBER \xC2\xA6 L= \xC2\xA6 H= \xC2\xA6 "
                  "L1= \xC2\xA6 L2= \xC2\xA6 CUSTOM NOTE \xC2\xA6 and not contain any punctuation characters. The "
                  "first row of the table has to have the above column descriptions. For guidance there is a Sample "
                  "Report file in the Korvath GENSETS folder. If you can't determine why a report file will not "
                  "load, send it to help@example.com for evaluation")
        << c.what;
    // After a failed load both the path and the file name shown go back to the earlier report.
    EXPECT_EQ(state.reportPath, "/earlier/first.csv");
    EXPECT_EQ(state.reportFileName, "first.csv");
  }
}

// Values are placed by position within their own line: the unquoted comma leaves NOTE as the note
// and drops SEE DETAIL, counted as 7 values, and the five-value line gets an empty note without
// taking a value from the next line.
TEST_F(ReportFileTest, ALineOfMoreOrFewerValuesStaysOnItsLineNeverShiftingTheNext) {
  // An unquoted comma in a note makes seven values; a line of five lacks its note.
  ASSERT_TRUE(load("SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                   "PS-01-01-A,500,300,0,0,NOTE, SEE DETAIL\r\n"
                   "PS-02-01-A,600,400,0,0\r\n"
                   "PS-03-01-A,1,2,3,4,N\r\n"));
  ASSERT_EQ(state.reportRowCount(), 3);
  EXPECT_EQ(state.reportRows[0].supportNumber, "PS-01-01-A");
  EXPECT_EQ(state.reportRows[0].customNote, "NOTE");
  EXPECT_EQ(state.reportRows[0].valuesOnLine, 7u);
  EXPECT_EQ(state.reportRows[1].supportNumber, "PS-02-01-A");
  EXPECT_EQ(state.reportRows[1].lengthL, "600");
  EXPECT_EQ(state.reportRows[1].valuesOnLine, 5u);
  EXPECT_EQ(state.reportRows[2], (ReportRow{"PS-03-01-A", "1", "2", "3", "4", "N", {}, 4}));
}

// ChooseReport loads the chosen file and saves its path only on success. The second file's header
// has CUSTOM note in lower case, so it fails and its rows, name, path and saved path file all stay
// those of the first, with one message.
TEST_F(ReportFileTest, FailedSecondReportKeepsTheFirstRowsCaptionAndSavedPath) {
  FakeOpenDialog dialog;
  dialog.answer = tree.writeReport("first.csv", reportFileOf({reportRow(kA), reportRow(kB)}));
  ASSERT_EQ(ChooseReport(state, tree.base(), "help@example.com", dialog, tree.ui), ChooseReportResult::Loaded);
  const std::string saved = tree.gensets("ReportPath.txt");
  ASSERT_EQ(saved, "\"" + dialog.answer + "\"\r\n");
  const std::vector<ReportRow> firstRows = state.reportRows;

  dialog.answer = tree.writeReport("second.csv", "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM note\r\nPS-01-01-A,1,2,3,4,N\r\n");
  EXPECT_EQ(ChooseReport(state, tree.base(), "help@example.com", dialog, tree.ui), ChooseReportResult::Failed);
  EXPECT_EQ(state.reportRows, firstRows);
  EXPECT_EQ(state.reportFileName, "first.csv");
  EXPECT_EQ(state.reportPath, (tree.base() / "reports/first.csv").string());
  EXPECT_EQ(tree.gensets("ReportPath.txt"), saved);
  EXPECT_EQ(tree.ui.messages.size(), 1u);

  // The dialog opens on the current report with the one filter entry.
  ASSERT_EQ(dialog.requests.size(), 2u);
  // The second request opens on the current report's full path as its initial folder, with a
  // single csv filter.
  EXPECT_EQ(dialog.requests[1].title, "Open");
  EXPECT_EQ(dialog.requests[1].initialFolder, (tree.base() / "reports/first.csv").string());
  EXPECT_EQ(dialog.requests[1].filterLabel, "Alls Files (*.csv)");
  EXPECT_EQ(dialog.requests[1].filterPattern, "*.csv");
}

// An empty answer gives Cancelled: the path, the rows and the messages are left as they were.
TEST_F(ReportFileTest, ClosingTheDialogWithoutAFileChangesNothing) {
  ASSERT_TRUE(load(reportFileOf({reportRow(kA)})));
  FakeOpenDialog dialog;
  const std::string path = state.reportPath;
  EXPECT_EQ(ChooseReport(state, tree.base(), "help@example.com", dialog, tree.ui), ChooseReportResult::Cancelled);
  EXPECT_EQ(state.reportPath, path);
  EXPECT_EQ(state.reportRowCount(), 1);
  EXPECT_TRUE(tree.ui.messages.empty());
}

// A row takes the description of its series, the last matching entry in the lists; so PS-01-07-C
// gets the same text as kA, and a number with no matching entry gets empty text.
TEST_F(ReportFileTest, RowsOfOneSeriesShareTheLastMatchingDescription) {
  ASSERT_TRUE(load(reportFileOf({reportRow(kA), reportRow("PS-01-07-C"), reportRow(kB), reportRow("PS-09-01-A")})));
  SupportLists lists;
  AttachShortDescriptions(state, lists, tree.base(), tree.ui);
  EXPECT_EQ(state.reportRows[0].shortDescription, "PIPE GUIDE");
  EXPECT_EQ(state.reportRows[1].shortDescription, "PIPE GUIDE");
  EXPECT_EQ(state.reportRows[2].shortDescription, "SHOE");
  EXPECT_EQ(state.reportRows[3].shortDescription, "");
}

// Either slash or backslash counts as a separator; a bare name with no separator gives empty text,
// not the name itself.
TEST(ReportFileName, IsThePartAfterTheLastSeparator) {
  EXPECT_EQ(reportFileNameOf("/a/b/Sample Report.csv"), "Sample Report.csv");
  EXPECT_EQ(reportFileNameOf("C:\\DATA\\x.csv"), "x.csv");
  EXPECT_EQ(reportFileNameOf("x.csv"), "");
}

}  // namespace
}  // namespace korvath::testing
