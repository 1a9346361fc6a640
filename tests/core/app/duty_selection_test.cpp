// The choice of a standard by duty on the sample catalogue: a table of duties
// with the standard each must get, worked out by hand from the series tables,
// and the rule itself (no lighter standard of the type covers the duty)
// checked against every standard of the catalogue.
#include "app/duty_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/catalogue_check.h"
#include "catalogue/standard_ratings.h"
#include "ground/data_tree.h"
#include "ground/decimal_numbers.h"
#include "recording_user_interface.h"
#include "reports/report_file.h"
#include "sample_copies.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// One tree and its indexes for the suite: standards are set up to find their
// drawn lengths, which writes their settings files, so a copy is used.
struct TreeSelection {
  explicit TreeSelection(const fs::path& base, UnitSystem units) : ratings(RatingsIndex::build(base, units)) {
    start.baseFolder = base;
    start.unitSystem = units;
    masses = std::make_unique<CatalogueMasses>(start, references, ui);
    selector = std::make_unique<DutySelector>(ratings, *masses);
  }
  CurrentSupport start;
  ReferenceLists references;
  RecordingUserInterface ui;
  RatingsIndex ratings;
  std::unique_ptr<CatalogueMasses> masses;
  std::unique_ptr<DutySelector> selector;
};

const RatedStandard& standard(const RatingsIndex& ratings, const std::string& drawingNumber) {
  for (const RatedStandard& standard : ratings.standards())
    if (standard.row->drawingNumber == drawingNumber) return standard;
  throw std::logic_error(drawingNumber + " is not rated");
}

class DutyChoice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree = new testing::ScratchFolder;
    testing::copyDataWithoutDrawings(KORVATH_SAMPLE_DATA, tree->path() / "DATA");
    metric = new TreeSelection(tree->path(), UnitSystem::Metric);
    inches = new TreeSelection(tree->path(), UnitSystem::Inches);
  }
  static void TearDownTestSuite() {
    delete metric;
    delete inches;
    delete tree;
  }

  static Duty duty(std::string type, std::string nb, std::string load, std::string l, std::string h,
                   std::string l1 = {}, std::string l2 = {}) {
    return Duty{"T-1", std::move(type), std::move(nb), std::move(load), {l, h, l1, l2}, {}, {}, 0};
  }

  static inline testing::ScratchFolder* tree = nullptr;
  static inline TreeSelection* metric = nullptr;
  static inline TreeSelection* inches = nullptr;
};

TEST_F(DutyChoice, RatingsAreReadFromTheSeriesTables) {
  // PS-36-01.csv: PS-36-03,L 1500 MAX,...,2500 Kg,H 1000 MAX; the inch tree 5511.5 lb, L 59in, H 39in.
  const RatedStandard& post = standard(metric->ratings, "PS-36-03-A");
  ASSERT_EQ(post.loads.size(), 1u);
  EXPECT_EQ(post.loads[0].text, "2500 Kg");
  EXPECT_EQ(post.limits[0]->value, 1500);
  EXPECT_EQ(post.limits[1]->value, 1000);
  EXPECT_FALSE(post.limits[2] || post.limits[3] || post.fixedHeight);
  const RatedStandard& inchPost = standard(inches->ratings, "PS-36-03-A");
  EXPECT_EQ(inchPost.loads[0].value, 5511.5);
  EXPECT_EQ(inchPost.limits[0]->text, "L 59in MAX");
  // PS-06-14: 8 INCH NB, 150 high, and no length left open.
  const RatedStandard& shoe = standard(metric->ratings, "PS-06-14-A");
  EXPECT_EQ(shoe.bores, std::vector<double>{8});
  EXPECT_EQ(shoe.fixedHeight->value, 150);
  EXPECT_TRUE(shoe.loads.empty());
  EXPECT_TRUE(metric->ratings.unreadable().empty());
  EXPECT_TRUE(inches->ratings.unreadable().empty());
}

