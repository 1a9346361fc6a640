// Composes the print page of every 10th drawing of the catalogue (parts table
// loaded, title block filled) and writes it as a one-page vector PDF, as the
// print-to-PDF path does; reports the median time per page. Target: under 20 ms.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "recording_user_interface.h"
#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "export/output_options.h"
#include "paint/fonts.h"
#include "paint/print_pdf.h"

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  bench::useOffscreenPlatformWithoutDisplay();
  QGuiApplication application(argc, argv);
  installFontSubstitutions();

  const fs::path base = bench::makeScratchFolder("bench-page");
  if (base.empty()) return 1;
  bench::linkSampleTree(base);

  RecordingUserInterface ui;
  Session session(ui);
  session.support.baseFolder = base;
  const auto& rows = Catalogue::instance().rows();
  std::vector<double> times;
  std::uintmax_t bytes = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the first pass warms the file cache and the fonts
    times.clear();
    for (std::size_t i = 0; i < rows.size(); i += 10) {
      session.support.drawingNumber = rows[i].drawingNumber;
      DispatchStandard(session);
      OutputOptionsModel(session.support, OutputAction::QuickViewAndPrint).Continue(session.support, ui);
      const fs::path file = base / "page.pdf";
      const auto start = Clock::now();
      const std::optional<std::string> problem =
          writePrintPagePdf(file, session.support, session.references, ui, "01/02/27   09:15");
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (problem) std::fprintf(stderr, "%s: not written: %s\n", rows[i].drawingNumber.c_str(), problem->c_str());
      else if (pass == 1) bytes += fs::file_size(file);
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("%zu pages (every 10th drawing): compose + write one PDF page  median %.2f ms   p90 %.2f ms   max %.2f ms"
              "   (%.0f KB a page, %zu messages; target < 20 ms)\n",
              times.size(), times[times.size() / 2], times[times.size() * 9 / 10], times.back(),
              bytes / 1024.0 / static_cast<double>(times.size()), ui.messages.size());
  fs::remove_all(base);
  return 0;
}
