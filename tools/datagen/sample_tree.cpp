// Writes the sample DATA tree: the two unit trees (databases, settings files,
// parts lists) and GENSETS (lists, settings, reference tables, documents).
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_table.h"
#include "ground/data_tree.h"
#include "ground/drawing_number.h"
#include "ground/file_io.h"
#include "ground/number_text.h"
#include "database_files.h"
#include "documents.h"
#include "generator.h"
#include "gensets_files.h"
#include "parts_lists.h"
#include "sample_report.h"
#include "settings_files.h"
#include "tree_paths.h"
#include "stock_lengths.h"
#include "unit_masses.h"

namespace korvath::datagen {
namespace {

namespace fs = std::filesystem;

// A drawing number of the catalogue table, which can always name a file.
DrawingNumber drawingNumber(const std::string& text) {
  std::optional<DrawingNumber> number = DrawingNumber::from(text);
  if (!number) throw std::runtime_error("the catalogue's drawing number \"" + text + "\" cannot name a file");
  return *number;
}

class TreeWriter {
 public:
  // Writes one file, creating its folder; remembers the first failure.
  void write(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // Thousands of files share a few hundred folders: create each folder once.
    if (folders_.insert(path.parent_path().string()).second) fs::create_directories(path.parent_path(), error);
    // A file that already holds these bytes stays untouched: re-running the
    // generator over a current tree then costs reads, not file creations.
    if (!error && readWholeFile(path, FileKind::Drawing) == bytes) return;
    if (!error) error = writeFileReplacing(path, bytes);
    if (error && ok_) {
      std::fprintf(stderr, "korvath-datagen: cannot write %s: %s\n", path.string().c_str(), error.message().c_str());
      ok_ = false;
    }
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
  std::set<std::string> folders_;
};

void writeUnitTree(TreeWriter& out, const fs::path& baseFolder, UnitSystem units) {
  const Catalogue& catalogue = Catalogue::instance();
  for (int series = 1; series <= 62; ++series) {
    const std::string seriesCode = "PS-" + twoDigits(series);
    const std::string database = seriesCode + "-01";
    out.write(requiredPath(seriesDatabaseFile(baseFolder, units, seriesCode, database), database),
              seriesDatabaseContent(series, units));
    const std::string seriesDrawing = seriesCode + "-01-A";
    out.write(requiredPath(seriesSettingsFile(baseFolder, units, drawingNumber(seriesDrawing)), seriesDrawing),
              drawingNumberSetting(seriesDrawing));

    // Parts lists: every folder a drawing of the series names, in the letters
    // of the drawings that name it. A folder may belong to another series.
    std::map<std::string, std::set<char>> partsFolders;
    for (const CatalogueRow* row : catalogue.seriesRows(series)) {
      const DrawingNumber number = drawingNumber(row->drawingNumber);
      if (row->letter == 'A')
        out.write(requiredPath(standardSettingsFile(baseFolder, units, number), row->drawingNumber),
                  drawingNumberSetting(row->drawingNumber));
      out.write(requiredPath(drawingSettingsFile(baseFolder, units, number), row->drawingNumber),
                perDrawingSetting(row->drawingNumber, row->standard, units));
      partsFolders[row->partsListName].insert(row->letter);
    }
    for (const auto& [folder, letters] : partsFolders) {
      const int ownerSeries = static_cast<int>(wholeNumber(std::string_view(folder).substr(3, 2)).value_or(0));
      const int ownerStandard = static_cast<int>(wholeNumber(std::string_view(folder).substr(6, 2)).value_or(0));
      for (char letter : letters)
        out.write(requiredPath(partsListFile(baseFolder, units, seriesCode, folder, std::string(1, letter)), folder),
                  partsListContent(ownerSeries, ownerStandard, letter, units));
    }
  }
}

void writeGensets(TreeWriter& out, const fs::path& baseFolder) {
  const std::pair<GensetsFile, std::string> files[] = {
      {GensetsFile::Configs, configsContent()},
      {GensetsFile::Version, versionContent()},
      {GensetsFile::AcadPath, acadPathContent()},
      {GensetsFile::UstationPath, ustationPathContent()},
      {GensetsFile::ExportPath, exportPathContent()},
      {GensetsFile::ReportPath, reportPathContent()},
      {GensetsFile::Active, activeContent()},
      {GensetsFile::RecentFiles, recentFilesContent()},
      {GensetsFile::DrawingCounter, drawingNumberContent()},
      {GensetsFile::PrinterSettings, printerSettingsContent()},
      {GensetsFile::SupportList, supportListContent()},
      {GensetsFile::SupportListShort, supportListShortContent()},
      {GensetsFile::PipeSizes, pipeSizeFileContent()},
      {GensetsFile::Equivalents, equivalentsContent()},
      {GensetsFile::DimensionEquivalents, dimensionEquivalentsContent()},
      {GensetsFile::PartsListEquivalents, partsListEquivalentsContent()},
      {GensetsFile::PathFinder, pathFinderContent()},
      {GensetsFile::MasterMaterialsIndex, masterMaterialsIndexContent()},
      {GensetsFile::UnitMasses, unitMassesContent()},
      {GensetsFile::StockLengths, stockLengthsContent()},
      {GensetsFile::SortOrder, sortOrderContent()},
      {GensetsFile::SampleReport, sampleReportContent()},
      {GensetsFile::Acknowledgements, acknowledgementsText()},
      {GensetsFile::License, licenseText()},
      {GensetsFile::Disclaimer, disclaimerText()},
  };
  for (const auto& [file, content] : files) out.write(gensetsFile(baseFolder, file), content);
}

}  // namespace

bool writeSampleTree(const fs::path& baseFolder) {
  try {
    TreeWriter out;
    writeUnitTree(out, baseFolder, UnitSystem::Metric);
    writeUnitTree(out, baseFolder, UnitSystem::Inches);
    writeGensets(out, baseFolder);
    return out.ok();
  } catch (const std::exception& error) {
    // A rule of the generator that does not fit its data: fail the build loudly.
    std::fprintf(stderr, "korvath-datagen: %s\n", error.what());
    return false;
  }
}

}  // namespace korvath::datagen
