// The reports window on the sample report: REPORTS opens it once, the four
// tabs, paging, Load Report and Load to Excel with the spreadsheet start
// recorded.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "navigation_toolbar.h"
#include "program_starter.h"
#include "report_problems_dialog.h"
#include "reports_window.h"

namespace korvath::testing {
namespace {

// The series of the sample report.
#define REPORT_SERIES 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 21, 26, 28, 29, 32, 33, 34, 35, 36, 38, 40, 43, 46, 49, 51, 53, 54, 57, 59, 60

// Program starter that runs nothing. It finds only "localc", at a fixed path, and records each
// start while reporting success, so tests can check the program and arguments.
class RecordingStarter : public ProgramStarter {
 public:
  std::string findProgram(const std::string& name) override { return name == "localc" ? "/opt/office/localc" : ""; }
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return true;
  }
  // Reports that the desktop cannot open the file, so only the program found above is used.
  bool openWithDesktop(const std::filesystem::path&) override { return false; }
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
};

// Open-file dialog port that returns the path set in answer, without showing any dialog.
class ChosenFile : public OpenDialogPort {
 public:
  std::string chooseFile(const OpenFileRequest&) override { return answer; }
  std::string answer;
};

class ReportsWindowTest : public AppTest {
 protected:
  // REPORTS, and the report's load (when one is needed) to its end.
  ReportsWindow* openReports() {
    // Opens the window and waits until its load ends, so the checks see the loaded report.
    ReportsWindow* window = openReportsWithoutWaiting();
    waitForLoad(window);
    return window;
  }
  // The window as REPORTS leaves it, before any event runs: a small load
  // may end at the first turn of the event loop.
  ReportsWindow* openReportsWithoutWaiting() {
    // Returns right after the trigger, so a caller can still see a load in progress.
    frame().navigationToolbar()->button("REPORTS")->trigger();
    return frame().reportsWindow();
  }
  // Lets the window's events run until its load ends.
  static void waitForLoad(ReportsWindow* window) {
    QElapsedTimer waited;
    waited.start();
    while (window && window->loading() && waited.elapsed() < 120000)
      {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(2);
    }
    settle();
  }
  void loadReport(ReportsWindow* window, QAction* command) {
    command->trigger();
    waitForLoad(window);
  }
  // The sample report's rows again and again, to `rows` rows.
  std::filesystem::path repeatedSampleReport(const std::string& name, std::size_t rows) {
    // The sample report's first line is the header, and every line after it is a data row.
    const std::string sample = gensets("Sample Report.csv");
    const std::size_t body = sample.find('\n') + 1;
    const std::string header = sample.substr(0, body);
    std::string lines = sample.substr(body);
    // Makes the body end in CRLF, so a copy's last row does not run into the next copy's first
    // row.
    if (!lines.empty() && lines.back() != '\n') lines += "\r\n";
    const auto perCopy = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    std::string content = header;
    // Room for enough whole copies to reach rows, so the string need not grow inside the loop.
    content.reserve(header.size() + lines.size() * (rows / perCopy + 1));
    // Whole copies are appended until at least `rows` rows are written. With the 45-row sample, 90
    // gives exactly 90, and 400000 gives 8889 copies, that is 400005 rows.
    for (std::size_t written = 0; written < rows; written += perCopy) content += lines;
    return scratch.write("reports/" + name, content);
  }
  void clickTab(ReportsWindow* window, int index) {
    // Clicks the centre of the tab's rectangle, as a user would, instead of setting the index
    // directly.
    click(window->tabStrip(), window->tabStrip()->tabRect(index).center());
  }
  QString cellText(ReportsWindow* window, int row, int column) { return window->cell(row, column)->text(); }
  // Grey rule pixels along the rule under the heading row, up to the view's
  // last column's right edge and beyond it.
  std::pair<int, int> headingRule(ReportsWindow* window) {
    // Returns how many columns of the grabbed grid show a rule before and after the last column's
    // edge. The x of that edge is scaled from the view's layout, in kGridWidth units, to the
    // grabbed image's width.
    const std::vector<double> rules = verticalRules(window->model().view().layout());
    const QImage grid = window->gridArea()->grab().toImage();
    const int lastRule = static_cast<int>(grid.width() * rules.back() / kGridWidth);
    const int row = grid.height() * 255 / 7170;
    int ruled = 0, beyond = 0;
    // Two pixels at each image edge are skipped, and so are two pixels on each side of the last
    // rule, so neither the frame nor the rule itself counts as beyond.
    for (int x = 2; x < grid.width() - 2; ++x) {
      bool grey = false;
      // A column counts as ruled if any of the five pixels around the rule's row is darker than a
      // grey of 230.
      for (int y = row - 2; y <= row + 2; ++y) grey = grey || qGray(grid.pixel(x, y)) < 230;
      if (x < lastRule - 2) ruled += grey;
      if (x > lastRule + 2) beyond += grey;
    }
    return {ruled, beyond};
  }
  // A key pressed and released on the window's focus widget, as a display delivers it.
  void typeKey(ReportsWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Key events go straight to the focus widget, or to the window when none has focus, with a
    // press before its release, the order a real keyboard gives.
    QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(focused, &release);
    settle();
  }

