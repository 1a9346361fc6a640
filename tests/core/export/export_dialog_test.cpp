/*
 * Tests the Export As flow on the ExportTree fixture. A scripted save dialog supplies the chosen
 * paths, and a recording user interface supplies Yes/No answers and collects every message. Each
 * test then checks the written file, the ExportPath.txt and DRAWING_NO.txt values in GENSETS, and
 * the in-memory drawing number. Together the tests pin down the order of steps: ask for a file,
 * confirm any overwrite, write, warn about lost characters, confirm. They also pin down when the
 * folder is remembered and when the counter moves: it moves even on a failed write, but not on
 * cancel.
 */
#include "export/export_dialog.h"

#include <gtest/gtest.h>

#include <deque>

#include "ground/value_writer.h"
#include "export_fixture.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ExportTree;
using testing::readFileBytes;

// Answers the save dialog from a queue (cancelling when it runs out) and
// remembers what it was opened with.
class ScriptedSaveDialog : public SaveDialogPort {
 public:
  // Records each request before answering, so tests can compare what every reopening of the dialog
  // was given. An empty queue means Cancel.
  std::optional<fs::path> chooseSaveFile(const SaveDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<fs::path> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<fs::path>> answers;
  std::vector<SaveDialogRequest> requests;
};

class ExportAsTest : public ::testing::Test {
 protected:
  ExportAsTest() {
    home = tree.folder.path() / "home";
    projects = tree.folder.path() / "projects";
    fs::create_directories(home);
    fs::create_directories(projects);
  }
  // Every call works on the same fixture state, so a second run sees the folder and counter the
  // first one left. exportFolder is the folder held in memory, used when ExportPath.txt cannot be
  // read.
  ExportResult run() { return ExportAs(tree.session.support, tree.session.references, tree.session.ui, dialog, home, exportFolder); }
  std::string gensets(const char* name) { return tree.folder.read(std::string("DATA/GENSETS/") + name); }
  // GENSETS files hold values in ValueWriter's text form, so expected contents are built the same
  // way instead of being spelled out with quotes.
  std::string quoted(const std::string& value) { return ValueWriter().text(value).content(); }

  ExportTree tree;
  ScriptedSaveDialog dialog;
  fs::path home, projects;
  std::string exportFolder;
};

// The counter file starts at 41. Exporting drawing number "41" moves it to 42 and zero-pads the
// support number to "00042".
TEST_F(ExportAsTest, WritesConfirmsAndMovesTheCounterOn) {
  tree.support.outputDrawingNumber = "41";
  const fs::path target = projects / "PUMP-7.dxf";  // another name than proposed
  dialog.answers = {target};
  ExportResult result = run();
  EXPECT_EQ(result.outcome, ExportOutcome::Exported);
  EXPECT_EQ(result.exportPath, target);
  EXPECT_TRUE(fs::file_size(target) > 0);
  // "default" opened the home folder and was written back at once.
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0], (SaveDialogRequest{"Export As", "41.dxf", home.string() + "/", "dxf",
                                                   "All Files (*.dxf)", "*.dxf"}));
  // The folder of the chosen file is stored, not the "default" value that sent the dialog to the
  // home folder.
  EXPECT_EQ(gensets("ExportPath.txt"), quoted(projects.string() + "/"));
  EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted("42"));
  EXPECT_EQ(tree.support.outputDrawingNumber, "00042");
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_EQ(tree.ui.messages[0], (Message{"Your drawing has been exported to " + target.string(), "Confirmation",
                                          MessageIcon::Information, MessageButtons::Ok}));
}

TEST_F(ExportAsTest, ACharacterTheDrawingCannotHoldIsSaidBeforeTheConfirmation) {
  tree.support.customNote = "PIPE \xCE\xA9 12";
  tree.support.outputDrawingNumber = "N\xC2\xBA 41";  // Nº: Windows-1252 has it
  const fs::path target = projects / "note.dxf";
  dialog.answers = {target};
  EXPECT_EQ(run().outcome, ExportOutcome::Exported);
  ASSERT_EQ(tree.ui.messages.size(), 2u);
  EXPECT_EQ(tree.ui.messages[0],
            (Message{"The custom note holds characters that a drawing cannot hold (\xCE\xA9); they are written as \"?\".",
                     "Export To Cad", MessageIcon::Exclamation, MessageButtons::Ok}));
  EXPECT_EQ(tree.ui.messages[1].title, "Confirmation");
  // The unwritable character is written as "?" in the CUSTOM NOTE line of the file.
  EXPECT_NE(readFileBytes(target).find("CUSTOM NOTE: PIPE ? 12\r\n"), std::string::npos);
}

