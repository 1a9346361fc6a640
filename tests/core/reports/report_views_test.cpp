// The reports window as plain data: layouts, paging, label texts, tabs.
#include <gtest/gtest.h>

#include <chrono>

#include "ground/value_reader.h"
#include "report_tree.h"
#include "reports/reports_window_model.h"

namespace korvath::testing {
namespace {

// Every row is drawing A, told apart only by its note, ROW 1 to ROW n.
std::vector<ReportRow> numberedRows(int count) {
  std::vector<ReportRow> rows;
  for (int i = 1; i <= count; ++i) rows.push_back(reportRow(kA, "ROW " + std::to_string(i)));
  return rows;
}

// A page shows 27 rows, so the maximum is the row count less 26 (100 gives 74, 0 gives -26), and
// the bar is enabled only past 27 rows.
TEST(ReportView, PagingFollowsTheNumberOfRows) {
  struct Case {
    int rows;
    bool enabled;
    int maximum;
  };
  for (const Case& c : {Case{0, false, -26}, Case{27, false, 1}, Case{28, true, 2}, Case{100, true, 74}}) {
    ReportView view;
    view.showProject(numberedRows(c.rows));
    EXPECT_EQ(view.scrollBar().enabled, c.enabled) << c.rows;
    EXPECT_EQ(view.scrollBar().minimum, 1);
    EXPECT_EQ(view.scrollBar().maximum, c.maximum) << c.rows;
    EXPECT_EQ(view.scrollBar().largeChange, 23);
    EXPECT_EQ(view.scrollBar().smallChange, 1);
    // label takes the row, then the column, and pads the text with a space on each side; column 8
    // of the project view is the note.
    EXPECT_EQ(view.label(1, 8), c.rows ? " ROW 1 " : "");
  }
}

TEST(ReportView, PagesShowTwentySevenRowsFromTheScrollValue) {
  ReportView view;
  view.showProject(numberedRows(100));
  // The scroll value is the first row shown, so 24 shows rows 24 to 50.
  view.ShowReportPage(1 + 23);  // one large step
  EXPECT_EQ(view.label(1, 1), " 24 ");
  EXPECT_EQ(view.label(27, 8), " ROW 50 ");
  // The maximum, 74, shows the last 27 rows, 74 to 100.
  view.ShowReportPage(74);
  EXPECT_EQ(view.label(1, 1), " 74 ");
  EXPECT_EQ(view.label(27, 1), " 100 ");
  EXPECT_EQ(view.scrollBar().value, 74);
}

TEST(ReportView, ShortListLeavesTheRowsBelowItEmpty) {
  ReportView view;
  view.showProject(numberedRows(30));
  view.ShowReportPage(4);
  // Showing a new project starts again from the top and clears the rows past its end.
  view.showProject(numberedRows(2));
  EXPECT_EQ(view.label(2, 1), " 2 ");
  EXPECT_EQ(view.label(3, 1), "");
}

TEST(ReportView, ProjectAndSummaryCutTheirTextsOnScreenOnly) {
  const std::string note(40, 'N');
  ReportRow row = reportRow(kA, note);
  row.shortDescription = "D";
  ReportView view;
  view.showProject({row});
  // The table keeps the whole note for the files written from it; the label is cut.
  EXPECT_EQ(view.pageTable().cell(8, 1), note);
  // Project notes are cut to 31 characters on screen; summary notes below are cut to 27.
  EXPECT_EQ(view.label(1, 8), " " + std::string(31, 'N') + " ");
  EXPECT_EQ(view.label(1, 3), " D ");
  // In the summary view the note is column 9 and the quantity is column 8.
  view.showSummary({SummaryRow{kA, "500", "300", "0", "0", note, "2", "D"}});
  EXPECT_EQ(view.pageTable().cell(9, 1), note);
  EXPECT_EQ(view.label(1, 9), " " + std::string(27, 'N') + " ");
  EXPECT_EQ(view.label(1, 8), " 2 ");
  view.showDrawingList({DrawingListRow{kA, note}});
  EXPECT_EQ(view.pageTable().cell(3, 1), note);
  EXPECT_EQ(view.reportKind(), "Pipe Support Drawing List");
}

MaterialLine line(std::string quantity, std::string units) {
  MaterialLine l;
  l.materialId = "ST01";
  l.quantity = std::move(quantity);
  l.units = std::move(units);
  return l;
}

TEST(ReportView, MaterialQuantitiesOtherThanCountsAreShownAsReportNumbers) {
  ReportView view;
  view.showMaterials({line("1234.5", "MTRS"), line("12", "NUMBER"), line(" 6.55", "FT")}, TakeOff{});
  // Lengths get thousands separators and two decimals with one trailing space, while counts keep
  // their text padded on both sides; leading spaces are dropped from a shown number.
  EXPECT_EQ(view.label(1, 6), "1,234.50 ");
  EXPECT_EQ(view.label(2, 6), " 12 ");
  EXPECT_EQ(view.label(3, 6), "6.55 ");
  EXPECT_EQ(view.pageTable().cell(6, 3), " 6.55");  // the table keeps the text as computed
  EXPECT_EQ(view.label(1, 7), " MTRS ");
}

TEST(ReportView, MaterialMassesShowBesideTheQuantitiesAndTheTotalStandsAtTheFoot) {
  TakeOff takeOff;
  // One unit-mass and mass pair per line; the empty middle pair is a line of unknown mass, counted
  // in unknownMaterials.
  takeOff.materials = {{46, 591.1}, {}, {0.0113, 0.2034}};
  takeOff.total = 591.3034;
  takeOff.unknownMaterials = 1;
  ReportView view;
  view.showMaterials({line("12.85", "MTRS"), line("4", "NUMBER"), line("18", "NUMBER")}, takeOff);
  // With masses the layout has nine columns, the last two holding them.
  ASSERT_EQ(view.layout().columns.size(), 9u);
  EXPECT_EQ(view.layout().columns[7].heading, "UNIT MASS");
  EXPECT_EQ(view.layout().columns[8].heading, "MASS");
  EXPECT_EQ(view.pageTable().cell(8, 1), "46");
  EXPECT_EQ(view.pageTable().cell(9, 1), "591.1");
  // The unit mass to the gram, the line's to ten grams; a mass not known stays blank.
  EXPECT_EQ(view.label(1, 8), "46.000 ");
  EXPECT_EQ(view.label(1, 9), "591.10 ");
  EXPECT_EQ(view.label(2, 8), "  ");
  EXPECT_EQ(view.label(2, 9), "  ");
  EXPECT_EQ(view.label(3, 8), "0.011 ");
  EXPECT_EQ(view.label(3, 9), "0.20 ");
  // 591.3034 kg shows as 591.30, and divided by 1000 as 0.591 t.
  EXPECT_EQ(view.totalLine(), "TOTAL MASS 591.30 kg = 0.591 t");
  EXPECT_EQ(view.massBanner(),
            "1 of 3 materials has no known mass: their mass cells are blank and the total leaves them out");
  // Showing another view clears both the total line and the banner.
  view.showSummary({});
  EXPECT_EQ(view.totalLine(), "");
  EXPECT_EQ(view.massBanner(), "");
}

TEST(ReportView, ColumnsStandSideBySideWithRulesBetweenThem) {
  // Each vertical rule stands at a column's right edge, so the first two rules match the next
  // columns' lefts and the last closes the layout at 11625.
  EXPECT_EQ(columnLefts(drawingListLayout()), (std::vector<double>{0, 612.5, 2625}));
  EXPECT_EQ(verticalRules(drawingListLayout()), (std::vector<double>{612.5, 2625, 11625}));
  EXPECT_EQ(projectLayout().columns.size(), 8u);
  EXPECT_EQ(summaryLayout().columns[7].heading, "QTY");
  EXPECT_EQ(materialsLayout().columns[6].align, ColumnAlign::Left);
  EXPECT_EQ(labelRowTop(27), 6910);
  // Every view fits the grid area.
  for (const ViewLayout* layout : {&projectLayout(), &summaryLayout(), &materialsLayout(), &drawingListLayout()})
    EXPECT_LE(verticalRules(*layout).back(), kGridWidth);
}

TEST(ReportView, BannerNamesTheSteelStandardAndUnits) {
  EXPECT_EQ(steelAndUnitsBanner(SteelStandard::UK, UnitSystem::Metric),
            "Steel Section Type = United Kingdom, Dimension Units = Metric");
  EXPECT_EQ(steelAndUnitsBanner(SteelStandard::US, UnitSystem::Inches),
            "Steel Section Type = United States, Dimension Units = Inches");
  EXPECT_EQ(steelAndUnitsBanner(SteelStandard::EU, UnitSystem::Metric),
            "Steel Section Type = European, Dimension Units = Metric");
}

// A load's progress as the window reads it; answers false from the stopAt-th report on.
class Progress : public ReportLoadProgress {
 public:
  explicit Progress(std::size_t stopAt = 0) : stopAt_(stopAt) {}
  bool progress(ReportLoadStage stage, std::uint64_t done, std::uint64_t total) override {
    reports.push_back({stage, done, total});
    // The report is stored before answering, so the call that stops the load is counted too, and
    // reports.size() equals stopAt when the load ends.
    return stopAt_ == 0 || reports.size() < stopAt_;
  }
  struct Report {
    ReportLoadStage stage;
    std::uint64_t done;
    std::uint64_t total;
  };
  std::vector<Report> reports;

