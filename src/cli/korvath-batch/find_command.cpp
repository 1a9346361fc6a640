/*
 * Runs a catalogue search from the command line and prints the drawings found, best first. runFind
 * declares its options, lets the shared parser handle the command line, and reads the tree
 * options. It then opens the DATA tree for reading in the one unit system asked for. Next it
 * builds a find index from that tree and asks it for at most the limit. The result goes to stdout
 * as rows or as a JSON object, and the exit code says whether anything matched.
 */
#include "find_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

#include "app/find_box_model.h"
#include "batch_command.h"
#include "catalogue/find_entries.h"

namespace korvath::batch {
namespace {

constexpr const char* kUsage = "WORDS... [--units Metric|Inches] [--limit N] [--json] [--data DIR]";
constexpr const char* kDescription =
    "Finds the drawings of the catalogue that WORDS describe, as the search field of the desktop program\n"
    "does, and prints them best first, one a line: the drawing number, two blanks and the title. Words may\n"
    "come in any order and each must match: support type and title words (\"goal post\"), sizes written any\n"
    "common way (\"8in\", '8\"', \"8 INCH\", \"200 NB\", \"DN200\"), ratings (\"1500\" finds \"L 1500 MAX\"), and\n"
    "whole or partial drawing numbers (\"36-03\", \"PS-36\"). Ratings are those of the --units tree.\n"
    "With --json the matches are written as one JSON object for scripts. Exit code 1 when nothing matches.";

constexpr int kNothingFound = 1;
// Used only when --limit is absent; a given 0 is passed on to find unchanged.
constexpr std::size_t kDefaultLimit = 20;

// "total" counts every match while "matches" holds only those within the limit, so a search with
// 35 hits under --limit 20 writes total 35 and 20 entries.
QJsonObject jsonOf(const std::string& query, UnitSystem units, const FindResult& result) {
  QJsonArray matches;
  for (const FindMatch& match : result.matches)
    matches.append(QJsonObject{{"drawingNumber", QString::fromStdString(match.drawingNumber)},
                               {"title", QString::fromStdString(match.title)}});
  return QJsonObject{{"query", QString::fromStdString(query)},
                     {"units", QString::fromUtf8(unitSystemText(units).data())},
                     {"total", static_cast<qint64>(result.total)},
                     {"matches", matches}};
}

}  // namespace

int runFind(const QStringList& arguments) {
  SubcommandParser command("find", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("WORDS", "What the drawing is: words, sizes, ratings or a drawing number.", "WORDS...");
  parser.addOptions({
      {"limit", "List at most N drawings, the best (20 without it; 0 lists all).", "N"},
      {"json", "Write the matches as JSON: query, units, total and matches (drawingNumber, title)."},
  });
  command.addReadOnlyTreeOptions();
  // A value from parse ends the run with that exit code before any option below is read.
  if (std::optional<int> done = command.parse(arguments)) return *done;

  const QStringList words = parser.positionalArguments();
  // The words are joined with single blanks, so "goal" "post" become "goal post"; a lone empty
  // word leaves the query empty and is a usage error.
  const std::string query = bytesOf(words.join(' '));
  if (words.isEmpty() || query.empty()) return command.usageError("expected the words to search for");
  std::size_t limit = kDefaultLimit;
  if (parser.isSet("limit")) {
    bool number = false;
    const qlonglong given = parser.value("limit").toLongLong(&number);
    // A text that is not a whole number, or one below zero such as "-5", is refused; "0" is taken.
    if (!number || given < 0) return command.usageError("--limit takes a whole number, 0 for all");
    limit = static_cast<std::size_t>(given);
  }
  TreeOptions options;
  if (std::optional<std::string> problem = command.readTreeOptions(options)) return command.usageError(*problem);

  cli::WorkingTree tree(kProgram);
  std::filesystem::path folder;
  // The tree is checked in the one unit system the ratings are searched in.
  const UnitSystem units[] = {options.units};
  if (std::optional<int> failed = useTreeToRead(tree, options.data, units, folder)) return *failed;

  // The index is built afresh from the tree's base on every run, for the units given.
  const FindResult result = buildFindIndex(tree.base(), options.units).find(query, limit);
  if (parser.isSet("json")) {
    std::cout << QJsonDocument(jsonOf(query, options.units, result)).toJson(QJsonDocument::Indented).toStdString();
  } else {
    // Each row is formatted as the desktop search box formats it.
    for (const FindMatch& match : result.matches) std::cout << FindBoxModel::rowText(match) << "\n";
    // The count goes to stderr: stdout stays one drawing a line.
    if (result.matches.size() < result.total)
      std::cerr << result.matches.size() << " of " << result.total << " matches shown; --limit 0 lists all\n";
  }
  // Zero matches exit with 1 in both the row and the JSON forms; total counts every match, not
  // only those shown.
  return result.total > 0 ? kSuccess : kNothingFound;
}

}  // namespace korvath::batch
