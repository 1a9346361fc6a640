// Damaged data files must cost bounded time: an arc whose angles are 1e20, a
// database cell and a drawing text of 50 MB, and a value of 5 MB that is all
// "in" (the inch marks of the sheet). Each is timed once, from the files to
// the message or the drawing; each should take well under a second.
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "app/dispatch.h"
#include "app/session.h"
#include "drawing/dxf_reader.h"
#include "paint/fonts.h"
#include "paint/qpainter_surface.h"
#include "recording_user_interface.h"
#include "units/text_conversions.h"

namespace fs = std::filesystem;
using namespace korvath;
using Clock = std::chrono::steady_clock;

namespace {

template <typename F>
double millisecondsOf(F f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void copySeries(const fs::path& base, const char* series) {
  fs::create_directories(base / "DATA/DATA_Metric");
  fs::copy(fs::path(KORVATH_SAMPLE_DATA) / "DATA_Metric" / series, base / "DATA/DATA_Metric" / series,
           fs::copy_options::recursive);
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOffscreenPlatformWithoutDisplay();
  QGuiApplication application(argc, argv);
  installFontSubstitutions();

  const fs::path base = bench::makeScratchFolder("bench-damaged");
  if (base.empty()) return 1;
  fs::create_directories(base / "DATA/GENSETS");
  fs::copy(fs::path(KORVATH_SAMPLE_DATA) / "GENSETS", base / "DATA/GENSETS", fs::copy_options::recursive);
  copySeries(base, "PS-04");
  copySeries(base, "PS-05");

  RecordingUserInterface ui;
  Session session(ui);
  session.support.baseFolder = base;

  // A 50 MB cell in the PS-04 database: the load is refused with its message.
  const fs::path database = base / "DATA/DATA_Metric/PS-04/PS-04-01/PS-04-01.csv";
  {
    std::ifstream in(database, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.insert(bytes.find("PS-04-01,") + 9, std::string(50 << 20, 'x'));
    std::ofstream(database, std::ios::binary) << bytes;
  }
  session.support.drawingNumber = "PS-04-01-A";
  const double cell = millisecondsOf([&] { DispatchStandard(session); });
  std::printf("50 MB database cell      %9.1f ms  (%zu messages)\n", cell, ui.messages.size());

  // A 50 MB text in the PS-05 main drawing.
  ui.clear();
  const fs::path drawing = base / "DATA/DATA_Metric/PS-05/PS-05-01/PS-05-01-A.dxf";
  {
    std::ifstream in(drawing, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.insert(bytes.find('\n') + 1, "999\r\n" + std::string(50 << 20, 'y') + "\r\n");
    std::ofstream(drawing, std::ios::binary) << bytes;
  }
  session.support.drawingNumber = "PS-05-01-A";
  DispatchStandard(session);
  DxfItemList items;
  const double text = millisecondsOf([&] { LoadDXF(session.support, items, ui); });
  std::printf("50 MB drawing text       %9.1f ms  (%zu messages)\n", text, ui.messages.size());

  // A 5 MB value made of "in": the inch marks of the sheet in one pass.
  const std::string inches(5 << 20, 'i');
  std::string value;
  value.reserve(inches.size() * 2);
  for (std::size_t k = 0; k < inches.size(); ++k) value += "in";
  std::size_t length = 0;
  const double marks = millisecondsOf([&] { length = InchMarksForSheet(value, UnitSystem::Inches).size(); });
  std::printf("10 MB \"inin...\" value   %9.1f ms  (%zu characters out)\n", marks, length);

  // An arc whose angles are 1e20, drawn on a 1600 x 1000 image.
  QImage image(1600, 1000, QImage::Format_RGB32);
  double arc = 0;
  {
    QPainterSurface surface(image);
    arc = millisecondsOf([&] { surface.drawArc(1000, 500, 300, kNavy, -1e20, 1e20, 1.0); });
  }
  std::printf("arc with angles 1e20     %9.1f ms\n", arc);

  fs::remove_all(base);
  return cell < 1000 && text < 1000 && marks < 1000 && arc < 1000 ? 0 : 2;
}