 private:
  std::size_t stopAt_;
};

// The window's opening: the report kept when it fits, else a load of the remembered file handed to the model.
bool openAndLoad(ReportsWindowModel& model, ReportTree& tree, ReportLoadProgress&& progress = Progress()) {
  // When open() answers true, the kept report was shown, so nothing is read.
  if (model.open()) return false;
  const std::string path = model.reportPath();
  // A temporary Progress can be passed because the parameter is an rvalue reference; named here,
  // it passes on as an lvalue.
  model.adopt(path, LoadReportForWindow(path, tree.context(), progress));
  return true;
}

TEST(ReportsWindowModel, OpensTheRememberedReportAndShowsEachTab) {
  ReportTree tree;
  // ReportPath.txt in the tree holds "default", yet the model opens this sample file.
  tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA), reportRow(kB), reportRow(kA)}));
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  EXPECT_TRUE(openAndLoad(model, tree));
  EXPECT_EQ(model.caption(), "Sample Report.csv - Korvath");
  EXPECT_EQ(model.statusBanner(), "Steel Section Type = United Kingdom, Dimension Units = Metric");
  EXPECT_EQ(model.view().reportKind(), "Project");
  // Row 2 is drawing B; column 3 shows SHOE, the short-list name of its series PS-02.
  EXPECT_EQ(model.view().label(2, 3), " SHOE ");
  EXPECT_FALSE(model.view().loadToExcelEnabled());
  // A successful load rewrites ReportPath.txt with the full path, quoted and ending in CRLF.
  EXPECT_EQ(tree.gensets("ReportPath.txt"), "\"" + (tree.base() / "DATA/GENSETS/Sample Report.csv").string() + "\"\r\n");

  struct Case {
    std::string_view key;
    std::string kind;
    int rows;
  };
  // Three materials: A's section and bolts, and B's plate, with ZZ99 left out because it is
  // outside the index. Two summary rows, because the two A rows merge. Two distinct drawings.
  for (const Case& c : {Case{kMaterialsTab, "Pipe Support Material List", 3}, Case{kProjectTab, "Project", 3},
                        Case{kSummaryTab, "Pipe Support Summary", 2}, Case{kDrawingsTab, "Pipe Support Drawing List", 2}}) {
    model.selectTab(c.key);
    EXPECT_EQ(model.view().reportKind(), c.kind);
    EXPECT_EQ(model.view().pageRowCount(), c.rows) << c.kind;
    // Loading into Excel is offered on every tab but Project.
    EXPECT_EQ(model.view().loadToExcelEnabled(), c.key != kProjectTab);
  }
  EXPECT_EQ(model.view().label(1, 3), " PIPE GUIDE 2 INCH WIDE ");
  model.selectTab(kSummaryTab);
  // The two identical A rows make one summary row of quantity 2.
  EXPECT_EQ(model.view().label(1, 8), " 2 ");
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST(ReportsWindowModel, FirstOpeningWithABrokenReportShowsAnEmptyReport) {
  ReportTree tree;
  // A header alone, with no length columns, makes a broken report.
  tree.folder.write("DATA/GENSETS/Sample Report.csv", "SUPPORT NUMBER\r\n");
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  openAndLoad(model, tree);
  EXPECT_FALSE(model.hasReport());
  EXPECT_EQ(state.loaded, nullptr);
  // With no report, the caption has an empty file name.
  EXPECT_EQ(model.caption(), " - Korvath");
  EXPECT_EQ(model.view().pageRowCount(), 0);
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  // The single message gives the help address from the context.
  EXPECT_NE(tree.ui.messages[0].text.find("help@example.com"), std::string::npos);
}

