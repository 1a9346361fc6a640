// The steel take-off: the masses of the material list, of each summary row's
// support and of the project, unknown masses counted apart, and the project
// total agreeing with both the supports and the materials.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "catalogue/catalogue_table.h"
#include "report_tree.h"
#include "reports/mass_texts.h"
#include "reports/take_off.h"

namespace korvath::testing {
namespace {

constexpr const char* kTitles = "ITEM,ID,SIZE,DESCRIPTION,STANDARD,QTY,UNITS,ALLOWANCE\r\n";

// Σ row totals of the summary, and how many rows had none.
struct RowSums {
  double total = 0;
  int unknown = 0;
};
RowSums rowSums(const TakeOff& takeOff) {
  RowSums sums;
  for (const SupportMass& row : takeOff.supports) {
    if (row.total)
      sums.total += *row.total;
    else
      ++sums.unknown;
  }
  return sums;
}

double materialSum(const TakeOff& takeOff) {
  double sum = 0;
  for (const MaterialMass& line : takeOff.materials) sum += line.mass.value_or(0);
  return sum;
}

class TakeOffTest : public ::testing::Test {
 protected:
  void writeMasses(const std::string& rows) {
    tree.folder.write("DATA/GENSETS/UnitMasses.csv",
                      "\"UNIT SYSTEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"UNIT MASS\"\r\n" + rows);
  }
  ReportLists lists(const std::vector<ReportRow>& rows, SteelStandard steel = SteelStandard::UK) {
    tree.support.steelStandard = steel;
    ReportState state;
    state.reportRows = rows;
    std::string counter = "1";
    return BuildReportLists(state, counter, tree.context());
  }
  ReportTree tree;
};

TEST_F(TakeOffTest, SupportsAndMaterialsWeighTheSameAndUnknownMassesAreCountedApart) {
  // A: 1.5 m of a section named with its mass and 4 bolts; B: a plate of no
  // known mass and a material the index does not list; C: 1 m of the section.
  writeMasses("\"Metric\",\"BT01\",\"M16\",\"\",0.15\r\n");
  const ReportLists built = lists({reportRow(kA), reportRow(kB), reportRow(kA), reportRow(kC)});
  const TakeOff& takeOff = built.takeOff;
  EXPECT_TRUE(tree.ui.messages.empty()) << tree.ui.texts().front();

  ASSERT_EQ(built.summary.size(), 3u);
  ASSERT_EQ(takeOff.supports.size(), 3u);
  EXPECT_EQ(takeOff.supports[0], (SupportMass{35.1, 70.2}));  // 1.5 x 23 + 4 x 0.15, twice
  EXPECT_EQ(takeOff.supports[1], SupportMass{});              // its plate has no mass
  EXPECT_EQ(takeOff.supports[2], (SupportMass{23, 23}));      // (500 + 300 + 200) mm of 23 kg/m

  ASSERT_EQ(built.materials.size(), 3u);  // the section, the bolts, the plate
  EXPECT_EQ(takeOff.materials[0], (MaterialMass{23, 92}));   // 4 m
  EXPECT_EQ(takeOff.materials[1], (MaterialMass{0.15, 1.2}));
  EXPECT_EQ(takeOff.materials[2], MaterialMass{});
  EXPECT_EQ(takeOff.unknownMaterials, 1);
  EXPECT_DOUBLE_EQ(takeOff.total, 93.2);
  EXPECT_EQ(unknownMassBanner(takeOff),
            "1 of 3 materials has no known mass: their mass cells are blank and the total leaves them out");

  // Known, the plate completes both sides and they agree.
  writeMasses("\"Metric\",\"BT01\",\"M16\",\"\",0.15\r\n\"Metric\",\"PL01\",\"10 THK\",\"\",2.5\r\n");
  const TakeOff complete = lists({reportRow(kA), reportRow(kB), reportRow(kA), reportRow(kC)}).takeOff;
  EXPECT_EQ(complete.unknownMaterials, 0);
  EXPECT_EQ(complete.supports[1], (SupportMass{2.5, 2.5}));  // the unlisted material is not weighed
  EXPECT_DOUBLE_EQ(complete.total, 95.7);
  EXPECT_EQ(rowSums(complete).unknown, 0);
  EXPECT_NEAR(rowSums(complete).total, complete.total, 1e-9);
  EXPECT_EQ(unknownMassBanner(complete), "");
}

TEST_F(TakeOffTest, WithoutTheFileOnlyNamesSayTheirMassAndTheBannerSaysWhy) {
  const TakeOff takeOff = lists({reportRow(kA), reportRow(kB)}).takeOff;
  EXPECT_TRUE(tree.ui.messages.empty());
  EXPECT_EQ(takeOff.unknownMaterials, 2);
  EXPECT_DOUBLE_EQ(takeOff.total, 34.5);  // the section's name carries 23 kg/m
  EXPECT_EQ(takeOff.supports, (std::vector<SupportMass>{SupportMass{}, SupportMass{}}));
  EXPECT_EQ(unknownMassBanner(takeOff),
            "2 of 3 materials have no known mass: their mass cells are blank and the total leaves them out "
            "(there is no UnitMasses.csv in DATA/GENSETS)");
}

TEST_F(TakeOffTest, UsSectionsWeighWhatTheirUsNamesSay) {
  writeMasses("\"Metric\",\"BT01\",\"M16\",\"\",0.15\r\n");
  const ReportLists built = lists({reportRow(kA)}, SteelStandard::US);
  ASSERT_EQ(built.materials.size(), 2u);
  EXPECT_EQ(built.materials[0].size, "W6x15");
  // 15 lb/ft in kilograms per metre, 1.5 m of it.
  const double kgPerMetre = 15 * 0.45359237 / 0.3048;
  EXPECT_NEAR(*built.takeOff.materials[0].unitMass, kgPerMetre, 1e-9);
  EXPECT_NEAR(*built.takeOff.supports[0].each, roundedMass(1.5 * kgPerMetre + 0.6), 1e-9);
}

TEST_F(TakeOffTest, TheStandardsOwnSizesAreListedAndWeighedApart) {
  // Two standards of different nominal bores name a U-bolt of "SELECTED SIZE":
  // the list orders each under the size its drawing's table shows.
  const auto database = [&](const std::string& series, const std::string& nb) {
    std::string labels = " 13";
    for (int c = 2; c <= 13; ++c) labels += ", " + std::to_string(c);
    tree.folder.write("DATA/DATA_Metric/" + series + "/" + series + "-01/" + series + "-01.csv",
                      labels + "\r\nSTANDARD,B,C,D,E,F,G,H,I,J,K,L,NB\r\n" + series +
                          "-01,1,1,1,1,1,1,1,1,1,1,1," + nb + "\r\n");
  };
  database("PS-01", "2");
  database("PS-02", "4");
  for (const char* series : {"PS-01", "PS-02"})
    tree.folder.write(std::string("DATA/DATA_Metric/") + series + "/" + series + "-01/" + series + "-01-A-PartsList.csv",
                      std::string(kTitles) + "1,UB01,SELECTED SIZE,U-BOLT,X,2,NUMBER,0\r\n");
  tree.folder.write("DATA/GENSETS/MasterMaterialsIndex.csv", "\"UB01\",\"U-BOLT\",\"NUMBER\",\"4.6\"\r\n");
  writeMasses("\"Metric\",\"UB01\",2\",\"U-BOLT\",0.3\r\n\"Metric\",\"UB01\",4\",\"\",0.5\r\n");

  const ReportLists built = lists({reportRow(kA), reportRow(kB), reportRow(kB)});
  ASSERT_EQ(built.materials.size(), 2u);
  EXPECT_EQ(built.materials[0].size, "2\"");
  EXPECT_EQ(built.materials[0].quantity, "2");
  EXPECT_EQ(built.materials[1].size, "4\"");
  EXPECT_EQ(built.materials[1].quantity, "4");
  const TakeOff& takeOff = built.takeOff;
  EXPECT_EQ(takeOff.supports, (std::vector<SupportMass>{{0.6, 0.6}, {1.0, 2.0}}));
  EXPECT_EQ(takeOff.materials, (std::vector<MaterialMass>{{0.3, 0.6}, {0.5, 2.0}}));
  EXPECT_EQ(takeOff.unknownMaterials, 0);
  EXPECT_NEAR(rowSums(takeOff).total, takeOff.total, 1e-9);

  // A standard whose database holds no size keeps the words, and no mass.
  database("PS-02", "");
  const ReportLists unsized = lists({reportRow(kA), reportRow(kB)});
  ASSERT_EQ(unsized.materials.size(), 2u);
  EXPECT_EQ(unsized.materials[1].size, "SELECTED SIZE");
  EXPECT_EQ(unsized.takeOff.materials[1], MaterialMass{});
}

// Members are as long as their drawings make them: the drawn lengths give the
// list's quantity and the supports' masses alike.
class LongerMembers : public DrawnLengthsPort {
 public:
  SupportLengths drawnLengths(const std::string&, const SupportLengths& written) override {
    return {"2000", written.h, written.l1, written.l2};
  }
};

TEST_F(TakeOffTest, SupportsWeighTheLengthsTheirDrawingsAreMadeWith) {
  LongerMembers drawn;
  ReportState state;
  state.reportRows = {reportRow(kC, "A"), reportRow(kC, "B", "700"), reportRow(kC, "A")};
  ReportContext context = tree.context();
  context.drawnLengths = &drawn;
  std::string counter = "1";
  const ReportLists built = BuildReportLists(state, counter, context);
  EXPECT_TRUE(tree.ui.messages.empty()) << tree.ui.texts().front();
  ASSERT_EQ(built.materials.size(), 1u);
  EXPECT_EQ(built.materials[0].quantity, "7.5");  // 3 x (2000 + 300 + 200) mm
  EXPECT_EQ(built.takeOff.supports, (std::vector<SupportMass>{{57.5, 115}, {57.5, 57.5}}));
  EXPECT_EQ(built.takeOff.materials, (std::vector<MaterialMass>{{23, 172.5}}));
  EXPECT_DOUBLE_EQ(built.takeOff.total, 172.5);
}

TEST(MassTexts, TotalsInKilogramsAndTonnesOrPoundsAndShortTons) {
  TakeOff takeOff;
  takeOff.total = 12345.678;
  EXPECT_EQ(totalMassText(takeOff, NumberFormat{}), "TOTAL MASS 12,345.68 kg = 12.346 t");
  takeOff.units = UnitSystem::Inches;
  takeOff.total = 27216.4;
  EXPECT_EQ(totalMassText(takeOff, NumberFormat{",", "."}), "TOTAL MASS 27.216,40 lb = 13,608 short tons");
  EXPECT_EQ(massCell(std::nullopt), "");
  EXPECT_EQ(massCell(46.1000000001), "46.1");
  EXPECT_EQ(massCell(0.00049), "0");
}

// The sample report and a generated report of some hundreds of rows over the
// whole catalogue, on the bundled tree: every mass is known, and the project
// total is the sum of the rows and the sum of the materials.
class SampleTakeOffTest : public ::testing::TestWithParam<std::tuple<UnitSystem, SteelStandard>> {
 protected:
  TakeOff takeOffOf(const std::vector<ReportRow>& rows) {
    support.unitSystem = std::get<0>(GetParam());
    support.steelStandard = std::get<1>(GetParam());
    ReportContext context{sampleDataFolder().parent_path(), support, references, ui, "help@example.com", {}};
    ReportState state;
    state.reportRows = rows;
    std::string counter = "1";
    const ReportLists lists = BuildReportLists(state, counter, context);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
    EXPECT_EQ(lists.takeOff.supports.size(), lists.summary.size());
    EXPECT_EQ(lists.takeOff.materials.size(), lists.materials.size());
    return lists.takeOff;
  }
  void expectBalanced(const TakeOff& takeOff) {
    EXPECT_EQ(takeOff.unknownMaterials, 0) << unknownMassBanner(takeOff);
    EXPECT_EQ(rowSums(takeOff).unknown, 0);
    EXPECT_GT(takeOff.total, 1000);
    EXPECT_NEAR(materialSum(takeOff), takeOff.total, 1e-6);
    // To 0.1 kg (or lb).
    EXPECT_NEAR(rowSums(takeOff).total, takeOff.total, 0.1);
  }

