// The program-wide files of the generated GENSETS folder: the lists that name
// every drawing, the reference lists (read by the program's own loaders), the
// small settings files and the sample report.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "recording_user_interface.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/support_list.h"
#include "catalogue/support_types.h"
#include "data/reference_lists.h"
#include "ground/value_reader.h"
#include "sample_tree_reader.h"

namespace korvath {
namespace {

using sample::gensetsFile;
using sample::readValues;

// LoadSupportList must name no problem and list every catalogue row, in catalogue order, with its
// drawing number in first and its title in second.
TEST(SampleGensets, SupportListNamesEveryDrawingWithItsTitle) {
  SupportLists lists;
  RecordingUserInterface ui;
  LoadSupportList(lists, sample::programFolder(), ui);
  ASSERT_TRUE(ui.messages.empty());
  const auto& rows = Catalogue::instance().rows();
  ASSERT_EQ(lists.supports.count, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(lists.supports.first[i], rows[i].drawingNumber);
    EXPECT_EQ(lists.supports.second[i], rows[i].title) << rows[i].drawingNumber;
  }
}

// The short list must hold 62 entries, series s at index s - 1, each starting with that series'
// code and paired with its support type's name.
TEST(SampleGensets, ShortListNamesEverySeries) {
  SupportLists lists;
  RecordingUserInterface ui;
  LoadSupportShortList(lists, sample::programFolder(), ui);
  ASSERT_TRUE(ui.messages.empty());
  ASSERT_EQ(lists.series.count, 62);
  for (const SupportType& type : supportTypes()) {
    std::size_t i = static_cast<std::size_t>(type.series - 1);
    // Only the first five characters, the series code, are compared; text after them may vary.
    EXPECT_EQ(lists.series.first[i].substr(0, 5), "PS-" + twoDigits(type.series));
    EXPECT_EQ(lists.series.second[i], type.name);
  }
}

TEST(SampleGensets, PathFinderLeadsEveryDrawingToItsPartsListFolder) {
  // PathFinder.txt is a flat run of drawing and folder pairs; each catalogue drawing must be
  // present and lead to its parts-list name.
  std::vector<std::string> values = readValues(gensetsFile("PathFinder.txt"));
  ASSERT_EQ(values.size() % 2, 0u);
  std::map<std::string, std::string> folders;
  for (std::size_t i = 0; i < values.size(); i += 2) folders[values[i]] = values[i + 1];  // the last pair wins
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    auto found = folders.find(row.drawingNumber);
    ASSERT_NE(found, folders.end()) << row.drawingNumber;
    EXPECT_EQ(found->second, row.partsListName) << row.drawingNumber;
  }
}

TEST(SampleGensets, SortOrderListsEveryDrawingInCatalogueOrder) {
  // Exact equality: no drawing missing or added, and all in catalogue order.
  std::vector<std::string> values = readValues(gensetsFile("SortOrderFile.txt"));
  std::vector<std::string> expected;
  for (const CatalogueRow& row : Catalogue::instance().rows()) expected.push_back(row.drawingNumber);
  EXPECT_EQ(values, expected);
}

// All four reference loaders run against the same lists and must name no problem; pipe sizes are
// spot-checked at indexes 1 and 16.
TEST(SampleGensets, ReferenceListsLoadWithTheProgramsLoaders) {
  ReferenceLists lists;
  RecordingUserInterface ui;
  const auto base = sample::programFolder();
  LoadPipeSizeFile(lists, base, ui);
  LoadEquivalents(lists, base, ui);
  LoadDimensionEquivalents(lists, base, ui);
  LoadPartsListEquivs(lists, base, ui);
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ui.messages[0].text);
  EXPECT_EQ(lists.pipeSizes[1], "2\" NB");
  EXPECT_EQ(lists.pipeSizes[16], "36\" NB");
  EXPECT_GT(lists.equivalentCount, 0);
  EXPECT_LE(lists.equivalentCount, 100);
  // The parts-list section table must match the equivalents table in length and in base name,
  // entry by entry.
  EXPECT_EQ(lists.partsListEquivalentCount, lists.equivalentCount);
  EXPECT_GT(lists.dimensionEquivalentCount, 0);
  // Both section tables name the same UK sections in the same order.
  for (int i = 0; i < lists.equivalentCount; ++i)
    EXPECT_EQ(lists.equivalents[static_cast<std::size_t>(i)].base,
              lists.partsListEquivalents[static_cast<std::size_t>(i)].base);
}

struct SettingsCase {
  const char* file;
  std::vector<std::string> values;
};

