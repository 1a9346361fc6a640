#pragma once
// What "SELECTED SIZE" in a parts list stands for: the size of the standard
// itself, which its series database holds in column 13 (for pipe supports the
// nominal bore, so a U-bolt of an 8 inch standard is `8"`). The parts table
// puts it in place as it reads; a report's material list keeps the words, so
// the take-off asks here for each standard of the report.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ground/unit_system.h"
#include "parts/material_line.h"

namespace korvath {

inline constexpr std::string_view kSelectedSize = "SELECTED SIZE";
// The series database column that holds a standard's own size.
inline constexpr int kSelectedSizeColumn = 13;

// The text a standard's size cell stands for in a parts list, as its parts
// table shows it: "8" gives `8"`.
std::string selectedSizeText(std::string_view sizeCell, UnitSystem units);

// The sizes of the catalogue's standards in one unit tree; every series
// database is read once, only, and a fault leaves its standards without a size.
class SelectedSizes {
 public:
  SelectedSizes(std::filesystem::path baseFolder, UnitSystem units)
      : baseFolder_(std::move(baseFolder)), units_(units) {}

  // The size of the drawing number's standard, or nothing when it is not in
  // the catalogue, its database cannot be read or holds no size for it.
  std::optional<std::string> of(std::string_view drawingNumber);

 private:
  using SizesByStandard = std::unordered_map<std::string, std::string>;
  const SizesByStandard& databaseSizes(const std::string& seriesCode, const std::string& databaseName);

  std::filesystem::path baseFolder_;
  UnitSystem units_;
  std::map<std::string, SizesByStandard> databases_;
};

// The line as a list shows it for a support of the drawing number: "SELECTED
// SIZE" becomes the standard's own size, as the drawing's material table shows
// it. Nothing when the line keeps its size: it names another size, or the
// standard has none (which the catalogue check reports).
std::optional<MaterialLine> withSelectedSize(const MaterialLine& line, std::string_view drawingNumber,
                                             SelectedSizes& sizes);

}  // namespace korvath
