// The quick view's page states and window moves, the print dialog, the
// placement on paper and the print flow, on a copy of one sample series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "sample_copies.h"
#include "recording_user_interface.h"
#include "app/dispatch.h"
#include "drawing/recording_surface.h"
#include "export/output_options.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "parts/parts_table.h"
#include "print/page_output.h"
#include "print/printing.h"
#include "print/quick_view.h"
#include "test_support.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

using testing::ScratchFolder;

// The main window's place in twips, as left, top, width and height: the quick view centres itself
// over these 15000 by 11000 twips.
const TwipsRect kMainFrame{1000, 2000, 15000, 11000};

// --- The quick view.

TEST(QuickView, OpensReducedCentredOverTheMainFrame) {
  QuickViewModel view(kMainFrame, "Office");
  EXPECT_EQ(view.viewReduced(), "yes");
  EXPECT_EQ(view.defaultPrinterName(), "Office");
  // The reduced page keeps the frame's proportions: 2122.417 − 39.756 gives 2082.661 units across
  // and 2139.756 + 847.583 gives 2987.339 down, so 5907 twips across come to about 8473 down.
  const double reducedHeight = 5907 * 2987.339 / 2082.661;  // the frame's proportions
  EXPECT_NEAR(kReducedPage.height, reducedHeight, 1e-9);
  // Centred over the main frame: the left is 1000 + (15000 − 5907) / 2 = 5546.5, and the top is
  // 2000 plus half of what the page height leaves of 11000.
  EXPECT_EQ(view.place(),
            (TwipsRect{1000 + (15000 - 5907) / 2.0, 2000 + (11000 - kReducedPage.height) / 2, 5907, kReducedPage.height}));
  EXPECT_EQ(view.page().fontName, "Small Fonts");
  EXPECT_EQ(view.page().fontSize, 4);
  EXPECT_EQ(view.page().cursor, MagnifierCursor::Reduced);
  // The page's frame in drawing units: the top edge is 2139.756 and the bottom −847.583, so y
  // grows upward. The next test shows that pageY maps the window's top and bottom edges onto these
  // values.
  EXPECT_EQ(view.pageFrame(), (SurfaceFrame{39.756, 2139.756, 2122.417, -847.583}));
}

// Each step is the state after one more click, starting from reduced: enlarged, reduced, enlarged.
// The enlarged width 11814 is twice the reduced 5907.
TEST(QuickView, AClickTogglesTheSizeFontAndCursor) {
  QuickViewModel view(kMainFrame, "");
  const double top = view.place().top;
  struct Step {
    std::string viewReduced;
    double width, height;
    std::string_view font;
    double size;
    MagnifierCursor cursor;
  } steps[] = {{"no", 11814, kEnlargedPage.height, "verdana", 9, MagnifierCursor::Enlarged},
               {"yes", 5907, kReducedPage.height, "Small Fonts", 4, MagnifierCursor::Reduced},
               {"no", 11814, kEnlargedPage.height, "verdana", 9, MagnifierCursor::Enlarged}};
  for (const Step& step : steps) {
    // Each click is given the main frame, which the click uses to centre the page across it again.
    view.click(kMainFrame);
    EXPECT_EQ(view.viewReduced(), step.viewReduced);
    EXPECT_EQ(view.place().width, step.width);
    EXPECT_EQ(view.place().height, step.height);
    EXPECT_EQ(view.page().fontName, step.font);
    EXPECT_EQ(view.page().fontSize, step.size);
    EXPECT_EQ(view.page().cursor, step.cursor);
    // Only the width, height and left change on a click; the vertical move belongs to the release,
    // tested next.
    EXPECT_EQ(view.place().top, top) << "a click alone does not move the window up or down";
    // The frame in drawing units is the same at both sizes, so only the twips per unit change.
    EXPECT_EQ(view.pageFrame(), kQuickViewPageFrame);
  }
  // Enlarging centres the page across the main frame.
  EXPECT_DOUBLE_EQ(view.place().left, 1000 + (15000 - 11814) / 2.0);
}

