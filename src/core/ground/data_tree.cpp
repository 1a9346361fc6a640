/*
 * Builds the program's data-file paths from Windows-style relative texts and matches them against
 * the disk. resolveDataPath first tries the text exactly as given. Only if that fails does it walk
 * the path one component at a time, matching each component without regard to letter case. Every
 * named path below goes through it: the GENSETS helpers use the fixed name table, and the
 * units-tree helpers go through inUnitsTree. inUnitsTree checks each caller-supplied component
 * before any disk access, so a bad name yields no path rather than a wrong one.
 */
#include "ground/data_tree.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace korvath {
namespace {

// Works byte by byte, so only single-byte letters fold. The cast to unsigned char keeps
// std::tolower defined for bytes above 127.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Treats '\' and '/' alike and drops empty pieces, so "DATA\\GENSETS/" and "DATA//GENSETS" both
// give the two components DATA and GENSETS.
std::vector<std::string_view> splitComponents(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= relative.size(); ++i) {
    if (i == relative.size() || relative[i] == '\\' || relative[i] == '/') {
      if (i > start) parts.push_back(relative.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

// The result is always a path under base. Components found on disk carry their on-disk spelling;
// the first missing component and all after it keep the spelling given, so the result can name a
// file that is yet to be created.
std::filesystem::path resolveDataPath(const std::filesystem::path& base, std::string_view relative) {
  namespace fs = std::filesystem;
  std::vector<std::string_view> parts = splitComponents(relative);

  // The usual case: the spelling on disk is the one asked for. Checked on the
  // plain text of the path: building it part by part costs far more than the look.
  std::string direct = base.native();
  // Adds '/' only where the text does not already end in one. An empty base gives a relative text
  // that starts at the first component.
  for (std::string_view part : parts) {
    if (!direct.empty() && direct.back() != '/') direct += '/';
    direct += part;
  }
  struct stat status;
  // Any stat failure falls through to the slower search, not only a missing file.
  if (::stat(direct.c_str(), &status) == 0) return fs::path(std::move(direct));
  std::error_code error;

  fs::path resolved = base;
  // Becomes false at the first component that matches nothing. After that no directory is scanned,
  // since nothing beneath a missing folder can exist.
  bool onDisk = true;
  for (std::string_view part : parts) {
    fs::path exact = resolved / fs::path(std::string(part));
    // The exact spelling is tried before scanning, so it wins over any case variant.
    if (onDisk && !fs::exists(exact, error)) {
      fs::path match;
      // Takes the first case-insensitive match in directory order. If the folder cannot be read,
      // error is set, the loop does not run, and the component counts as missing.
      for (fs::directory_iterator it(resolved, error), end; !error && it != end; it.increment(error)) {
        if (equalIgnoringCase(it->path().filename().string(), part)) {
          match = it->path();
          break;
        }
      }
      if (!match.empty()) {
        resolved = match;
        continue;
      }
      onDisk = false;
    }
    resolved = exact;
  }
  return resolved;
}


namespace {

struct GensetsName {
  GensetsFile file;
  std::string_view name;
};
// Looked up by linear search, so the order of entries need not follow the enum.
constexpr GensetsName kGensetsNames[] = {
    {GensetsFile::Configs, "Configs.set"},
    {GensetsFile::Version, "Version.set"},
    {GensetsFile::AcadPath, "AcadPath.txt"},
    {GensetsFile::UstationPath, "UstationPath.txt"},
    {GensetsFile::ExportPath, "ExportPath.txt"},
    {GensetsFile::ReportPath, "ReportPath.txt"},
    {GensetsFile::PathFinder, "PathFinder.txt"},
    {GensetsFile::RecentFiles, "RecentFiles.set"},
    {GensetsFile::DrawingCounter, "DRAWING_NO.txt"},
    {GensetsFile::DrawingCounterLock, "DRAWING_NO.lock"},
    {GensetsFile::PrinterSettings, "PrinterSettings.set"},
    {GensetsFile::Active, "active.set"},
    {GensetsFile::SupportList, "SupportList.csv"},
    {GensetsFile::SupportListShort, "SupportListShort.csv"},
    {GensetsFile::PipeSizes, "PipeSizeFile.csv"},
    {GensetsFile::Equivalents, "Equivalents.csv"},
    {GensetsFile::DimensionEquivalents, "Equivalents_Dims.csv"},
    {GensetsFile::PartsListEquivalents, "Equivalents_ForPartsList.csv"},
    {GensetsFile::ActiveBorder, "ActiveBorder.dxf"},
    {GensetsFile::MasterMaterialsIndex, "MasterMaterialsIndex.csv"},
    {GensetsFile::SortOrder, "SortOrderFile.txt"},
    {GensetsFile::SampleReport, "Sample Report.csv"},
    {GensetsFile::ReportSummary, "ReportSummaryFile.csv"},
    {GensetsFile::ReportMaterialList, "ReportMaterialList.csv"},
    {GensetsFile::ReportDrawingList, "ReportDrawingList.csv"},
    {GensetsFile::ReportMassList, "ReportMassList.csv"},
    {GensetsFile::UnitMasses, "UnitMasses.csv"},
    {GensetsFile::StockLengths, "StockLengths.csv"},
    {GensetsFile::Acknowledgements, "acknowledgements.txt"},
    {GensetsFile::License, "license.txt"},
    {GensetsFile::Disclaimer, "Disclaimer.txt"},
};

constexpr std::string_view kDataFolder = "DATA";
constexpr std::string_view kGensetsFolder = "DATA\\GENSETS";

// DATA\DATA_<units>\ followed by the components, each of which must be a
// plain name; nothing when one is not.
std::optional<std::filesystem::path> inUnitsTree(const std::filesystem::path& baseFolder, UnitSystem units,
                                                 std::initializer_list<std::string_view> components) {
  // The units tree name comes from unitsTreeName and is not checked by isPlainFileName.
  std::string relative(kDataFolder);
  relative += '\\';
  relative += unitsTreeName(units);
  for (std::string_view component : components) {
    // One bad component rejects the whole path before any disk access.
    if (!isPlainFileName(component)) return std::nullopt;
    relative += '\\';
    relative += component;
  }
  return resolveDataPath(baseFolder, relative);
}

// Concatenates up to four pieces; unused ones default to empty.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
  std::string text(a);
  text += b;
  text += c;
  text += d;
  return text;
}

}  // namespace

bool liesInDataTree(const std::filesystem::path& baseFolder, const std::filesystem::path& file) {
  std::error_code error;
  // Both paths pass through weakly_canonical, so links in the existing part of each path are
  // resolved before comparing.
  const std::filesystem::path tree = std::filesystem::weakly_canonical(dataFolder(baseFolder), error);
  if (error) return false;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  // Compares whole components, not characters. A file in /base/DATA2 does not count as inside
  // /base/DATA, while the DATA folder itself does.
  auto [treeEnd, unused] = std::mismatch(tree.begin(), tree.end(), resolved.begin(), resolved.end());
  return treeEnd == tree.end();
}

std::string_view gensetsFileName(GensetsFile file) {
  for (const GensetsName& entry : kGensetsNames)
    if (entry.file == file) return entry.name;
  // An enum value with no entry in the table gives the empty view.
  return {};
}

std::filesystem::path dataFolder(const std::filesystem::path& baseFolder) {
  return resolveDataPath(baseFolder, kDataFolder);
}

std::filesystem::path installedDataBase(const std::filesystem::path& executableFolder) {
  // Purely lexical, with no disk access: "/opt/app/bin" gives "/opt/app/share/korvath".
  return (executableFolder / ".." / "share" / "korvath").lexically_normal();
}

std::filesystem::path gensetsFolder(const std::filesystem::path& baseFolder) {
  return resolveDataPath(baseFolder, kGensetsFolder);
}

std::filesystem::path gensetsFile(const std::filesystem::path& baseFolder, GensetsFile file) {
  return resolveDataPath(baseFolder, joined(kGensetsFolder, "\\", gensetsFileName(file)));
}

std::string unitsTreeName(UnitSystem units) { return joined("DATA_", unitSystemText(units)); }

std::filesystem::path unitsTreeFolder(const std::filesystem::path& baseFolder, UnitSystem units) {
  // With no components the check loop never returns nullopt, so the dereference always has a
  // value.
  return *inUnitsTree(baseFolder, units, {});
}

std::optional<std::filesystem::path> seriesFolder(const std::filesystem::path& baseFolder, UnitSystem units,
                                                  std::string_view seriesCode) {
  return inUnitsTree(baseFolder, units, {seriesCode});
}

std::optional<std::filesystem::path> seriesSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                        const DrawingNumber& number) {
  const std::string series = number.seriesCode();
  // For "PS-06-03-A" this gives DATA\DATA_<units>\PS-06\PS-06.set.
  return inUnitsTree(baseFolder, units, {series, joined(series, ".set")});
}

std::optional<std::filesystem::path> standardSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                          const DrawingNumber& number) {
  const std::string standard = number.standardCode();
  // For "PS-06-03-A" this gives ...\PS-06\PS-06-03\PS-06-03.set.
  return inUnitsTree(baseFolder, units, {number.seriesCode(), standard, joined(standard, ".set")});
}

std::optional<std::filesystem::path> drawingSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                         const DrawingNumber& number) {
  return inUnitsTree(baseFolder, units, {number.seriesCode(), number.standardCode(), joined(number.text(), ".set")});
}

