// The fingerprint follows what the drawing and its page show, and only that:
// not the moment, number or revision of an issue; yes the row's quantity and
// note, the standard's own database values and its parts list.
#include "project/drawing_fingerprint.h"

#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "export/output_options.h"
#include "ground/file_io.h"
#include "recording_user_interface.h"
#include "sample_copies.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Each test gets its own scratch folder with a fresh copy of the PS-01 sample series. Files
// changed by edit() therefore stay changed for the rest of that test only.
class DrawingFingerprintTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::copySampleSeries(folder.path(), {"PS-01"}); }

  // PS-01-01-A set up and confirmed as a project run confirms it.
  std::optional<std::string> fingerprint(const std::string& quantity = "2", const std::string& note = "LINE 4",
                                         const std::string& number = "00041", const std::string& revision = "A") {
    // A fresh session for every call, so two calls share nothing but the copied files and the
    // fixture's ui.
    Session session(ui);
    session.support.baseFolder = folder.path();
    session.support.drawingNumber = "PS-01-01-A";
    DispatchStandard(session);
    OutputOptionsModel options(session.support, OutputAction::ExportToCad);
    options.numberOff = quantity;
    options.customNote = note;
    options.drawingNumber = number;
    // The quantity, note and drawing number are set before Continue. The revision is set only
    // after it, on the support, so the first test can vary it apart from the confirmed options.
    options.Continue(session.support, session.ui);
    session.support.outputRevision = revision;
    // Gives nullopt when no fingerprint can be made; the test without the main drawing relies on
    // that. Messages go to the fixture's ui and collect in ui.messages over every call in a test.
    return DrawingFingerprint(session.support, session.references, ui);
  }
  // Replaces `from` by `to` in a file of the copied series.
  void edit(const std::string& file, const std::string& from, const std::string& to) {
    // Only the metric tree of the copied series is edited, and only files of the PS-01-01
    // standard.
    const fs::path path = folder.path() / "DATA" / "DATA_Metric" / "PS-01" / "PS-01-01" / file;
    // value() throws if the read failed, which fails the test.
    std::string bytes = readWholeFile(path, FileKind::Database).value();
    const std::size_t at = bytes.find(from);
    // An ASSERT in a void helper returns only from edit, not from the test. Only the first
    // occurrence of `from` is replaced.
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    // writeFileReplacing yields a false value on success, so anything it reports fails here.
    ASSERT_FALSE(writeFileReplacing(path, bytes));
  }

  ScratchFolder folder;
  RecordingUserInterface ui;
};

TEST_F(DrawingFingerprintTest, LeavesOutTheNumberTheRevisionAndTheMoment) {
  const std::optional<std::string> first = fingerprint();
  ASSERT_TRUE(first);
  // 64 characters, the length the register accepts for a fingerprint.
  EXPECT_EQ(first->size(), 64u);
  // A second run later gives the same value, so nothing time-dependent goes in.
  EXPECT_EQ(fingerprint(), first);
  // Another issue number, 00107, and revision C still give the first value.
  EXPECT_EQ(fingerprint("2", "LINE 4", "00107", "C"), first);
  // A fingerprint that succeeds records no message.
  EXPECT_TRUE(ui.messages.empty());
}

// Builds the same confirmed options as the fixture, but takes the fingerprint from a prepared
// export. It must equal the fixture's path, which runs its own session on the same folder.
TEST_F(DrawingFingerprintTest, IsTheSameFromAnExportPreparedForWriting) {
  Session session(ui);
  session.support.baseFolder = folder.path();
  session.support.drawingNumber = "PS-01-01-A";
  DispatchStandard(session);
  OutputOptionsModel options(session.support, OutputAction::ExportToCad);
  options.numberOff = "2";
  options.customNote = "LINE 4";
  options.drawingNumber = "00041";
  options.Continue(session.support, session.ui);
  const std::optional<ExportDrawing> prepared = PrepareExportDrawing(session.support, session.references, ui);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(DrawingFingerprint(session.support, *prepared, session.references, ui), fingerprint());
}

TEST_F(DrawingFingerprintTest, FollowsTheRowAndTheStandardsOwnData) {
  const std::optional<std::string> first = fingerprint();
  ASSERT_TRUE(first);
  EXPECT_NE(fingerprint("3"), first);
  EXPECT_NE(fingerprint("2", "LINE 5"), first);

  // Another standard's database row is not this drawing's.
  edit("PS-01-01.csv", "PS-01-02,3 INCH NB,88.9,150", "PS-01-02,3 INCH NB,88.9,175");
  EXPECT_EQ(fingerprint(), first);
  // The same change on the drawing's own row does count.
  edit("PS-01-01.csv", "PS-01-01,2 INCH NB,60.3,150", "PS-01-01,2 INCH NB,60.3,175");
  const std::optional<std::string> wider = fingerprint();
  EXPECT_NE(wider, first);
  // Edits accumulate within the test, so this is compared with the value after the row change.
  edit("PS-01-01-A-PartsList.csv", "GUIDE ANGLE", "GUIDE ANGLE, GALVANISED");
  EXPECT_NE(fingerprint(), wider);
}

TEST_F(DrawingFingerprintTest, IsNothingWithoutTheMainDrawing) {
  // Without the main DXF no fingerprint is made. The first message names the loading step that
  // failed.
  fs::remove(folder.path() / "DATA" / "DATA_Metric" / "PS-01" / "PS-01-01" / "PS-01-01-A.dxf");
  EXPECT_FALSE(fingerprint());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.front().text.find("LoadDxfForExport"), std::string::npos);
}

}  // namespace
}  // namespace korvath
