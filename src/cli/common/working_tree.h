#pragma once
// The DATA tree a command-line program works on. A DATA folder named on the
// command line is used in place, so settings files are written inside it as
// the desktop program would. Otherwise the program works on the designer's
// own working copy, the one the desktop program uses (made from the bundled
// tree on first use, in the same way), so the designer's edits and the
// drawing-number counter are shared with it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ground/unit_system.h"
#include "ground/user_interface.h"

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
  // Works on the desktop program's working copy of the bundled tree under
  // bundledBase, made first when it is missing or of another version.
  // Failures to make it are shown through ui.
  std::optional<TreeProblem> useWorkingCopy(const std::filesystem::path& bundledBase, UserInterface& ui);

  // The base folder, holding DATA; empty until one of the above succeeded.
  const std::filesystem::path& base() const noexcept { return base_; }
  // The link under the temporary base and the user's folder it leads to,
  // when the DATA folder is reached through one; both empty otherwise.
  const std::filesystem::path& link() const noexcept { return link_; }
  const std::filesystem::path& linkedFolder() const noexcept { return linkedFolder_; }

 private:
  bool makeTemporary();

  std::string program_;
  std::filesystem::path temporary_;
  std::filesystem::path base_;
  std::filesystem::path link_, linkedFolder_;
};

// Whether the tree under base can be worked on in the unit system: its
// Configs.set reads and its units tree is a folder. The problem otherwise.
std::optional<std::string> unreadableTree(const std::filesystem::path& base, UnitSystem units);

}  // namespace korvath::cli
