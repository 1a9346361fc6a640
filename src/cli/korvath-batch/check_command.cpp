#include "check_command.h"

#include <iostream>

#include "app/catalogue_check.h"
#include "catalogue/catalogue_table.h"
#include "batch_command.h"
#include "ground/data_tree.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

constexpr const char* kUsage = "[--data DIR]";
constexpr const char* kDescription =
    "Checks the DATA tree (the desktop program's working copy, or DIR) against the catalogue and prints one line\n"
    "\"<file>: <what is wrong>\" per problem: every drawing of the catalogue has its series database row,\n"
    "main drawing, pick list, per-drawing settings file, a parts list reached through PathFinder.txt and\n"
    "an entry in SortOrderFile.txt; every dimension marker of a main drawing names a database column\n"
    "that is filled for every standard shown with it; every material ID of a parts list is in\n"
    "MasterMaterialsIndex.csv; every material of a parts list has a mass in UnitMasses.csv (\"SELECTED\n"
    "SIZE\" as each standard's own size, sections also under their US names) and every mass there is a\n"
    "positive number; DATA_Metric and DATA_Inches hold the same files (names compared without regard to\n"
    "letter case). Nothing in the tree is changed (the working copy is made on first use). Exit code 1\n"
    "when a problem was found.";

// The exit code the description promises when at least one problem is printed; a clean check
// returns kSuccess.
constexpr int kProblemsFound = 1;

// Counts drawings as catalogue rows and pluralises the problem count: 0 gives "...: no problems",
// 1 gives "1 problem", 3 gives "3 problems".
std::string checkTally(std::size_t problems) {
  const std::string drawings = std::to_string(Catalogue::instance().rows().size()) + " drawings checked in both unit trees: ";
  if (problems == 0) return drawings + "no problems";
  return drawings + std::to_string(problems) + (problems == 1 ? " problem" : " problems");
}

}  // namespace

int runCheck(const QStringList& arguments) {
  SubcommandParser command("check", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addOption({"data",
                    "DATA folder to check (without it, the working copy the desktop program uses, made from the "
                    "bundled tree on first use).",
                    "DIR"});
  if (std::optional<int> done = command.parse(arguments)) return *done;
  if (!parser.positionalArguments().isEmpty()) return command.usageError("expected no arguments");

  std::optional<fs::path> data;
  if (parser.isSet("data")) {
    data = bytesOf(parser.value("data"));
    // An empty value, such as --data "", is a usage error rather than a silent fallback to the
    // working copy.
    if (data->empty()) return command.usageError("--data takes a DATA folder");
  }
  // The tree is only read.
  cli::WorkingTree tree(kProgram);
  constexpr UnitSystem kBothTrees[] = {UnitSystem::Metric, UnitSystem::Inches};
  fs::path folder;
  // A non-empty result is the exit code of a tree that could not be readied; both unit trees are
  // asked for because the check compares DATA_Metric with DATA_Inches.
  if (std::optional<int> failed = useTreeToRead(tree, data, kBothTrees, folder)) return *failed;

  const std::vector<CatalogueProblem> problems = CheckCatalogue(tree.base());
  // Named inside the folder the user gave, not the working tree's own path.
  const fs::path inside = dataFolder(tree.base());
  for (const CatalogueProblem& problem : problems) {
    // lexically_relative gives an empty path when no relative form exists, and a leading ".."
    // means the file lies outside the data folder. In both cases the full path is kept. Otherwise,
    // for example, <base DATA>/DATA_Metric/x.csv is shown as folder/DATA_Metric/x.csv.
    const fs::path relative = problem.file.lexically_relative(inside);
    const fs::path shown = relative.empty() || *relative.begin() == ".." ? problem.file : folder / relative;
    std::cout << shown.string() << ": " << problem.fault << "\n";
  }
  // The tally goes to stderr: stdout stays one line per problem for other tools.
  std::cerr << checkTally(problems.size()) << "\n";
  return problems.empty() ? kSuccess : kProblemsFound;
}

}  // namespace korvath::batch