// The standards' maxima as the application would find them: L 1500 for every drawing.
class FifteenHundredMaximum : public DrawnLengthsPort {
 public:
  SupportLengths drawnLengths(const std::string&, const SupportLengths& written) override { return written; }
  std::string lengthsAboveMaximum(const std::string&, const SupportLengths& written) override {
    ++asked;
    // Only the leading number of L is compared; the returned text becomes the reason on the
    // problem line.
    return LeadingNumber(written.l) > 1500 ? "L " + written.l + " ABOVE MAXIMUM 1500" : std::string();
  }
  int asked = 0;
};

TEST(ReportsWindowModel, ARowAboveItsMaximumIsAProblemLineAndLeftOutOfTheLists) {
  ReportTree tree;
  tree.folder.write("DATA/GENSETS/Sample Report.csv",
                    reportFileOf({reportRow(kA), reportRow(kB, "LONG", "2600"), reportRow(kA),
                                  reportRow(kB, "LONG", "2600")}));
  ReportState state;
  FifteenHundredMaximum maxima;
  ReportContext context = tree.context();
  // The port is set on the context before the model is made, and the same context is used for the
  // load.
  context.drawnLengths = &maxima;
  ReportsWindowModel model(state, context);
  ASSERT_FALSE(model.open());
  Progress progress;
  model.adopt(model.reportPath(), LoadReportForWindow(model.reportPath(), context, progress));
  // Rows 3 and 5 repeat B with the same lengths, and rows 2 and 4 repeat A, so two questions cover
  // all four rows.
  EXPECT_EQ(maxima.asked, 2) << "each drawing and its lengths asked about once";
  ASSERT_EQ(model.problems().entries().size(), 1u);
  EXPECT_EQ(problemText(model.problems().entries()[0]),
            "lines 3, 5: PS-02-01-A: L 2600 ABOVE MAXIMUM 1500; left out of the lists");
  model.selectTab(kSummaryTab);
  ASSERT_NE(model.report(), nullptr);
  ASSERT_EQ(model.report()->summary.size(), 1u);
  EXPECT_EQ(model.report()->summaryRow(0).supportNumber, kA);
  // Both A rows, with equal note and lengths, merge into one line of quantity 2.
  EXPECT_EQ(model.report()->summaryRow(0).quantity, "2");
  model.selectTab(kProjectTab);
  EXPECT_EQ(model.view().pageRowCount(), 4) << "the project list shows the report as loaded";
}