TEST_F(ExportAsTest, NextExportStartsInTheFolderLastUsed) {
  // The second answer has no extension; the run appends ".dxf", as checked below.
  dialog.answers = {projects / "first.dxf", projects / "second"};  // typed without extension
  run();
  ExportResult second = run();
  ASSERT_EQ(dialog.requests.size(), 2u);
  EXPECT_EQ(dialog.requests[1].initialFolder, projects.string() + "/");
  // After the first export the support number is "00042", which the reopened dialog proposes as
  // the file name.
  EXPECT_EQ(dialog.requests[1].fileName, "00042.dxf");  // the counter's next number
  EXPECT_EQ(second.exportPath, projects / "second.dxf");
  EXPECT_TRUE(fs::exists(projects / "second.dxf"));
  // Two exports move the counter twice: 41 to 42 to 43.
  EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted("43"));
}

TEST_F(ExportAsTest, ExistingFileIsReplacedOnlyAfterYes) {
  const fs::path target = tree.folder.write("projects/existing.dxf", "an earlier drawing");
  tree.support.outputDrawingNumber = "00041";
  // The same existing file is chosen twice. The first No reopens the dialog, and the second Yes
  // lets the write replace it.
  dialog.answers = {target, target};
  tree.ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
  ExportResult result = run();
  EXPECT_EQ(result.outcome, ExportOutcome::Exported);
  const Message question{target.string() + " already exists. Do you want to replace it?", "Korvath",
                         MessageIcon::Exclamation, MessageButtons::YesNo};
  ASSERT_EQ(tree.ui.messages.size(), 3u);
  EXPECT_EQ(tree.ui.messages[0], question);
  EXPECT_EQ(tree.ui.messages[1], question);
  EXPECT_EQ(tree.ui.messages[2].title, "Confirmation");
  // No reopened the dialog with the same defaults; the folder was not yet remembered.
  ASSERT_EQ(dialog.requests.size(), 2u);
  // Identical requests show that No neither remembered the chosen folder nor moved the counter.
  EXPECT_EQ(dialog.requests[0], dialog.requests[1]);
  EXPECT_NE(tree.folder.read("projects/existing.dxf"), "an earlier drawing");
  EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted("42"));  // one export, one number
}

TEST_F(ExportAsTest, CancelDoesNothing) {
  tree.support.outputDrawingNumber = "00041";
  // With no queued answer the dialog cancels at once.
  ExportResult result = run();
  EXPECT_EQ(result.outcome, ExportOutcome::Cancelled);
  EXPECT_TRUE(tree.ui.messages.empty());
  EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted("41"));
  EXPECT_EQ(tree.support.outputDrawingNumber, "00041");
  EXPECT_TRUE(fs::is_empty(projects));
}

TEST_F(ExportAsTest, FailedExportIsNotConfirmedButUsesItsNumber) {
  // Without the metric main drawing the writer fails while loading it.
  fs::remove(tree.folder.path() / "DATA/DATA_Metric/PS-10/PS-10-01/PS-10-01-A.dxf");
  tree.support.outputDrawingNumber = "41";
  dialog.answers = {projects / "lost.dxf"};
  ExportResult result = run();
  EXPECT_EQ(result.outcome, ExportOutcome::Failed);
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadDxfForExportPS-10-01-A"});
  EXPECT_FALSE(fs::exists(projects / "lost.dxf"));
  // The counter still moves from 41 to 42 although no file was written.
  EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted("42"));
}

// The drawing number exported with moves the counter past it, never back;
// the support number, the box's default, is no counter number and leaves it.
TEST_F(ExportAsTest, TheCounterOnlyMovesPastANumberExported) {
  const struct {
    const char* counter;
    const char* exported;
    const char* after;
  } cases[] = {{"7", "PS-10-01-A", "7"}, {"100", "41", "100"}, {"20", "41", "42"}};
  for (const auto& c : cases) {
    tree.folder.write("DATA/GENSETS/DRAWING_NO.txt", quoted(c.counter));
    tree.support.outputDrawingNumber = c.exported;
    dialog.answers = {projects / "drawing.dxf"};
    // From the second case on, drawing.dxf already exists, so a Yes is queued for the replace
    // question.
    tree.ui.answers = {MessageAnswer::Yes};
    EXPECT_EQ(run().outcome, ExportOutcome::Exported) << c.exported;
    EXPECT_EQ(gensets("DRAWING_NO.txt"), quoted(c.after)) << c.counter << " " << c.exported;
  }
}

TEST_F(ExportAsTest, UnreadableExportPathGoesOnWithTheFolderAsItStood) {
  fs::remove(tree.folder.path() / "DATA/GENSETS/ExportPath.txt");
  exportFolder = "/earlier/";
  // The dialog cancels; only what it was opened with matters here.
  dialog.answers = {std::nullopt};
  run();
  // The error names the in-memory folder, and that same folder then opens the dialog.
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at LoadExportPath /earlier/ 53"});
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].initialFolder, "/earlier/");
}

}  // namespace
}  // namespace korvath
