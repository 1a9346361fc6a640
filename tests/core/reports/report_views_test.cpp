// The reports window as plain data: layouts, paging, label texts, tabs.
#include <gtest/gtest.h>

#include "ground/value_reader.h"
#include "report_tree.h"
#include "reports/reports_window_model.h"

namespace korvath::testing {
namespace {

std::vector<ReportRow> numberedRows(int count) {
  std::vector<ReportRow> rows;
  for (int i = 1; i <= count; ++i) rows.push_back(reportRow(kA, "ROW " + std::to_string(i)));
  return rows;
}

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
    EXPECT_EQ(view.label(1, 8), c.rows ? " ROW 1 " : "");
  }
}

TEST(ReportView, PagesShowTwentySevenRowsFromTheScrollValue) {
  ReportView view;
  view.showProject(numberedRows(100));
  view.ShowReportPage(1 + 23);  // one large step
  EXPECT_EQ(view.label(1, 1), " 24 ");
  EXPECT_EQ(view.label(27, 8), " ROW 50 ");
  view.ShowReportPage(74);
  EXPECT_EQ(view.label(1, 1), " 74 ");
  EXPECT_EQ(view.label(27, 1), " 100 ");
  EXPECT_EQ(view.scrollBar().value, 74);
}

TEST(ReportView, ShortListLeavesTheRowsBelowItEmpty) {
  ReportView view;
  view.showProject(numberedRows(30));
  view.ShowReportPage(4);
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
  EXPECT_EQ(view.label(1, 8), " " + std::string(31, 'N') + " ");
  EXPECT_EQ(view.label(1, 3), " D ");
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
  EXPECT_EQ(view.label(1, 6), "1,234.50 ");
  EXPECT_EQ(view.label(2, 6), " 12 ");
  EXPECT_EQ(view.label(3, 6), "6.55 ");
  EXPECT_EQ(view.pageTable().cell(6, 3), " 6.55");  // the table keeps the text as computed
  EXPECT_EQ(view.label(1, 7), " MTRS ");
}

TEST(ReportView, MaterialMassesShowBesideTheQuantitiesAndTheTotalStandsAtTheFoot) {
  TakeOff takeOff;
  takeOff.materials = {{46, 591.1}, {}, {0.0113, 0.2034}};
  takeOff.total = 591.3034;
  takeOff.unknownMaterials = 1;
  ReportView view;
  view.showMaterials({line("12.85", "MTRS"), line("4", "NUMBER"), line("18", "NUMBER")}, takeOff);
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
  EXPECT_EQ(view.totalLine(), "TOTAL MASS 591.30 kg = 0.591 t");
  EXPECT_EQ(view.massBanner(),
            "1 of 3 materials has no known mass: their mass cells are blank and the total leaves them out");
  view.showSummary({});
  EXPECT_EQ(view.totalLine(), "");
  EXPECT_EQ(view.massBanner(), "");
}

TEST(ReportView, ColumnsStandSideBySideWithRulesBetweenThem) {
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

TEST(ReportsWindowModel, OpensTheRememberedReportAndRebuildsEachTab) {
  ReportTree tree;
  tree.folder.write("DATA/GENSETS/Sample Report.csv", reportFileOf({reportRow(kA), reportRow(kB), reportRow(kA)}));
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  model.open();
  EXPECT_EQ(model.caption(), "Sample Report.csv - Korvath");
  EXPECT_EQ(model.statusBanner(), "Steel Section Type = United Kingdom, Dimension Units = Metric");
  EXPECT_EQ(model.view().reportKind(), "Project");
  EXPECT_EQ(model.view().label(2, 3), " SHOE ");
  EXPECT_FALSE(model.view().loadToExcelEnabled());

  struct Case {
    std::string_view key;
    std::string kind;
    int rows;
  };
  for (const Case& c : {Case{kMaterialsTab, "Pipe Support Material List", 3}, Case{kProjectTab, "Project", 3},
                        Case{kSummaryTab, "Pipe Support Summary", 2}, Case{kDrawingsTab, "Pipe Support Drawing List", 2}}) {
    model.selectTab(c.key);
    EXPECT_EQ(model.view().reportKind(), c.kind);
    EXPECT_EQ(model.view().pageRowCount(), c.rows) << c.kind;
    EXPECT_EQ(model.view().loadToExcelEnabled(), c.key != kProjectTab);
  }
  EXPECT_EQ(model.view().label(1, 3), " PIPE GUIDE 2 INCH WIDE ");
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST(ReportsWindowModel, FirstOpeningWithABrokenReportShowsAnEmptyReport) {
  ReportTree tree;
  tree.folder.write("DATA/GENSETS/Sample Report.csv", "SUPPORT NUMBER\r\n");
  ReportState state;
  ReportsWindowModel model(state, tree.context());
  model.open();
  EXPECT_EQ(state.reportRowCount(), 0);
  EXPECT_EQ(model.caption(), " - Korvath");
  EXPECT_EQ(model.view().pageRowCount(), 0);
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_NE(tree.ui.messages[0].text.find("help@example.com"), std::string::npos);
}

// The standards' maxima as the application would find them: L 1500 for every drawing.
class FifteenHundredMaximum : public DrawnLengthsPort {
 public:
  SupportLengths drawnLengths(const std::string&, const SupportLengths& written) override { return written; }
  std::string lengthsAboveMaximum(const std::string&, const SupportLengths& written) override {
    ++asked;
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
  context.drawnLengths = &maxima;
  ReportsWindowModel model(state, context);
  model.open();
  EXPECT_EQ(maxima.asked, 2) << "each drawing and its lengths asked about once";
  ASSERT_EQ(model.problems().entries().size(), 1u);
  EXPECT_EQ(problemText(model.problems().entries()[0]),
            "lines 3, 5: PS-02-01-A: L 2600 ABOVE MAXIMUM 1500; left out of the lists");
  model.selectTab(kSummaryTab);
  ASSERT_EQ(model.summaryRows().size(), 1u);
  EXPECT_EQ(model.summaryRows()[0].supportNumber, kA);
  EXPECT_EQ(model.summaryRows()[0].quantity, "2");
  model.selectTab(kProjectTab);
  EXPECT_EQ(model.view().pageRowCount(), 4) << "the project list shows the report as loaded";
}

}  // namespace
}  // namespace korvath::testing
