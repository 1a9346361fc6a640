// The configuration dialog, the about window and the web links.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include "about_window.h"
#include "app_fixture.h"
#include "configuration_dialog.h"
#include "navigation_toolbar.h"

namespace korvath::testing {
namespace {

// Failures are recorded with EXPECT and not ASSERT, because gtest's ASSERT macros can only be used
// in functions that return void. The missing name is printed, and the null pointer still goes back
// to the caller.
template <class Button>
Button* control(QWidget* dialog, const char* name) {
  Button* button = dialog->findChild<Button*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button;
}

// Triggers the toolbar button and settles the event loop so the dialog exists, then returns the
// frame's first ConfigurationDialog child, or nullptr if none opened.
ConfigurationDialog* openConfiguration(MainFrame& frame) {
  frame.navigationToolbar()->button("CONFIGURATION")->trigger();
  settle();
  return frame.findChild<ConfigurationDialog*>();
}

// An inch sheet shows its dimension values with inch marks; the cantilever's
// metric sheet shows none.
bool showsInchValues(const SupportWindow& window) { return sheetShows(window, "\""); }

// Starts on the metric UK sheet of PS-34-01-A and moves the filter off "ALL". The tests can then
// show that OK resets it.
class ConfigurationTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample({34}, {34});
    scratch.write("program/DATA/GENSETS/active.set", "\"PS-34-01-A\"\r\n");
    ASSERT_TRUE(start());
    ASSERT_NE(current(), nullptr);
    ASSERT_TRUE(sheetShows(*current(), "152x152x23 UC"));
    ASSERT_FALSE(showsInchValues(*current()));
    // A filter is in force before the dialog opens.
    QComboBox* filter = current()->filterCombo();
    // Down moves the combo off its first entry, which the next line checks is not "ALL".
    pressKey(filter, Qt::Key_Down);
    ASSERT_NE(filter->currentText(), "ALL");
    // This is the list size under the filter; the OK test expects the reset list to be longer.
    filteredCount = current()->standardsList()->count();
  }
  int filteredCount = 0;
};

// The session is changed before the dialog opens, so the radio buttons must reflect the session's
// values and not the saved Configs.set.
TEST_F(ConfigurationTest, OpeningMarksTheCurrentChoices) {
  session().support.unitSystem = UnitSystem::Inches;
  session().support.steelStandard = SteelStandard::EU;
  ConfigurationDialog* dialog = openConfiguration(frame());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Korvath Configuration");
  EXPECT_TRUE(control<QRadioButton>(dialog, "Option1")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(dialog, "Option11")->isChecked());
  EXPECT_FALSE(control<QRadioButton>(dialog, "Option2")->isChecked());
  EXPECT_EQ(control<QPushButton>(dialog, "Command4")->toolTip(), "Apply and close form");
  EXPECT_EQ(control<QLabel>(dialog, "Label4")->text(), "Dimensions as Inches");
  EXPECT_EQ(control<QLabel>(dialog, "Label2")->text(), "Weight as KG");
}

// Configs.set holds two quoted CR LF lines, the steel standard and then the units. Clicking
// Option10 is what makes the first line "US".
TEST_F(ConfigurationTest, OkSavesResetsTheFilterAndRedrawsInInchesWithUsNames) {
  ConfigurationDialog* dialog = openConfiguration(frame());
  ASSERT_NE(dialog, nullptr);
  control<QRadioButton>(dialog, "Option1")->click();
  control<QRadioButton>(dialog, "Option10")->click();
  control<QPushButton>(dialog, "Command4")->click();
  settle();
  EXPECT_EQ(gensets("Configs.set"), "\"US\"\r\n\"Inches\"\r\n");
  SupportWindow* window = current();
  EXPECT_EQ(window->filterCombo()->currentText(), "ALL");
  EXPECT_GT(window->standardsList()->count(), filteredCount);
  EXPECT_TRUE(sheetShows(*window, "W6x15"));
  EXPECT_FALSE(sheetShows(*window, "152x152x23 UC"));
  EXPECT_TRUE(showsInchValues(*window));
  EXPECT_EQ(window->statusPanel(4), "Steel Section Type = United States, Dimension Units = Inches");
  EXPECT_EQ(frame().findChild<ConfigurationDialog*>(), nullptr);
}

// Removing Configs.set first shows that OK writes the file even with nothing changed. Clearing the
// drawing and comparing its size shows the sheet was drawn again with as many items as before.
TEST_F(ConfigurationTest, OkWithoutAChangeStillSavesAndRedraws) {
  std::filesystem::remove(baseFolder() / "DATA" / "GENSETS" / "Configs.set");
  ConfigurationDialog* dialog = openConfiguration(frame());
  ASSERT_NE(dialog, nullptr);
  const std::size_t drawnBefore = current()->sheet()->drawing().size();
  current()->sheet()->clearDrawing();
  control<QPushButton>(dialog, "Command4")->click();
  settle();
  EXPECT_EQ(gensets("Configs.set"), "\"UK\"\r\n\"Metric\"\r\n");
  EXPECT_EQ(current()->filterCombo()->currentText(), "ALL");
  EXPECT_EQ(current()->sheet()->drawing().size(), drawnBefore);
}