// The Project tab shows every row in file order, those the lists leave out
// among them; the lists hold only the others, each row once.
TEST(ReportsWindowModel, TheProjectShowsTheRowsTheListsLeaveOutInTheirPlaces) {
  ReportTree tree;
  tree.folder.write("DATA/GENSETS/Sample Report.csv",
                    reportFileOf({reportRow("PS-99-01-A", "FIRST"), reportRow(kA, "A"), reportRow("PS-99-02-A", "MIDDLE"),
                                  reportRow(kB, "B"), reportRow("PS-99-03-A", "LAST")}));
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  openAndLoad(model, tree);
  ASSERT_NE(model.report(), nullptr);
  // rows holds only the listed rows, while rowCount counts every row of the file.
  EXPECT_EQ(model.report()->rows.size(), 2u);
  EXPECT_EQ(model.report()->rowCount(), 5u);
  const char* notes[] = {"FIRST", "A", "MIDDLE", "B", "LAST"};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(model.view().label(row, 8), " " + std::string(notes[row - 1]) + " ");
  // The three rows, and the material of B's parts list the tree's master index lacks.
  EXPECT_EQ(model.problems().entries().size(), 4u);
  model.selectTab(kSummaryTab);
  EXPECT_EQ(model.view().pageRowCount(), 2);
}

