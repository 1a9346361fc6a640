#pragma once
// Runs the desktop program on a private copy of part of the sample catalogue:
// the program folder, the per-user data folder and the settings store all lie
// in a scratch folder, and every message goes to a recording user interface.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "recording_user_interface.h"
#include "ground/user_interface.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "sheet_view.h"
#include "support_window.h"
#include "test_support.h"

class QAction;
class QMenu;
class QWidget;

namespace korvath::testing {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies GENSETS and these series of the metric tree (and, for inchSeries,
  // of the inch tree) into the program folder's DATA; active.set names the
  // first standard of the first metric series.
  void copySample(std::initializer_list<int> metricSeries, std::initializer_list<int> inchSeries = {});
  // Starts the program; false when it asked to end. beforeStart, when set,
  // sees the application object before its splash shows.
  bool start(bool developmentFolder = true);
  std::function<void(KorvathApplication&)> beforeStart;
  // Ends the run as closing the frame does (placement saved).
  void closeFrame();

  MainFrame& frame() { return *app->frame(); }
  Session& session() { return app->session(); }
  SupportWindow* current();
  std::filesystem::path baseFolder() const { return app->folders().baseFolder; }
  std::string gensets(const std::string& name) const;
  std::filesystem::path settingsFile() const { return scratch.path() / "Korvath.ini"; }
  std::filesystem::path programFolder() const { return scratch.path() / "program"; }

  ScratchFolder scratch;
  RecordingUserInterface ui;
  std::unique_ptr<KorvathApplication> app;
};

// Input as the user gives it, sent to the real widgets.
void click(QWidget* widget, QPoint at);
void pressKey(QWidget* widget, int key);
// The menu action at the path of captions (accelerator marks ignored), or null.
QAction* menuAction(QMenu* menu, const QStringList& path);
// Lets queued events (deferred deletes, activations) run.
void settle();
// Texts drawn on a window's sheet.
std::vector<std::string> sheetTexts(const SupportWindow& window);
bool sheetShows(const SupportWindow& window, const std::string& text);

}  // namespace korvath::testing
