// korvath-sheet: renders the support sheet of one drawing number to a PNG, with
// the real dispatch and composition, for people checking drawings and for tests.
//
//   korvath-sheet DRAWING-NUMBER OUT.png [--units Metric|Inches] [--steel UK|US|EU]
//                 [--size WIDTHxHEIGHT] [--data DIR] [--dump OUT.tsv]
//
// DIR is a DATA folder (the one holding DATA_Metric, DATA_Inches and GENSETS);
// settings files are written inside it. Without it the sheet is drawn from
// the working copy the desktop program uses, as the designer sees it there.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "app/support_window_model.h"
#include "app/startup.h"
#include "common/console_user_interface.h"
#include "common/working_tree.h"
#include "drawing/recording_surface.h"
#include "ground/file_io.h"
#include "ground/number_text.h"
#include "ground/temporary_files.h"
#include "paint/fonts.h"
#include "paint/qpainter_surface.h"

namespace fs = std::filesystem;
using namespace korvath;

namespace {

constexpr int kBadUsage = 2;
constexpr int kUnknownDrawing = 3;
constexpr int kReportedErrors = 4;
constexpr int kFailed = 5;

const char* const kUsage =
    "usage: korvath-sheet DRAWING-NUMBER OUT.png [--units Metric|Inches] [--steel UK|US|EU]\n"
    "                     [--size WIDTHxHEIGHT] [--data DIR] [--dump OUT.tsv]\n";

struct Options {
  std::string drawingNumber;
  fs::path output;
  UnitSystem units = UnitSystem::Metric;
  SteelStandard steel = SteelStandard::UK;
  int width = 1600, height = 1000;
  std::optional<fs::path> data;
  std::optional<fs::path> dump;
};

std::optional<std::string> parseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--units") {
      auto v = value();
      if (v == "Metric")
        options.units = UnitSystem::Metric;
      else if (v == "Inches")
        options.units = UnitSystem::Inches;
      else
        return "--units takes Metric or Inches";
    } else if (arg == "--steel") {
      auto v = value();
      auto steel = v ? parseSteelStandard(*v) : std::nullopt;
      if (!steel) return "--steel takes UK, US or EU";
      options.steel = *steel;
    } else if (arg == "--size") {
      auto v = value();
      const std::size_t x = v ? v->find('x') : std::string::npos;
      const std::optional<std::int64_t> w = x != std::string::npos ? korvath::wholeNumber(std::string_view(*v).substr(0, x)) : std::nullopt;
      const std::optional<std::int64_t> h = x != std::string::npos ? korvath::wholeNumber(std::string_view(*v).substr(x + 1)) : std::nullopt;
      if (!w || !h || *w < 100 || *h < 100 || *w > 20000 || *h > 20000)
        return "--size takes WIDTHxHEIGHT in pixels, each from 100 to 20000";
      options.width = static_cast<int>(*w);
      options.height = static_cast<int>(*h);
    } else if (arg == "--data") {
      auto v = value();
      if (!v) return "--data takes a DATA folder";
      options.data = fs::path(*v);
    } else if (arg == "--dump") {
      auto v = value();
      if (!v) return "--dump takes a file name";
      options.dump = fs::path(*v);
    } else if (arg.starts_with("--")) {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return "expected a drawing number and an output file";
  options.drawingNumber = positional[0];
  options.output = positional[1];
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt starts any thread, so that every thread leaves the signals to it.
  const InterruptCleanup interrupts("korvath-sheet");
  Options options;
  if (auto problem = parseOptions(argc, argv, options)) {
    std::cerr << "korvath-sheet: " << *problem << "\n" << kUsage;
    return kBadUsage;
  }
  const CatalogueRow* row = Catalogue::instance().find(options.drawingNumber);
  if (!row) {
    std::cerr << "korvath-sheet: " << options.drawingNumber << " is not a drawing number of the catalogue\n";
    return kUnknownDrawing;
  }

  // Without a display, draw offscreen.
  const auto unset = [](const char* name) { const char* v = std::getenv(name); return !v || !*v; };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  installFontSubstitutions();

  cli::ConsoleUserInterface ui("korvath-sheet");
  cli::WorkingTree tree("korvath-sheet");
  const std::optional<cli::TreeProblem> problem =
      options.data ? tree.useDataFolder(*options.data) : tree.useWorkingCopy(cli::programFolder(argv[0]), ui);
  if (problem) {
    std::cerr << "korvath-sheet: " << problem->message << "\n";
    return problem->badUsage ? kBadUsage : kFailed;
  }
  const fs::path& base = tree.base();

  Session session(ui);
  session.support.baseFolder = base;
  ProgramSettings settings;
  if (LoadProgramSettings(session, settings) == ConfigsOutcome::ExitProgram) return kFailed;
  // The command line, not Configs.set, chooses the units and sections.
  session.support.unitSystem = options.units;
  session.support.steelStandard = options.steel;

  QImage image(options.width, options.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainterSurface painter(image);
    RecordingSurface recorder(painter);
    StandaloneWindowPort dialogs;
    SupportWindowModel window(session, recorder, dialogs);
    session.support.drawingNumber = options.drawingNumber;
    // The image is the sheet's drawing area; the window around it is one
    // caption bar (300 twips) taller.
    const double twipsPerPixel = 1440.0 / image.logicalDpiX();
    const SheetWindowSize size{options.width * twipsPerPixel, options.height * twipsPerPixel + 300, false};
    if (!window.resize(size)) DispatchStandard(session, window);

    if (options.dump) {
      if (const std::error_code error = writeFileReplacing(*options.dump, dumpCalls(recorder.calls()))) {
        std::cerr << "korvath-sheet: cannot write " << options.dump->string() << ": " << error.message() << "\n";
        return kFailed;
      }
    }
  }
  // Encoded first, so the file is written whole or not at all.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    std::cerr << "korvath-sheet: cannot encode the picture\n";
    return kFailed;
  }
  if (const std::error_code error = writeFileReplacing(options.output, std::string_view(png.constData(), png.size()))) {
    std::cerr << "korvath-sheet: cannot write " << options.output.string() << ": " << error.message() << "\n";
    return kFailed;
  }
  if (session.support.drawingNumber != options.drawingNumber) {
    std::cerr << "korvath-sheet: the sheet shows " << session.support.drawingNumber << " instead of "
              << options.drawingNumber << "\n";
    return kReportedErrors;
  }
  return ui.shown() > 0 ? kReportedErrors : 0;
}