TEST(QuickView, TheReleaseMovesTheWindowForTheSizeTheClickSets) {
  // At 15 twips a pixel the screen's middle is at 14400 across and 8100 down, and the expected
  // places below are written from those middles.
  const double screenWidth = 28800, screenHeight = 16200;  // 1920 x 1080 pixels at 96 dpi
  struct Case {
    bool enlargedFirst;
    double y;
    bool moves;
    double top, left;
  } cases[] = {
      {false, 529.9, true, 8100 - 15000, 14400 - 6000},
      {false, 1750.1, true, 8100 - 500, 14400 - 6000},
      {false, 530, false, 0, 0},
      {false, 1750, false, 0, 0},
      {true, 100, true, 8100 - 7500, 14400 - 6000},
      {true, 2000, true, 8100 - 500, 14400 - 6000},
      {true, 1000, false, 0, 0},
  };
  for (const Case& c : cases) {
    QuickViewModel view(kMainFrame, "");
    // An enlarged case starts with one click, so the release works from the enlarged size.
    if (c.enlargedFirst) view.click(kMainFrame);
    // Kept so the cases that must not move can compare the whole place, not just top and left.
    const TwipsRect before = view.place();
    view.release(c.y, screenWidth, screenHeight);
    SCOPED_TRACE(c.y);
    if (c.moves) {
      EXPECT_EQ(view.place().top, c.top);
      EXPECT_EQ(view.place().left, c.left);
    } else {
      EXPECT_EQ(view.place(), before);
    }
  }
}

TEST(QuickView, ClickingTheLowerPartOfTheReducedPageShowsTheEnlargedLowerPartMidScreen) {
  const double screenWidth = 28800, screenHeight = 16200;
  QuickViewModel view(kMainFrame, "");
  // A pointer 90% down the reduced page is in its lower part.
  const double y = view.pageY(0.9 * view.place().height);
  EXPECT_LT(y, 530);
  // The release moves the window to top −6900 for the enlarged size, and the click then enlarges
  // it in place, since a click keeps the top.
  view.release(y, screenWidth, screenHeight);
  view.click(kMainFrame);
  // The point 90% down the enlarged page now stands on the screen's middle third.
  const double pointOnScreen = view.place().top + 0.9 * view.place().height;
  // The screen's middle third runs from 5400 to 10800 twips down.
  EXPECT_GT(pointOnScreen, screenHeight / 3);
  EXPECT_LT(pointOnScreen, 2 * screenHeight / 3);
}

TEST(QuickView, PageYRunsFromTheTopEdgeToTheBottomEdge) {
  QuickViewModel view(kMainFrame, "");
  // pageY is linear in the offset from the window's top. Enlarged, half the page height lands
  // halfway between the two edges: (2139.756 − 847.583) / 2 ≈ 646.09 units.
  EXPECT_DOUBLE_EQ(view.pageY(0), 2139.756);
  EXPECT_DOUBLE_EQ(view.pageY(kReducedPage.height), -847.583);
  view.click(kMainFrame);
  EXPECT_DOUBLE_EQ(view.pageY(kEnlargedPage.height / 2), (2139.756 - 847.583) / 2);
}

