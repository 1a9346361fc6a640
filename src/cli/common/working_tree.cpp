#include "common/working_tree.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/program_folders.h"
#include "data/database_loader.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"

namespace fs = std::filesystem;

namespace korvath::cli {
namespace {

bool namedData(const fs::path& folder) {
  std::string name = folder.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name == "data";
}

// The series a dispatch of the row reads or writes: its own (settings,
// database, drawings, parts lists), the one its drawings are named after, and
// the siblings its database load rewrites.
void addSeriesOf(const CatalogueRow& row, std::vector<std::string>& series) {
  series.push_back(row.seriesCode());
  series.push_back(seriesCodeOf(row.drawingName));
  for (std::string_view sibling : propagationSiblings(row.seriesCode())) series.push_back(seriesCodeOf(sibling));
}

}  // namespace

fs::path programFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0, error);
  return programFolderFor(self.parent_path());
}

WorkingTree::WorkingTree(std::string program) : program_(std::move(program)) {}

WorkingTree::~WorkingTree() {
  std::error_code error;
  if (!temporary_.empty()) fs::remove_all(temporary_, error);
}

bool WorkingTree::makeTemporary() {
  std::string pattern = (fs::temp_directory_path() / (program_ + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return false;
  temporary_ = pattern;
  return true;
}

std::optional<TreeProblem> WorkingTree::useDataFolder(const fs::path& given) {
  std::error_code error;
  const fs::path data = fs::absolute(given, error);
  if (error || !fs::is_directory(data, error)) return TreeProblem{true, given.string() + " is not a folder"};
  if (namedData(data)) {
    base_ = data.parent_path();
    return std::nullopt;
  }
  if (!makeTemporary()) return TreeProblem{false, "cannot use " + data.string() + ": no temporary folder"};
  fs::create_directory_symlink(data, dataFolder(temporary_), error);
  if (error) return TreeProblem{false, "cannot use " + data.string() + ": " + error.message()};
  base_ = temporary_;
  return std::nullopt;
}

std::optional<TreeProblem> WorkingTree::useBase(const fs::path& base) {
  std::error_code error;
  if (!fs::is_directory(dataFolder(base), error)) return TreeProblem{false, base.string() + " holds no DATA folder"};
  base_ = base;
  return std::nullopt;
}

std::optional<TreeProblem> WorkingTree::useBundledCopy(const fs::path& bundledBase,
                                                       const std::vector<const CatalogueRow*>& rows,
                                                       UnitSystem units) {
  if (!fs::is_directory(dataFolder(bundledBase)))
    return TreeProblem{true, "no bundled DATA folder beside the program; give one with --data"};
  const TreeProblem copyFailed{false, "cannot copy the bundled DATA tree to a temporary folder"};
  if (!makeTemporary()) return copyFailed;

  std::error_code error;
  const fs::path gensets = gensetsFolder(temporary_);
  fs::create_directories(gensets, error);
  fs::copy(gensetsFolder(bundledBase), gensets, fs::copy_options::recursive, error);
  if (error) return copyFailed;
  fs::create_directories(unitsTreeFolder(temporary_, units), error);
  if (error) return copyFailed;

  std::vector<std::string> series;
  for (const CatalogueRow* row : rows) addSeriesOf(*row, series);
  for (const std::string& code : series) {
    const std::optional<fs::path> from = seriesFolder(bundledBase, units, code);
    const std::optional<fs::path> to = seriesFolder(temporary_, units, code);
    if (!from || !to || fs::exists(*to) || !fs::exists(*from)) continue;
    fs::create_directories(*to, error);
    fs::copy(*from, *to, fs::copy_options::recursive, error);
    if (error) return copyFailed;
  }
  base_ = temporary_;
  return std::nullopt;
}

std::optional<std::string> unreadableTree(const fs::path& base, UnitSystem units) {
  const fs::path configs = gensetsFile(base, GensetsFile::Configs);
  // Named as inside the DATA folder, which is what the user gave.
  const fs::path data = dataFolder(base);
  if (!readWholeFile(configs, FileKind::Settings)) return "not a readable DATA tree: cannot read " + configs.lexically_relative(data).string();
  const fs::path tree = unitsTreeFolder(base, units);
  std::error_code error;
  if (!fs::is_directory(tree, error))
    return "not a readable DATA tree: no folder " + tree.lexically_relative(data).string();
  return std::nullopt;
}

}  // namespace korvath::cli