  // Set on the frame by tests that load to a spreadsheet program, so nothing is really started.
  RecordingStarter starter;
};

TEST_F(ReportsWindowTest, OpensOnceOnTheProjectTabOfTheRememberedReport) {
  // Copies every series the sample report uses, so none of its rows is left out.
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  frame().setProgramStarter(&starter);
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Sample Report.csv - Korvath");
  EXPECT_EQ(window->statusPanel(), "Steel Section Type = United Kingdom, Dimension Units = Metric");
  // The path of the report shown is stored quoted and with CRLF.
  EXPECT_EQ(gensets("ReportPath.txt"), "\"" + (baseFolder() / "DATA/GENSETS/Sample Report.csv").string() + "\"\r\n");
  ASSERT_EQ(window->tabStrip()->count(), 5);
  const QStringList captions = {"Project", "Summary", "Materials", "Drawing List", "Cutting"};
  // Tab data keys differ from captions only for Drawing List, whose key is Drawings.
  const QStringList keys = {"Project", "Summary", "Materials", "Drawings", "Cutting"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(window->tabStrip()->tabText(i), captions[i]);
    EXPECT_EQ(window->tabStrip()->tabData(i).toString(), keys[i]);
  }
  EXPECT_EQ(window->cell(0, 3)->text(), "SHORT DESCRIPTION");
  EXPECT_EQ(cellText(window, 1, 2), " PS-04-10-A ");
  // Column 9 is not shown on the Project tab.
  EXPECT_FALSE(window->cell(0, 9)->isVisible());
  EXPECT_FALSE(window->loadToExcelButton()->isEnabled());
  EXPECT_EQ(window->problemsButton()->text(), "No rows or materials left out");
  EXPECT_FALSE(window->problemsButton()->isEnabled());
  // 45 rows: the scroll bar pages 19 first rows in steps of 23.
  EXPECT_TRUE(window->scrollBar()->isEnabled());
  // The grid shows 27 rows under the heading, so the top row goes up to 45 - 26 = 19. At top 19,
  // grid row 27 holds item 19 + 26 = 45.
  EXPECT_EQ(window->scrollBar()->maximum(), 45 - 26);
  EXPECT_EQ(window->scrollBar()->pageStep(), 23);
  // One page step from 1 would reach 24, but it stops at the maximum of 19.
  window->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  settle();
  EXPECT_EQ(cellText(window, 1, 1), " 19 ");
  EXPECT_EQ(cellText(window, 27, 1), " 45 ");
  // Page Up and Page Down page the grid as the scroll bar's large change does.
  const struct {
    int key;
    int value;
    const char* firstItem;
  } pageKeys[] = {{Qt::Key_PageUp, 1, " 1 "},
                  {Qt::Key_PageUp, 1, " 1 "},
                  {Qt::Key_PageDown, 19, " 19 "},
                  {Qt::Key_PageDown, 19, " 19 "}};
  // Page Up at the top stays at 1. Page Down from 1 reaches min(1 + 23, 19) = 19, and a second
  // Page Down stays there.
  for (const auto& key : pageKeys) {
    typeKey(window, key.key);
    EXPECT_EQ(window->scrollBar()->value(), key.value);
    EXPECT_EQ(cellText(window, 1, 1), key.firstItem);
  }

  // REPORTS again only brings the window forward.
  EXPECT_EQ(openReports(), window);
  EXPECT_EQ(window->windowTitle(), "Sample Report.csv - Korvath");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(ReportsWindowTest, TabsRebuildTheirListsAndLoadToExcelStartsCalcOnTheFile) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  frame().setProgramStarter(&starter);
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);

