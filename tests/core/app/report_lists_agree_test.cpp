// The project material list agrees with the drawings: every line of every
// drawing's own material table is a line of the list under the same ID, size
// and description, and for every material the tables give a number for, the
// list's quantity is the sum over the summary rows of (that drawing's table
// quantity x the row's count). Checked in both unit systems on the sample
// report and on a report of a few hundred rows spread over the catalogue,
// with lengths left empty, given for lengths a standard does not leave open,
// and repeated.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/dispatch.h"
#include "app/drawn_lengths.h"
#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "export/output_options.h"
#include "ground/decimal_numbers.h"
#include "ground/value_reader.h"
#include "parts/parts_table.h"
#include "parts/variable_length.h"
#include "recording_user_interface.h"
#include "reports/reports_window_model.h"
#include "test_support.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// Materials by ID, size and description. Both sides are read with UK section
// names; the table writes every size with its inch marks, so the list's are
// written the same way before they are compared.
using MaterialKey = std::tuple<std::string, std::string, std::string>;

std::string sizeAsTableShows(std::string_view size, UnitSystem units) {
  return InchMarksForText(trimBlanks(size), units, SteelStandard::UK, {});
}

struct Expected {
  ExactDecimal total;
  bool lengthUnknown = false;  // some drawing's table leaves it "VAR"
};

class ReportListsAgree : public ::testing::Test {
 protected:
  // One hard-linked copy for the suite: dispatches replace files by renaming,
  // so the build's own tree stays as it is.
  static void SetUpTestSuite() {
    tree = new testing::ScratchFolder;
    fs::copy(KORVATH_SAMPLE_DATA, tree->path() / "DATA", fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }

  CurrentSupport start(UnitSystem units) const {
    CurrentSupport support;
    support.baseFolder = tree->path();
    support.unitSystem = units;
    return support;
  }

  // Each summary row drawn as the project tool draws it, its table summed.
  std::map<MaterialKey, Expected> drawnTotals(const std::vector<SummaryRow>& summary, UnitSystem units) {
    std::map<MaterialKey, Expected> totals;
    for (const SummaryRow& row : summary) {
      Session session(ui);
      session.support = start(units);
      session.support.drawingNumber = row.supportNumber;
      DispatchStandard(session);
      OutputOptionsModel options(session.support, OutputAction::ExportToCad);
      options.fillLengths({row.lengthL, row.lengthH, row.lengthL1, row.lengthL2});
      options.Continue(session.support, ui);
      const PartsTable table = LoadPartsTable(session.support, session.references, ui);
      const std::int64_t count = static_cast<std::int64_t>(LeadingNumber(row.quantity));
      for (int r = 2; r <= table.rowCount(); ++r) {
        Expected& expected = totals[{table.cell(r, 2), table.cell(r, 3), table.cell(r, 4)}];
        if (isVariableQuantity(table.cell(r, 6)))
          expected.lengthUnknown = true;
        else
          expected.total += ExactDecimal::leadingNumberOf(table.cell(r, 6)).times(count);
      }
    }
    return totals;
  }

  // The report's lists with the drawn lengths, checked against the drawings; the materials compared.
  int checkAgreement(std::vector<ReportRow> rows, UnitSystem units) {
    CurrentSupport support = start(units);
    ReferenceLists references;
    StandardLengths lengths(support, references);
    ReportContext context{tree->path(), support, references, ui, kDefaultSupportEmail, {}, &lengths};
    ReportState state;
    state.reportRows = std::move(rows);
    std::string counter;
    const ReportLists lists = BuildReportLists(state, counter, context);
    EXPECT_TRUE(lists.problems.empty()) << problemText(lists.problems.entries().front());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();

    std::map<MaterialKey, Expected> drawn = drawnTotals(lists.summary, units);
    std::map<MaterialKey, ExactDecimal> listed;
    for (const MaterialLine& line : lists.materials) {
      EXPECT_NE(trimBlanks(line.size), "SELECTED SIZE") << line.materialId << " " << line.description;
      listed[{std::string(trimBlanks(line.materialId)), sizeAsTableShows(line.size, units),
              std::string(trimBlanks(line.description))}] += ExactDecimal::leadingNumberOf(line.quantity);
    }
    int compared = 0;
    for (const auto& [key, expected] : drawn) {
      const auto& [id, size, description] = key;
      const auto found = listed.find(key);
      EXPECT_NE(found, listed.end()) << id << " " << size << " " << description << " is not in the list";
      if (expected.lengthUnknown || found == listed.end()) continue;
      ++compared;
      EXPECT_EQ(found->second.text(), expected.total.text()) << id << " " << size << " " << description;
    }
    return compared;
  }

  static testing::ScratchFolder* tree;
  RecordingUserInterface ui;
};

testing::ScratchFolder* ReportListsAgree::tree = nullptr;

// Every sixth drawing of the catalogue, some twice; lengths of the unit
// system, a row in four leaving its lengths empty (the drawing then takes the
// standard's maximum) and every row giving all four lengths, also those its
// standard does not leave open.
std::vector<ReportRow> spreadReport(UnitSystem units) {
  const std::vector<CatalogueRow>& catalogue = Catalogue::instance().rows();
  const bool inches = units == UnitSystem::Inches;
  std::vector<ReportRow> rows;
  for (std::size_t i = 0; i < catalogue.size(); i += 6) {
    const int step = static_cast<int>(i % 7);
    const std::string l = std::to_string(inches ? 24 + 6 * step : 600 + 150 * step);
    const std::string h = std::to_string(inches ? 18 + 3 * step : 450 + 75 * step);
    const std::string other = inches ? "7" : "175";
    ReportRow row{catalogue[i].drawingNumber, l, h, other, other, "ROW " + std::to_string(i % 5), {}, 0};
    if (i % 4 == 0) row.lengthL = row.lengthH = row.lengthL1 = row.lengthL2 = "";
    rows.push_back(row);
    if (i % 3 == 0) rows.push_back(row);
  }
  return rows;
}

TEST_F(ReportListsAgree, OnTheSampleReportInBothUnitSystems) {
  const std::vector<ReportRow> sample = *readReportRows((tree->path() / "DATA/GENSETS/Sample Report.csv").string());
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    SCOPED_TRACE(std::string(unitSystemText(units)));
    EXPECT_GT(checkAgreement(sample, units), 10);
  }
}

TEST_F(ReportListsAgree, OnAReportSpreadOverTheCatalogueInBothUnitSystems) {
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
    SCOPED_TRACE(std::string(unitSystemText(units)));
    const std::vector<ReportRow> rows = spreadReport(units);
    ASSERT_GT(rows.size(), 300u);
    EXPECT_GT(checkAgreement(rows, units), 40);
  }
}

}  // namespace
}  // namespace korvath
