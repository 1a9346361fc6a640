/*
 * Finds and prepares the base folder a command-line program works in, the folder whose DATA child
 * holds the tree. WorkingTree takes one of three routes. The first is a DATA folder given on the
 * command line, used directly or, when its name is not data, through a symbolic link in a fresh
 * temporary base. The second is a base another process already set up, and the third is the
 * desktop program's working copy. The destructor removes any temporary base. unreadableTree then
 * checks that the chosen base reads in a unit system.
 */
#include "common/working_tree.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/program_folders.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/temporary_files.h"

namespace fs = std::filesystem;

namespace korvath::cli {
namespace {

bool namedData(const fs::path& folder) {
  std::string name = folder.filename().string();
  // Compared without case, so Data and DATA both count as a tree's own folder and are used without
  // a link.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name == "data";
}

}  // namespace

fs::path programFolder(const char* argv0) {
  std::error_code error;
  // /proc/self/exe gives the executable's real path whatever argv0 says; argv0 made absolute
  // against the current folder is the fallback when it cannot be read.
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0, error);
  return programFolderFor(self.parent_path());
}

WorkingTree::WorkingTree(std::string program) : program_(std::move(program)) {}

WorkingTree::~WorkingTree() {
  // Nothing to remove when makeTemporary never succeeded.
  if (temporary_.empty()) return;
  std::error_code error;
  fs::remove_all(temporary_, error);
  keepOnInterrupt({temporary_});
}

bool WorkingTree::makeTemporary() {
  std::string pattern = (fs::temp_directory_path() / (program_ + "-XXXXXX")).string();
  // mkdtemp fills in the Xs and creates the folder, so two runs of one program get different
  // bases.
  if (!mkdtemp(pattern.data())) return false;
  temporary_ = pattern;
  removeOnInterrupt(temporary_);
  return true;
}

std::optional<TreeProblem> WorkingTree::useDataFolder(const fs::path& given) {
  std::error_code error;
  const fs::path data = fs::absolute(given, error);
  // A path that cannot be made absolute or is not a folder is the command line's fault, hence
  // badUsage.
  if (error || !fs::is_directory(data, error)) return TreeProblem{true, given.string() + " is not a folder"};
  // A folder named data already sits where the program looks, so its parent is the base and
  // nothing is linked.
  if (namedData(data)) {
    base_ = data.parent_path();
    return std::nullopt;
  }
  if (!makeTemporary()) return TreeProblem{false, "cannot use " + data.string() + ": no temporary folder"};
  // The link takes the place of the base's DATA folder, so everything that looks under the base
  // reaches the user's folder.
  fs::create_directory_symlink(data, dataFolder(temporary_), error);
  if (error) return TreeProblem{false, "cannot use " + data.string() + ": " + error.message()};
  base_ = temporary_;
  // link_ and linkedFolder_ are set only on this route, so they stay empty when no link was made.
  link_ = dataFolder(temporary_);
  linkedFolder_ = data;
  return std::nullopt;
}

std::optional<TreeProblem> WorkingTree::useBase(const fs::path& base) {
  std::error_code error;
  // Only the presence of DATA is checked, because the process that made the base already set it
  // up.
  if (!fs::is_directory(dataFolder(base), error)) return TreeProblem{false, base.string() + " holds no DATA folder"};
  base_ = base;
  return std::nullopt;
}

std::optional<TreeProblem> WorkingTree::useWorkingCopy(const fs::path& bundledBase, UserInterface& ui) {
  std::error_code error;
  if (!fs::is_directory(dataFolder(bundledBase), error))
    return TreeProblem{true, "no bundled DATA folder beside the program; give one with --data"};
  const ProgramFolders folders = setUpProgramFolders(bundledBase, userDataEnvironmentOfProcess(), FindVersionNumber(),
                                                     kDevelopmentFolderBuild, ui);
  // A failed copy is the machine's problem, not the command line's, so badUsage stays false.
  if (folders.copyFailed)
    return TreeProblem{false, "cannot make the working copy of the DATA tree in " + folders.baseFolder.string()};
  base_ = folders.baseFolder;
  return std::nullopt;
}

std::optional<std::string> unreadableTree(const fs::path& base, UnitSystem units) {
  const fs::path configs = gensetsFile(base, GensetsFile::Configs);
  // Named as inside the DATA folder, which is what the user gave.
  const fs::path data = dataFolder(base);
  // Reading Configs as a settings file is the first test; the message names the file relative to
  // the DATA folder the user knows.
  if (!readWholeFile(configs, FileKind::Settings)) return "not a readable DATA tree: cannot read " + configs.lexically_relative(data).string();
  const fs::path tree = unitsTreeFolder(base, units);
  std::error_code error;
  // The unit system's own tree must also be a folder, so a tree that lacks it is refused before
  // any work starts.
  if (!fs::is_directory(tree, error))
    return "not a readable DATA tree: no folder " + tree.lexically_relative(data).string();
  return std::nullopt;
}

}  // namespace korvath::cli