  clickTab(window, 1);
  EXPECT_EQ(window->tabStrip()->currentIndex(), 1);
  EXPECT_EQ(window->model().view().reportKind(), "Pipe Support Summary");
  EXPECT_TRUE(window->loadToExcelButton()->isEnabled());
  EXPECT_EQ(window->cell(0, 8)->text(), "QTY");
  EXPECT_EQ(cellText(window, 1, 2), " PS-01-03-A ");
  EXPECT_EQ(cellText(window, 1, 8), " 2 ");
  // Kept to show that the Drawing List tab lists as many rows as the Summary.
  const int summaryRows = window->model().view().pageRowCount();

  clickTab(window, 3);
  EXPECT_EQ(window->cell(0, 3)->text(), "TITLE");
  EXPECT_EQ(window->model().view().pageRowCount(), summaryRows);
  EXPECT_FALSE(window->cell(0, 4)->isVisible());

  clickTab(window, 2);
  EXPECT_EQ(window->model().view().reportKind(), "Pipe Support Material List");
  EXPECT_EQ(window->cell(0, 5)->text(), "SPECIFICATION");
  // Changing tabs puts the scroll bar back at the top row, 1.
  EXPECT_EQ(window->scrollBar()->value(), 1);
  const int materialRows = window->model().view().pageRowCount();
  ASSERT_GT(materialRows, 5);
  // The masses beside the quantities, every one known, and the total at the foot.
  EXPECT_EQ(window->cell(0, 8)->text(), "UNIT MASS");
  EXPECT_EQ(window->cell(0, 9)->text(), "MASS");
  EXPECT_TRUE(window->cell(1, 9)->isVisible());
  EXPECT_TRUE(cellText(window, 1, 9).endsWith(" ")) << cellText(window, 1, 9).toStdString();
  EXPECT_GT(cellText(window, 1, 9).trimmed().size(), 0);
  EXPECT_TRUE(window->totalLabel()->text().startsWith("TOTAL MASS ")) << window->totalLabel()->text().toStdString();
  EXPECT_TRUE(window->totalLabel()->text().endsWith(" t"));
  EXPECT_TRUE(window->totalLabel()->isVisible());
  EXPECT_EQ(window->massBanner()->text(), "");
  // A screenshot is saved only when KORVATH_SCREENSHOT_DIR is set.
  if (const char* folder = std::getenv("KORVATH_SCREENSHOT_DIR"))
    window->grab().save(QString::fromLocal8Bit(folder) + "/reports.png");

