// EXPORT TO CAD in the desktop program: the output options dialog, the real
// "Export As" file dialog, the written drawing and the messages around it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>

#include "app_fixture.h"
#include "export/output_options.h"
#include "frame_placement.h"
#include "navigation_toolbar.h"
#include "ground/file_io.h"
#include "ground/value_writer.h"
#include "output_options_dialog.h"
#include "quick_view_window.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// What an "Export As" dialog showed when it opened.
struct SaveDialogSeen {
  // Window title, the dialog's current folder as an absolute path, the text in its file-name box
  // (empty when that box is not found), its default suffix and its name filters, all read before
  // the dialog is answered.
  QString title, folder, fileName, defaultSuffix;
  QStringList filters;
};

// Answers the real file dialogs the program opens while a click is handled:
// each opening takes the next step (a file name to save under, or nothing to
// cancel) and records what the dialog showed.
class FileDialogDriver : public QObject {
 public:
  // Takes one step per dialog opening, in order: a file name is typed and saved, and std::nullopt
  // cancels. The driver must live for the whole click, since only its timer answers the dialogs.
  explicit FileDialogDriver(std::deque<std::optional<QString>> steps) : steps_(std::move(steps)) {
    // A zero-interval timer fires on every turn of the event loop. That includes the loop a modal
    // dialog runs while it is open, so the dialog can be answered while the click that opened it
    // is still running.
    connect(&poll_, &QTimer::timeout, this, &FileDialogDriver::answerOpenDialog);
    poll_.start(0);
  }

  // One entry per file dialog the driver found open. This includes dialogs that came after the
  // steps ran out, so an unexpected extra dialog shows up in the count.
  std::vector<SaveDialogSeen> seen;
  // True once every step has been used. pressContinue expects this, so a prepared answer that no
  // dialog asked for fails the test.
  bool exhausted() const { return steps_.empty(); }

 private:
  // Called on every timer tick. It acts only when the active modal widget is a visible
  // QFileDialog, and otherwise returns at once.
  void answerOpenDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Finds the dialog's file-name box by its object name. Without it, the driver cannot type a
    // name and can only cancel.
    auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
    // Records what the dialog showed before typing or clicking anything, so the proposed name and
    // folder are the ones the program set.
    seen.push_back({dialog->windowTitle(), dialog->directory().absolutePath(), nameBox ? nameBox->text() : QString(),
                    dialog->defaultSuffix(), dialog->nameFilters()});
    // The dialog is cancelled in three cases: the steps are used up, the step is std::nullopt, or
    // there is no name box. A step is still consumed when there is one, so a cancelled step counts
    // as used.
    if (steps_.empty() || !steps_.front() || !nameBox) {
      if (!steps_.empty()) steps_.pop_front();
      dialog->reject();
      return;
    }
    // The typed text replaces the proposal. A name without an extension is left for the dialog's
    // default suffix to complete.
    nameBox->setText(*steps_.front());
    steps_.pop_front();
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    // Save is taken from the dialog's button box. If either is missing, the test records a failure
    // and rejects the dialog, so it does not stay open and block the test.
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (save) {
      save->click();
    } else {
      ADD_FAILURE() << "the file dialog has no Save button";
      dialog->reject();
    }
  }

  // Front of the deque is the answer for the next dialog to open.
  std::deque<std::optional<QString>> steps_;
  // Member timer: it stops when the driver is destroyed at the end of pressContinue, so it never
  // answers dialogs in later steps.
  QTimer poll_;
};

