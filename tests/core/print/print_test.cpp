// The quick view's page states and window moves, the print dialog, the
// placement on paper and the print flow, on a copy of one sample series.
#include <gtest/gtest.h>

#include <algorithm>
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

const TwipsRect kMainFrame{1000, 2000, 15000, 11000};

// --- The quick view.

TEST(QuickView, OpensReducedCentredOverTheMainFrame) {
  QuickViewModel view(kMainFrame, "Office");
  EXPECT_EQ(view.viewReduced(), "yes");
  EXPECT_EQ(view.defaultPrinterName(), "Office");
  EXPECT_EQ(view.place(), (TwipsRect{1000 + (15000 - 5907) / 2.0, 2000 + (11000 - 8769.8) / 2, 5907, 8769.8}));
  EXPECT_EQ(view.page().fontName, "Small Fonts");
  EXPECT_EQ(view.page().fontSize, 4);
  EXPECT_EQ(view.page().cursor, MagnifierCursor::Reduced);
  EXPECT_EQ(view.pageFrame(), (SurfaceFrame{39.756, 2139.756, 2122.417, -847.583}));
}

TEST(QuickView, AClickTogglesTheSizeFontAndCursor) {
  QuickViewModel view(kMainFrame, "");
  const double top = view.place().top;
  struct Step {
    std::string viewReduced;
    double width, height;
    std::string_view font;
    double size;
    MagnifierCursor cursor;
  } steps[] = {{"no", 11814, 17539.6, "verdana", 9, MagnifierCursor::Enlarged},
               {"yes", 5907, 8769.8, "Small Fonts", 4, MagnifierCursor::Reduced},
               {"no", 11814, 17539.6, "verdana", 9, MagnifierCursor::Enlarged}};
  for (const Step& step : steps) {
    view.click(kMainFrame);
    EXPECT_EQ(view.viewReduced(), step.viewReduced);
    EXPECT_EQ(view.place().width, step.width);
    EXPECT_EQ(view.place().height, step.height);
    EXPECT_EQ(view.page().fontName, step.font);
    EXPECT_EQ(view.page().fontSize, step.size);
    EXPECT_EQ(view.page().cursor, step.cursor);
    EXPECT_EQ(view.place().top, top) << "a click alone does not move the window up or down";
    EXPECT_EQ(view.pageFrame(), kQuickViewPageFrame);
  }
  // Enlarging centres the page across the main frame.
  EXPECT_DOUBLE_EQ(view.place().left, 1000 + (15000 - 11814) / 2.0);
}

TEST(QuickView, TheReleaseMovesTheWindowForTheSizeTheClickSets) {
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
    if (c.enlargedFirst) view.click(kMainFrame);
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
  view.release(y, screenWidth, screenHeight);
  view.click(kMainFrame);
  // The point 90% down the enlarged page now stands on the screen's middle third.
  const double pointOnScreen = view.place().top + 0.9 * view.place().height;
  EXPECT_GT(pointOnScreen, screenHeight / 3);
  EXPECT_LT(pointOnScreen, 2 * screenHeight / 3);
}

TEST(QuickView, PageYRunsFromTheTopEdgeToTheBottomEdge) {
  QuickViewModel view(kMainFrame, "");
  EXPECT_DOUBLE_EQ(view.pageY(0), 2139.756);
  EXPECT_DOUBLE_EQ(view.pageY(8769.8), -847.583);
  view.click(kMainFrame);
  EXPECT_DOUBLE_EQ(view.pageY(17539.6 / 2), (2139.756 - 847.583) / 2);
}

// --- The print dialog and the placement on paper.

TEST(PrintDialog, ProposesTheStoredPrinterOrTheDefault) {
  struct Case {
    std::string stored, expected;
  } cases[] = {{"", "Office"}, {"Plotter", "Plotter"}, {"Gone away", "Gone away"}};
  for (const Case& c : cases) {
    PrintDialogModel dialog({"Plotter", "Office", "Basement"}, PrinterSettings{c.stored, "A4"}, "Office");
    EXPECT_EQ(dialog.printerText(), c.expected);
    EXPECT_EQ(dialog.printers(), (std::vector<std::string>{"Plotter", "Office", "Basement"})) << "the system's order";
    EXPECT_FALSE(dialog.printsToPdf());
  }
}

TEST(PrintDialog, ChoicesAreStoredInThePrinterSettings) {
  PrinterSettings settings{"", "A4"};
  PrintDialogModel dialog({"Office", "Plotter"}, settings, "Office");
  EXPECT_EQ(settings.printerName, "") << "proposing the default stores nothing";
  dialog.choosePrinter("Plotter", settings);
  dialog.choosePaper("Letter", settings);
  EXPECT_EQ(settings.printerName, "Plotter");
  EXPECT_EQ(settings.paperName, "Letter");
  EXPECT_EQ(dialog.paperText(), "Letter");
  dialog.choosePaper("A3", settings);  // not in the box
  EXPECT_EQ(settings.paperName, "Letter");
  EXPECT_EQ(PrintDialogModel::kPapers, (std::array<std::string_view, 2>{"A4", "Letter"}));
}

TEST(PrintDialog, WithoutPrintersItPrintsToPdf) {
  PrintDialogModel dialog({}, PrinterSettings{}, "");
  EXPECT_TRUE(dialog.printsToPdf());
  EXPECT_EQ(dialog.printerText(), "");
}

