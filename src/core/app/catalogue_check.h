#pragma once
// The consistency check of a DATA tree against the catalogue: every file a
// drawing of the catalogue needs is there and reads, every value its main
// drawing marks is in the series database, every material of its parts list
// is in the master index, and the two unit trees hold the same files. The
// check only reads; what it finds is plain data, one problem per file and
// fault, so a tree can be checked without a window or message boxes.
#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

struct CatalogueProblem {
  std::filesystem::path file;  // as the program resolves it under the base folder
  std::string fault;           // what is wrong with it

  bool operator==(const CatalogueProblem&) const = default;
};

// The problems of the DATA tree under baseFolder, each once, in a fixed
// order: the program-wide lists, then the metric and the inch tree drawing by
// drawing in catalogue order, then the files only one unit tree holds. A
// reader's failure message becomes a problem of the file it was reading.
std::vector<CatalogueProblem> CheckCatalogue(const std::filesystem::path& baseFolder);

}  // namespace korvath
