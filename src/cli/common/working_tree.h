#pragma once
// The DATA tree a command-line program works on. A DATA folder named on the
// command line is used in place, so settings files are written inside it as
// the desktop program would. Otherwise the bundled tree beside the program is
// used through a temporary copy of the parts a dispatch reads and writes, so
// the bundled tree is never changed; the copy goes when the tree object does.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "ground/unit_system.h"

namespace korvath::cli {

// Why the tree cannot be used; badUsage when the command line is at fault.
struct TreeProblem {
  bool badUsage = false;
  std::string message;
};

// The folder holding the bundled DATA tree: the executable's own, or the
// installed place beside it (see programFolderFor).
std::filesystem::path programFolder(const char* argv0);

class WorkingTree {
 public:
  // program names the temporary folder ("korvath-sheet" -> korvath-sheet-XXXXXX).
  explicit WorkingTree(std::string program);
  ~WorkingTree();
  WorkingTree(const WorkingTree&) = delete;
  WorkingTree& operator=(const WorkingTree&) = delete;

  // Works in the DATA folder given. The program finds everything under
  // <base>/DATA: a folder of another name is reached through a link of that
  // name in a temporary base folder.
  std::optional<TreeProblem> useDataFolder(const std::filesystem::path& data);
  // Works in place on a base folder that another process of the same run
  // set up with one of the above (its worker processes share its tree).
  std::optional<TreeProblem> useBase(const std::filesystem::path& base);
  // Works on a temporary copy of what dispatching (and exporting) the rows in
  // the unit system needs from the bundled tree under bundledBase.
  std::optional<TreeProblem> useBundledCopy(const std::filesystem::path& bundledBase,
                                            const std::vector<const CatalogueRow*>& rows, UnitSystem units);

  // The base folder, holding DATA; empty until one of the above succeeded.
  const std::filesystem::path& base() const noexcept { return base_; }

 private:
  bool makeTemporary();

  std::string program_;
  std::filesystem::path temporary_;
  std::filesystem::path base_;
};

// Whether the tree under base can be worked on in the unit system: its
// Configs.set reads and its units tree is a folder. The problem otherwise.
std::optional<std::string> unreadableTree(const std::filesystem::path& base, UnitSystem units);

}  // namespace korvath::cli
