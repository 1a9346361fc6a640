#pragma once
// Where the sector settings files of a drawing number live under the base
// folder. Drawing numbers come from files the user can edit, so a number that
// would step outside its folder ("..", separators) has no settings path.
#include <filesystem>
#include <optional>
#include <string_view>

#include "units/unit_system.h"

namespace korvath {

// True when text can stand as one folder or file name: not empty, not "." or
// "..", and free of '/', '\' and NUL.
bool isPlainFileName(std::string_view text);

// DATA\DATA_<units>\<first five>\<first five>.set
std::optional<std::filesystem::path> perSeriesSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                           std::string_view drawingNumber);
// DATA\DATA_<units>\<first five>\<first eight>\<first eight>.set
std::optional<std::filesystem::path> perStandardSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                             std::string_view drawingNumber);
// DATA\DATA_<units>\<first five>\<first eight>\<drawingNumber>.set
std::optional<std::filesystem::path> perDrawingSettingsFile(const std::filesystem::path& baseFolder, UnitSystem units,
                                                            std::string_view drawingNumber);
// DATA\GENSETS\<name>
std::filesystem::path gensetsFile(const std::filesystem::path& baseFolder, std::string_view name);

}  // namespace korvath