  window->loadToExcelButton()->trigger();
  settle();
  const std::filesystem::path file = baseFolder() / "DATA/GENSETS/ReportMaterialList.csv";
  // Load to Excel starts the program found for "localc" once, with the absolute path of the list
  // file as its only argument.
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].first, "/opt/office/localc");
  EXPECT_EQ(starter.started[0].second, std::vector<std::string>{std::filesystem::absolute(file).string()});
  const std::string written = gensets("ReportMaterialList.csv");
  // rfind at position 0 is a starts-with check: the header and then the first item.
  EXPECT_EQ(written.rfind("\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"SPECIFICATION\",\"QTY\",\"UNITS\"\r\n\"1\",", 0), 0u);
  // One line per material row plus the header line.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), materialRows + 1);
  // A second file with the mass columns is written at the same time.
  const std::string masses = gensets("ReportMassList.csv");
  EXPECT_EQ(masses.rfind("\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"SPECIFICATION\",\"QTY\",\"UNITS\",\"UNIT MASS\",\"MASS\"\r\n", 0),
            0u);
  EXPECT_EQ(std::count(masses.begin(), masses.end(), '\n'), materialRows + 1);

  clickTab(window, 0);
  EXPECT_FALSE(window->loadToExcelButton()->isEnabled());
  // Leaving the Materials tab clears the total label.
  EXPECT_EQ(window->totalLabel()->text(), "");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

// Whatever moves the tab bar's current tab, the grid and Load to Excel show
// that tab's list, its rows ruled as far as its columns go.
TEST_F(ReportsWindowTest, TheCuttingTabShowsEveryPieceAndOffcutOfTheSummarysSteel) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);

  clickTab(window, 4);
  EXPECT_EQ(window->model().view().reportKind(), "Cutting Plan");
  EXPECT_FALSE(window->loadToExcelButton()->isEnabled());
  EXPECT_EQ(window->cell(0, 2)->text(), "SECTION");
  EXPECT_EQ(window->cell(0, 8)->text(), "MARK");
  // The window's cut plan, from which the expected row count and total text are computed.
  const CutPlan& plan = window->model().cutPlan();
  ASSERT_FALSE(plan.sections.empty());
  int rows = 0, bars = 0;
  for (const SectionCutPlan& section : plan.sections) {
    // Each bar has a row of its own besides its pieces' rows.
    rows += static_cast<int>(section.pieces.size() + section.bars.size());
    bars += static_cast<int>(section.bars.size());
  }
  EXPECT_EQ(window->model().view().pageRowCount(), rows);
  // The first bar's first piece: its section, bar 1, position 1, marked with its item and support.
  EXPECT_EQ(cellText(window, 1, 2).trimmed().toStdString(), plan.sections[0].section);
  EXPECT_EQ(cellText(window, 1, 4).trimmed(), "1");
  EXPECT_EQ(cellText(window, 1, 6).trimmed(), "1");
  EXPECT_TRUE(cellText(window, 1, 8).contains(" / PS-")) << cellText(window, 1, 8).toStdString();
  // The whole total label is rebuilt from the plan's own counts, so it changes with the plan.
  EXPECT_EQ(window->totalLabel()->text().toStdString(),
            std::to_string(plan.sections.size()) + " sections on " + std::to_string(bars) +
                " bars (lengths in mm); proven minimum in " + std::to_string(plan.sections.size()) + " of " +
                std::to_string(plan.sections.size()));
}