TEST(SampleGensets, SettingsFilesHoldTheirStartingValues) {
  // Each file holds exactly these values; PrinterSettings.set starts with an empty value before
  // "A4".
  const SettingsCase cases[] = {
      {"Configs.set", {"UK", "Metric"}},   {"ExportPath.txt", {"default"}},     {"ReportPath.txt", {"default"}},
      {"DRAWING_NO.txt", {"1"}},           {"RecentFiles.set", {"0"}},          {"PrinterSettings.set", {"", "A4"}},
  };
  for (const SettingsCase& c : cases) EXPECT_EQ(readValues(gensetsFile(c.file)), c.values) << c.file;
  // The drawing a first window opens on exists.
  std::vector<std::string> active = readValues(gensetsFile("active.set"));
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(Catalogue::instance().find(active[0]), nullptr);
  // These files must hold exactly one value, whatever it is, and the documents must be more than
  // 100 bytes long.
  for (const char* single : {"Version.set", "AcadPath.txt", "UstationPath.txt"})
    EXPECT_EQ(readValues(gensetsFile(single)).size(), 1u) << single;
  for (const char* document : {"acknowledgements.txt", "license.txt", "Disclaimer.txt"})
    EXPECT_GT(std::filesystem::file_size(gensetsFile(document)), 100u) << document;
}

TEST(SampleGensets, SampleReportLoadsUnderTheReportRules) {
  // The report is a flat run of values, six per row: support number, four lengths and a note, with
  // a header row first that is compared after trimBlanks.
  std::vector<std::string> values = readValues(gensetsFile("Sample Report.csv"));
  ASSERT_GE(values.size(), 12u);
  const char* header[] = {"SUPPORT NUMBER", "L=", "H=", "L1=", "L2=", "CUSTOM NOTE"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(trimBlanks(values[i]), header[i]);
  ASSERT_EQ(values.size() % 6, 0u) << "the file must end after a complete row";
  // The header row is not counted: 240 values make 40 rows, of which 39 hold supports.
  const std::size_t rows = values.size() / 6 - 1;
  EXPECT_GE(rows, 30u);
  EXPECT_LE(rows, 60u);

  std::map<std::string, int> counts;
  bool noteWithComma = false;
  for (std::size_t r = 1; r <= rows; ++r) {
    const std::string& support = values[r * 6];
    EXPECT_NE(Catalogue::instance().find(support), nullptr) << support;
    ++counts[support];
    for (std::size_t c = 1; c <= 4; ++c) {
      const std::string& length = values[r * 6 + c];
      // Each length must be written exactly as the whole number LeadingNumber reads from it, so a
      // length read as 1500 has to appear as "1500".
      EXPECT_EQ(std::to_string(static_cast<long>(LeadingNumber(length))), length) << support;
    }
    // At least one custom note must contain a comma.
    noteWithComma = noteWithComma || values[r * 6 + 5].find(',') != std::string::npos;
  }
  EXPECT_TRUE(noteWithComma);
  // Fewer distinct supports than rows means at least one support appears twice.
  EXPECT_LT(counts.size(), rows) << "a realistic schedule repeats supports";
}

TEST(SampleGensets, SampleReportLengthsStayWithinTheStandardsMaximums) {
  std::vector<std::string> values = readValues(gensetsFile("Sample Report.csv"));
  const char* titles[] = {"L MAX", "H MAX", "L1 MAX", "L2 MAX"};
  // Starts at 6, the first row after the header, and stops before any incomplete row at the end.
  for (std::size_t r = 6; r + 6 <= values.size(); r += 6) {
    const std::string& support = values[r];
    const CatalogueRow* row = Catalogue::instance().find(support);
    ASSERT_NE(row, nullptr) << support;
    sample::SampleDatabase db = sample::readDatabase(sample::unitTree("Metric"), row->series);
    const std::vector<std::string>* cells = db.row(row->standardCode());
    ASSERT_NE(cells, nullptr) << support;
    for (std::size_t k = 0; k < 4; ++k) {
      const double length = LeadingNumber(values[r + 1 + k]);
      // A zero length is skipped, so its column need not exist for that standard.
      if (length == 0) continue;
      const int column = db.column(titles[k]);
      ASSERT_GT(column, 0) << support << " has no " << titles[k];
      // "L 1500 MAX": the maximum stands after the letter.
      const std::string& maximum = (*cells)[static_cast<std::size_t>(column - 1)];
      // Everything after the first space is read: "L 1500 MAX" gives "1500 MAX", from which
      // LeadingNumber reads 1500. Lengths are compared with the Metric tree's maximums only.
      EXPECT_LE(length, LeadingNumber(maximum.substr(maximum.find(' ') + 1))) << support << " " << maximum;
    }
  }
}

}  // namespace
}  // namespace korvath