// Worked out from the sample series tables:
//   PS-36 goal posts: 01 L1000 H1000 1000 Kg; 02 L1500 H1500 1000 Kg; 03 L1500 H1000 2500 Kg;
//     04 L2000 H1500 2500 Kg; 05 L2000 H2000 2500 Kg (03-05 of one member, as heavy at equal
//     lengths); 06-09 5000 Kg on a heavier member.
//   PS-34 cantilevers: L 300 ... 2100 MAX, 10 the longest at 2500 Kg.
//   PS-06 shoes with line stop: 13, 14, 15 are 8 INCH NB at 100, 150, 200 high.
//   U-bolts: PS-28 (gripped) and PS-29 (non-gripped) alike, 13 for 8 INCH NB.
TEST_F(DutyChoice, EachDutyOfTheTableGetsItsStandard) {
  struct Case {
    Duty duty;
    UnitSystem units;
    const char* standard;
    std::optional<double> utilisation;
  } cases[] = {
      {duty("goal post", "", "2000kg", "1400", "900"), UnitSystem::Metric, "PS-36-03-A", 80},
      {duty("goal post", "", "1000", "1400", "900"), UnitSystem::Metric, "PS-36-02-A", 100},
      {duty("goal post", "", "1000", "900", "900"), UnitSystem::Metric, "PS-36-01-A", 100},
      {duty("goal post", "", "2000kg", "1400", "1200"), UnitSystem::Metric, "PS-36-04-A", 80},
      {duty("PS-36", "", "2600kg", "1400", "900"), UnitSystem::Metric, "PS-36-06-A", 52},
      {duty("cantilever", "", "", "2100", ""), UnitSystem::Metric, "PS-34-10-A", std::nullopt},
      {duty("cantilever", "", "2500kg", "2100", ""), UnitSystem::Metric, "PS-34-10-A", 100},
      {duty("shoe with line stop", "8in", "", "", "150"), UnitSystem::Metric, "PS-06-14-A", std::nullopt},
      {duty("shoe with line stop", "DN200", "", "", "200"), UnitSystem::Metric, "PS-06-15-A", std::nullopt},
      {duty("shoe with line stop", "8\"", "", "", "6"), UnitSystem::Inches, "PS-06-14-A", std::nullopt},
      {duty("u-bolt", "200 NB", "", "", ""), UnitSystem::Metric, "PS-28-13-A", std::nullopt},
      // 24.5 kN is 2498.3 kg, within 2500 Kg; 24.6 kN is 2508.5 kg, beyond it.
      {duty("goal post", "", "24.5kN", "1400", "900"), UnitSystem::Metric, "PS-36-03-A", 99.93},
      {duty("goal post", "", "24.6kN", "1400", "900"), UnitSystem::Metric, "PS-36-06-A", 50.17},
      // 5500 lb is 2494.8 kg; 5600 lb is 2540.1 kg.
      {duty("goal post", "", "5500lb", "1400", "900"), UnitSystem::Metric, "PS-36-03-A", 99.79},
      {duty("goal post", "", "5600lb", "1400", "900"), UnitSystem::Metric, "PS-36-06-A", 50.8},
      // In the inch tree a bare load is in pounds and lengths in inches.
      {duty("goal post", "", "5500", "55", "35"), UnitSystem::Inches, "PS-36-03-A", 99.79},
      {duty("goal post", "", "24.5kN", "55", "35"), UnitSystem::Inches, "PS-36-03-A", 99.93},
      {duty("goal post", "", "2000kg", "55", "40"), UnitSystem::Inches, "PS-36-04-A", 80},
  };
  for (const Case& c : cases) {
    TreeSelection& catalogue = c.units == UnitSystem::Metric ? *metric : *inches;
    const DutySelection selection = catalogue.selector->select(c.duty);
    const std::string what = c.duty.type + " " + c.duty.nb + " " + c.duty.load + " L " + c.duty.lengths[0] + " H " +
                             c.duty.lengths[1];
    ASSERT_NE(selection.chosen(), nullptr) << what << ": " << selection.problem;
    EXPECT_EQ(selection.chosen()->drawingNumber(), c.standard) << what;
    ASSERT_EQ(selection.chosen()->utilisation.has_value(), c.utilisation.has_value()) << what;
    if (c.utilisation) EXPECT_NEAR(*selection.chosen()->utilisation, *c.utilisation, 0.01) << what;
    EXPECT_TRUE(selection.chosen()->mass.has_value()) << what;
  }
  EXPECT_TRUE(metric->ui.messages.empty());
  EXPECT_TRUE(inches->ui.messages.empty());
}