TEST(QuickView, APressReleasedOnThePageClicksOnceAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, bool>> events;  // 'p' press, 'd' second press of a double-click, 'r' release (on page?)
    std::vector<bool> clicks;                   // what each release gives
  } cases[] = {
      {"a click", {{'p', true}, {'r', true}}, {true}},
      {"a double-click toggles once", {{'p', true}, {'r', true}, {'d', true}, {'r', true}}, {true, false}},
      {"released off the page", {{'p', true}, {'r', false}}, {false}},
      {"a release with no press on the page", {{'r', true}}, {false}},
      {"a press after a double-click clicks again", {{'p', true}, {'r', true}, {'d', true}, {'r', true}, {'p', true},
                                                     {'r', true}},
       {true, false, true}},
  };
  // 'p' and 'd' both press; press is told whether it is the second press of a double-click. A
  // release asks takeClick whether it counts, given whether it happened on the page.
  for (const Case& c : cases) {
    QuickViewModel view(kMainFrame, "");
    std::vector<bool> clicks;
    for (const auto& [event, onPage] : c.events) {
      if (event == 'r')
        clicks.push_back(view.takeClick(onPage));
      else
        view.press(event == 'd');
    }
    // A release counts only after a plain press and only on the page. The release ending a
    // double-click gives no second click, and a fresh press after it clicks again.
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

// A 1600 x 1000 pixel screen at 96 dpi less a 40-pixel panel: 24000 x 14400
// twips of room for the page, which starts 600 twips down. Scroll bars 255 twips.
constexpr TwipsRect kScreenRoom{0, 600, 24000, 14400};
// 255 twips is 17 pixels at the 15 twips a pixel of 96 dpi.
constexpr double kBar = 255;

TEST(QuickView, APageThatFitsShowsWholeOnTheScreen) {
  struct Case {
    TwipsRect page;
    double left, top;
  } cases[] = {
      {{9000, 3000, 5907, 8769.8}, 9000, 3000},          // where its place says
      {{-4000, -9000, 5907, 8769.8}, 0, 600},             // off the top left: moved onto the screen
      {{23000, 14000, 5907, 8769.8}, 24000 - 5907, 15000 - 8769.8},
  };
  for (const Case& c : cases) {
    // fitOnScreen gives the viewport on the screen, whether a bar is needed each way, and how far
    // the page is scrolled within the viewport.
    const QuickViewScreenPlace fit = fitOnScreen(c.page, kScreenRoom, kBar);
    EXPECT_EQ(fit.viewport, (TwipsRect{c.left, c.top, c.page.width, c.page.height})) << c.page.left;
    EXPECT_FALSE(fit.barAcross);
    EXPECT_FALSE(fit.barDown);
    // A page that fits whole needs no bars and no scrolling.
    EXPECT_EQ(fit.scrollAcross, 0);
    EXPECT_EQ(fit.scrollDown, 0);
  }
}

TEST(QuickView, APageTallerThanTheScreenScrollsWithinIt) {
  struct Case {
    double pageTop;
    double scrollDown;
  } cases[] = {
      {600, 0},                                 // at the top: its top part shows
      {-2000, 2600},                            // above the screen: the part that would show, scrolled to
      {8100 - 15000, 17539.6 - 14400},          // the release's move for the lower part: scrolled to the bottom
  };
  for (const Case& c : cases) {
    const TwipsRect page{6000, c.pageTop, 11814, 17539.6};
    const QuickViewScreenPlace fit = fitOnScreen(page, kScreenRoom, kBar);
    SCOPED_TRACE(c.pageTop);
    EXPECT_TRUE(fit.barDown);
    // Across, 11814 + 255 = 12069 fits in 24000, so the vertical bar alone is enough.
    EXPECT_FALSE(fit.barAcross) << "room enough across for the page and the bar";
    // The viewport keeps the page's left and width and takes the whole height of the room.
    EXPECT_EQ(fit.viewport, (TwipsRect{6000, 600, 11814, 14400}));
    EXPECT_DOUBLE_EQ(fit.scrollDown, c.scrollDown);
    EXPECT_EQ(fit.scrollAcross, 0);
  }
}

TEST(QuickView, APageLargerBothWaysTakesBothBarsAndTheWholeRoom) {
  // 800 x 500 pixels (a 1600 x 1000 screen at scale 2): 12000 x 7500 twips.
  const TwipsRect room{0, 300, 12000, 7200};
  // 11814 plus the 255 bar is 12069, more than 12000, so the across bar is needed as well. Both
  // bars then take 255 off the viewport each way: 11745 by 6945.
  const QuickViewScreenPlace fit = fitOnScreen({-50, 0, 11814, 17539.6}, room, kBar);
  EXPECT_TRUE(fit.barDown);
  EXPECT_TRUE(fit.barAcross) << "the vertical bar leaves too little room across";
  EXPECT_EQ(fit.viewport, (TwipsRect{0, 300, 12000 - kBar, 7200 - kBar}));
  // The page's left at −50 is scrolled 50 into view, and its top at 0 is scrolled 300 to meet the
  // room's top at 300.
  EXPECT_DOUBLE_EQ(fit.scrollAcross, 50);
  EXPECT_DOUBLE_EQ(fit.scrollDown, 300);
}

// --- The print dialog and the placement on paper.

TEST(PrintDialog, ProposesTheStoredPrinterOrTheDefault) {
  struct Case {
    std::string stored, expected;
  } cases[] = {{"", "Office"}, {"Plotter", "Plotter"}, {"Gone away", "Gone away"}};
  for (const Case& c : cases) {
    // The list, the stored settings and the system's default printer, in that order.
    PrintDialogModel dialog({"Plotter", "Office", "Basement"}, PrinterSettings{c.stored, "A4"}, "Office");
    EXPECT_EQ(dialog.printerText(), c.expected);
    EXPECT_EQ(dialog.printers(), (std::vector<std::string>{"Plotter", "Office", "Basement"})) << "the system's order";
    EXPECT_FALSE(dialog.printsToPdf());
  }
}

// The dialog writes a choice only into the settings passed to it, and only when the choice is
// made.
TEST(PrintDialog, ChoicesAreStoredInThePrinterSettings) {
  PrinterSettings settings{"", "A4"};
  PrintDialogModel dialog({"Office", "Plotter"}, settings, "Office");
  EXPECT_EQ(settings.printerName, "") << "proposing the default stores nothing";
  dialog.choosePrinter("Plotter", settings);
  dialog.choosePaper("Letter", settings);
  EXPECT_EQ(settings.printerName, "Plotter");
  EXPECT_EQ(settings.paperName, "Letter");
  EXPECT_EQ(dialog.paperText(), "Letter");
  // Only the papers in kPapers are taken; any other name leaves the stored paper as it was.
  dialog.choosePaper("A3", settings);  // not in the box
  EXPECT_EQ(settings.paperName, "Letter");
  EXPECT_EQ(PrintDialogModel::kPapers, (std::array<std::string_view, 2>{"A4", "Letter"}));
}

TEST(PrintDialog, WithoutPrintersItPrintsToPdf) {
  // With no printer installed the dialog prints to a PDF file and proposes no printer name.
  PrintDialogModel dialog({}, PrinterSettings{}, "");
  EXPECT_TRUE(dialog.printsToPdf());
  EXPECT_EQ(dialog.printerText(), "");
}

// The part of the print window a page draws on: the border's frame, which
// leaves the window's lower eighth empty.
constexpr TwipsRect kDrawnPart{60, 40, 11700, 15300};

TEST(PrintPlacement, TheDrawnPartStandsCentredWithinTheMargins) {
  // Five millimetres is 5 / 25.4 × 1440 ≈ 283.46 twips.
  const double fiveMillimetres = 5 / 25.4 * 1440;
  struct Case {
    const char* what;
    Paper paper;
    // Each side's least margin is the larger of five millimetres and that printer margin. An A4
    // printer's 238 twips (4.2 mm) gives way to 283.46, and its 720 twips (12.7 mm) stands.
    double least[4];  // left, top, right, bottom
  } cases[] = {
      {"A4, no printer margins", kA4Paper, {fiveMillimetres, fiveMillimetres, fiveMillimetres, fiveMillimetres}},
      {"Letter, no printer margins", kLetterPaper,
       {fiveMillimetres, fiveMillimetres, fiveMillimetres, fiveMillimetres}},
      {"A4, a printer's 4.2 mm and 12.7 mm", {11905.5, 16837.8, 238, 720, 238, 720}, {fiveMillimetres, 720, fiveMillimetres, 720}},
      {"Letter, uneven printer margins", {12240, 15840, 360, 200, 600, 900}, {360, fiveMillimetres, 600, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintPlacement placement = placePrintWindow(c.paper, kDrawnPart);
    EXPECT_GT(placement.scale, 0.9);
    EXPECT_LE(placement.scale, 1.0);
    // Both ways scale by the same factor, so the window keeps its proportions on paper.
    EXPECT_DOUBLE_EQ(placement.window.width, kPrintWindowWidth * placement.scale);
    EXPECT_DOUBLE_EQ(placement.window.height, kPrintWindowHeight * placement.scale);
    // The drawn part on the paper, and its margins.
    const double left = placement.window.left + kDrawnPart.left * placement.scale;
    const double top = placement.window.top + kDrawnPart.top * placement.scale;
    const double right = c.paper.width - left - kDrawnPart.width * placement.scale;
    const double bottom = c.paper.height - top - kDrawnPart.height * placement.scale;
    EXPECT_GE(left, c.least[0] - 1e-6);
    EXPECT_GE(top, c.least[1] - 1e-6);
    EXPECT_GE(right, c.least[2] - 1e-6);
    EXPECT_GE(bottom, c.least[3] - 1e-6);
    // Centred between the least margins, and as large as they allow one way.
    EXPECT_NEAR(left - c.least[0], right - c.least[2], 1e-6);
    EXPECT_NEAR(top - c.least[1], bottom - c.least[3], 1e-6);
    // At least one axis meets its least margins exactly, so the scale is as large as the margins
    // allow.
    EXPECT_TRUE(std::abs(left - c.least[0]) < 1e-6 || std::abs(top - c.least[1]) < 1e-6);
  }
}

TEST(PrintPlacement, ThePageIsNeverEnlargedAndImpossibleMarginsAreIgnored) {
  // Paper larger than the window leaves the scale at 1, and the drawn part's centre is the paper's
  // centre.
  const PrintPlacement a3 = placePrintWindow({16838, 23811}, kDrawnPart);
  EXPECT_EQ(a3.scale, 1.0) << "a large paper takes the window at its own size";
  EXPECT_DOUBLE_EQ(a3.window.left + kDrawnPart.left + kDrawnPart.width / 2, 16838 / 2.0);
  EXPECT_DOUBLE_EQ(a3.window.top + kDrawnPart.top + kDrawnPart.height / 2, 23811 / 2.0);

  // Left and right margins of 6000 each need 12000, more than the 11905.5 width, so they are
  // dropped and the drawn part is centred across the whole paper.
  const PrintPlacement cramped = placePrintWindow({11905.5, 16837.8, 6000, 0, 6000, 0}, kDrawnPart);
  EXPECT_GT(cramped.scale, 0.9) << "margins wider than the paper leave the whole paper";
  EXPECT_NEAR(cramped.window.left + (kDrawnPart.left + kDrawnPart.width / 2) * cramped.scale, 11905.5 / 2, 1e-6);
}

TEST(PrintPlacement, TheDrawnAreaHoldsWhatThePageDrewInColour) {
  // The print window's frame: 2082.661 units across 11814 twips, 3387.339
  // down as many twips a unit, so the drawing keeps its proportions.
  const double across = 11814 / (2122.417 - 39.756), down = across;
  EXPECT_NEAR(kPrintWindowHeight, 3387.339 * across, 1e-6);
  RecordingSurface page;
  page.setFrame(kPrintPageFrame);
  // With nothing drawn, the area is the whole window.
  EXPECT_EQ(drawnArea(page.calls(), page.frame()), (TwipsRect{0, 0, 11814, kPrintWindowHeight})) << "nothing drawn";

  // White fills, points and lines count for nothing. Only coloured drawing widens the area.
  page.fillRect(0, -1000, 20000, 20000, kWhite);
  page.setPoint(2000, -1200, kWhite);
  page.drawLine(100, 2000, 1000, 2000, kBlack);
  page.drawLine(2121, -1000, 2121, -1000, kWhite);
  page.drawArc(1500, 500, 50, kBlack, 0, 1, 1);
  page.setCurrentPosition(60, -800);
  page.printText("NOTES:");
  const TwipsRect drawn = drawnArea(page.calls(), page.frame());
  const double halfPen = 7.5;  // half a one-pixel pen: 1/192 inch
  // The left edge comes from the text at x 60: (60 − 39.756) × 5.6725 − 7.5 ≈ 107.3 twips. The top
  // comes from the black line at y 2000, the right edge from the arc's rightmost point at 1500 +
  // 50, and the bottom from the text's y of −800.
  EXPECT_NEAR(drawn.left, (60 - 39.756) * across - halfPen, 1e-6);
  EXPECT_NEAR(drawn.top, (2139.756 - 2000) * down - halfPen, 1e-6);
  EXPECT_NEAR(drawn.left + drawn.width, (1550 - 39.756) * across + halfPen, 1e-6);
  EXPECT_NEAR(drawn.top + drawn.height, (2139.756 + 800) * down + halfPen, 1e-6);

  // What lies beyond the window's edges does not print: data texts kept off
  // to the left count for nothing, a line counts up to the edge.
  page.setCurrentPosition(-1897.7, 1125);
  page.printText("BORDERDATA1");
  // The text's position is left of the window's left edge at 39.756 units, so the area is
  // unchanged.
  EXPECT_EQ(drawnArea(page.calls(), page.frame()), drawn);
  page.drawLine(1000, 1000, 3000, 1000, kBlack);
  const TwipsRect cut = drawnArea(page.calls(), page.frame());
  // The line runs past the right edge at 2122.417 units and counts only up to it, which is 11814
  // twips. At y 1000 it lies within the rows already counted.
  EXPECT_NEAR(cut.left + cut.width, 11814, 1e-6);
  EXPECT_EQ(cut.top, drawn.top);
  EXPECT_EQ(cut.height, drawn.height);
}

// --- Pages and printing on a copy of the sample series PS-01.

class PrintedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample copy is dispatched into the scratch folder and the session is prepared from it.
    // The asserts require that no message was shown and that there is a title to print.
    testing::dispatchPrintablePage(folder.path(), session);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{});
    ASSERT_FALSE(support.outputTitle.empty());
  }

  // The counter file holds the next number as one quoted line ending in CRLF.
  std::string counterFile() const { return folder.read("DATA/GENSETS/DRAWING_NO.txt"); }

  std::vector<std::string> texts(const RecordingSurface& surface) const {
    std::vector<std::string> out;
    for (const auto& text : surface.recorded<RecordedText>()) out.push_back(text.text);
    return out;
  }
  static bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Members are built in declaration order: ui must exist before session takes it, and support
  // refers into session, so it must come after it.
  ScratchFolder folder;
  RecordingUserInterface ui;
  Session session{ui};
  CurrentSupport& support = session.support;
};

