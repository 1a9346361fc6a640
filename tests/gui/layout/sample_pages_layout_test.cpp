// Every page of the sample catalogue keeps its labels on their leaders and its
// values on their lines, as the sheet does: the print page placed on A4 and
// on Letter paper as the printer places it, and the quick view's enlarged and
// reduced pages, in both unit systems. Each text is measured in the font the
// page prints it in, where the page prints it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "drawing/recording_surface.h"
#include "export/output_options.h"
#include "paint/qpainter_surface.h"
#include "paint/qt_printer.h"
#include "print/page_output.h"
#include "print/printing.h"
#include "print/quick_view.h"
#include "recording_user_interface.h"
#include "sheet_attachment_check.h"
#include "sheet_layout_measurer.h"
#include "test_support.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// No pick-list column on a page: every text and line is looked at.
constexpr double kNoPickList = 1e9;

struct PageRun {
  std::string where;
  std::vector<LayoutCollision> detached;
};

class SamplePagesLayout : public ::testing::TestWithParam<UnitSystem> {
 protected:
  void SetUp() override {
    // Dispatches write the drawings' settings by renaming files into place, so
    // a tree of hard links leaves the build's own tree as it is.
    fs::copy(sampleDataFolder(), scratch.path() / "DATA",
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
    session.support.baseFolder = scratch.path();
    session.support.unitSystem = GetParam();
  }

  // The print page of the current standard on a paper (points), as the
  // printer places it at 300 dots an inch.
  std::vector<LayoutCollision> printPage(const QSizeF& paperPoints) {
    constexpr double kDpi = 300;
    QImage device(1, 1, QImage::Format_RGB32);  // measured with only
    QPainter painter(&device);
    const QRectF paper(0, 0, paperPoints.width() * kDpi / 72, paperPoints.height() * kDpi / 72);
    PrintContext context{session.support, session.printer, session.references, ui, "01/02/27   09:15"};
    const PlacedPrintWindow placed = placePrintWindowOnPaper(
        painter, paper, QMarginsF(), kDpi, [&](DrawingSurface& page) { ComposePrintPage(page, false, context); });
    painter.end();
    QPainterSurface page(device, placed.target, placed.pixelsPerPoint);
    page.setFrame(placed.frame);
    return findDetachedLabels(placed.calls, sheetMeasurer(page), {placed.frame, kNoPickList, 1});
  }

  // The quick view's page at 96 dots an inch, composed as its window composes it.
  std::vector<LayoutCollision> quickViewPage(bool reduced) {
    const QuickViewPage& size = reduced ? kReducedPage : kEnlargedPage;
    QImage image(static_cast<int>(size.width * 96 / 1440), static_cast<int>(size.height * 96 / 1440),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainterSurface surface(image);
    RecordingSurface page(surface);
    page.setFontName(size.fontName);
    page.setFontSize(size.fontSize);
    page.setBold(false);
    surface.setMeasurerFont(size.fontName, size.fontSize, false);
    page.setFrame(kQuickViewPageFrame);
    ComposeOutputPage(page, SurfaceKind::QuickViewPage, session.support, session.references, reduced,
                      "01/02/27   09:15", ui);
    return findDetachedLabels(page.calls(), sheetMeasurer(surface), {kQuickViewPageFrame, kNoPickList, 1});
  }

  ScratchFolder scratch;
  RecordingUserInterface ui;
  Session session{ui};
};

TEST_P(SamplePagesLayout, LabelsStayOnTheirLeadersAndValuesOnTheirLines) {
  const struct {
    const char* name;
    std::function<std::vector<LayoutCollision>()> check;
  } pages[] = {
      {"A4", [&] { return printPage(QPageSize(QPageSize::A4).size(QPageSize::Point)); }},
      {"Letter", [&] { return printPage(QPageSize(QPageSize::Letter).size(QPageSize::Point)); }},
      {"quick view", [&] { return quickViewPage(false); }},
      {"reduced quick view", [&] { return quickViewPage(true); }},
  };
  std::vector<PageRun> runs;
  std::map<std::string, int> byPage;
  int checked = 0;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    session.support.drawingNumber = row.drawingNumber;
    DispatchStandard(session);
    ASSERT_EQ(session.support.drawingNumber, row.drawingNumber);
    OutputOptionsModel(session.support, OutputAction::QuickViewAndPrint).Continue(session.support, ui);
    for (const auto& page : pages) {
      std::vector<LayoutCollision> detached = page.check();
      ++checked;
      if (detached.empty()) continue;
      ++byPage[page.name];
      runs.push_back({row.drawingNumber + " " + page.name, std::move(detached)});
    }
    ASSERT_TRUE(ui.messages.empty()) << row.drawingNumber << ": " << ui.texts().front();
  }
  EXPECT_EQ(checked, 4 * static_cast<int>(Catalogue::instance().rows().size()));
  std::string summary;
  for (const auto& [page, count] : byPage) summary += " " + page + ": " + std::to_string(count) + ";";
  std::string first;
  for (std::size_t i = 0; i < runs.size() && i < 20; ++i)
    first += "\n  " + runs[i].where + ": " + describe(runs[i].detached.front());
  EXPECT_TRUE(runs.empty()) << runs.size() << " pages with detached labels;" << summary << first;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, SamplePagesLayout, ::testing::Values(UnitSystem::Metric, UnitSystem::Inches),
                         [](const ::testing::TestParamInfo<UnitSystem>& info) {
                           return std::string(unitSystemText(info.param));
                         });

}  // namespace
}  // namespace korvath::testing