std::filesystem::path drawingSettingsFileNamed(const std::filesystem::path& baseFolder, UnitSystem units,
                                               std::string_view drawingNumberText) {
  // Joined as text: empty parts leave their separators standing, as the message shows them.
  std::string named(kDataFolder);
  // Uses the position-based code helpers on the raw text. "PS-06" gives
  // DATA/DATA_<units>/PS-06/PS-06/PS-06.set, because standardCodeOf returns the five characters
  // that exist.
  for (const std::string& part : {unitsTreeName(units), seriesCodeOf(drawingNumberText),
                                  standardCodeOf(drawingNumberText), std::string(drawingNumberText) + ".set"}) {
    named += '/';
    named += part;
  }
  return baseFolder / named;
}

std::optional<std::filesystem::path> seriesDatabaseFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                        std::string_view seriesCode, std::string_view databaseName) {
  return inUnitsTree(baseFolder, units, {seriesCode, databaseName, joined(databaseName, ".csv")});
}

std::optional<std::filesystem::path> mainDrawingFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                     std::string_view seriesCode, std::string_view drawingName,
                                                     std::string_view letter) {
  // Drawing "X" with letter "B" gives ...\<series>\X\X-B.dxf.
  return inUnitsTree(baseFolder, units, {seriesCode, drawingName, joined(drawingName, "-", letter, ".dxf")});
}

std::optional<std::filesystem::path> pickListFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                  std::string_view seriesCode, std::string_view drawingName) {
  return inUnitsTree(baseFolder, units, {seriesCode, drawingName, joined(drawingName, ".dxf")});
}

std::optional<std::filesystem::path> partsListFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                   std::string_view seriesCode, std::string_view folder,
                                                   std::string_view letter) {
  return inUnitsTree(baseFolder, units, {seriesCode, folder, joined(folder, "-", letter, "-PartsList.csv")});
}

}  // namespace korvath
