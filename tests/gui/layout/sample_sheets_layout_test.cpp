// Every sheet of the sample catalogue, composed as the support window composes
// it and measured with the sheet's own measurer: in both unit systems, with UK
// and US sections, at the default support-window size and at 1600 x 1000.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "qt_environment.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/support_window_model.h"
#include "catalogue/catalogue_table.h"
#include "drawing/recording_surface.h"
#include "paint/fonts.h"
#include "frame_placement.h"
#include "paint/qpainter_surface.h"
#include "recording_user_interface.h"
#include "sheet_attachment_check.h"
#include "sheet_layout_check.h"
#include "sheet_layout_measurer.h"
#include "sheet_view.h"
#include "support_window.h"
#include "test_support.h"

namespace korvath::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment("test_gui_layout"));

// The sheet of a new support window: the window's default outer size less its
// frame, caption and status bar, as the real widgets lay it out.
QSize defaultSheetSize(Session& session) {
  QMdiArea area;
  area.resize(3000, 2000);
  StandaloneWindowPort port;
  auto* content = new SupportWindow(session, port, 1);
  QMdiSubWindow* window = area.addSubWindow(content);
  window->resize(defaultSupportWindowSize(area.logicalDpiY() > 0 ? area.logicalDpiY() : 96.0));
  area.show();
  window->show();
  QApplication::processEvents();
  const auto* sheet = content->findChild<SheetView*>("Sheet");
  return sheet ? sheet->size() : QSize();
}

struct SheetRun {
  std::string where;
  std::vector<LayoutCollision> collisions;
};

// One unit system with one steel standard: the sweep runs as four tests, so
// that they share the cores.
struct SheetSet {
  UnitSystem units;
  SteelStandard steel;
  const char* name;
};

void PrintTo(const SheetSet& set, std::ostream* out) { *out << set.name; }

class SampleSheetsLayout : public ::testing::TestWithParam<SheetSet> {
 protected:
  void SetUp() override {
    std::filesystem::copy(sampleDataFolder(), scratch.path() / "DATA", std::filesystem::copy_options::recursive);
    session.support.baseFolder = scratch.path();
    ProgramSettings settings;
    ASSERT_NE(LoadProgramSettings(session, settings), ConfigsOutcome::ExitProgram);
  }

  // Composes every sheet at one image size, checking each as it is drawn.
  void checkEverySheet(QSize pixels, std::vector<SheetRun>& runs, int& sheets) {
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainterSurface painter(image);
    RecordingSurface recorder(painter);
    StandaloneWindowPort port;
    SupportWindowModel window(session, recorder, port);
    const double twipsPerPixel = 1440.0 / image.logicalDpiX();
    const SheetWindowSize size{pixels.width() * twipsPerPixel, pixels.height() * twipsPerPixel + 300, false};
    const std::string sizeText = std::to_string(pixels.width()) + "x" + std::to_string(pixels.height());
    const TextMeasurer measure = sheetMeasurer(painter);
    const SheetSet set = GetParam();
    session.support.unitSystem = set.units;
    session.support.steelStandard = set.steel;
    bool framed = false;
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      session.support.drawingNumber = row.drawingNumber;
      recorder.clearCalls();
      if (!framed) {
        ASSERT_TRUE(window.resize(size));
        framed = true;
      } else {
        DispatchStandard(session, window);
      }
      ++sheets;
      const std::string where = row.drawingNumber + " " + set.name + " " + sizeText;
      ASSERT_EQ(session.support.drawingNumber, row.drawingNumber) << where;
      ASSERT_TRUE(ui.messages.empty()) << where << ": " << ui.texts().front();
      ASSERT_FALSE(recorder.recorded<RecordedText>().empty()) << where;
      const SheetLimits limits{recorder.frame(), 1911, 1};
      std::vector<LayoutCollision> found = findLayoutCollisions(recorder.calls(), measure, limits);
      std::vector<LayoutCollision> detached = findDetachedLabels(recorder.calls(), measure, limits);
      found.insert(found.end(), detached.begin(), detached.end());
      restoreSheetMeasurer(painter);
      if (!found.empty()) runs.push_back({where, std::move(found)});
    }
  }

  ScratchFolder scratch;
  RecordingUserInterface ui;
  Session session{ui};
};

// Drawings, values and captions clear of one another on every sheet, and
// every label and value on the leader or dimension line it labels.
TEST_P(SampleSheetsLayout, NoTextRunsIntoAnotherOrIntoTheDrawing) {
  const QSize defaultSize = defaultSheetSize(session);
  ASSERT_GT(defaultSize.width(), 800);
  ASSERT_GT(defaultSize.height(), 500);
  ui.clear();  // the measuring window's own start, with no drawing chosen
  std::vector<SheetRun> runs;
  int sheets = 0;
  for (QSize pixels : {defaultSize, QSize(1600, 1000)}) checkEverySheet(pixels, runs, sheets);
  EXPECT_EQ(sheets, 2 * static_cast<int>(Catalogue::instance().rows().size()));

  std::size_t collisions = 0;
  std::map<std::string, std::size_t> byKind;
  for (const SheetRun& run : runs)
    for (const LayoutCollision& c : run.collisions) {
      ++collisions;
      ++byKind[c.what];
    }
  std::string summary;
  for (const auto& [kind, count] : byKind) summary += " " + kind + ": " + std::to_string(count) + ";";
  // Every collision goes to a report file when asked for (one file per set); the failure shows the first ones.
  if (const char* report = std::getenv("KORVATH_LAYOUT_REPORT")) {
    std::string all;
    for (const SheetRun& run : runs)
      for (const LayoutCollision& c : run.collisions) all += run.where + "\t" + describe(c) + "\n";
    FILE* out = std::fopen((std::string(report) + "." + GetParam().name).c_str(), "w");
    if (out) {
      std::fputs(all.c_str(), out);
      std::fclose(out);
    }
  }
  std::string first;
  for (std::size_t i = 0; i < runs.size() && i < 20; ++i)
    first += "\n  " + runs[i].where + ": " + describe(runs[i].collisions.front());
  EXPECT_EQ(collisions, 0u) << sheets << " sheets, " << runs.size() << " with collisions;" << summary << first;
}

INSTANTIATE_TEST_SUITE_P(EverySheet, SampleSheetsLayout,
                         ::testing::Values(SheetSet{UnitSystem::Metric, SteelStandard::UK, "MetricUK"},
                                           SheetSet{UnitSystem::Metric, SteelStandard::US, "MetricUS"},
                                           SheetSet{UnitSystem::Inches, SteelStandard::UK, "InchesUK"},
                                           SheetSet{UnitSystem::Inches, SteelStandard::US, "InchesUS"}),
                         [](const ::testing::TestParamInfo<SheetSet>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvath::testing
