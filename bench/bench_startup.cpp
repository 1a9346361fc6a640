// Times a first start of the desktop program: the per-user folder is empty
// (XDG_DATA_HOME a fresh temporary folder), so the whole sample DATA tree is
// copied behind the splash before the frame opens.
//   - launch to a visible window, the splash painted (target under 0.5 s);
//   - launch to the first painted sheet (target under 3 s);
// then the same for a second start, which finds the copy made.
// Launch is the process's start as the kernel counts it (10 ms steps).
#include <QApplication>
#include <QSettings>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "paint/fonts.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "recording_user_interface.h"
#include "sheet_view.h"
#include "splash_window.h"
#include "support_window.h"

namespace fs = std::filesystem;
using namespace korvath;

namespace {

// Seconds since boot, as the kernel counts process start times.
double bootSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// When this process started, in seconds since boot; now when unknown.
double processStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t afterName = text.rfind(')');
  if (afterName == std::string::npos) return bootSeconds();
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  // Field 22 of the line; the name (field 2) is cut off, so the state is field 3.
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return bootSeconds();
}

struct Start {
  double visible = 0;     // ms from launch to the painted splash
  double copied = 0;      // ms from launch to the end of the per-user copy
  double firstSheet = 0;  // ms from launch to the painted first sheet
  QString lastCount;      // the last count of files the splash showed
  std::size_t messages = 0;
  bool ok = false;
};

Start timeStart(double launch, const fs::path& scratch, const fs::path& program) {
  Start start;
  RecordingUserInterface ui;
  ProgramPlaces places;
  places.programFolder = program;
  places.environment = {(scratch / "user-data").string(), (scratch / "home").string()};
  places.developmentFolder = false;
  auto store = std::make_unique<QSettings>(QString::fromStdString((scratch / "Korvath.ini").string()),
                                           QSettings::IniFormat);
  KorvathApplication korvath(places, ui, std::move(store));
  auto sinceLaunch = [launch] { return (bootSeconds() - launch) * 1000.0; };
  QObject::connect(&korvath, &KorvathApplication::splashShown, [&](SplashWindow* splash) {
    QObject::connect(splash, &SplashWindow::statusShown, [&](const QString& text) {
      if (text == "Opening the catalogue") start.copied = sinceLaunch();
      else if (text.startsWith("Copying")) start.lastCount = text;
    });
    // Painted now, as the first event round after show() does.
    splash->repaint();
    start.visible = sinceLaunch();
  });
  korvath.showSplash();
  if (!korvath.loadFrame()) return start;
  MainFrame& frame = *korvath.frame();
  SupportWindow* window = frame.supportWindow(frame.bookkeeping().currentWindowIndex());
  if (!window) return start;
  window->sheet()->repaint();
  start.firstSheet = sinceLaunch();
  start.messages = ui.messages.size();
  start.ok = true;
  return start;
}

void print(const char* name, const Start& start) {
  std::printf("%s\n", name);
  std::printf("  launch to visible splash     %8.1f ms   (target < 500 ms)\n", start.visible);
  std::printf("  launch to end of copy        %8.1f ms   (%s)\n", start.copied,
              start.lastCount.isEmpty() ? "nothing to copy" : start.lastCount.toUtf8().constData());
  std::printf("  launch to first sheet        %8.1f ms   (target < 3000 ms)\n", start.firstSheet);
  if (start.messages) std::printf("  messages shown: %zu\n", start.messages);
}

}  // namespace

int main(int argc, char** argv) {
  const double launch = processStart();
  bench::useOffscreenPlatformWithoutDisplay();
  const fs::path scratch = bench::makeScratchFolder("korvath-bench-startup");
  if (scratch.empty()) return 1;
  bench::useRuntimeFolderIn(scratch);

  QApplication application(argc, argv);
  installFontSubstitutions();
  // The build's program folder with its whole sample tree; the run writes only to the copy.
  const fs::path program = fs::path(KORVATH_SAMPLE_DATA).parent_path();

  std::printf("platform                       %s\n", QGuiApplication::platformName().toUtf8().constData());
  const Start first = timeStart(launch, scratch, program);
  print("first start (empty per-user folder)", first);
  const double again = bootSeconds();
  const Start second = timeStart(again, scratch, program);
  print("second start (copy made; from the start of the run, the process already up)", second);

  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  if (!first.ok || !second.ok) return 1;
  return first.visible < 500 && first.firstSheet < 3000 ? 0 : 2;
}
