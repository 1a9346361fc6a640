// The two unit trees side by side and the text rules every shown value obeys.
#include <gtest/gtest.h>


#include "catalogue/catalogue_table.h"
#include "ground/value_reader.h"
#include "sample_tree_reader.h"
#include "test_support.h"

namespace korvath {
namespace {

using sample::unitTree;

TEST(SampleUnitTrees, BothTreesHoldTheSameFilesWithConvertedValues) {
  auto metric = sample::filesUnder(unitTree("Metric"));
  auto inches = sample::filesUnder(unitTree("Inches"));
  ASSERT_GT(metric.size(), 1677u);
  std::vector<std::string> onlyMetric, onlyInches;
  for (const auto& [path, bytes] : metric)
    if (!inches.count(path)) onlyMetric.push_back(path);
  for (const auto& [path, bytes] : inches)
    if (!metric.count(path)) onlyInches.push_back(path);
  EXPECT_TRUE(onlyMetric.empty()) << onlyMetric.front();
  EXPECT_TRUE(onlyInches.empty()) << onlyInches.front();
  // Converted, not copied: every database differs between the trees.
  for (int series = 1; series <= 62; ++series) {
    std::string file = "PS-" + twoDigits(series) + "/PS-" + twoDigits(series) + "-01/PS-" + twoDigits(series) + "-01.csv";
    ASSERT_TRUE(metric.count(file)) << file;
    EXPECT_NE(metric[file], inches[file]) << file;
  }
}

// Where "in" stands in a value: only as the unit letters straight after a
// number in the inch tree ("2in", "3/8in", "2-1/2in"); never in the metric one.
void expectInchLettersOnly(const std::string& value, bool inchTree, const std::string& where) {
  for (std::size_t at = value.find("in"); at != std::string::npos; at = value.find("in", at + 1)) {
    const bool afterDigit = at > 0 && value[at - 1] >= '0' && value[at - 1] <= '9';
    EXPECT_TRUE(inchTree && afterDigit) << where << ": \"" << value << "\"";
  }
}

TEST(SampleUnitTrees, LowerCaseInIsOnlyTheInchUnit) {
  for (const char* units : {"Metric", "Inches"}) {
    const bool inchTree = std::string(units) == "Inches";
    for (const auto& [path, bytes] : sample::filesUnder(unitTree(units))) {
      if (path.size() < 4 || path.substr(path.size() - 4) != ".csv") continue;
      ValueReader reader(bytes);
      while (auto value = reader.next()) expectInchLettersOnly(std::string(*value), inchTree, std::string(units) + "/" + path);
    }
  }
  // The lists and the report are shown in both systems and hold no "in" but the titles' sizes.
  for (const char* file : {"SupportList.csv", "SupportListShort.csv", "Sample Report.csv", "PathFinder.txt",
                           "SortOrderFile.txt", "MasterMaterialsIndex.csv"})
    for (const std::string& value : sample::readValues(sample::gensetsFile(file)))
      expectInchLettersOnly(value, true, file);
}

}  // namespace
}  // namespace korvath
