// The pieces of a project's steel agree with its material list: for every
// linear material of the sample report, the pieces add up to the metres the
// list gives, and each piece is marked with its item, support and drawing.
#include "reports/cut_pieces.h"

#include <gtest/gtest.h>

#include <map>

#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "recording_user_interface.h"
#include "reports/report_file.h"
#include "test_support.h"

namespace korvath {
namespace {

TEST(CutPieces, TheSampleReportsPiecesAddUpToItsMaterialListsMetres) {
  const std::filesystem::path base = testing::sampleDataFolder().parent_path();
  const std::optional<std::vector<ReportRow>> rows =
      readReportRows(gensetsFile(base, GensetsFile::SampleReport).string());
  ASSERT_TRUE(rows && !rows->empty());
  RecordingUserInterface ui;
  const PathFinder pathFinder = LoadPathFinder(base, ui);

  std::vector<DrawnSupport> supports;
  for (const ReportRow& row : *rows) supports.push_back({std::to_string(row.line), row.supportNumber, lengthsOf(row), 2, "00042"});
  const std::vector<PieceToCut> pieces = CutPiecesOf(supports, pathFinder, base, UnitSystem::Metric, nullptr);
  ASSERT_FALSE(pieces.empty());
  std::map<std::pair<std::string, std::string>, double> cut;  // metres of each ID and size
  for (const PieceToCut& piece : pieces) {
    EXPECT_GT(piece.length, 0) << piece.mark;
    EXPECT_TRUE(piece.mark.ends_with(" / 00042")) << piece.mark;
    EXPECT_NE(piece.mark.find(" / PS-"), std::string::npos) << piece.mark;
    cut[{piece.materialId, piece.section}] += piece.length / 1000;
  }

  ReferenceLists references;
  const std::vector<MaterialLine> materials =
      BuildMaterialList(*rows, pathFinder, {UnitSystem::Metric, SteelStandard::UK}, references, base, ui);
  std::map<std::pair<std::string, std::string>, double> listed;
  std::map<std::pair<std::string, std::string>, int> lines;
  for (const MaterialLine& line : materials)
    if (isLinearMaterial(line)) {
      listed[{line.materialId, line.size}] += LeadingNumber(line.quantity);
      ++lines[{line.materialId, line.size}];
    }
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(cut.size(), listed.size());
  for (const auto& [material, metres] : listed) {
    ASSERT_TRUE(cut.contains(material)) << material.first << " " << material.second;
    // Two of each support; the list cuts each running total to the millimetre.
    EXPECT_NEAR(cut[material], 2 * metres, 0.002 * lines[material] * 2 + 1e-9) << material.first << " " << material.second;
  }
}

}  // namespace
}  // namespace korvath