// Fixture for the export tests. It starts the program on PS-06-14-A with a projects folder and a
// home folder in the scratch area.
class ExportTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Copies the sample data of series 6 and 57, the two series whose standards these tests open.
    copySample({6, 57});
    // Writes the start-up drawing quoted and with CRLF, the form the program reads from
    // active.set.
    scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-14-A\"\r\n");
    // Folder the tests save into. It stays apart from the home folder, so a remembered export
    // folder can be told from the default.
    projects = scratch.path() / "projects";
    fs::create_directories(projects);
    fs::create_directories(scratch.path() / "home");
    // The program is started only after its files are in place.
    ASSERT_TRUE(start());
    // Drops the messages from start-up, so each test counts only the messages its own actions
    // cause.
    ui.clear();
  }

  // Runs the toolbar command and lets the events run. Returns the options dialog the frame now
  // holds, or null if none opened.
  OutputOptionsDialog* pressExportToCad() {
    frame().ToolbarCommand("EXPORT TO CAD");
    settle();
    return frame().outputOptionsDialog();
  }
  template <typename Widget>
  static Widget* control(QWidget* dialog, const char* name) {
    // A null dialog gives null, so a missing dialog does not crash here. A missing control still
    // returns null to the caller.
    return dialog ? dialog->findChild<Widget*>(name) : nullptr;
  }
  // Continue, with the file dialogs answered by these steps.
  std::vector<SaveDialogSeen> pressContinue(OutputOptionsDialog* dialog, std::deque<std::optional<QString>> steps) {
    // Created before the click, so its timer is already running when Continue opens the first file
    // dialog.
    FileDialogDriver driver(std::move(steps));
    // Command1 is the Continue button, as checked in the first test.
    control<QPushButton>(dialog, "Command1")->click();
    settle();
    // Every prepared step must have met a dialog. An empty deque passes trivially.
    EXPECT_TRUE(driver.exhausted());
    return driver.seen;
  }
  // Opens a standard through the PS pickers and Search.
  void openStandard(const std::string& drawing) {
    // Splits a number such as "PS-57-01-A" into its pickers: substr(3,2) gives "57", substr(6,2)
    // gives "01" and substr(9,1) gives "A".
    frame().navigationToolbar()->setPickerTexts(QString::fromStdString(drawing.substr(3, 2)),
                                                QString::fromStdString(drawing.substr(6, 2)),
                                                QString::fromStdString(drawing.substr(9, 1)));
    frame().ToolbarCommand("Search");
    settle();
    // The search must have made this drawing current, or the test stops here.
    ASSERT_EQ(session().support.drawingNumber, drawing);
  }
  // True if any recorded message has both this text and this title, wherever it falls in the list.
  bool messageShown(const std::string& text, const std::string& title) const {
    for (const Message& message : ui.messages)
      if (message.text == text && message.title == title) return true;
    return false;
  }

  fs::path projects;
};

// Checks the options dialog right after EXPORT TO CAD on the start-up drawing PS-06-14-A, before
// anything is typed.
TEST_F(ExportTest, TheDialogTakesItsPlaceAndFixedControls) {
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(session().support.outputAction, "Export To Cad");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Export To Cad Options");
  // The frame's vertical logical DPI converts the dialog's size, given in twips, to pixels, so the
  // check holds on any screen.
  const double dpi = frame().logicalDpiY();
  EXPECT_EQ(dialog->width(), std::lround(twipsToPixels(8500, dpi)));
  EXPECT_EQ(dialog->height(), std::lround(twipsToPixels(4500, dpi)));
  // The dialog is centred on the frame: its centre may be off by at most one pixel in total,
  // allowing for rounding.
  EXPECT_LE((dialog->frameGeometry().center() - frame().frameGeometry().center()).manhattanLength(), 1);

  EXPECT_EQ(control<QLabel>(dialog, "Label6")->text(), "Drawing Number");
  // Text6 starts with the current drawing number. Its content is what the save dialog later
  // proposes as a file name.
  EXPECT_EQ(control<QLineEdit>(dialog, "Text6")->text(), "PS-06-14-A");
  EXPECT_EQ(control<QGroupBox>(dialog, "Frame1")->title(), "Custom Note");
  EXPECT_TRUE(control<QLineEdit>(dialog, "Text9")->isVisible());
  EXPECT_EQ(control<QLineEdit>(dialog, "Text9")->text(), "");
  EXPECT_FALSE(control<QGroupBox>(dialog, "Frame4")->isVisible());
  // Text5 holds the support quantity, which starts at 1.
  EXPECT_EQ(control<QLineEdit>(dialog, "Text5")->text(), "1");
  EXPECT_EQ(control<QLabel>(dialog, "Label7")->text(), "PS-06-14-A");
  EXPECT_EQ(control<QPushButton>(dialog, "Command2")->text(), "Cancel");
  EXPECT_EQ(control<QPushButton>(dialog, "Command1")->text(), "Continue");
}