// Records the jobs and draws each page on a recording surface.
class RecordingPrinter : public PrinterPort {
 public:
  std::vector<std::string> installedPrinters() const override { return printers; }
  // The first installed printer stands as the default, or an empty name when none is installed.
  std::string defaultPrinterName() const override { return printers.empty() ? "" : printers.front(); }
  bool printPage(const PrintJob& job, const std::function<void(DrawingSurface&)>& draw) override {
    jobs.push_back(job);
    // Each page gets a new surface, which the draw callback fills in place.
    pages.emplace_back();
    draw(pages.back());
    // Records whether the quick view is reduced at the moment the page is drawn, or an empty
    // string when no view is attached.
    viewReducedWhilePrinting.push_back(view ? view->viewReduced() : "");
    return accepts;
  }
  std::vector<std::string> printers{"Office", "Plotter"};
  bool accepts = true;
  const QuickViewModel* view = nullptr;
  std::vector<PrintJob> jobs;
  std::vector<RecordingSurface> pages;
  std::vector<std::string> viewReducedWhilePrinting;
};

class ScriptedSaveDialog : public SaveDialogPort {
 public:
  // With no answer set, the dialog reports a cancel.
  std::optional<fs::path> chooseSaveFile(const SaveDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<fs::path> answer;
  std::vector<SaveDialogRequest> requests;
};

TEST_F(PrintedPage, TheOutputPageTakesItsMaterialCellsFromThePartsTable) {
  const PartsTable table = LoadPartsTable(support, session.references, ui);
  ASSERT_GE(table.rowCount(), 2) << "PS-01-01-A has a parts list";
  for (SurfaceKind page : {SurfaceKind::QuickViewPage, SurfaceKind::PrintPage}) {
    RecordingSurface surface;
    // Both kinds of surface are composed from the same support and references, with a fixed date
    // text so it can be found among the texts.
    ComposeOutputPage(surface, page, support, session.references, false, "01/02/27   09:15", ui);
    const std::vector<std::string> shown = texts(surface);
    // Row 2, column 2 of the parts table must appear among the page's texts.
    EXPECT_TRUE(shows(shown, table.cell(2, 2))) << table.cell(2, 2);
    EXPECT_TRUE(shows(shown, "01/02/27   09:15"));
    EXPECT_TRUE(shows(shown, "CUSTOM NOTE: FIELD WELD"));
    EXPECT_TRUE(shows(shown, "41"));
  }
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
}

TEST_F(PrintedPage, AStandardWithoutPartsListShowsBlankMaterialCells) {
  // The page is composed all the same; only the parts list is reported.
  const fs::path list = currentPartsListPath(support).value();
  // Removes the current standard's parts list file so that loading the list fails.
  fs::remove(list);
  RecordingSurface surface;
  ComposeOutputPage(surface, SurfaceKind::PrintPage, support, session.references, false, "", ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadPartsList2"});
  for (const std::string& text : texts(surface)) {
    // A text starting "MAT" with an underscore in it is taken as a material cell left unfilled.
    const bool placeholder = text.starts_with("MAT") && text.find('_') != std::string::npos;
    EXPECT_FALSE(placeholder) << text;
  }
  EXPECT_TRUE(shows(texts(surface), "TITLE:  " + HeightsToInches(support.outputTitle)));
}

TEST_F(PrintedPage, PrintSavesTheSettingsPrintsOnePageAndAdvancesTheCounter) {
  QuickViewModel view(kMainFrame, "Office");
  RecordingPrinter printer;
  printer.view = &view;
  ScriptedSaveDialog saveDialog;
  session.printer = {"", "A4"};
  // The system's default name is the view's, "Office". No printer is stored yet.
  PrintDialogModel dialog(printer.installedPrinters(), session.printer, view.defaultPrinterName());
  dialog.choosePaper("Letter", session.printer);
  PrintContext context{support, session.printer, session.references, ui, "01/02/27   09:15"};

  // Every press prints a page of the number the options show; the counter
  // moves past it once and no number of its own is spent on a second page.
  for (int press = 0; press < 3; ++press) {
    // Three presses print the same number, 41. The counter moves to 42 on the first and stays
    // there.
    EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Printed);
    EXPECT_EQ(counterFile(), "\"42\"\r\n");
  }
  EXPECT_EQ(support.outputDrawingNumber, "41");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  EXPECT_TRUE(saveDialog.requests.empty());

  ASSERT_EQ(printer.jobs.size(), 3u);
  EXPECT_EQ(printer.jobs[0].printerName, "Office") << "the default, proposed while none is stored";
  EXPECT_FALSE(printer.jobs[0].pdfFile);
  // Every job carries these offsets; the test checks the first job's 500 across and −50 down.
  EXPECT_EQ(printer.jobs[0].offsetHorizontal, 500);
  EXPECT_EQ(printer.jobs[0].offsetVertical, -50);
  // The view is enlarged while each page is drawn and set back to reduced afterwards.
  EXPECT_EQ(printer.viewReducedWhilePrinting, (std::vector<std::string>{"no", "no", "no"}));
  EXPECT_EQ(view.viewReduced(), "yes") << "restored after printing";

  // The settings saved: PrinterSettings.set and the drawing's own file carry the paper.
  EXPECT_EQ(folder.read("DATA/GENSETS/PrinterSettings.set"), "\"\"\r\n\"Letter\"\r\n");

  // The print page: its frame, the print fonts, the title block filled.
  const RecordingSurface& page = printer.pages[0];
  EXPECT_EQ(page.frame(), kPrintPageFrame);
  const std::vector<std::string> shown = texts(page);
  EXPECT_TRUE(shows(shown, "TITLE:  " + HeightsToInches(support.outputTitle)));
  EXPECT_TRUE(shows(shown, "41")) << "the first page carries the number typed";
  EXPECT_TRUE(shows(texts(printer.pages[2]), "41")) << "and so does the third";
  // The second page shows neither the counter's 42 nor a padded form of it.
  EXPECT_FALSE(shows(texts(printer.pages[1]), "00042")) << "never the counter's";
  for (const auto& text : page.recorded<RecordedText>()) {
    EXPECT_EQ(text.font, "Verdana");
    EXPECT_EQ(text.size, 9);
  }
}

TEST_F(PrintedPage, ThePaperNameChangesWhatIsStoredNotThePage) {
  QuickViewModel view(kMainFrame, "Office");
  ScriptedSaveDialog saveDialog;
  std::vector<RecordingSurface> pages;
  for (std::string_view paper : PrintDialogModel::kPapers) {
    RecordingPrinter printer;
    session.printer = {"Plotter", "A4"};
    PrintDialogModel dialog(printer.installedPrinters(), session.printer, "Office");
    dialog.choosePaper(paper, session.printer);
    PrintContext context{support, session.printer, session.references, ui, "01/02/27   09:15"};
    // Reset before each press so both papers print the number 41.
    support.outputDrawingNumber = "41";
    ASSERT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Printed);
    EXPECT_EQ(printer.jobs.at(0).printerName, "Plotter");
    // The settings file stores the printer and the paper as two quoted CRLF lines.
    EXPECT_EQ(folder.read("DATA/GENSETS/PrinterSettings.set"), "\"Plotter\"\r\n\"" + std::string(paper) + "\"\r\n");
    pages.push_back(printer.pages.at(0));
  }
  // The call lists from both papers are the same: the paper changes only what is stored.
  EXPECT_EQ(dumpCalls(pages[0].calls()), dumpCalls(pages[1].calls()));
}