// Command5 cancels: the session keeps Inches but the file and the sheet do not change. Clicking
// the first standard redraws the sheet, and only then do inch marks appear.
TEST_F(ConfigurationTest, CancelKeepsTheChangeInMemoryOnly) {
  const std::string saved = gensets("Configs.set");
  ConfigurationDialog* dialog = openConfiguration(frame());
  ASSERT_NE(dialog, nullptr);
  control<QRadioButton>(dialog, "Option1")->click();
  control<QPushButton>(dialog, "Command5")->click();
  settle();
  EXPECT_EQ(gensets("Configs.set"), saved);
  EXPECT_EQ(session().support.unitSystem, UnitSystem::Inches);
  // The sheet stays metric until the next drawing is chosen.
  EXPECT_TRUE(sheetShows(*current(), "152x152x23 UC"));
  EXPECT_FALSE(showsInchValues(*current()));
  QListWidget* list = current()->standardsList();
  click(list->viewport(), list->visualItemRect(list->item(0)).center());
  EXPECT_TRUE(showsInchValues(*current()));
}

// The text box keeps lines, not their CR LF ends.
std::string document(const std::string& bytes) {
  // Drops every '\r', so "a\r\nb\r\n" becomes "a\nb\n" and can be compared with the text box.
  std::string text;
  for (char c : bytes)
    if (c != '\r') text += c;
  return text;
}

// Disclaimer.txt is removed after start. Command4 then raises one error message and leaves the
// license text shown. Command1 closes and destroys the window.
TEST_F(AppTest, AboutWindowShowsTheDocumentsAndReportsAMissingOne) {
  copySample({6});
  ASSERT_TRUE(start());
  std::filesystem::remove(baseFolder() / "DATA" / "GENSETS" / "Disclaimer.txt");
  menuAction(frame().windowOptionsMenu(), {"About Korvath"})->trigger();
  settle();
  auto* about = frame().findChild<AboutWindow*>();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About Korvath");
  EXPECT_EQ(about->shownText().toStdString(), document(gensets("acknowledgements.txt")));
  control<QPushButton>(about, "Command2")->click();
  EXPECT_EQ(about->shownText().toStdString(), document(gensets("license.txt")));
  control<QPushButton>(about, "Command4")->click();
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at Command4_Click"});
  EXPECT_EQ(about->shownText().toStdString(), document(gensets("license.txt")));
  control<QPushButton>(about, "Command3")->click();
  EXPECT_EQ(about->shownText().toStdString(), document(gensets("acknowledgements.txt")));
  EXPECT_FALSE(control<QLabel>(about, "Label1")->text().isEmpty());
  EXPECT_EQ(control<QLabel>(about, "Label2")->text(), "https://www.quillmere.com");
  control<QPushButton>(about, "Command1")->click();
  settle();
  EXPECT_EQ(frame().findChild<AboutWindow*>(), nullptr);
}

struct WebSiteCase {
  const char* name;
  // A null setting means the key is removed from the store, which is different from a blank value.
  const char* setting;  // the store's Settings/WebSite, nullptr: absent
  const char* message;
};

// Each case writes the store, starts a fresh application and triggers "Web Site". It then expects
// exactly one Information message.
TEST_F(AppTest, WebSiteEntryHandsOnlyWebAddressesToTheDesktop) {
  // The offscreen desktop has no browser: the user is told, and nothing else runs.
  const std::vector<WebSiteCase> cases = {
      {"built-in address", nullptr, "No program on this computer could open https://www.quillmere.com."},
      {"address from the settings", "https://example.org/korvath",
       "No program on this computer could open https://example.org/korvath."},
      {"blank setting falls back", "  ", "No program on this computer could open https://www.quillmere.com."},
      {"a local program is refused", "file:///bin/sh", "file:///bin/sh is not a web or e-mail address."},
  };
  copySample({6});
  for (const WebSiteCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block destroys the QSettings object, which writes its changes to the file before
      // start() reads it.
      QSettings store(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
      if (c.setting) store.setValue("Settings/WebSite", c.setting);
      else store.remove("Settings/WebSite");
    }
    // Messages from the previous case are cleared so that the size check counts only this run.
    ui.clear();
    ASSERT_TRUE(start());
    menuAction(frame().windowOptionsMenu(), {"Web Site"})->trigger();
    settle();
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(ui.texts());
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].title, "Information");
    // The application is destroyed and its deferred deletions are processed before the next case
    // starts again.
    app.reset();
    settle();
  }
}

}  // namespace
}  // namespace korvath::testing