// For each standard, the length boxes L, H, L1 and L2 show only where the standard has them, each
// holding the standard's maximum.
TEST_F(ExportTest, LengthBoxesShowPerStandardFilledWithItsMaximum) {
  const struct {
    const char* drawing;
    const char* dimensions;  // nullptr: the frame stays hidden
    std::array<const char*, 4> lengths;  // L, H, L1, L2; nullptr: hidden
  } cases[] = {
      {"PS-06-14-A", nullptr, {nullptr, nullptr, nullptr, nullptr}},
      {"PS-57-01-A", "Dimensions in millimeters", {"600", "250", nullptr, nullptr}},
  };
  // Captions of Label1 to Label4, in the same order as the lengths of each case.
  const char* captions[] = {"L =", "H =", "L1 =", "L2 ="};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.drawing);
    openStandard(expected.drawing);
    OutputOptionsDialog* dialog = pressExportToCad();
    ASSERT_NE(dialog, nullptr);
    auto* dimensions = control<QGroupBox>(dialog, "Frame3");
    EXPECT_EQ(dimensions->isVisible(), expected.dimensions != nullptr);
    if (expected.dimensions) EXPECT_EQ(dimensions->title(), expected.dimensions);
    // The boxes are found by name: box 0 uses Label1 and Text1, up to box 3 with Label4 and Text4.
    for (int box = 0; box < 4; ++box) {
      const std::string number = std::to_string(box + 1);
      auto* label = control<QLabel>(dialog, ("Label" + number).c_str());
      auto* text = control<QLineEdit>(dialog, ("Text" + number).c_str());
      ASSERT_NE(label, nullptr);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(label->text(), captions[box]);
      const char* value = expected.lengths[box];
      EXPECT_EQ(label->isVisible(), value != nullptr) << captions[box];
      EXPECT_EQ(text->isVisible(), value != nullptr) << captions[box];
      // Only a shown box is checked for its value. A hidden box's text is not part of the expected
      // behaviour.
      if (value) EXPECT_EQ(text->text(), value);
    }
  }
}

TEST_F(ExportTest, ContinueExportsToTheChosenFileAndConfirms) {
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  // The number typed here is not the one stored: the checks below expect 00042 in the session and
  // 42 in the counter file. Only the save dialog's proposal, 41.dxf, follows the typed text.
  control<QLineEdit>(dialog, "Text6")->setText("41");
  control<QLineEdit>(dialog, "Text9")->setText("FOR THE PUMP HOUSE");
  const fs::path target = projects / "PUMP-7.dxf";
  // A name typed without its extension gets ".dxf" from the dialog.
  const std::vector<SaveDialogSeen> seen = pressContinue(dialog, {QString::fromStdString((projects / "PUMP-7").string())});

  // One step was given, so exactly one save dialog must have opened.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Export As");
  // The dialog proposes the number from Text6 with the .dxf extension.
  EXPECT_EQ(seen[0].fileName, "41.dxf");
  EXPECT_EQ(seen[0].folder.toStdString(), (scratch.path() / "home").string());  // "default" is the home folder
  EXPECT_EQ(seen[0].defaultSuffix, "dxf");
  EXPECT_EQ(seen[0].filters, QStringList{"All Files (*.dxf)"});

  ASSERT_TRUE(fs::exists(target));
  // A real drawing is well over 1000 bytes, so an empty or stub file fails.
  EXPECT_GT(fs::file_size(target), 1000u);
  EXPECT_NE(readWholeFile(target, FileKind::Drawing).value_or("").find("FOR THE PUMP HOUSE"), std::string::npos);
  // The stored output number is the counter value padded to five digits.
  EXPECT_EQ(session().support.outputDrawingNumber, "00042");
  EXPECT_EQ(session().support.customNote, "FOR THE PUMP HOUSE");
  EXPECT_EQ(gensets("DRAWING_NO.txt"), ValueWriter().text("42").content());
  // The folder of the saved file is remembered with a trailing "/", in the form ValueWriter
  // writes.
  EXPECT_EQ(gensets("ExportPath.txt"), ValueWriter().text(projects.string() + "/").content());
  EXPECT_TRUE(messageShown("Your drawing has been exported to " + target.string(), "Confirmation"));
  // Only the confirmation was shown: no question came before it.
  EXPECT_EQ(ui.messages.size(), 1u);
  // A written export closes the options.
  EXPECT_EQ(frame().outputOptionsDialog(), nullptr);
  EXPECT_EQ(frame().findChild<OutputOptionsDialog*>(), nullptr);

  // The next export starts in the folder just used.
  dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  const std::vector<SaveDialogSeen> next = pressContinue(dialog, {std::nullopt});
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].folder.toStdString(), projects.string());
  // The box starts with the support number again, not the counter.
  EXPECT_EQ(next[0].fileName, "PS-06-14-A.dxf");
}

