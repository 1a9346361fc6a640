// Writes the sample DATA tree: the two unit trees (databases, settings files,
// parts lists) and GENSETS (lists, settings, reference tables, documents).
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <string>

#include "catalogue/catalogue_table.h"
#include "ground/file_io.h"
#include "database_files.h"
#include "documents.h"
#include "generator.h"
#include "gensets_files.h"
#include "parts_lists.h"
#include "sample_report.h"
#include "settings_files.h"

namespace korvath::datagen {
namespace {

namespace fs = std::filesystem;

class TreeWriter {
 public:
  // Writes one file, creating its folder; remembers the first failure.
  void write(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // Thousands of files share a few hundred folders: create each folder once.
    if (folders_.insert(path.parent_path().string()).second) fs::create_directories(path.parent_path(), error);
    // A file that already holds these bytes stays untouched: re-running the
    // generator over a current tree then costs reads, not file creations.
    if (!error && readWholeFile(path) == bytes) return;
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

void writeUnitTree(TreeWriter& out, const fs::path& tree, UnitSystem units) {
  const Catalogue& catalogue = Catalogue::instance();
  for (int series = 1; series <= 62; ++series) {
    const std::string seriesCode = "PS-" + twoDigits(series);
    const fs::path seriesFolder = tree / seriesCode;
    const std::string database = seriesCode + "-01";
    out.write(seriesFolder / database / (database + ".csv"), seriesDatabaseContent(series, units));
    out.write(seriesFolder / (seriesCode + ".set"), drawingNumberSetting(seriesCode + "-01-A"));

    // Parts lists: every folder a drawing of the series names, in the letters
    // of the drawings that name it. A folder may belong to another series.
    std::map<std::string, std::set<char>> partsFolders;
    for (const CatalogueRow* row : catalogue.seriesRows(series)) {
      const std::string standardCode = row->standardCode();
      if (row->letter == 'A')
        out.write(seriesFolder / standardCode / (standardCode + ".set"), drawingNumberSetting(row->drawingNumber));
      out.write(seriesFolder / standardCode / (row->drawingNumber + ".set"),
                perDrawingSetting(row->drawingNumber, row->standard, units));
      partsFolders[row->partsListName].insert(row->letter);
    }
    for (const auto& [folder, letters] : partsFolders) {
      const int ownerSeries = std::stoi(folder.substr(3, 2));
      const int ownerStandard = std::stoi(folder.substr(6, 2));
      for (char letter : letters)
        out.write(seriesFolder / folder / (folder + "-" + letter + "-PartsList.csv"),
                  partsListContent(ownerSeries, ownerStandard, letter, units));
    }
  }
}

void writeGensets(TreeWriter& out, const fs::path& gensets) {
  const std::pair<const char*, std::string> files[] = {
      {"Configs.set", configsContent()},
      {"Version.set", versionContent()},
      {"AcadPath.txt", acadPathContent()},
      {"UstationPath.txt", ustationPathContent()},
      {"ExportPath.txt", exportPathContent()},
      {"ReportPath.txt", reportPathContent()},
      {"active.set", activeContent()},
      {"RecentFiles.set", recentFilesContent()},
      {"DRAWING_NO.txt", drawingNumberContent()},
      {"PrinterSettings.set", printerSettingsContent()},
      {"SupportList.csv", supportListContent()},
      {"SupportListShort.csv", supportListShortContent()},
      {"PipeSizeFile.csv", pipeSizeFileContent()},
      {"Equivalents.csv", equivalentsContent()},
      {"Equivalents_Dims.csv", dimensionEquivalentsContent()},
      {"Equivalents_ForPartsList.csv", partsListEquivalentsContent()},
      {"PathFinder.txt", pathFinderContent()},
      {"MasterMaterialsIndex.csv", masterMaterialsIndexContent()},
      {"SortOrderFile.txt", sortOrderContent()},
      {"Sample Report.csv", sampleReportContent()},
      {"acknowledgements.txt", acknowledgementsText()},
      {"license.txt", licenseText()},
      {"Disclaimer.txt", disclaimerText()},
  };
  for (const auto& [name, content] : files) out.write(gensets / name, content);
}

}  // namespace

bool writeSampleTree(const fs::path& dataFolder) {
  try {
    TreeWriter out;
    writeUnitTree(out, dataFolder / "DATA_Metric", UnitSystem::Metric);
    writeUnitTree(out, dataFolder / "DATA_Inches", UnitSystem::Inches);
    writeGensets(out, dataFolder / "GENSETS");
    return out.ok();
  } catch (const std::exception& error) {
    // A rule of the generator that does not fit its data: fail the build loudly.
    std::fprintf(stderr, "korvath-datagen: %s\n", error.what());
    return false;
  }
}

}  // namespace korvath::datagen
