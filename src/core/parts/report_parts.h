#pragma once
// The parts lists of a project report's rows: DATA/GENSETS/PathFinder.txt
// leads from a row's drawing number to the folder whose parts list applies,
// and AddPartsList reads that list with the row's own lengths.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "parts/material_line.h"

namespace korvath {

// The pairs of PathFinder.txt (drawing number, parts-list folder) in file
// order, with a lookup in which the last pair of a drawing number wins.
class PathFinder {
 public:
  void add(std::string supportNumber, std::string folder);
  const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }
  int count() const { return static_cast<int>(pairs_.size()); }
  // The folder of the last pair whose drawing number equals the text exactly.
  std::optional<std::string_view> folderFor(std::string_view supportNumber) const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::unordered_map<std::string, std::size_t> last_;
};

// Reads PathFinder.txt. A missing file or one ending inside a pair shows
// "An error has occured at LoadPathFinder"; the pairs read before stay.
PathFinder LoadPathFinder(const std::filesystem::path& baseFolder, UserInterface& ui);

// DATA\DATA_<units>\<PS-ss>\<folder>\<folder><-V>-PartsList.csv for the row,
// or nothing when the path finder has no folder for it. A drawing number or
// folder that could lead out of the data tree counts as not found.
std::optional<std::filesystem::path> FindPartsListForRow(const ReportRow& row, const PathFinder& pathFinder,
                                                         const std::filesystem::path& baseFolder, UnitSystem units);

// The material lines of one parts-list file, each value trimmed, "VAR"
// quantities still unresolved; `complete` is false when the file could not be
// read or ended inside a line (the lines before the fault are kept).
struct PartsListLines {
  std::vector<MaterialLine> lines;
  bool complete = false;
};
PartsListLines readReportPartsList(const std::filesystem::path& file);

// A "VAR" quantity of a support of this drawing number made with these
// lengths, as its drawing's material table gives it: the member length total
// (with the series extra) and the line's allowance, in metres or in feet.
std::string reportRowVariableQuantity(std::string_view supportNumber, const SupportLengths& lengths,
                                      std::string_view lengthAllowance, UnitSystem units);

// Appends the row's material lines to rawList, every "VAR" quantity computed
// from the row's lengths. A row without a path adds nothing; a list that
// cannot be read or ends inside a line shows "An error has occured at
// AddPartsList" and adds the lines read before the fault.
void AddPartsList(const ReportRow& row, const PathFinder& pathFinder, const std::filesystem::path& baseFolder,
                  UnitSystem units, std::vector<MaterialLine>& rawList, UserInterface& ui);

// The same for many rows: every parts list is read once and its lines reused
// for later rows of the same list (a message is still shown for each row
// whose list is faulty).
class ReportPartsReader {
 public:
  ReportPartsReader(const PathFinder& pathFinder, std::filesystem::path baseFolder, UnitSystem units)
      : pathFinder_(pathFinder), baseFolder_(std::move(baseFolder)), units_(units) {}
  void AddPartsList(const ReportRow& row, std::vector<MaterialLine>& rawList, UserInterface& ui);
  // The lines of the drawing number's parts list, read once; null when the
  // path finder leads to no list.
  const PartsListLines* listFor(const std::string& supportNumber);
  // Why the drawing number's parts list cannot be read through the path
  // finder (no folder for it, a folder naming no file, a file missing or
  // unreadable or ending inside a line); nothing when it reads whole.
  std::optional<std::string> problemFor(const std::string& supportNumber);

 private:
  const PathFinder& pathFinder_;
  std::filesystem::path baseFolder_;
  UnitSystem units_;
  std::unordered_map<std::string, const PartsListLines*> bySupport_;
  std::map<std::filesystem::path, PartsListLines> byFile_;
};

}  // namespace korvath