// A load tells how far it is: lines read of the file's lines, then lists
// built; answered false, it stops, and the report shown and the remembered
// path stay as they were.
TEST(ReportsWindowModel, ALoadReportsItsProgressAndStopsWhenTold) {
  ReportTree tree;
  std::vector<ReportRow> rows;
  // B and A alternate over 10000 rows, so with its header the file has 10001 lines.
  for (int i = 0; i < 10000; ++i) rows.push_back(reportRow(i % 2 ? kA : kB, "ROW " + std::to_string(i)));
  const std::string big = tree.writeReport("Big.csv", reportFileOf(rows));
  tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA)}));
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  openAndLoad(model, tree);
  const LoadedReport* first = model.report();
  ASSERT_NE(first, nullptr);
  const std::string remembered = tree.gensets("ReportPath.txt");

  Progress whole;
  const ReportLoadResult loaded = LoadReportForWindow(big, tree.context(), whole);
  ASSERT_EQ(loaded.outcome, ReportLoadOutcome::Loaded);
  EXPECT_EQ(loaded.report->rowCount(), 10000u);
  std::uint64_t read = 0;
  int built = -1;
  for (const Progress::Report& report : whole.reports) {
    // Any stage other than Reading is taken as building; reading must come first and its count
    // never goes back.
    if (report.stage == ReportLoadStage::Reading) {
      EXPECT_EQ(built, -1) << "reading after building";
      EXPECT_GE(report.done, read);
      EXPECT_EQ(report.total, 10001u);  // the header's line and a line a row
      read = report.done;
    } else {
      EXPECT_GE(static_cast<int>(report.done), built);
      built = static_cast<int>(report.done);
      // Building has five steps in all.
      EXPECT_EQ(report.total, 5u);
    }
  }
  EXPECT_EQ(read, 10001u);
  EXPECT_EQ(built, 5);
  // At least the five building reports plus two from reading, since 10000 / 4096 in integers is 2.
  EXPECT_GE(whole.reports.size(), 5u + 10000 / 4096);

  // Stopping at each report in turn, reading and building alike, must end the load at once with no
  // report.
  for (std::size_t stopAt = 1; stopAt <= whole.reports.size(); ++stopAt) {
    SCOPED_TRACE(stopAt);
    Progress stopping(stopAt);
    const ReportLoadResult stopped = LoadReportForWindow(big, tree.context(), stopping);
    EXPECT_EQ(stopped.outcome, ReportLoadOutcome::Stopped);
    EXPECT_EQ(stopped.report, nullptr);
    EXPECT_EQ(stopping.reports.size(), stopAt) << "the load ran on after it was told to stop";
    // A stopped load is refused, leaving the shown report, the state, the caption and the
    // remembered path untouched.
    EXPECT_FALSE(model.adopt(big, stopped));
    EXPECT_EQ(model.report(), first);
    EXPECT_EQ(state.loaded.get(), first);
    EXPECT_EQ(model.caption(), "Sample Report.csv - Korvath");
    EXPECT_EQ(tree.gensets("ReportPath.txt"), remembered);
  }
  EXPECT_TRUE(tree.ui.messages.empty());

  EXPECT_TRUE(model.adopt(big, loaded));
  EXPECT_EQ(model.caption(), "Big.csv - Korvath");
  // Adopting hands the loaded report to the shared state.
  EXPECT_EQ(state.loaded, loaded.report);
  EXPECT_EQ(tree.gensets("ReportPath.txt"), "\"" + big + "\"\r\n");
}

// The report kept by the program is shown again while its file is as it
// was and the units and sections are those it was built in.
TEST(ReportsWindowModel, OpeningAgainShowsTheKeptReportWhileItsFileIsUnchanged) {
  ReportTree tree;
  const std::filesystem::path file = tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA)}));
  ReportState state;
  {
    ReportsWindowModel model(state, tree.context());
    EXPECT_TRUE(openAndLoad(model, tree));
    // Once released, the model leaves its report kept in state for later windows.
    model.release();
  }
  ASSERT_NE(state.loaded, nullptr);
  const LoadedReport* kept = state.loaded.get();
  // Each reopening makes a fresh model over the same state and returns whether the file was read
  // again; either way the model shows the state's report.
  const auto reopened = [&] {
    ReportsWindowModel model(state, tree.context());
    const bool read = openAndLoad(model, tree);
    EXPECT_EQ(model.report(), state.loaded.get());
    return read;
  };
  EXPECT_FALSE(reopened()) << "unchanged";
  EXPECT_EQ(state.loaded.get(), kept);

  tree.support.unitSystem = UnitSystem::Inches;
  // Other units force a read, and the kept report then belongs to inches, so going back to metric
  // reads again.
  EXPECT_TRUE(reopened()) << "other units";
  tree.support.unitSystem = UnitSystem::Metric;
  EXPECT_TRUE(reopened()) << "back to metric";
  EXPECT_FALSE(reopened()) << "unchanged again";

  const auto modified = std::filesystem::last_write_time(file);
  tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA, "A LONGER NOTE")}));
  // The old write time is put back, so only the size reveals the change.
  std::filesystem::last_write_time(file, modified);
  EXPECT_TRUE(reopened()) << "another size";
  tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA)}));
  // The content is the same size as the first, but the write time moves 5 seconds on.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  EXPECT_TRUE(reopened()) << "the same size, written later";
  EXPECT_FALSE(reopened()) << "unchanged since";
}

}  // namespace
}  // namespace korvath::testing