TEST_F(ReportsWindowTest, TheGridFollowsTheTabBarWhateverMovesIt) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  frame().setProgramStarter(&starter);
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  QTabBar* tabs = window->tabStrip();
  // Sends one wheel event over the first tab. A negative delta turns the wheel down, which moves
  // to the next tab, and 120 is one notch.
  const auto wheel = [tabs](int delta) {
    const QPointF at = tabs->tabRect(0).center();
    QWheelEvent turn(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs, &turn);
    settle();
  };
  struct Step {
    const char* how;
    std::function<void()> move;
    int tab;
    std::string kind;
  } steps[] = {
      {"wheel down", [&] { wheel(-120); }, 1, "Pipe Support Summary"},
      {"wheel down", [&] { wheel(-120); }, 2, "Pipe Support Material List"},
      {"Ctrl+Tab", [&] { typeKey(window, Qt::Key_Tab, Qt::ControlModifier); }, 3, "Pipe Support Drawing List"},
      {"Ctrl+Tab", [&] { typeKey(window, Qt::Key_Tab, Qt::ControlModifier); }, 4, "Cutting Plan"},
      {"Ctrl+Shift+Tab", [&] { typeKey(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 3,
       "Pipe Support Drawing List"},
      {"Ctrl+Shift+Tab", [&] { typeKey(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 2,
       "Pipe Support Material List"},
      {"wheel up", [&] { wheel(120); }, 1, "Pipe Support Summary"},
      {"a click", [&] { clickTab(window, 0); }, 0, "Project"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.how);
    step.move();
    EXPECT_EQ(tabs->currentIndex(), step.tab);
    EXPECT_EQ(window->model().view().reportKind(), step.kind);
    // The project's rows and the cutting plan have no Load to Excel file.
    EXPECT_EQ(window->loadToExcelButton()->isEnabled(), step.tab != 0 && step.tab != 4);
    // The grid is ruled as far as the view's last column: beyond it no empty
    // column without a heading (the Drawing List leaves a sixth of the grid).
    const auto [ruled, beyond] = headingRule(window);
    // More than 100 ruled columns shows the rule is drawn at all. A count of zero beyond shows it
    // stops at the last column.
    EXPECT_GT(ruled, 100);
    EXPECT_EQ(beyond, 0) << "rows ruled past the last column";
  }
  // After the final click on Project, the grid shows the Project list again.
  EXPECT_EQ(cellText(window, 1, 2), " PS-04-10-A ") << "the Project list on the grid";
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(ReportsWindowTest, LoadReportReopensOnTheNewReportAndAFailedOneChangesNothing) {
  copySample({1, 4});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  ui.clear();
  ChosenFile dialog;
  // A valid report with one data row.
  dialog.answer = scratch.write("reports/Small.csv",
                                "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\nPS-01-03-A,0,0,0,0,\"A\"\r\n").string();
  window->setOpenDialog(&dialog);
  loadReport(window, window->loadReportButton());
  // Load Report reopens the window, so it is fetched again from the frame instead of reusing the
  // old pointer.
  ReportsWindow* reopened = frame().reportsWindow();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->windowTitle(), "Small.csv - Korvath");
  EXPECT_EQ(reopened->tabStrip()->currentIndex(), 0);
  EXPECT_EQ(reopened->model().view().pageRowCount(), 1);
  // One row fits the grid, so there is nothing to scroll.
  EXPECT_FALSE(reopened->scrollBar()->isEnabled());

  // A header with too few columns and no data rows, which the load fails on.
  dialog.answer = scratch.write("reports/Broken.csv", "SUPPORT NUMBER,L=\r\n").string();
  reopened->setOpenDialog(&dialog);
  // This time the menu item is used, to cover both ways of starting a load.
  loadReport(reopened, reopened->loadReportMenuItem());
  EXPECT_EQ(frame().reportsWindow(), reopened);
  EXPECT_EQ(reopened->windowTitle(), "Small.csv - Korvath");
  // The failed load leaves the remembered path on Small.csv.
  EXPECT_EQ(gensets("ReportPath.txt"), "\"" + (scratch.path() / "reports/Small.csv").string() + "\"\r\n");
  ASSERT_EQ(ui.messages.size(), 1u);
  // The error message starts with this sentence.
  EXPECT_EQ(ui.messages[0].text.rfind("An error has occurred at Load Report.", 0), 0u);
  EXPECT_NE(ui.messages[0].text.find("support@quillmere.com for evaluation"), std::string::npos);

  reopened->closeButton()->click();
  settle();
  EXPECT_EQ(frame().reportsWindow(), nullptr);
}

TEST_F(ReportsWindowTest, RowsTheListsLeaveOutAreCountedAndListed) {
  copySample({1, 4});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  ChosenFile dialog;
  dialog.answer = scratch.write("reports/Faulty.csv",
                                "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                "PS-01-03-A,0,0,0,0,GOOD\r\n"
                                "PS-99-01-A,0,0,0,0,UNKNOWN\r\n"
                                "PS-01-03-A,-500,0,0,0,NEGATIVE\r\n"
                                "PS-99-01-A,0,0,0,0,UNKNOWN AGAIN\r\n")
                      .string();
  window->setOpenDialog(&dialog);
  loadReport(window, window->loadReportButton());
  window = frame().reportsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->problemsButton()->text(), "3 report lines with something left out (2 problems)");
  EXPECT_TRUE(window->problemsButton()->isEnabled());
  // The project tab shows the report as it is; the summary only what the lists can hold.
  EXPECT_EQ(window->model().view().pageRowCount(), 4);
  clickTab(window, 1);
  EXPECT_EQ(window->model().view().pageRowCount(), 1);

  // The button lists them: report lines, drawing number and reason.
  std::vector<QStringList> listed;
  QTimer poll;
  // Answers the problems dialog on each event-loop turn while click() blocks in it: it reads every
  // row of the table and then rejects the dialog.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<ReportProblemsDialog*>(QApplication::activeModalWidget());
    if (!shown || !shown->isVisible()) return;
    QTableWidget* table = shown->table();
    for (int r = 0; r < table->rowCount(); ++r)
      listed.push_back({table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text()});
    shown->reject();
  });
  poll.start(0);
  // Returns only once the poll has closed the dialog.
  window->problemsButton()->click();
  poll.stop();
  ASSERT_EQ(listed.size(), 2u);
  // Lines with the same drawing and reason share one row, listing their line numbers as "3, 5".
  EXPECT_EQ(listed[0], (QStringList{"3, 5", "PS-99-01-A", "not a drawing of the catalogue; left out of the lists"}));
  EXPECT_EQ(listed[1][0], "4");
  EXPECT_TRUE(listed[1][2].startsWith("L= \"-500\" is not a length")) << listed[1][2].toStdString();
}

