/*
 * Builds the paths of the settings files under the base folder: per series, per standard and per
 * drawing, plus the GENSETS files. Each sector builder takes the series and standard codes from
 * the drawing number and returns no path when any part it uses could not stand as one plain name.
 * This keeps every path inside its own folder.
 */
#include "data/sector_paths.h"

#include <string>

#include "catalogue/drawing_number.h"
#include "data/data_paths.h"

namespace korvath {
namespace {

std::string unitsFolder(UnitSystem units) {
  std::string folder = "DATA\\DATA_";
  folder += unitSystemText(units);
  return folder;
}

}  // namespace

bool isPlainFileName(std::string_view text) {
  if (text.empty() || text == "." || text == "..") return false;
  // The three-character view includes the NUL. A plain literal would end at it, and only the two
  // separators would be searched for.
  return text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> perSeriesSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                           std::string_view drawingNumber) {
  std::string series = seriesCodeOf(drawingNumber);
  if (!isPlainFileName(series)) return std::nullopt;
  return resolveDataPath(baseFolder, unitsFolder(units) + '\\' + series + '\\' + series + ".set");
}

std::optional<std::filesystem::path> perStandardSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                             std::string_view drawingNumber) {
  std::string series = seriesCodeOf(drawingNumber);
  std::string standard = standardCodeOf(drawingNumber);
  if (!isPlainFileName(series) || !isPlainFileName(standard)) return std::nullopt;
  return resolveDataPath(baseFolder, unitsFolder(units) + '\\' + series + '\\' + standard + '\\' + standard + ".set");
}

std::optional<std::filesystem::path> perDrawingSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                            std::string_view drawingNumber) {
  std::string series = seriesCodeOf(drawingNumber);
  std::string standard = standardCodeOf(drawingNumber);
  // The drawing number itself is checked too, because it becomes the file name.
  if (!isPlainFileName(series) || !isPlainFileName(standard) || !isPlainFileName(drawingNumber)) return std::nullopt;
  return resolveDataPath(baseFolder,
                         unitsFolder(units) + '\\' + series + '\\' + standard + '\\' + std::string(drawingNumber) + ".set");
}

// Unlike the sector paths, name is passed through unchecked, and a path is always returned.
std::filesystem::path gensetsFile(const std::filesystem::path& baseFolder, std::string_view name) {
  std::string relative = "DATA\\GENSETS\\";
  relative += name;
  return resolveDataPath(baseFolder, relative);
}

}  // namespace korvath