  CurrentSupport support;
  ReferenceLists references;
  RecordingUserInterface ui;
};

TEST_P(SampleTakeOffTest, TheSampleReport) {
  ReportState state;
  ReportContext context{sampleDataFolder().parent_path(), support, references, ui, "help@example.com", {}};
  const std::optional<std::vector<ReportRow>> rows =
      ReadReportFile(sampleDataFolder() / "GENSETS" / "Sample Report.csv", context);
  ASSERT_TRUE(rows);
  expectBalanced(takeOffOf(*rows));
}

TEST_P(SampleTakeOffTest, AGeneratedReportOverTheCatalogue) {
  // Every seventh drawing, with lengths that vary from row to row, some rows twice.
  std::vector<ReportRow> rows;
  const std::vector<CatalogueRow>& catalogue = Catalogue::instance().rows();
  for (std::size_t i = 0; i < catalogue.size(); i += 7) {
    const std::string l = std::to_string(400 + 150 * (i % 9));
    const std::string h = std::to_string(300 + 250 * (i % 5));
    const std::string l1 = std::to_string(100 * (i % 3));
    rows.push_back({catalogue[i].drawingNumber, l, h, l1, "0", "ROW " + std::to_string(i % 4), {}});
    if (i % 3 == 0) rows.push_back(rows.back());
  }
  ASSERT_GT(rows.size(), 300u);
  const TakeOff takeOff = takeOffOf(rows);
  EXPECT_GT(takeOff.supports.size(), 200u);
  expectBalanced(takeOff);
}

// The inch tree weighs in pounds: line by line the sample report's unit
// masses are the metric tree's in lb/ft, lb/ft2 or lb each, to the rounding
// of sizes converted to inch fractions (a kilogram taken for a pound is off
// by 2.2), and a US section weighs exactly the lb/ft its name says.
TEST(InchTakeOff, TheSampleReportsUnitMassesAreInPounds) {
  CurrentSupport support;
  ReferenceLists references;
  RecordingUserInterface ui;
  const auto build = [&](UnitSystem units, SteelStandard steel) {
    support.unitSystem = units;
    support.steelStandard = steel;
    ReportContext context{sampleDataFolder().parent_path(), support, references, ui, "help@example.com", {}};
    ReportState state;
    state.reportRows = *ReadReportFile(sampleDataFolder() / "GENSETS" / "Sample Report.csv", context);
    std::string counter = "1";
    return BuildReportLists(state, counter, context);
  };
  const ReportLists metric = build(UnitSystem::Metric, SteelStandard::UK);
  const ReportLists inches = build(UnitSystem::Inches, SteelStandard::UK);
  ASSERT_TRUE(ui.messages.empty()) << ui.texts().front();
  EXPECT_EQ(inches.takeOff.units, UnitSystem::Inches);
  ASSERT_EQ(metric.materials.size(), inches.materials.size());

  constexpr double kPound = 0.45359237;
  constexpr double kFoot = 0.3048;
  const std::map<std::string, double> poundsPerKilogramOf = {
      {"FT", kFoot / kPound}, {"SQ FT", kFoot * kFoot / kPound}, {"NUMBER", 1 / kPound}};
  for (std::size_t i = 0; i < inches.materials.size(); ++i) {
    const MaterialLine& line = inches.materials[i];
    ASSERT_EQ(line.materialId, metric.materials[i].materialId);
    ASSERT_TRUE(poundsPerKilogramOf.contains(line.units)) << line.units;
    const double expected = *metric.takeOff.materials[i].unitMass * poundsPerKilogramOf.at(line.units);
    EXPECT_NEAR(*inches.takeOff.materials[i].unitMass / expected, 1.0, 0.2) << line.materialId << " " << line.size;
  }

  const ReportLists us = build(UnitSystem::Inches, SteelStandard::US);
  int wideFlanges = 0;
  for (std::size_t i = 0; i < us.materials.size(); ++i) {
    const std::string& size = us.materials[i].size;
    if (!size.starts_with("W") || size.find('x') == std::string::npos) continue;
    ++wideFlanges;
    EXPECT_DOUBLE_EQ(*us.takeOff.materials[i].unitMass, std::stod(size.substr(size.find('x') + 1))) << size;
  }
  EXPECT_GT(wideFlanges, 0);
}

INSTANTIATE_TEST_SUITE_P(UnitsAndSections, SampleTakeOffTest,
                         ::testing::Combine(::testing::Values(UnitSystem::Metric, UnitSystem::Inches),
                                            ::testing::Values(SteelStandard::UK, SteelStandard::US)),
                         [](const ::testing::TestParamInfo<SampleTakeOffTest::ParamType>& info) {
                           return std::string(unitSystemText(std::get<0>(info.param))) +
                                  std::string(steelStandardText(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace korvath::testing