// The desktop's starter knows a program that starts and fails from one that
// runs: a failure within its starting time is no start.
TEST(QtProgramStarterTest, AProgramThatStartsAndFailsHasNotStarted) {
  // The constructor's argument is the starting time. A program that ends in failure within it
  // counts as not started, while one still running when it is up counts as started.
  QtProgramStarter starter(400);
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    bool started;
  } cases[] = {
      {"/bin/true", {}, true},                     // handed the file on and ended well
      {"/bin/sh", {"-c", "sleep 1"}, true},        // still running when the time is up
      {"/bin/false", {}, false},                   // ended in failure
      {"/bin/sh", {"-c", "exit 3"}, false},
      {"/nonexistent/localc", {}, false},          // never started
  };
  for (const auto& c : cases) EXPECT_EQ(starter.startProgram(c.program, c.arguments), c.started) << c.program;
}

// A spreadsheet program that starts and fails on the file: the user is told,
// with the file's path, in a message box.
class FailingOffice : public QtProgramStarter {
 public:
  FailingOffice() : QtProgramStarter(400) {}
  std::string findProgram(const std::string& name) override {
    // Both names resolve to /bin/false, which fails at once, inside the starting time.
    return name == "localc" || name == "libreoffice" ? "/bin/false" : std::string();
  }
};

TEST_F(ReportsWindowTest, LoadToExcelSaysWhenTheSpreadsheetProgramFails) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  FailingOffice office;
  frame().setProgramStarter(&office);
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  clickTab(window, 1);
  ASSERT_TRUE(window->loadToExcelButton()->isEnabled());
  window->loadToExcelButton()->trigger();
  settle();
  const std::string file = (baseFolder() / "DATA/GENSETS/ReportSummaryFile.csv").string();
  // The only message names the file written for the Summary tab.
  ASSERT_EQ(ui.texts(), std::vector<std::string>{"No spreadsheet program could be started. The list is in the file " + file});
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
}

