// Composes the support sheet of every drawing of the catalogue, as a list
// click does (dispatch plus composition), onto the recording surface and
// onto a 1600 x 1000 image, and reports the time per sheet.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "recording_user_interface.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "app/support_window_model.h"
#include "data/reference_lists.h"
#include "drawing/recording_surface.h"
#include "paint/fonts.h"
#include "paint/qpainter_surface.h"

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;

namespace {

// Timings in milliseconds after sorting: the middle value, the one at nine tenths and the largest.
struct Summary {
  double median, p90, max;
};

// Takes the times by value and sorts the copy; with an even count the upper middle is taken, so 4
// times give index 2 as median, and 10 times give index 9, the largest, as p90. Expects at least
// one time.
Summary summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

// Dispatches every drawing in the window drawing on `surface`; milliseconds per sheet.
std::vector<double> composeAll(const fs::path& base, UnitSystem units, DrawingSurface& surface, int& messages) {
  // Every message raised while dispatching is collected here, then counted and echoed once all
  // rows are done.
  RecordingUserInterface ui;
  Session session(ui);
  session.support.baseFolder = base;
  session.support.unitSystem = units;
  // The reference lists are loaded from base before the window model is built over the session.
  LoadEquivalents(session.references, base, ui);
  StandaloneWindowPort dialogs;
  SupportWindowModel window(session, surface, dialogs);
  // Reads the first catalogue row, so the catalogue must hold at least one drawing.
  session.support.drawingNumber = Catalogue::instance().rows().front().drawingNumber;
  window.resize({24000, 15300, false});  // the window a 1600 x 1000 sheet sits in

  std::vector<double> times;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    session.support.drawingNumber = row.drawingNumber;
    // Only DispatchStandard is timed, as wall time on a steady clock, so each entry covers one
    // drawing's dispatch and composition.
    const auto start = Clock::now();
    DispatchStandard(session, window);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  messages = static_cast<int>(ui.messages.size());
  for (const std::string& text : ui.texts()) std::fprintf(stderr, "message: %s\n", text.c_str());
  return times;
}

void report(const char* what, const Summary& s, int messages) {
  std::printf("%-34s median %6.3f ms   p90 %6.3f ms   max %7.3f ms   (%d messages)\n", what, s.median, s.p90, s.max,
              messages);
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QGuiApplication below, which picks its platform when it is constructed.
  bench::useOffscreenPlatformWithoutDisplay();
  QGuiApplication application(argc, argv);
  installFontSubstitutions();

  const fs::path base = bench::makeScratchFolder("bench-sheet");
  if (base.empty()) return 1;
  bench::linkSampleTree(base);

  std::printf("%zu sheets per run\n", Catalogue::instance().rows().size());
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    const char* name = units == UnitSystem::Metric ? "metric" : "inches";
    int messages = 0;
    RecordingSurface recording;
    composeAll(base, units, recording, messages);  // warm the file cache
    // Only this second run is reported; messages now holds this run's count alone.
    std::vector<double> recorded = composeAll(base, units, recording, messages);
    report((std::string("recording surface, ") + name).c_str(), summarise(recorded), messages);

    // The image run has no warm-up of its own: the two recording runs above have already read
    // every file.
    QImage image(1600, 1000, QImage::Format_RGB32);
    std::vector<double> painted;
    {
      QPainterSurface painter(image);
      painted = composeAll(base, units, painter, messages);
    }
    report((std::string("1600x1000 image, ") + name).c_str(), summarise(painted), messages);
  }
  // Removing the hard links leaves the built sample tree's files in place.
  fs::remove_all(base);
  return 0;
}
