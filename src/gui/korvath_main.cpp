// Korvath, the desktop catalogue of standard pipe-support drawings.
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "application_icon.h"
#include "paint/fonts.h"
#include "frame_placement.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "qt_user_interface.h"

namespace {

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would abort; say what to do instead.
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "No display is available, so Korvath cannot open its window here.\n"
                 "On a machine without a desktop, run it under a virtual display:\n"
                 "  xvfb-run -a -s '-screen 0 1600x1000x24' %s\n",
                 argc > 0 ? argv[0] : "korvath");
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("Korvath");
  // Every window, the splash too, carries the icon; the desktop entry names the program.
  QApplication::setWindowIcon(korvath::applicationIcon());
  QGuiApplication::setDesktopFileName("korvath");
  korvath::installFontSubstitutions();

  korvath::QtUserInterface ui;
  korvath::ProgramPlaces places;
  places.programFolder = korvath::runningProgramFolder();
  places.environment = korvath::userDataEnvironmentOfProcess();
  korvath::KorvathApplication korvath(places, ui, korvath::openSettingsStore());
  QObject::connect(&korvath, &korvath::KorvathApplication::finished, &application, [] { QApplication::exit(0); });

  korvath.showSplash();
  // The splash shows first; the frame loads once the event loop runs.
  QTimer::singleShot(1, &korvath, [&] {
    if (!korvath.loadFrame()) {
      QApplication::exit(1);
      return;
    }
    ui.setParentWidget(korvath.frame());
  });
  return application.exec();
}
