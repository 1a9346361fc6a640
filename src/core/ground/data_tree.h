#pragma once
// Every path to a data file of the program, built here and nowhere else. The
// program names its files with Windows-style paths under the base folder
// ("DATA\GENSETS\Configs.set"); each component is matched without regard to
// letter case against what is on disk, and a component that does not exist
// yet keeps the spelling given. Names that come from files or from the
// record (series codes, folder names, drawing numbers) are checked here once:
// a name that could step outside its folder gives no path at all.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ground/drawing_number.h"
#include "ground/unit_system.h"

namespace korvath {

// The program-wide files of DATA\GENSETS.
enum class GensetsFile {
  Configs,
  Version,
  AcadPath,
  UstationPath,
  ExportPath,
  ReportPath,
  PathFinder,
  RecentFiles,
  DrawingCounter,
  DrawingCounterLock,  // taken while the counter is read and moved on
  PrinterSettings,
  Active,
  SupportList,
  SupportListShort,
  PipeSizes,
  Equivalents,
  DimensionEquivalents,
  PartsListEquivalents,
  ActiveBorder,
  MasterMaterialsIndex,
  SortOrder,
  SampleReport,
  ReportSummary,
  ReportMaterialList,
  ReportDrawingList,
  ReportMassList,
  UnitMasses,
  StockLengths,
  Acknowledgements,
  License,
  Disclaimer,
};

// The file's name as it stands in the folder ("Configs.set").
std::string_view gensetsFileName(GensetsFile file);

// DATA under the base folder.
std::filesystem::path dataFolder(const std::filesystem::path& baseFolder);
// Where an installed program's DATA tree lives: <prefix>/share/korvath for a
// program in <prefix>/bin.
std::filesystem::path installedDataBase(const std::filesystem::path& executableFolder);
// DATA\GENSETS and a file in it.
std::filesystem::path gensetsFolder(const std::filesystem::path& baseFolder);
std::filesystem::path gensetsFile(const std::filesystem::path& baseFolder, GensetsFile file);
// The name of the unit system's tree, "DATA_Metric" or "DATA_Inches".
std::string unitsTreeName(UnitSystem units);
// DATA\DATA_<units>
std::filesystem::path unitsTreeFolder(const std::filesystem::path& baseFolder, UnitSystem units);
// DATA\DATA_<units>\<seriesCode>
std::optional<std::filesystem::path> seriesFolder(const std::filesystem::path& baseFolder, UnitSystem units,
                                                  std::string_view seriesCode);

// The sector settings files of a drawing number:
// ...\<series>\<series>.set, ...\<series>\<standard>\<standard>.set and
// ...\<series>\<standard>\<drawing number>.set.
std::optional<std::filesystem::path> seriesSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                        const DrawingNumber& number);
std::optional<std::filesystem::path> standardSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                          const DrawingNumber& number);
std::optional<std::filesystem::path> drawingSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                         const DrawingNumber& number);
// The per-drawing settings file a text would name, joined as it stands and
// not resolved: for messages about a text that names no usable file.
std::filesystem::path drawingSettingsFileNamed(const std::filesystem::path& baseFolder, UnitSystem units,
                                               std::string_view drawingNumberText);

// ...\<series>\<database>\<database>.csv
std::optional<std::filesystem::path> seriesDatabaseFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                        std::string_view seriesCode, std::string_view databaseName);
// ...\<series>\<drawing>\<drawing>-<letter>.dxf, the main drawing of a variant.
std::optional<std::filesystem::path> mainDrawingFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                     std::string_view seriesCode, std::string_view drawingName,
                                                     std::string_view letter);
// ...\<series>\<drawing>\<drawing>.dxf, the pick list of the variants.
std::optional<std::filesystem::path> pickListFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                  std::string_view seriesCode, std::string_view drawingName);
// ...\<series>\<folder>\<folder>-<letter>-PartsList.csv
std::optional<std::filesystem::path> partsListFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                   std::string_view seriesCode, std::string_view folder,
                                                   std::string_view letter);

// True when the file, with every link on its way resolved, lies inside the
// base folder's DATA folder: a write through a linked folder that leads
// elsewhere must not happen.
bool liesInDataTree(const std::filesystem::path& baseFolder, const std::filesystem::path& file);

// Resolves a relative path written with '\' or '/' separators under base,
// matching each existing component without regard to letter case.
std::filesystem::path resolveDataPath(const std::filesystem::path& base, std::string_view relative);

}  // namespace korvath
