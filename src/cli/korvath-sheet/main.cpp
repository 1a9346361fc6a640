// korvath-sheet: renders the support sheet of one drawing number to a PNG, with
// the real dispatch and composition, for people checking drawings and for tests.
//
//   korvath-sheet DRAWING-NUMBER OUT.png [--units Metric|Inches] [--steel UK|US|EU]
//                 [--size WIDTHxHEIGHT] [--data DIR] [--dump OUT.tsv]
//
// DIR is a DATA folder (the one holding DATA_Metric, DATA_Inches and GENSETS).
// Without it the bundled DATA tree beside the program is used through a
// temporary copy of the parts a dispatch reads and writes, so the bundled tree
// is never changed. With it, settings files are written inside DIR.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "app/dispatch.h"
#include "app/support_window_model.h"
#include "ground/data_tree.h"
#include "data/database_loader.h"
#include "app/startup.h"
#include "drawing/recording_surface.h"
#include "fonts.h"
#include "qpainter_surface.h"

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

// Messages go to the error stream; the tool has nobody to answer questions.
class ConsoleUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    std::cerr << "korvath-sheet: " << message.title << ": " << message.text << "\n";
    ++shown;
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  int shown = 0;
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
      int w = 0, h = 0;
      char x = 0, extra = 0;
      if (!v || std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 100 || h < 100 ||
          w > 20000 || h > 20000)
        return "--size takes WIDTHxHEIGHT in pixels, each from 100 to 20000";
      options.width = w;
      options.height = h;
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

// A temporary base folder, removed when the tool ends.
class TemporaryBase {
 public:
  TemporaryBase() {
    std::string pattern = (fs::temp_directory_path() / "korvath-sheet-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TemporaryBase() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Copies from the bundled tree what a dispatch of the row reads or writes:
// GENSETS, the series (settings and database), the series whose drawings it
// uses, and the sibling series its database load rewrites.
bool copyForDispatch(const fs::path& bundledBase, const fs::path& base, const CatalogueRow& row, UnitSystem units) {
  std::error_code error;
  const fs::path gensets = gensetsFolder(base);
  fs::create_directories(gensets, error);
  fs::copy(gensetsFolder(bundledBase), gensets, fs::copy_options::recursive, error);
  if (error) return false;
  std::vector<std::string> series = {row.seriesCode(), seriesCodeOf(row.drawingName)};
  for (std::string_view sibling : propagationSiblings(row.seriesCode())) series.push_back(seriesCodeOf(sibling));
  for (const std::string& code : series) {
    const std::optional<fs::path> from = seriesFolder(bundledBase, units, code);
    const std::optional<fs::path> to = seriesFolder(base, units, code);
    if (!from || !to || fs::exists(*to) || !fs::exists(*from)) continue;
    fs::create_directories(*to, error);
    fs::copy(*from, *to, fs::copy_options::recursive, error);
    if (error) return false;
  }
  return true;
}

fs::path programFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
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

  TemporaryBase temporary;
  fs::path base;
  if (options.data) {
    std::error_code error;
    const fs::path data = fs::absolute(*options.data, error);
    if (!fs::is_directory(data)) {
      std::cerr << "korvath-sheet: " << options.data->string() << " is not a folder\n";
      return kBadUsage;
    }
    // The program finds everything under <base>/DATA: a folder of another
    // name is reached through a link of that name.
    if (QString::fromStdString(data.filename().string()).compare("DATA", Qt::CaseInsensitive) == 0) {
      base = data.parent_path();
    } else {
      base = temporary.path();
      fs::create_directory_symlink(data, dataFolder(base), error);
      if (error) {
        std::cerr << "korvath-sheet: cannot use " << data.string() << ": " << error.message() << "\n";
        return kFailed;
      }
    }
  } else {
    const fs::path bundledBase = programFolder(argv[0]);
    if (!fs::is_directory(dataFolder(bundledBase))) {
      std::cerr << "korvath-sheet: no bundled DATA folder beside the program; give one with --data\n";
      return kBadUsage;
    }
    base = temporary.path();
    if (base.empty() || !copyForDispatch(bundledBase, base, *row, options.units)) {
      std::cerr << "korvath-sheet: cannot copy the bundled DATA tree to a temporary folder\n";
      return kFailed;
    }
  }

  ConsoleUserInterface ui;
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
      std::ofstream out(*options.dump, std::ios::binary);
      out << dumpCalls(recorder.calls());
      if (!out) {
        std::cerr << "korvath-sheet: cannot write " << options.dump->string() << "\n";
        return kFailed;
      }
    }
  }
  if (!image.save(QString::fromStdString(options.output.string()), "PNG")) {
    std::cerr << "korvath-sheet: cannot write " << options.output.string() << "\n";
    return kFailed;
  }
  if (session.support.drawingNumber != options.drawingNumber) {
    std::cerr << "korvath-sheet: the sheet shows " << session.support.drawingNumber << " instead of "
              << options.drawingNumber << "\n";
    return kReportedErrors;
  }
  return ui.shown > 0 ? kReportedErrors : 0;
}