TEST_F(DutyChoice, ADutyJustOverEveryRatingNamesTheNearestMissAndWhy) {
  struct Case {
    Duty duty;
    const char* problem;
  } cases[] = {
      {duty("goal post", "", "6000kg", "1400", "900"),
       "no GOAL POST standard covers 6000 Kg, L 1400, H 900: PS-36-06-A covers L 1400 and H 900 but is rated "
       "5000 Kg < 6000 Kg"},
      {duty("goal post", "", "5000.1", "2500", "2500"),
       "no GOAL POST standard covers 5000.1 Kg, L 2500, H 2500: PS-36-09-A covers L 2500 and H 2500 but is rated "
       "5000 Kg < 5000.1 Kg"},
      {duty("goal post", "", "1000", "2501", "900"),
       "no GOAL POST standard covers 1000 Kg, L 2501, H 900: PS-36-07-A covers H 900 and carries 1000 Kg but has "
       "L 2500 MAX < L 2501"},
      {duty("cantilever", "", "", "2101", ""),
       "no CANTILEVER standard covers L 2101: PS-34-10-A has L 2100 MAX < L 2101"},
      {duty("shoe with line stop", "8in", "", "", "151"),
       "no SHOE WITH LINE STOP standard covers 8 INCH NB, H 151: PS-06-14-A is 150 HIGH, not H 151"},
      {duty("shoe with line stop", "8in", "100kg", "", "150"),
       "no SHOE WITH LINE STOP standard covers 8 INCH NB, 100 Kg, H 150: PS-06-14-A covers H 150 but has no rated "
       "load"},
      {duty("gondola", "", "", "", ""), "TYPE \"gondola\" is no support type or series of the catalogue"},
      {duty("goal post", "7in", "", "", ""), "NB \"7in\" is no pipe size (8in, DN200, 200 NB)"},
      {duty("goal post", "", "lots", "", ""), "LOAD \"lots\" is no load (2500kg, 24.5kN, 5500lb)"},
      {duty("goal post", "", "", "long", ""), "L \"long\" is no length in millimetres"},
  };
  for (const Case& c : cases) {
    const DutySelection selection = metric->selector->select(c.duty);
    EXPECT_EQ(selection.chosen(), nullptr) << c.problem;
    EXPECT_EQ(selection.problem, c.problem);
  }
}

