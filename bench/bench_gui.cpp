// Times the desktop program's real windows on a private copy of part of the
// sample catalogue:
//   - start-up to the first painted sheet (target under 1 s);
//   - a key press in the standards list to the repainted sheet, median over
//     a walk through the 48 standards of series 06 (target under 16 ms).
// With --screenshot FILE it also saves the frame with two support windows
// side by side, as the screen shows it (run it under xvfb-run for a real X
// display).
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "recording_user_interface.h"
#include "ground/user_interface.h"
#include "catalogue/support_types.h"
#include "paint/fonts.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "sheet_view.h"
#include "support_window.h"

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;

namespace {

double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

void settle() {
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// GENSETS and a few series of both trees, so the run never touches the build's own sample tree.
fs::path copySample(const fs::path& scratch) {
  const fs::path sample = KORVATH_SAMPLE_DATA;
  const fs::path program = scratch / "program";
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::create_directories(program / "DATA" / "GENSETS");
  fs::copy(sample / "GENSETS", program / "DATA" / "GENSETS", options);
  for (const char* tree : {"DATA_Metric", "DATA_Inches"}) {
    for (const char* series : {"PS-06", "PS-34"}) {
      fs::create_directories(program / "DATA" / tree / series);
      fs::copy(sample / tree / series, program / "DATA" / tree / series, options);
    }
  }
  return program;
}

void chooseType(MainFrame& frame, const QString& name) {
  for (int toolbar : {1, 2})
    for (QAction* action : frame.supportTypeToolbar(toolbar)->actions())
      if (action->data().toString() == name) action->trigger();
  settle();
}

bool saveScreenshot(MainFrame& frame, const QString& file) {
  // Two windows side by side on a frame the size of the screen.
  if (const QScreen* screen = frame.screen()) frame.setGeometry(screen->availableGeometry());
  settle();
  chooseType(frame, "CANTILEVER");
  frame.tileVertically();
  frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList(QMdiArea::CreationOrder).front());
  // Give the display time to show what was painted.
  for (int round = 0; round < 20; ++round) {
    settle();
    QThread::msleep(25);
  }
  QPixmap shot = frame.screen() ? frame.screen()->grabWindow(frame.winId()) : QPixmap();
  if (shot.isNull() || QGuiApplication::platformName() == "offscreen") shot = frame.grab();
  return shot.save(file);
}

}  // namespace

int main(int argc, char** argv) {
  QString screenshot;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screenshot") screenshot = QString::fromLocal8Bit(argv[i + 1]);

  bench::useOffscreenPlatformWithoutDisplay();
  const fs::path scratch = bench::makeScratchFolder("korvath-bench-gui");
  if (scratch.empty()) return 1;
  bench::useRuntimeFolderIn(scratch);

  const fs::path program = copySample(scratch);
  // Start-up is timed from the application object on, as a launch is.
  const Clock::time_point launch = Clock::now();
  QApplication application(argc, argv);
  installFontSubstitutions();
  {
    std::FILE* active = std::fopen((program / "DATA" / "GENSETS" / "active.set").c_str(), "wb");
    if (!active) return 1;
    std::fputs("\"PS-06-01-A\"\r\n", active);
    std::fclose(active);
  }

  RecordingUserInterface ui;
  ProgramPlaces places;
  places.programFolder = program;
  places.environment = {(scratch / "user-data").string(), (scratch / "home").string()};
  places.developmentFolder = true;
  auto store = std::make_unique<QSettings>(QString::fromStdString((scratch / "Korvath.ini").string()),
                                           QSettings::IniFormat);

  int status = 0;
  {
    KorvathApplication korvath(places, ui, std::move(store));
    korvath.showSplash();
    settle();
    if (!korvath.loadFrame()) {
      std::fprintf(stderr, "The program asked to end at start-up.\n");
      return 1;
    }
    MainFrame& frame = *korvath.frame();
    SupportWindow* window = frame.supportWindow(frame.bookkeeping().currentWindowIndex());
    if (!window) {
      std::fprintf(stderr, "No support window opened.\n");
      return 1;
    }
    window->sheet()->repaint();
    const double startUp = milliseconds(Clock::now() - launch);
    settle();

    // The walk: each Down key release opens the next standard; the sheet is
    // then painted at once.
    QListWidget* list = window->standardsList();
    std::vector<double> steps, paints;
    for (int row = 1; row < list->count(); ++row) {
      const Clock::time_point pressed = Clock::now();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(list, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(list, &release);
      const Clock::time_point dispatched = Clock::now();
      window->sheet()->repaint();
      const Clock::time_point painted = Clock::now();
      steps.push_back(milliseconds(painted - pressed));
      paints.push_back(milliseconds(painted - dispatched));
    }
    const std::string last = window->statusPanel(2).toStdString();
    std::sort(steps.begin(), steps.end());
    const double median = steps.empty() ? 0 : steps[steps.size() / 2];
    const double worst = steps.empty() ? 0 : steps.back();
    std::sort(paints.begin(), paints.end());
    const double paintMedian = paints.empty() ? 0 : paints[paints.size() / 2];

    std::printf("platform                       %s\n", QGuiApplication::platformName().toUtf8().constData());
    std::printf("start-up to first sheet        %8.1f ms   (target < 1000 ms)\n", startUp);
    std::printf("list key to repainted sheet    %8.2f ms median, %.2f ms worst over %zu steps to %s   (target < 16 ms)\n",
                median, worst, steps.size(), last.c_str());
    std::printf("  of which painting the sheet  %8.2f ms median\n", paintMedian);
    if (!ui.messages.empty()) std::printf("messages shown: %zu, first: %s\n", ui.messages.size(), ui.messages[0].text.c_str());
    if (startUp >= 1000 || median >= 16 || steps.size() != 47) status = 2;

    if (!screenshot.isEmpty()) {
      const bool saved = saveScreenshot(frame, screenshot);
      std::printf("screenshot                     %s %s\n", screenshot.toUtf8().constData(), saved ? "saved" : "NOT saved");
      if (!saved) status = 1;
    }
  }
  settle();
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return status;
}
