// Times the reports window of the desktop program (offscreen) on reports of
// 10,000, 100,000 and 1,000,000 rows: the sample report's rows over and
// over, each copy's notes numbered so that the summary holds every row.
// For each: REPORTS to the loaded report (the load runs in the background),
// the longest gap between the events the program processes meanwhile
// (target under 100 ms) and the slowest answer of the Find box typed into
// meanwhile, each tab change with the grid repainted (target
// under 200 ms), the window's memory while shown (target at most 10 times
// the file's size) and after it closes, and REPORTS again on the unchanged
// file (no reading).
//
// Works on a hard-linked view of the build's sample tree in a scratch folder.
// Row counts given as arguments replace the three.
#include <QApplication>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSettings>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <time.h>

#include "bench_support.h"
#include "find_box.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "navigation_toolbar.h"
#include "paint/fonts.h"
#include "recording_user_interface.h"
#include "reports/report_file.h"
#include "reports_window.h"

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

// A figure of /proc/self/status in megabytes (VmRSS, VmHWM).
double statusMegabytes(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

// From here on VmHWM counts from the present size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A value quoted as a report file quotes it.
std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The sample report's rows to `count` rows, each copy's notes carrying its number.
fs::path writeReport(const fs::path& folder, const fs::path& sample, std::size_t count) {
  const std::optional<std::vector<ReportRow>> rows = readReportRows(sample.string());
  if (!rows || rows->empty()) return {};
  const fs::path file = folder / ("report-" + std::to_string(count) + ".csv");
  std::ofstream out(file, std::ios::binary);
  out << "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  for (std::size_t i = 0; i < count; ++i) {
    const ReportRow& row = (*rows)[i % rows->size()];
    out << row.supportNumber << ',' << row.lengthL << ',' << row.lengthH << ',' << row.lengthL1 << ','
        << row.lengthL2 << ',' << quoted(row.customNote + " #" + std::to_string(i / rows->size())) << "\r\n";
  }
  return file;
}

// The processor time this thread has used.
double threadCpuMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The longest time between two turns of the event loop while it runs.
class GapWatch {
 public:
  GapWatch() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      const double gap = milliseconds(now - last_);
      const double worked = threadCpuMilliseconds() - lastCpu_;
      lastCpu_ += worked;
      longestBusy_ = std::max(longestBusy_, worked);
      if (gap > longest_) longestWorked_ = worked;
      if (gap > longest_ && where_) whereLongest_ = where_();
      if (gap > 40 && where_ && std::getenv("KORVATH_BENCH_GAPS"))
        std::printf("  gap %.0f ms ending %.3f s after the start, %s\n", gap, milliseconds(now - started_) / 1000.0,
                    where_().c_str());
      longest_ = std::max(longest_, gap);
      last_ = now;
    });
  }
  void start() {
    longest_ = 0;
    longestWorked_ = 0;
    longestBusy_ = 0;
    lastCpu_ = threadCpuMilliseconds();
    last_ = started_ = Clock::now();
    timer_.start();
  }
  double stop() {
    timer_.stop();
    return std::max(longest_, milliseconds(Clock::now() - last_));
  }
  // The time the window's thread ran during the longest gap: the rest it waited for the processor.
  double longestWorked() const { return longestWorked_; }
  // The most processor time the window's thread spent between two turns of its loop.
  double longestBusy() const { return longestBusy_; }
  // Says where the program is, for the longest gap's place.
  std::function<std::string()> where_;
  std::string whereLongest_;

 private:
  QTimer timer_;
  Clock::time_point last_;
  Clock::time_point started_;
  double lastCpu_ = 0;
  double longestWorked_ = 0;
  double longestBusy_ = 0;
  double longest_ = 0;
};