// The rule, by brute force: for duties made from every series' own ratings
// (each standard's limits exactly, and a little over and under them), the
// chosen standard covers the duty, and no standard of the type that covers
// it is lighter or, as heavy, earlier in the catalogue; a duty with no choice
// is covered by none.
TEST_F(DutyChoice, NoLighterStandardOfTheTypeCoversTheDuty) {
  for (TreeSelection* catalogue : {metric, inches}) {
    const RatingsIndex& ratings = catalogue->ratings;
    auto covers = [](const RatedStandard& standard, const DutyRequest& request) {
      if (standard.unreadable) return false;
      if (request.bore && !standard.bores.empty() &&
          std::none_of(standard.bores.begin(), standard.bores.end(),
                       [&](double bore) { return std::fabs(bore - *request.bore) < 1e-9; }))
        return false;
      if (request.load) {
        if (standard.loads.empty()) return false;
        for (const RatedValue& load : standard.loads)
          if (load.value < *request.load) return false;
      }
      for (std::size_t k = 0; k < 4; ++k) {
        if (!request.lengths[k]) continue;
        if (standard.limits[k]) {
          if (standard.limits[k]->value < *request.lengths[k]) return false;
        } else if (k == 1 && standard.fixedHeight) {
          if (standard.fixedHeight->value != *request.lengths[k]) return false;
        } else {
          return false;
        }
      }
      return true;
    };
    int chosen = 0, duties = 0;
    for (const RatedStandard& model : ratings.standards()) {
      // Duties under the model's ratings, at them and a little over them.
      for (double over : {0.9, 1.0, 1.05}) {
        DutyRequest request;
        request.series = {model.row->series};
        if (!model.bores.empty()) request.bore = model.bores.front();
        if (!model.loads.empty()) request.load = model.loads.front().value * over;
        for (std::size_t k = 0; k < 4; ++k)
          if (model.limits[k]) request.lengths[k] = std::round(model.limits[k]->value * over);
        if (model.fixedHeight) request.lengths[1] = model.fixedHeight->value;
        const DutySelection selection = catalogue->selector->select(request);
        ++duties;
        std::vector<const RatedStandard*> covering;
        for (const RatedStandard* standard : ratings.ofSeries(model.row->series))
          if (covers(*standard, request)) covering.push_back(standard);
        const std::string what = model.row->drawingNumber + " x" + std::to_string(over);
        if (!selection.chosen()) {
          EXPECT_TRUE(covering.empty()) << what << ": " << selection.problem;
          continue;
        }
        ++chosen;
        const DutyCandidate& choice = *selection.chosen();
        ASSERT_TRUE(covers(*choice.standard, request)) << what;
        ASSERT_TRUE(choice.mass) << what;
        EXPECT_EQ(selection.fitting.size(), covering.size()) << what;
        for (const RatedStandard* standard : covering) {
          SupportLengths lengths;
          std::string* texts[] = {&lengths.l, &lengths.h, &lengths.l1, &lengths.l2};
          for (std::size_t k = 0; k < 4; ++k)
            if (request.lengths[k] && standard->limits[k]) *texts[k] = plainNumber(*request.lengths[k]);
          const std::optional<double> mass = catalogue->masses->massOf(standard->row->drawingNumber, lengths);
          if (!mass) continue;
          EXPECT_TRUE(*mass > *choice.mass || (*mass == *choice.mass && standard >= choice.standard))
              << what << ": " << standard->row->drawingNumber << " weighs " << *mass << ", "
              << choice.drawingNumber() << " " << *choice.mass;
        }
      }
    }
    // The duties at the standards' own ratings all find one.
    EXPECT_GT(chosen, duties / 2);
  }
}

TEST_F(DutyChoice, AListBecomesAReportAndALog) {
  const std::vector<Duty> duties = {
      Duty{"GP-1", "goal post", "", "2000kg", {"1400", "900", "", ""}, "2", "PUMP HOUSE, EAST", 2},
      Duty{"SH-1", "shoe with line stop", "8in", "", {"", "150", "", ""}, "", "", 3},
      Duty{"GP-2", "goal post", "", "6000kg", {"1400", "900", "", ""}, "1", "", 4},
      Duty{"GP-3", "goal post", "", "1000", {"900", "", "", ""}, "0", "", 5},
  };
  const std::vector<DutyOutcome> outcomes = SelectDuties(duties, *metric->selector);
  ASSERT_EQ(outcomes.size(), 4u);
  EXPECT_TRUE(outcomes[0].problem.empty());
  EXPECT_EQ(outcomes[2].problem.substr(0, 36), "GP-2: no GOAL POST standard covers 6");
  EXPECT_EQ(outcomes[3].problem, "GP-3: QTY \"0\" is no whole number from 1");

  // The report reads back as the reports window reads it: the quantity as repeated rows.
  testing::ScratchFolder folder;
  const fs::path report = folder.write("duties.csv", dutyReportText(outcomes));
  const std::optional<std::vector<ReportRow>> rows = readReportRows(report.string());
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0], (*rows)[1]);
  EXPECT_EQ((*rows)[0].supportNumber, "PS-36-03-A");
  EXPECT_EQ((*rows)[0].lengthL, "1400");
  EXPECT_EQ((*rows)[0].lengthH, "900");
  EXPECT_EQ((*rows)[0].customNote, "GP-1 PUMP HOUSE, EAST");
  // A shoe leaves no length open: its H chose it and is not written.
  EXPECT_EQ((*rows)[2], (ReportRow{"PS-06-14-A", "", "", "", "", "SH-1", {}, 0}));

  const std::string log = dutyLogText(outcomes, UnitSystem::Metric);
  EXPECT_EQ(log.substr(0, log.find('\r')),
            "TAG,STANDARD,MASS (kg),UTILISATION %,LIMITS USED,RUNNER-UP,RUNNER-UP MASS (kg),PROBLEM");
  const std::string mass = plainNumber(*outcomes[0].chosen->mass);
  EXPECT_NE(log.find("GP-1,PS-36-03-A," + mass + ",80,2500 Kg; L 1500 MAX; H 1000 MAX,PS-36-04-A," + mass + ",\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("GP-2,,,,,,,\"GP-2: no GOAL POST"), std::string::npos) << log;
}