TEST_F(PrintedPage, WithoutPrintersThePageGoesToTheChosenPdfFile) {
  QuickViewModel view(kMainFrame, "");
  RecordingPrinter printer;
  printer.printers.clear();
  ScriptedSaveDialog saveDialog;
  PrintDialogModel dialog(printer.installedPrinters(), session.printer, view.defaultPrinterName());
  PrintContext context{support, session.printer, session.references, ui, ""};
  session.printer = {"Plotter", "Letter"};  // what Print would save
  const std::string counterBefore = counterFile();
  const std::string settingsBefore = folder.read("DATA/GENSETS/PrinterSettings.set");

  // Cancelling the save dialog prints nothing, saves nothing and keeps the counter.
  EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, "/home/user"), PrintOutcome::Cancelled);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(counterFile(), counterBefore);
  EXPECT_EQ(folder.read("DATA/GENSETS/PrinterSettings.set"), settingsBefore);
  ASSERT_EQ(saveDialog.requests.size(), 1u);
  // The file proposed is the drawing number with ".pdf", in the folder passed to PrintSheet.
  EXPECT_EQ(saveDialog.requests[0].fileName, "41.pdf");
  EXPECT_EQ(saveDialog.requests[0].initialFolder, "/home/user");
  EXPECT_EQ(saveDialog.requests[0].defaultSuffix, "pdf");

  saveDialog.answer = folder.path() / "page.pdf";
  EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, "/home/user"), PrintOutcome::Printed);
  ASSERT_EQ(printer.jobs.size(), 1u);
  // With a file chosen, the job goes to it, and the counter moves past 41 as it does on a printer.
  EXPECT_EQ(printer.jobs[0].pdfFile, folder.path() / "page.pdf");
  EXPECT_EQ(counterFile(), "\"42\"\r\n");

  // The options' support number, as a printer prints it: proposed and printed
  // again on every press, and no number of the counter spent.
  support.outputDrawingNumber = support.drawingNumber;
  for (int press = 0; press < 2; ++press) {
    EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, "/home/user"), PrintOutcome::Printed);
    EXPECT_EQ(saveDialog.requests.back().fileName, support.drawingNumber + ".pdf");
    EXPECT_EQ(printer.jobs.back().documentName, support.drawingNumber);
    EXPECT_EQ(counterFile(), "\"42\"\r\n");
  }
}

TEST_F(PrintedPage, ARefusedPageIsReportedAndDoesNotCount) {
  QuickViewModel view(kMainFrame, "Office");
  RecordingPrinter printer;
  printer.accepts = false;
  ScriptedSaveDialog saveDialog;
  PrintDialogModel dialog(printer.installedPrinters(), session.printer, "Office");
  PrintContext context{support, session.printer, session.references, ui, ""};
  const std::string counterBefore = counterFile();
  // When the printer refuses the page, the outcome is Failed, the message names PrintPage, and the
  // counter, the number and the view's reduced state are all left as they were.
  EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Failed);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at PrintPage"});
  EXPECT_EQ(counterFile(), counterBefore);
  EXPECT_EQ(support.outputDrawingNumber, "41");
  EXPECT_EQ(view.viewReduced(), "yes");
}

}  // namespace
}  // namespace korvath