TEST_F(ExportTest, ALengthAboveTheMaximumIsAskedAboutBeforeContinuing) {
  openStandard("PS-57-01-A");
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  // The standard's maximum is read before the box is overwritten, so the expected question quotes
  // the real value (600 for PS-57-01-A).
  const std::string maximum = control<QLineEdit>(dialog, "Text1")->text().toStdString();
  control<QLineEdit>(dialog, "Text1")->setText("99999");
  const Message question{"L 99999 is above this standard's maximum " + maximum + ". Continue?",
                         "Export To Cad Options", MessageIcon::Question, MessageButtons::YesNo};
  // No: nothing is stored and no file dialog opens; the options stay for another try.
  ui.answers = {MessageAnswer::No};
  // No steps are given: with No, Continue must open no file dialog at all, so seen stays empty.
  EXPECT_TRUE(pressContinue(dialog, {}).empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], question);
  // A refused length is not stored in the session.
  EXPECT_NE(session().support.lengthL, "99999");
  EXPECT_EQ(frame().outputOptionsDialog(), dialog);
  // Yes goes on to the file dialog with the length stored.
  ui.clear();
  ui.answers = {MessageAnswer::Yes};
  // Yes leads to one save dialog, cancelled here. So the only message is the question: no
  // confirmation follows.
  EXPECT_EQ(pressContinue(dialog, {std::nullopt}).size(), 1u);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(session().support.lengthL, "99999");
}

// An existing target asks before replacing. No reopens the save dialog, and Yes writes over the
// file.
TEST_F(ExportTest, NoToReplacingReopensTheDialogAndYesReplaces) {
  const fs::path existing = projects / "OLD.dxf";
  scratch.write("projects/OLD.dxf", "old drawing");
  // The two queued answers are used in order by the two replace questions.
  ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  const QString name = QString::fromStdString(existing.string());
  // Both steps choose the same existing file, once for each opening of the save dialog.
  const std::vector<SaveDialogSeen> seen = pressContinue(dialog, {name, name});

  ASSERT_EQ(seen.size(), 2u);
  // Reopened with the same proposal, in the folder of the first choice.
  EXPECT_EQ(seen[1].fileName, seen[0].fileName);
  EXPECT_EQ(seen[1].title, "Export As");
  const std::string question = existing.string() + " already exists. Do you want to replace it?";
  // Three messages are expected: the question, the same question again after the reopened dialog,
  // and the confirmation.
  ASSERT_GE(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, question);
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui.messages[1].text, question);
  EXPECT_EQ(ui.messages[2].text, "Your drawing has been exported to " + existing.string());
  // The old content is gone once the drawing has been written over it.
  EXPECT_NE(readWholeFile(existing, FileKind::Drawing).value_or(""), "old drawing");
  EXPECT_EQ(frame().outputOptionsDialog(), nullptr);
}

// When both lengths are above the maximum, one question lists both. Continue then stores the boxes
// even though the save dialog is cancelled.
TEST_F(ExportTest, ContinueStoresTheBoxesAndACancelledSaveDialogWritesNothing) {
  openStandard("PS-57-01-A");
  // The drawing counter is read before anything happens, to show later that a cancelled save
  // leaves it unchanged.
  const std::string counter = gensets("DRAWING_NO.txt");
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  control<QLineEdit>(dialog, "Text1")->setText("1000");
  control<QLineEdit>(dialog, "Text2")->setText("500");
  // One Yes answers the single question, which covers both lengths.
  ui.answers = {MessageAnswer::Yes};  // both are above the standard's maxima, 600 and 250
  const std::vector<SaveDialogSeen> seen = pressContinue(dialog, {std::nullopt});
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"L 1000 is above this standard's maximum 600. H 500 is above this "
                                                 "standard's maximum 250. Continue?"});
  const CurrentSupport& support = session().support;
  EXPECT_EQ(support.lengthL, "1000");
  EXPECT_EQ(support.lengthH, "500");
  EXPECT_EQ(support.lengthL1, "");
  EXPECT_EQ(support.lengthL2, "");
  // L + H, plus the series' own extra of H + 0.82 H + L.
  EXPECT_DOUBLE_EQ(support.lengthTotal, 3410);
  EXPECT_EQ(support.supportQuantity, "1");
  // Without a written export, the output number is the support's own drawing number, not the
  // counter.
  EXPECT_EQ(support.outputDrawingNumber, "PS-57-01-A");
  EXPECT_EQ(gensets("DRAWING_NO.txt"), counter);
  // A cancelled save dialog keeps the options open and visible for another try.
  EXPECT_EQ(frame().outputOptionsDialog(), dialog);
  EXPECT_TRUE(dialog->isVisible());
}