TEST_F(DutyChoice, RowsAreAddedToAReportOrStartOne) {
  testing::ScratchFolder folder;
  const ReportRow row{"PS-36-03-A", "1400", "900", "", "", "GP-1 \"A\", B", {}, 0};
  const fs::path fresh = folder.path() / "new.csv";
  EXPECT_EQ(appendToReport(fresh, {row}), std::nullopt);
  EXPECT_EQ(appendToReport(fresh, {row, row}), std::nullopt);
  const std::optional<std::vector<ReportRow>> rows = readReportRows(fresh.string());
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (std::vector<ReportRow>(3, row)));
  // A report without a line end at its end gets one before the row.
  const fs::path open = folder.write("open.csv", "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\nPS-01-01-A,,,,,X");
  EXPECT_EQ(appendToReport(open, {row}), std::nullopt);
  EXPECT_EQ(readReportRows(open.string())->size(), 2u);
  // A file that is no report stays as it was.
  const fs::path other = folder.write("other.csv", "TAG,TYPE\r\nA,goal post\r\n");
  EXPECT_NE(appendToReport(other, {row}), std::nullopt);
  EXPECT_EQ(folder.read("other.csv"), "TAG,TYPE\r\nA,goal post\r\n");
}

TEST(DutySelectionOnADamagedTree, ARatingThatDoesNotReadIsNeverTakenAsUnlimited) {
  testing::ScratchFolder folder;
  testing::copySampleSeries(folder.path(), {"PS-36"});
  const fs::path database = *seriesDatabaseFile(folder.path(), UnitSystem::Metric, "PS-36", "PS-36-01");
  std::string text = testing::readFileBytes(database);
  const std::string row = "PS-36-03,L 1500 MAX,";
  const std::size_t at = text.find(row);
  ASSERT_NE(at, std::string::npos);
  text.replace(at + row.size() - 9, 4, "15OO");  // "L 15OO MAX"
  const std::size_t load = text.find("2500 Kg", at);
  text.replace(load, 7, "25OO Kg");
  folder.write(fs::relative(database, folder.path()).string(), text);

  const RatingsIndex ratings = RatingsIndex::build(folder.path(), UnitSystem::Metric);
  EXPECT_EQ(ratings.unreadable(), (std::vector<UnreadableRating>{{"PS-36-03", "L MAX", "L 15OO MAX"},
                                                                 {"PS-36-03", "SWL", "25OO Kg"}}));
  // The catalogue check says so.
  const std::vector<CatalogueProblem> problems = CheckCatalogue(folder.path());
  for (const char* fault : {"PS-36-03 has a rating that does not read in column \"L MAX\": \"L 15OO MAX\"",
                            "PS-36-03 has a rating that does not read in column \"SWL\": \"25OO Kg\""})
    EXPECT_NE(std::find(problems.begin(), problems.end(), CatalogueProblem{database, fault}), problems.end()) << fault;

  CurrentSupport start;
  start.baseFolder = folder.path();
  ReferenceLists references;
  RecordingUserInterface ui;
  CatalogueMasses masses(start, references, ui);
  DutySelector selector(ratings, masses);
  const DutySelection selection = selector.select(Duty{"T", "goal post", "", "2000kg", {"1400", "900", "", ""}, "", "", 0});
  ASSERT_NE(selection.chosen(), nullptr) << selection.problem;
  EXPECT_EQ(selection.chosen()->drawingNumber(), "PS-36-04-A");
  // PS-36-03 would be as light and would cover the duty: it is passed over, a miss behind every other.
  ASSERT_FALSE(selection.misses.empty());
  for (std::size_t i = 0; i < selection.misses.size(); ++i)
    if (selection.misses[i].standard->row->standardCode() == "PS-36-03")
      EXPECT_GE(i + 3, selection.misses.size()) << selection.misses[i].drawingNumber();
}

}  // namespace
}  // namespace korvath