// A load runs on while the program answers; stopped half way, it leaves the
// report shown, and the remembered path, as they were.
TEST_F(ReportsWindowTest, ALoadCancelledHalfWayKeepsThePreviousReport) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  const LoadedReport* shown = window->model().report();
  ASSERT_NE(shown, nullptr);
  // The sample report holds 45 rows.
  ASSERT_EQ(shown->rowCount(), 45u);
  const std::string remembered = gensets("ReportPath.txt");
  ChosenFile dialog;
  // Large enough that the load is still running when the test stops it: 400005 rows.
  dialog.answer = repeatedSampleReport("Large.csv", 400000).string();
  window->setOpenDialog(&dialog);

  // Triggered directly, without waiting, so the load is still running when the next checks run.
  window->loadReportButton()->trigger();
  EXPECT_TRUE(window->loading());
  EXPECT_TRUE(window->progressBar()->isVisible());
  EXPECT_TRUE(window->cancelButton()->isVisible());
  EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
  EXPECT_FALSE(window->loadReportButton()->isEnabled());
  // The previous report answers while the new one loads.
  clickTab(window, 1);
  EXPECT_EQ(window->model().view().reportKind(), "Pipe Support Summary");
  clickTab(window, 0);
  QElapsedTimer waited;
  waited.start();
  // Waits until the progress has moved, up to 60000 ms, so the load is stopped partway and not
  // before it begins.
  while (window->loading() && window->progressBar()->value() == 0 && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(window->loading()) << "the load ended before it could be stopped";
  EXPECT_GT(window->progressBar()->value(), 0);
  // Progress strictly between 0 and its maximum, so the load is truly unfinished.
  EXPECT_LT(window->progressBar()->value(), window->progressBar()->maximum());
  click(window->cancelButton(), window->cancelButton()->rect().center());
  waitForLoad(window);

  EXPECT_FALSE(window->loading());
  EXPECT_FALSE(window->progressBar()->isVisible());
  EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
  EXPECT_TRUE(window->loadReportButton()->isEnabled());
  // The same report object, not a copy or a partial new one.
  EXPECT_EQ(window->model().report(), shown);
  EXPECT_EQ(window->windowTitle(), "Sample Report.csv - Korvath");
  EXPECT_EQ(window->model().view().pageRowCount(), 45);
  EXPECT_EQ(cellText(window, 1, 2), " PS-04-10-A ");
  EXPECT_EQ(gensets("ReportPath.txt"), remembered);
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();

  // Let run, the same file loads.
  loadReport(window, window->loadReportButton());
  ASSERT_NE(window->model().report(), nullptr);
  // At least 400000 rows, since whole copies were written (400005).
  EXPECT_GE(window->model().report()->rowCount(), 400000u);
  EXPECT_EQ(window->windowTitle(), "Large.csv - Korvath");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

// Closing the window stops its load: the program keeps the report it had,
// which the window shows again at once.
TEST_F(ReportsWindowTest, ClosingTheWindowStopsItsLoad) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  const std::string remembered = gensets("ReportPath.txt");
  ChosenFile dialog;
  dialog.answer = repeatedSampleReport("Large.csv", 400000).string();
  window->setOpenDialog(&dialog);
  window->loadReportButton()->trigger();
  ASSERT_TRUE(window->loading());
  // Closing the window during its load.
  window->closeButton()->click();
  settle();
  EXPECT_EQ(frame().reportsWindow(), nullptr);
  ASSERT_NE(session().reports.loaded, nullptr);
  // The session keeps the 45-row sample report, not part of the large one.
  EXPECT_EQ(session().reports.loaded->rowCount(), 45u);
  EXPECT_EQ(gensets("ReportPath.txt"), remembered);

  // Not waiting: the window must show the kept report at once, with no load started.
  window = openReportsWithoutWaiting();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->loading());
  EXPECT_EQ(window->windowTitle(), "Sample Report.csv - Korvath");
  EXPECT_EQ(window->model().view().pageRowCount(), 45);
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

