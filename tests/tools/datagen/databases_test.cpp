// The series databases of both unit trees: the file format, one row per
// standard, the filter columns, the maximum-length cells, the sibling copies
// of master series, section names the steel switch can translate, and the
// per-drawing settings files that point at each standard's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "ground/current_support.h"
#include "ground/file_io.h"
#include "data/printer_settings.h"
#include "data/sector_settings.h"
#include "sample_tree_reader.h"

namespace korvath {
namespace {

using sample::readDatabase;
using sample::SampleDatabase;
using sample::unitTree;

// The two unit trees each database test reads in turn; the maximum-length test also compares the
// name with "Metric" to choose the metric or inch form.
const char* const kUnits[] = {"Metric", "Inches"};

// Builds the set of standard codes the catalogue lists for one series, so order and repeats drop
// out before it is compared with a database's first column.
std::set<std::string> standardCodes(int series) {
  std::set<std::string> codes;
  for (const CatalogueRow* row : Catalogue::instance().seriesRows(series)) codes.insert(row->standardCode());
  return codes;
}

// For each of the 62 series in both trees, the database must read, have at most 40 columns, open
// with a title row whose first title is "STANDARD", list exactly the catalogue's standards in its
// first column and hold no empty cell.
TEST(SampleDatabases, EveryDatabaseReadsWithARowPerStandard) {
  for (const char* units : kUnits)
    for (int series = 1; series <= 62; ++series) {
      SCOPED_TRACE(std::string(units) + " PS-" + twoDigits(series));
      SampleDatabase db = readDatabase(unitTree(units), series);
      ASSERT_TRUE(db.readable) << db.problem;
      EXPECT_LE(db.columnCount, 40);
      EXPECT_EQ(db.rows[0][0], "STANDARD");
      std::set<std::string> listed;
      // Row 0 holds the titles, so standard codes are gathered from row 1 on.
      for (std::size_t r = 1; r < db.rows.size(); ++r) listed.insert(db.rows[r][0]);
      EXPECT_EQ(listed, standardCodes(series));
      // Set equality alone would pass a standard listed twice; comparing the count of data rows
      // with the set's size catches it, e.g. five rows naming four codes fail here.
      EXPECT_EQ(db.rows.size() - 1, listed.size()) << "each standard once";
      for (const auto& row : db.rows)
        for (const std::string& cell : row) EXPECT_FALSE(cell.empty()) << row[0] << ": use N/A, not an empty cell";
    }
}

// The column a filter builder finds, by its own title test.
int filterColumn(const SampleDatabase& db, SeriesFilter filter) {
  // Matches titles as the filter builder does: NB DWG and MAX LOAD by substring, H MAX and L MAX
  // only as whole titles, so "L1 MAX" is never taken for L MAX. The column is returned 1-based,
  // leaving 0 for "no such column", and callers subtract 1 before indexing a row.
  for (std::size_t c = 0; c < db.rows[0].size(); ++c) {
    const std::string& title = db.rows[0][c];
    bool match = (filter == SeriesFilter::NbDwg && title.find("NB DWG") != std::string::npos) ||
                 (filter == SeriesFilter::MaxLoad && title.find("MAX LOAD") != std::string::npos) ||
                 (filter == SeriesFilter::HMax && title == "H MAX") || (filter == SeriesFilter::LMax && title == "L MAX");
    if (match) return static_cast<int>(c) + 1;
  }
  return 0;
}

TEST(SampleDatabases, EveryFilterOfASeriesHasItsColumnAndValues) {
  for (int series = 1; series <= 62; ++series) {
    // A series' filter is taken from its first catalogue row, and series with no filter are
    // skipped.
    const SeriesFilter filter = Catalogue::instance().seriesRows(series).front()->filter;
    if (filter == SeriesFilter::None) continue;
    for (const char* units : kUnits) {
      SCOPED_TRACE(std::string(units) + " PS-" + twoDigits(series));
      SampleDatabase db = readDatabase(unitTree(units), series);
      ASSERT_TRUE(db.readable);
      int column = filterColumn(db, filter);
      // The filter column must exist in both trees, and at least one data row must hold something
      // other than N/A in it.
      ASSERT_GT(column, 0);
      // At least one standard can be picked by the filter.
      int usable = 0;
      for (std::size_t r = 1; r < db.rows.size(); ++r)
        if (db.rows[r][static_cast<std::size_t>(column - 1)] != "N/A") ++usable;
      EXPECT_GT(usable, 0);
    }
  }
}

// A maximum length as the filter box offers it and the dialogs read it.
bool validMaximum(const std::string& cell, bool metric) {
  // Accepts "L 1500 MAX" in metric and "L 12in MAX" in inches: letter H, L, L1 or L2, a space,
  // then a whole number with no leading zero. Inch values run from 1 to 100 for any letter; metric
  // values are at most 5000, with H in steps of 250 and L in steps of 50, while L1 and L2 take any
  // value. "H 750 MAX" passes and "H 800 MAX" fails, since 800 % 250 is 50.
  static const std::regex metricForm(R"((H|L|L1|L2) ([1-9][0-9]*) MAX)");
  static const std::regex inchForm(R"((H|L|L1|L2) ([1-9][0-9]*)in MAX)");
  std::smatch m;
  if (!std::regex_match(cell, m, metric ? metricForm : inchForm)) return false;
  const int value = std::stoi(m[2]);
  if (!metric) return value >= 1 && value <= 100;
  if (m[1] == "H") return value % 250 == 0 && value <= 5000;
  if (m[1] == "L") return value % 50 == 0 && value <= 5000;
  return value <= 5000;
}

// The two branches apply the same check: a cell in a maximum column other than N/A, and any other
// cell containing "MAX", must be one of the maximums validMaximum accepts. Titles are matched by
// substring, and only data rows, from row 1, are checked.
TEST(SampleDatabases, MaxAppearsOnlyInMaximumLengthsTheFilterOffers) {
  for (const char* units : kUnits)
    for (int series = 1; series <= 62; ++series) {
      SampleDatabase db = readDatabase(unitTree(units), series);
      ASSERT_TRUE(db.readable);
      const bool metric = std::string(units) == "Metric";
      for (std::size_t c = 0; c < db.rows[0].size(); ++c) {
        const std::string& title = db.rows[0][c];
        const bool maximumColumn = title.find("L MAX") != std::string::npos || title.find("H MAX") != std::string::npos ||
                                   title.find("L1 MAX") != std::string::npos || title.find("L2 MAX") != std::string::npos;
        for (std::size_t r = 1; r < db.rows.size(); ++r) {
          const std::string& cell = db.rows[r][c];
          if (maximumColumn && cell != "N/A")
            EXPECT_TRUE(validMaximum(cell, metric)) << units << " " << db.rows[r][0] << " " << title << ": " << cell;
          else if (cell.find("MAX") != std::string::npos)
            EXPECT_TRUE(validMaximum(cell, metric)) << units << " " << db.rows[r][0] << " " << title << ": " << cell;
        }
      }
    }
}

// Checks more than the name says: both trees must have identical title rows for a series, hence
// maximum columns at the same places, and the same number of rows.
TEST(SampleDatabases, EveryOpenLengthHasItsMaximumColumnPerUnitTree) {
  // A maximum column exists in both trees or in neither, at the same place.
  for (int series = 1; series <= 62; ++series) {
    SampleDatabase metric = readDatabase(unitTree("Metric"), series);
    SampleDatabase inches = readDatabase(unitTree("Inches"), series);
    ASSERT_TRUE(metric.readable && inches.readable);
    EXPECT_EQ(metric.rows[0], inches.rows[0]) << "PS-" << twoDigits(series);
    EXPECT_EQ(metric.rows.size(), inches.rows.size());
  }
}

// Each master series is paired with the siblings whose databases are copies of it; series 13, for
// one, supplies 12, 11 and 10.
TEST(SampleDatabases, SiblingsHoldTheirMastersRowsWithTheSeriesPrefixChanged) {
  const std::pair<int, std::vector<int>> propagation[] = {
      {3, {1, 2}}, {7, {4, 5, 6}}, {9, {8}}, {13, {12, 11, 10}}, {15, {14}}, {17, {16}}, {19, {18}}};
  for (const char* units : kUnits)
    for (const auto& [master, siblings] : propagation) {
      const std::string masterCode = "PS-" + twoDigits(master);
      // A file that cannot be read becomes an empty string, which the next assertion rejects.
      const std::string masterBytes = readWholeFile(sample::databasePath(unitTree(units), master), FileKind::Report).value_or("");
      ASSERT_FALSE(masterBytes.empty());
      for (int sibling : siblings) {
        SCOPED_TRACE(std::string(units) + " " + masterCode + " -> PS-" + twoDigits(sibling));
        // Column 1 is the only cell that starts with a series code; the
        // bytes are otherwise the master's, as the loader rewrites them.
        std::string expected = masterBytes;
        // Every "PS-NN" of the master becomes the sibling's code, so "PS-13-02" turns into
        // "PS-12-02" for sibling 12. Both codes are five characters long, so the search resumes
        // just past the text it has written and never scans it again.
        for (std::size_t at = expected.find(masterCode); at != std::string::npos; at = expected.find(masterCode, at + 5))
          expected.replace(at, 5, "PS-" + twoDigits(sibling));
        EXPECT_EQ(readWholeFile(sample::databasePath(unitTree(units), sibling), FileKind::Report).value_or(""), expected);
      }
    }
}

// UK section names as the databases write them.
bool looksLikeSection(const std::string& cell) {
  // Matches names such as "203x203x46 UC": three numbers joined by x, a space, one of five section
  // types, optionally followed by " (TYP)".
  static const std::regex section(R"([0-9]+x[0-9]+x[0-9]+ (UC|UB|UBP|PFC|RSA)( \(TYP\))?)");
  return std::regex_match(cell, section);
}

TEST(SampleDatabases, EverySectionNameHasItsEquivalents) {
  std::set<std::string> known;
  // Equivalents.csv is read as a flat run of values in threes; the first of each three is the UK
  // name looked up below.
  std::vector<std::string> values = sample::readValues(sample::gensetsFile("Equivalents.csv"));
  ASSERT_EQ(values.size() % 3, 0u);
  for (std::size_t i = 0; i < values.size(); i += 3) known.insert(values[i]);
  int sections = 0, typical = 0;
  for (int series = 1; series <= 62; ++series) {
    SampleDatabase db = readDatabase(unitTree("Metric"), series);
    for (std::size_t r = 1; r < db.rows.size(); ++r)
      for (const std::string& cell : db.rows[r]) {
        if (!looksLikeSection(cell)) continue;
        ++sections;
        std::string base = cell;
        // The six characters " (TYP)" are stripped so that only the base name needs an equivalent,
        // and the cells that carried them are counted.
        if (base.size() > 6 && base.substr(base.size() - 6) == " (TYP)") {
          base.resize(base.size() - 6);
          ++typical;
        }
        EXPECT_TRUE(known.count(base)) << db.rows[r][0] << ": " << cell;
      }
  }
  // The lower bounds keep the test from passing when the pattern matches nothing.
  EXPECT_GT(sections, 100);
  EXPECT_GT(typical, 0) << "some cells carry the (TYP) form";
}

// For each catalogue row in each tree, LoadSettings must name no problem and set currentRow to the
// database row whose first cell is the row's standard code.
TEST(SampleDatabases, PerDrawingSettingsPointAtTheStandardsRow) {
  std::map<std::pair<std::string, int>, SampleDatabase> databases;
  for (const char* units : kUnits) {
    const UnitSystem system = parseUnitSystem(units);
    for (const CatalogueRow& row : Catalogue::instance().rows()) {
      CurrentSupport support;
      support.baseFolder = sample::programFolder();
      support.unitSystem = system;
      support.drawingNumber = row.drawingNumber;
      // Starting from -7 makes a LoadSettings that leaves currentRow alone fail the assertion that
      // it is at least 1.
      support.currentRow = -7;
      PrinterSettings printer;
      RecordingUserInterface ui;
      LoadSettings(support, printer, ui);
      ASSERT_TRUE(ui.messages.empty()) << row.drawingNumber << ": " << ui.messages[0].text;
      EXPECT_EQ(support.drawingNumber, row.drawingNumber);
      // Databases are cached per tree and series: the map creates an empty entry on first use, and
      // a database is read only while its entry has no rows.
      SampleDatabase& db = databases[{units, row.series}];
      if (db.rows.empty()) db = readDatabase(unitTree(units), row.series);
      ASSERT_GE(support.currentRow, 1);
      ASSERT_LT(static_cast<std::size_t>(support.currentRow), db.rows.size());
      EXPECT_EQ(db.rows[static_cast<std::size_t>(support.currentRow)][0], row.standardCode()) << row.drawingNumber;
    }
  }
}

// Each series folder's "PS-NN.set" must hold exactly one value, a drawing number the catalogue
// finds within that same series.
TEST(SampleDatabases, SeriesSettingsNameADrawingOfTheirSeries) {
  for (const char* units : kUnits)
    for (int series = 1; series <= 62; ++series) {
      const std::string code = "PS-" + twoDigits(series);
      std::vector<std::string> values = sample::readValues(unitTree(units) / code / (code + ".set"));
      ASSERT_EQ(values.size(), 1u) << code;
      const CatalogueRow* row = Catalogue::instance().find(values[0]);
      ASSERT_NE(row, nullptr) << values[0];
      EXPECT_EQ(row->series, series);
    }
}

}  // namespace
}  // namespace korvath