TEST(PrintPlacement, TheWindowIsShiftedAndFitsThePaper) {
  struct Case {
    double paperWidth, paperHeight;
  } cases[] = {{11906, 16838} /* A4 */, {12240, 15840} /* Letter */, {16838, 23811} /* A3 */};
  for (const Case& c : cases) {
    const PrintPlacement placement = placePrintWindow(c.paperWidth, c.paperHeight);
    SCOPED_TRACE(c.paperWidth);
    EXPECT_EQ(placement.window.left, 500);
    EXPECT_EQ(placement.window.top, -50);
    EXPECT_LE(placement.scale, 1.0);
    EXPECT_DOUBLE_EQ(placement.window.width, 11814 * placement.scale);
    EXPECT_DOUBLE_EQ(placement.window.height, 17539.6 * placement.scale);
    EXPECT_LE(placement.window.left + placement.window.width, c.paperWidth + 1e-9);
    EXPECT_LE(placement.window.top + placement.window.height, c.paperHeight + 1e-9);
  }
  EXPECT_EQ(placePrintWindow(16838, 23811).scale, 1.0) << "a large paper takes the window at its own size";
}

// --- Pages and printing on a copy of the sample series PS-01.

class PrintedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::dispatchPrintablePage(folder.path(), session);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{});
    ASSERT_FALSE(support.outputTitle.empty());
  }

  std::string counterFile() const { return folder.read("DATA/GENSETS/DRAWING_NO.txt"); }

  std::vector<std::string> texts(const RecordingSurface& surface) const {
    std::vector<std::string> out;
    for (const auto& text : surface.recorded<RecordedText>()) out.push_back(text.text);
    return out;
  }
  static bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  ScratchFolder folder;
  RecordingUserInterface ui;
  Session session{ui};
  CurrentSupport& support = session.support;
};

// Records the jobs and draws each page on a recording surface.
class RecordingPrinter : public PrinterPort {
 public:
  std::vector<std::string> installedPrinters() const override { return printers; }
  std::string defaultPrinterName() const override { return printers.empty() ? "" : printers.front(); }
  bool printPage(const PrintJob& job, const std::function<void(DrawingSurface&)>& draw) override {
    jobs.push_back(job);
    pages.emplace_back();
    draw(pages.back());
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
    ComposeOutputPage(surface, page, support, session.references, false, "01/02/27   09:15", ui);
    const std::vector<std::string> shown = texts(surface);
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
  fs::remove(list);
  RecordingSurface surface;
  ComposeOutputPage(surface, SurfaceKind::PrintPage, support, session.references, false, "", ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadPartsList2"});
  for (const std::string& text : texts(surface)) {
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
  PrintDialogModel dialog(printer.installedPrinters(), session.printer, view.defaultPrinterName());
  dialog.choosePaper("Letter", session.printer);
  PrintContext context{support, session.printer, session.references, ui, "01/02/27   09:15"};

  // Every press prints a page and moves the counter on, also for the same sheet again.
  const std::string expectedCounter[] = {"\"42\"\r\n", "\"43\"\r\n", "\"44\"\r\n"};
  for (const std::string& counter : expectedCounter) {
    EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Printed);
    EXPECT_EQ(counterFile(), counter);
  }
  EXPECT_EQ(support.outputDrawingNumber, "00044");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  EXPECT_TRUE(saveDialog.requests.empty());

  ASSERT_EQ(printer.jobs.size(), 3u);
  EXPECT_EQ(printer.jobs[0].printerName, "Office") << "the default, proposed while none is stored";
  EXPECT_FALSE(printer.jobs[0].pdfFile);
  EXPECT_EQ(printer.jobs[0].offsetHorizontal, 500);
  EXPECT_EQ(printer.jobs[0].offsetVertical, -50);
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
  EXPECT_TRUE(shows(texts(printer.pages[1]), "00042")) << "the next one the counter's";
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
    support.outputDrawingNumber = "41";
    ASSERT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Printed);
    EXPECT_EQ(printer.jobs.at(0).printerName, "Plotter");
    EXPECT_EQ(folder.read("DATA/GENSETS/PrinterSettings.set"), "\"Plotter\"\r\n\"" + std::string(paper) + "\"\r\n");
    pages.push_back(printer.pages.at(0));
  }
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
  EXPECT_EQ(saveDialog.requests[0].fileName, "41.pdf");
  EXPECT_EQ(saveDialog.requests[0].initialFolder, "/home/user");
  EXPECT_EQ(saveDialog.requests[0].defaultSuffix, "pdf");

  saveDialog.answer = folder.path() / "page.pdf";
  EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, "/home/user"), PrintOutcome::Printed);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].pdfFile, folder.path() / "page.pdf");
  EXPECT_EQ(counterFile(), "\"42\"\r\n");
}

TEST_F(PrintedPage, ARefusedPageIsReportedAndDoesNotCount) {
  QuickViewModel view(kMainFrame, "Office");
  RecordingPrinter printer;
  printer.accepts = false;
  ScriptedSaveDialog saveDialog;
  PrintDialogModel dialog(printer.installedPrinters(), session.printer, "Office");
  PrintContext context{support, session.printer, session.references, ui, ""};
  const std::string counterBefore = counterFile();
  EXPECT_EQ(PrintSheet(dialog, view, context, printer, saveDialog, folder.path()), PrintOutcome::Failed);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at PrintPage"});
  EXPECT_EQ(counterFile(), counterBefore);
  EXPECT_EQ(support.outputDrawingNumber, "41");
  EXPECT_EQ(view.viewReduced(), "yes");
}

}  // namespace
}  // namespace korvath
