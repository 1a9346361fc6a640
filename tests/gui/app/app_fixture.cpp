/*
 * Implements the AppTest fixture and the free input and inspection helpers declared in
 * app_fixture.h. A global test environment starts Qt with one 1600 by 1200 offscreen screen before
 * any test runs. A test calls copySample to fill the scratch program folder from the sample data,
 * then start to build the application with its folders and an INI settings store inside the
 * scratch folder. TearDown destroys the application and settles the event loop. The input helpers
 * send press and release pairs straight to widgets and then settle, so the effects are visible
 * when they return.
 */
#include "app_fixture.h"
#include "qt_environment.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "catalogue/catalogue_table.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "paint/fonts.h"
#include "sheet_view.h"

namespace korvath::testing {
namespace {

// A desktop-sized screen (the offscreen default is 800 by 600), so the frame
// opens at its designed size; tests/gui/screen covers small screens.
[[maybe_unused]] ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment(
    "test_gui_app", R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1200,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"));

// create_directories makes any missing parent folders, which the copy itself would not create.
// overwrite_existing lets a second copy over the same folder succeed.
void copyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Menu captions mark accelerator keys with '&'. Removing the marks lets a path such as "Shoe"
// match "&Shoe".
QString withoutMarks(QString text) { return text.remove('&'); }

}  // namespace

// Every test needs the sample GENSETS folder, so a missing sample fails here before the program
// starts.
void AppTest::SetUp() { ASSERT_TRUE(std::filesystem::exists(sampleDataFolder() / "GENSETS")); }

// The application is destroyed first, and settle then runs the deferred deletes that its widgets
// queued while closing.
void AppTest::TearDown() {
  app.reset();
  settle();
}

void AppTest::copySample(std::initializer_list<int> metricSeries, std::initializer_list<int> inchSeries) {
  const std::filesystem::path data = programFolder() / "DATA";
  copyTree(sampleDataFolder() / "GENSETS", data / "GENSETS");
  for (int series : metricSeries) {
    const std::string code = "PS-" + twoDigits(series);
    copyTree(sampleDataFolder() / "DATA_Metric" / code, data / "DATA_Metric" / code);
  }
  // The run starts on a drawing whose files are there; tests name another in active.set.
  if (metricSeries.size() > 0) {
    // The quoted name with CRLF matches the form that tests later read back through
    // gensets("active.set").
    scratch.write("program/DATA/GENSETS/active.set", "\"PS-" + twoDigits(*metricSeries.begin()) + "-01-A\"\r\n");
  }
  for (int series : inchSeries) {
    const std::string code = "PS-" + twoDigits(series);
    copyTree(sampleDataFolder() / "DATA_Inches" / code, data / "DATA_Inches" / code);
  }
}

// The user-data and home folders both lie under the scratch folder, and the settings go to
// Korvath.ini there. beforeStart runs on the constructed application before the splash shows. The
// result is loadFrame's answer, and settle runs afterwards so that queued activations finish
// first.
bool AppTest::start(bool developmentFolder) {
  ProgramPlaces places;
  places.programFolder = programFolder();
  places.environment = {(scratch.path() / "user-data").string(), (scratch.path() / "home").string()};
  places.developmentFolder = developmentFolder;
  auto store = std::make_unique<QSettings>(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
  app = std::make_unique<KorvathApplication>(places, ui, std::move(store));
  if (beforeStart) beforeStart(*app);
  app->showSplash();
  const bool carryOn = app->loadFrame();
  settle();
  return carryOn;
}

void AppTest::closeFrame() {
  frame().close();
  settle();
}

// Looks up the window at the bookkeeping's current index, which may be null; callers assert it is
// not before using it.
SupportWindow* AppTest::current() { return frame().supportWindow(frame().bookkeeping().currentWindowIndex()); }

std::string AppTest::gensets(const std::string& name) const {
  // The path is given with backslashes, as the program names its data files, and resolveDataPath
  // maps it under the base folder. A file that cannot be read comes back as an empty string.
  return readWholeFile(resolveDataPath(baseFolder(), "DATA\\GENSETS\\" + name), FileKind::Report).value_or("");
}

void click(QWidget* widget, QPoint at) {
  // The press carries the left button as held. The release below carries no buttons, which is the
  // button state after a release.
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  settle();
}

void pressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  settle();
}

// Descends one caption per level through each action's submenu. With duplicate captions the last
// action wins, because the scan does not stop at the first. An empty path, a missing caption or an
// action without a submenu before the last level all give null.
QAction* menuAction(QMenu* menu, const QStringList& path) {
  for (int level = 0; menu && level < path.size(); ++level) {
    QAction* found = nullptr;
    for (QAction* action : menu->actions())
      if (withoutMarks(action->text()) == path[level]) found = action;
    if (!found) return nullptr;
    if (level == path.size() - 1) return found;
    menu = found->menu();
  }
  return nullptr;
}

void settle() {
  // Three rounds, because events handled in one round can post more. processEvents alone does not
  // deliver deferred deletes, so they are sent first in each round.
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

std::vector<std::string> sheetTexts(const SupportWindow& window) {
  std::vector<std::string> texts;
  // Keeps only the recorded text calls, in the order the sheet drew them.
  for (const RecordedCall& call : window.sheet()->drawing())
    if (const auto* text = std::get_if<RecordedText>(&call)) texts.push_back(text->text);
  return texts;
}

bool sheetShows(const SupportWindow& window, const std::string& text) {
  for (const std::string& shown : sheetTexts(window))
    if (shown.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace korvath::testing