// REPORTS shows the report loaded before while its file is as it was, and
// reads it again once it has changed.
TEST_F(ReportsWindowTest, ReopeningReadsTheReportAgainOnlyWhenItsFileChanged) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  ChosenFile dialog;
  // Two copies of the 45-row sample, so 90 rows.
  const std::filesystem::path file = repeatedSampleReport("Project.csv", 90);
  dialog.answer = file.string();
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  window->setOpenDialog(&dialog);
  loadReport(window, window->loadReportButton());
  const LoadedReport* first = window->model().report();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->rowCount(), 90u);

  window->closeButton()->click();
  settle();
  ASSERT_EQ(frame().reportsWindow(), nullptr);
  window = openReportsWithoutWaiting();
  ASSERT_NE(window, nullptr);
  // The window reopens on the unchanged file without starting a load, and shows the same report
  // object.
  EXPECT_FALSE(window->loading()) << "the unchanged file is read again";
  EXPECT_EQ(window->model().report(), first);
  EXPECT_EQ(window->windowTitle(), "Project.csv - Korvath");
  EXPECT_EQ(window->model().view().pageRowCount(), 90);
  EXPECT_EQ(cellText(window, 1, 2), " PS-04-10-A ");

  // A changed file (one row more, its time moved on) is read again in the background.
  window->closeButton()->click();
  settle();
  std::string content = scratch.read("reports/Project.csv");
  // One more data row, so a new read shows 91 rows.
  content += "PS-01-03-A,0,0,0,0,\"ADDED\"\r\n";
  scratch.write("reports/Project.csv", content);
  // Moves the file's modification time two seconds on, so it differs from the time seen at the
  // first load even if both writes fall within the same clock tick.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  window = openReportsWithoutWaiting();
  ASSERT_NE(window, nullptr);
  // Opening the window starts a background load at once, while the old 90 rows are still shown.
  EXPECT_TRUE(window->loading()) << "the changed file is not read again";
  EXPECT_EQ(window->model().view().pageRowCount(), 90) << "the report as it was, while its file is read again";
  waitForLoad(window);
  ASSERT_NE(window->model().report(), nullptr);
  EXPECT_EQ(window->model().report()->rowCount(), 91u);
  EXPECT_EQ(window->model().view().pageRowCount(), 91);
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

// The wheel anywhere over the grid scrolls it three rows a notch, as over the scroll bar.
TEST_F(ReportsWindowTest, TheWheelOverTheGridMovesTheTopRow) {
  copySample({REPORT_SERIES});
  ASSERT_TRUE(start());
  ReportsWindow* window = openReports();
  ASSERT_NE(window, nullptr);
  const auto turn = [](QWidget* over, QPointF at, int delta) {
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
    settle();
  };
  // A label in the middle of the grid, used as the target for wheel turns.
  QWidget* label = window->cell(5, 3);
  const struct {
    const char* where;
    QWidget* over;
    QPointF at;
    int delta;
    int top;
  } turns[] = {
      {"a label, down", label, QPointF(label->rect().center()), -120, 4},
      {"the grid between labels, down", window->gridArea(), QPointF(2, window->gridArea()->height() - 3), -120, 7},
      {"the scroll bar, down", window->scrollBar(), QPointF(window->scrollBar()->rect().center()), -120, 10},
      {"a label, up", label, QPointF(label->rect().center()), 120, 7},
      {"a label, two notches up", label, QPointF(label->rect().center()), 240, 1},
      {"a label, up at the top", label, QPointF(label->rect().center()), 120, 1},
  };
  // Each notch moves three rows: from the top at 1, three turns down give 4, 7 and 10. One up
  // gives 7, two up give 7 - 6 = 1, and one more up stays at the minimum of 1.
  for (const auto& step : turns) {
    SCOPED_TRACE(step.where);
    turn(step.over, step.at, step.delta);
    EXPECT_EQ(window->scrollBar()->value(), step.top);
    // The first grid row shows the item at the scroll bar's value.
    EXPECT_EQ(cellText(window, 1, 1), " " + QString::number(step.top) + " ");
  }
  // Page Down still pages a whole page.
  typeKey(window, Qt::Key_PageDown);
  // From 1, a page of 23 stops at the maximum of 19.
  EXPECT_EQ(window->scrollBar()->value(), 19);
}

}  // namespace
}  // namespace korvath::testing