// Cancel closes the options without storing anything, even after every box has been changed.
TEST_F(ExportTest, CancelClosesAndChangesNoOutputField) {
  CurrentSupport& support = session().support;
  // Every output field is given a distinct value first, so that any overwrite by Cancel would
  // show.
  support.lengthL = "L BEFORE";
  support.lengthH = "H BEFORE";
  support.lengthL1 = "L1 BEFORE";
  support.lengthL2 = "L2 BEFORE";
  support.lengthTotal = 77;
  support.supportQuantity = "3";
  support.outputDrawingNumber = "00009";
  support.customNote = "NOTE BEFORE";
  support.outputTitle = "TITLE BEFORE";
  OutputOptionsDialog* dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  // Every editable box is changed, the lengths as well as the quantity, number and note, before
  // pressing Cancel.
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9"})
    control<QLineEdit>(dialog, box)->setText("CHANGED");
  // Command2 is the Cancel button.
  control<QPushButton>(dialog, "Command2")->click();
  settle();

  EXPECT_EQ(frame().outputOptionsDialog(), nullptr);
  // The dialog is gone from the frame's children, not just hidden.
  EXPECT_EQ(frame().findChild<OutputOptionsDialog*>(), nullptr);
  EXPECT_EQ(support.lengthL, "L BEFORE");
  EXPECT_EQ(support.lengthH, "H BEFORE");
  EXPECT_EQ(support.lengthL1, "L1 BEFORE");
  EXPECT_EQ(support.lengthL2, "L2 BEFORE");
  EXPECT_EQ(support.lengthTotal, 77);
  EXPECT_EQ(support.supportQuantity, "3");
  EXPECT_EQ(support.outputDrawingNumber, "00009");
  EXPECT_EQ(support.customNote, "NOTE BEFORE");
  EXPECT_EQ(support.outputTitle, "TITLE BEFORE");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportTest, ChoosingAnotherStandardClosesTheOpenOptions) {
  ASSERT_NE(pressExportToCad(), nullptr);
  QListWidget* list = current()->standardsList();
  // Row 1 of the standards list is PS-06-02-A, as the next check shows.
  list->setCurrentRow(1);
  pressKey(list, Qt::Key_Shift);  // a key release opens the selected standard
  EXPECT_EQ(session().support.drawingNumber, "PS-06-02-A");
  EXPECT_EQ(frame().outputOptionsDialog(), nullptr);
  EXPECT_EQ(frame().findChild<OutputOptionsDialog*>(), nullptr);
}

TEST_F(ExportTest, QuickViewOpensItsOwnOptionsAndStoresThemOnContinue) {
  // QUICK VIEW opens the same dialog class with its own title and its own action.
  frame().ToolbarCommand("QUICK VIEW");
  settle();
  OutputOptionsDialog* dialog = frame().outputOptionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Quick View and Print Options");
  control<QLineEdit>(dialog, "Text9")->setText("QUICK NOTE");
  control<QPushButton>(dialog, "Command1")->click();
  settle();
  EXPECT_EQ(session().support.outputAction, "Quick View and Print");
  EXPECT_EQ(session().support.customNote, "QUICK NOTE");
  // Continue on the quick view options opens the quick view window itself.
  ASSERT_NE(frame().quickView(), nullptr);  // the quick view follows the confirmed fields
  EXPECT_TRUE(frame().quickView()->isVisible());
  // Pressing EXPORT TO CAD now gives the export's options in its place.
  dialog = pressExportToCad();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Export To Cad Options");
  // The export dialog replaces the quick view's: only one options dialog is left under the frame.
  EXPECT_EQ(frame().findChildren<OutputOptionsDialog*>().size(), 1);
}

}  // namespace
}  // namespace korvath::testing