// Types into the Find box every 100 ms (a letter, then Backspace) and
// measures each key from its posting to the box's having handled it: the
// release, posted after the press, arrives once the press is handled.
class FindBoxProbe : public QObject {
 public:
  explicit FindBoxProbe(QWidget* box) : box_(box) {
    box_->installEventFilter(this);
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, [this] { type(); });
  }
  void start() {
    longest_ = 0;
    keys_ = 0;
    waiting_ = false;
    timer_.start();
  }
  void stop() { timer_.stop(); }
  double longest() const { return longest_; }
  int keys() const { return keys_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::KeyRelease && waiting_) {
      longest_ = std::max(longest_, milliseconds(Clock::now() - posted_));
      ++keys_;
      waiting_ = false;
    }
    return false;
  }

 private:
  void type() {
    if (waiting_) return;
    const int key = letter_ ? Qt::Key_S : Qt::Key_Backspace;
    const QString text = letter_ ? QString("s") : QString(QChar(8));
    letter_ = !letter_;
    waiting_ = true;
    posted_ = Clock::now();
    QApplication::postEvent(box_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QApplication::postEvent(box_, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  }

  QWidget* box_;
  QTimer timer_;
  Clock::time_point posted_;
  bool waiting_ = false;
  bool letter_ = true;
  double longest_ = 0;
  int keys_ = 0;
};

// A new file, not the linked one: the build's own sample tree stays as it is.
void writeReportPath(const fs::path& base, const fs::path& report) {
  const fs::path file = base / "DATA" / "GENSETS" / "ReportPath.txt";
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << "\"" << report.string() << "\"\r\n";
}

ReportsWindow* pressReports(MainFrame& frame) {
  frame.navigationToolbar()->button("REPORTS")->trigger();
  return frame.reportsWindow();
}

// Waits for the load, sampling the memory, and notes when the progress bar
// first showed each new value (the reading's end, then each list built).
void waitWhileLoading(ReportsWindow* window, double& peakRss, std::vector<std::pair<int, Clock::time_point>>* steps = nullptr) {
  while (window && window->loading()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    peakRss = std::max(peakRss, statusMegabytes("VmRSS"));
    if (steps && window->loading() && window->progressBar()->value() >= 800 &&
        (steps->empty() || steps->back().first != window->progressBar()->value()))
      steps->emplace_back(window->progressBar()->value(), Clock::now());
    QThread::msleep(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOffscreenPlatformWithoutDisplay();
  const fs::path scratch = bench::makeScratchFolder("korvath-bench-reports-window");
  if (scratch.empty()) return 1;
  bench::useRuntimeFolderIn(scratch);
  fs::create_directories(scratch / "program");
  const fs::path base = bench::linkSampleTree(scratch / "program").parent_path();
  const fs::path reports = scratch / "reports";
  fs::create_directories(reports);

  QApplication application(argc, argv);
  installFontSubstitutions();
  RecordingUserInterface ui;
  ProgramPlaces places;
  places.programFolder = base;
  places.environment = {(scratch / "user-data").string(), (scratch / "home").string()};
  places.developmentFolder = true;
  auto store = std::make_unique<QSettings>(QString::fromStdString((scratch / "Korvath.ini").string()),
                                           QSettings::IniFormat);
  int status = 0;
  {
    KorvathApplication korvath(places, ui, std::move(store));
    if (!korvath.loadFrame()) {
      std::fprintf(stderr, "The program asked to end at start-up.\n");
      return 1;
    }
    MainFrame& frame = *korvath.frame();
    settle();
    std::printf("platform %s; memory figures are the process's resident size (RSS) in MB\n\n",
                QGuiApplication::platformName().toUtf8().constData());
    std::printf("%8s %8s %9s %9s %9s %9s %9s %9s %9s %10s %10s %10s %9s\n", "rows", "file MB", "load s",
                "gap ms", "summary", "material", "drawings", "project", "reopen", "shown MB", "peak MB", "closed MB",
                "forgot MB");
    std::vector<std::size_t> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::stoul(argv[i]));
    if (counts.empty()) counts = {10000, 100000, 1000000};
    for (const std::size_t count : counts) {
      const fs::path file = writeReport(reports, base / "DATA" / "GENSETS" / "Sample Report.csv", count);
      if (file.empty()) return 1;
      const double fileMegabytes = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
      writeReportPath(base, file);
      ::malloc_trim(0);
      const double before = statusMegabytes("VmRSS");
      resetPeak();

      // REPORTS: the window opens at once and loads in the background.
      GapWatch gaps;
      gaps.where_ = [&frame] {
        ReportsWindow* shown = frame.reportsWindow();
        if (!shown) return std::string("before the window");
        if (!shown->loading()) return std::string("after the load");
        return "at " + std::to_string(shown->progressBar()->value()) + " of " +
               std::to_string(shown->progressBar()->maximum());
      };
      gaps.start();
      FindBoxProbe typing(frame.findBox());
      typing.start();
      const Clock::time_point pressed = Clock::now();
      ReportsWindow* window = pressReports(frame);
      double sampledPeak = statusMegabytes("VmRSS");
      std::vector<std::pair<int, Clock::time_point>> steps;
      waitWhileLoading(window, sampledPeak, &steps);
      const double loadSeconds = milliseconds(Clock::now() - pressed) / 1000.0;
      const double longestGap = gaps.stop();
      typing.stop();
      settle();
      if (!window || !window->model().report() || window->model().report()->rowCount() != count) {
        std::fprintf(stderr, "The %zu-row report did not load.\n", count);
        status = 1;
        break;
      }

      // Each tab, the grid repainted; then back to the project.
      double tabTimes[4] = {};
      for (const int tab : {1, 2, 3, 0}) {
        const Clock::time_point start = Clock::now();
        window->tabStrip()->setCurrentIndex(tab);
        window->gridArea()->repaint();
        tabTimes[tab] = milliseconds(Clock::now() - start);
      }
      settle();
      const double shown = statusMegabytes("VmRSS");
      const double peak = std::max({statusMegabytes("VmHWM"), sampledPeak, shown});

      window->close();
      settle();
      ::malloc_trim(0);
      const double closed = statusMegabytes("VmRSS");

      // REPORTS again on the unchanged file: shown at once, not read.
      const Clock::time_point again = Clock::now();
      window = pressReports(frame);
      const bool readAgain = window && window->loading();
      double ignoredPeak = 0;
      waitWhileLoading(window, ignoredPeak);
      const double reopen = milliseconds(Clock::now() - again);
      if (window) window->close();
      settle();
      // Without the report the program keeps for the next opening.
      korvath.session().reports.loaded.reset();
      ::malloc_trim(0);
      const double forgot = statusMegabytes("VmRSS");

      std::printf("%8zu %8.1f %9.2f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %10.0f %10.0f %10.0f %9.0f\n", count,
                  fileMegabytes, loadSeconds, longestGap, tabTimes[1], tabTimes[2], tabTimes[3], tabTimes[0], reopen,
                  shown - before, peak - before, closed - before, forgot - before);
      std::printf("%8s %8s %9s %9s %9s %9s %9s %9s %9s %9.1fx %9.1fx %9.1fx %8.1fx%s\n", "", "", "", "", "", "", "", "",
                  "", (shown - before) / fileMegabytes, (peak - before) / fileMegabytes,
                  (closed - before) / fileMegabytes, (forgot - before) / fileMegabytes,
                  readAgain ? "  (the unchanged file was read again)" : "");
      std::printf("%8s Find box typed into during the load: %d keys, the slowest answered in %.1f ms\n", "",
                  typing.keys(), typing.longest());
      std::printf("%8s longest gap came %s, the window's thread running %.1f ms of it (at most %.1f ms between two\n"
                  "%8s turns of its loop: the rest of a gap it waited for a processor); progress reached", "",
                  gaps.whereLongest_.c_str(), gaps.longestWorked(), gaps.longestBusy(), "");
      for (const auto& [value, when] : steps) std::printf(" %d at %.2f s", value, milliseconds(when - pressed) / 1000.0);
      std::printf("\n");
      std::fflush(stdout);
      if (longestGap >= 100 || std::max({tabTimes[0], tabTimes[1], tabTimes[2], tabTimes[3]}) >= 200 ||
          (peak - before) > 10 * fileMegabytes || readAgain)
        status = 2;
    }
    std::printf("\nload: REPORTS to the report shown; gap: the longest time between turns of the event loop during\n"
                "the load (target < 100 ms); tab columns: ms to change tab and repaint the grid (target < 200 ms);\n"
                "reopen: ms for REPORTS on the unchanged file; memory above the size before REPORTS, and as a\n"
                "multiple of the file: shown (all tabs visited), peak during load and tabs (target <= 10x), after\n"
                "the window closed (the program keeps the report for the next opening), and with that let go.\n");
    if (!ui.messages.empty())
      std::printf("messages shown: %zu, first: %s\n", ui.messages.size(), ui.messages[0].text.c_str());
  }
  settle();
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return status;
}