namespace korvath {
namespace {

// Standards listed in one series but drawn on another series' drawing carry
// that series' values under the same titles: every column says what its rows hold.
TEST(SampleDatabases, BorrowedStandardsHoldTheLendersValuesUnderTheLendersTitles) {
  // A standard listed in series, drawn on the drawing of fromStandard in fromSeries.
  struct Borrowing {
    int series;
    std::string standard;
    int fromSeries;
    std::string fromStandard;
  };
  const Borrowing borrowings[] = {{58, "PS-58-05", 55, "PS-55-05"}, {58, "PS-58-06", 55, "PS-55-06"},
                                  {58, "PS-58-07", 53, "PS-53-07"}, {58, "PS-58-08", 53, "PS-53-08"},
                                  {37, "PS-37-10", 35, "PS-35-09"}};
  // Returns the first row whose first cell is the code, or null; the pointer stays valid only
  // while the database it points into is alive.
  auto rowOf = [](const SampleDatabase& db, const std::string& code) -> const std::vector<std::string>* {
    for (const auto& row : db.rows)
      if (!row.empty() && row[0] == code) return &row;
    return nullptr;
  };
  for (const char* units : kUnits)
    for (const Borrowing& b : borrowings) {
      const SampleDatabase own = readDatabase(unitTree(units), b.series);
      const SampleDatabase lender = readDatabase(unitTree(units), b.fromSeries);
      ASSERT_TRUE(own.readable && lender.readable);
      const auto* row = rowOf(own, b.standard);
      const auto* lent = rowOf(lender, b.fromStandard);
      ASSERT_TRUE(row && lent) << b.standard;
      const std::vector<std::string>& titles = own.rows[0];
      // Column 0 holds the standard codes, which differ by design, so comparison starts at column
      // 1. Each lender title is looked up among the borrower's titles wherever it sits, and the
      // borrower may have further columns that are not checked.
      for (std::size_t c = 1; c < lender.rows[0].size(); ++c) {
        const auto at = std::find(titles.begin(), titles.end(), lender.rows[0][c]);
        ASSERT_NE(at, titles.end()) << b.standard << " has no column " << lender.rows[0][c];
        const auto column = static_cast<std::size_t>(at - titles.begin());
        EXPECT_EQ(row->at(column), lent->at(c)) << units << " " << b.standard << " " << lender.rows[0][c];
      }
    }
  // The line guides' size columns hold sizes only.
  for (const char* units : kUnits) {
    const SampleDatabase guides = readDatabase(unitTree(units), 58);
    // The column is found by its exact title "NB DWG"; each of its data cells must be N/A or
    // contain "INCH NB".
    const auto nbDwg = std::find(guides.rows[0].begin(), guides.rows[0].end(), "NB DWG") - guides.rows[0].begin();
    for (std::size_t r = 1; r < guides.rows.size(); ++r) {
      const std::string& cell = guides.rows[r].at(static_cast<std::size_t>(nbDwg));
      EXPECT_TRUE(cell == "N/A" || cell.find("INCH NB") != std::string::npos) << guides.rows[r][0] << ": " << cell;
    }
  }
}

}  // namespace
}  // namespace korvath
