/*
 * Implements the `select` subcommand. It parses the arguments, reads the duty list before starting
 * the tree, then builds a ratings index for the chosen units and a mass source from the session. A
 * `DutySelector` combines the two, and `SelectDuties` gives one outcome per duty. The outcomes are
 * written as a project report and, with --log, as a log, and each path written is printed. The
 * duty list's own problems and the unchosen duties are then merged, sorted by line and printed to
 * stderr with a count. Duties that fail do not stop the others from being written.
 */
#include "select_command.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "app/duty_selection.h"
#include "batch_command.h"
#include "catalogue/duty_list.h"
#include "catalogue/standard_ratings.h"
#include "ground/file_io.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// Usage line and help text given to `SubcommandParser`.
constexpr const char* kUsage = "DUTIES.csv --out REPORT.csv [--log LOG.csv] [options]";
constexpr const char* kDescription =
    "Chooses a standard for each duty of DUTIES.csv (a title line naming the columns TAG, TYPE, NB, LOAD,\n"
    "L, H, L1, L2, QTY, NOTE; any but TAG and TYPE may be empty). TYPE is a support type (\"goal post\",\n"
    "\"shoe with line stop\", \"u-bolt\") or a series (\"PS-36\"); NB a pipe size in any spelling the search\n"
    "takes (\"8in\", \"DN200\", \"200 NB\"); LOAD a load with its unit (\"2500kg\", \"24.5kN\" taken with\n"
    "g = 9.80665 m/s2, \"5500lb\"; a bare number is kg in the metric tree and lb in the inch tree); the\n"
    "lengths are in the --units tree's units. Of the standards of that type whose ratings cover the duty\n"
    "(the bore matches, every rated load is at least the load, every maximum of a length at least the\n"
    "length, a fixed-height standard is as high as H), the one of least mass at the duty's lengths is\n"
    "chosen, ties in catalogue order. REPORT.csv is written as a project report (the note is the tag and\n"
    "the duty's note, the row repeated QTY times); --log writes tag, standard, mass, utilisation, limits\n"
    "used, runner-up and its mass. A duty nothing covers, or whose TYPE, NB, LOAD or lengths do not read,\n"
    "is listed on stderr with the nearest miss and why (exit code 4); the other duties are still written.";

}  // namespace

int runSelect(const QStringList& arguments) {
  SubcommandParser command("select", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("DUTIES.csv", "The duty list: TAG, TYPE, NB, LOAD, L, H, L1, L2, QTY, NOTE.");
  parser.addOptions({
      {{"o", "out"}, "The project report to write (required; replaced when it exists).", "REPORT.csv"},
      {"log", "Also write the choices: tag, standard, mass, utilisation, limits used, runner-up.", "LOG.csv"},
  });
  command.addTreeOptions();
  if (std::optional<int> done = command.parse(arguments)) return *done;

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1 || positional.front().isEmpty()) return command.usageError("expected one duty list");
  const std::string out = bytesOf(parser.value("out"));
  if (out.empty()) return command.usageError("--out REPORT.csv is required");
  const std::string log = bytesOf(parser.value("log"));
  // --log given with an empty value is refused; when --log is absent, `log` is empty and no log is
  // written.
  if (parser.isSet("log") && log.empty()) return command.usageError("--log takes a file name");
  TreeOptions treeOptions;
  if (std::optional<std::string> problem = command.readTreeOptions(treeOptions)) return command.usageError(*problem);

  const fs::path dutiesFile = bytesOf(positional.front());
  const std::optional<std::string> content = readWholeFile(dutiesFile, FileKind::Report);
  // An unreadable duty list ends the run before the tree is started, with the reason from
  // `unreadableFileReason`.
  if (!content) return fail(kReportedErrors, dutiesFile.string() + " cannot be read: " + unreadableFileReason(dutiesFile, FileKind::Report));
  // Lines that are no duty do not stop the run; they are collected in `list.problems` and reported
  // at the end.
  const DutyList list = readDutyList(*content);

  BatchSession batch;
  if (std::optional<int> failed = batch.start(treeOptions)) return *failed;
  Session& session = batch.session();
  // Needs the base folder, so it is built only after `batch.start`; the units decide which tree's
  // ratings are indexed.
  const RatingsIndex ratings = RatingsIndex::build(batch.base(), treeOptions.units);
  CatalogueMasses masses(session.support, session.references, session.ui);
  // The selector is built from `ratings` and `masses`; both locals stay alive until the end of the
  // function, beyond `SelectDuties`.
  DutySelector selector(ratings, masses);
  const std::vector<DutyOutcome> outcomes = SelectDuties(list.duties, selector);

  // The report is written first; if it fails, the run ends and no log is attempted.
  if (std::error_code error = writeFileReplacing(out, dutyReportText(outcomes)))
    return fail(kNotWritten, "cannot write " + out + ": " + error.message());
  std::error_code error;
  std::cout << fs::absolute(out, error).string() << "\n";
  if (!log.empty()) {
    // The log takes the units so that its masses and limits match the tree that was used.
    if (std::error_code failed = writeFileReplacing(log, dutyLogText(outcomes, treeOptions.units)))
      return fail(kNotWritten, "cannot write " + log + ": " + failed.message());
    std::cout << fs::absolute(log, error).string() << "\n";
  }

  // The lines that are no duty and the duties without a choice, in the list's order.
  std::vector<DutyListProblem> problems = list.problems;
  // Counts duties with a choice, for the summary line; every other outcome becomes a problem
  // carrying the duty's line.
  int chosen = 0;
  for (const DutyOutcome& outcome : outcomes) {
    if (outcome.chosen)
      ++chosen;
    else
      problems.push_back({outcome.duty.line, outcome.problem});
  }
  // Stable, so on a shared line the list's own problems stay ahead of the selection problem that
  // was appended later.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const DutyListProblem& a, const DutyListProblem& b) { return a.line < b.line; });
  for (const DutyListProblem& problem : problems)
    std::cerr << dutiesFile.string() << ": line " << problem.line << ": " << problem.text << "\n";
  // For example, "8 of 10 duties chosen"; the total counts duties read, not the file's lines.
  std::cerr << chosen << " of " << outcomes.size() << " duties chosen\n";
  // Exit code 4 when any line or duty failed or a message was shown, although the report was still
  // written.
  return !problems.empty() || batch.ui().shown() > 0 ? kReportedErrors : kSuccess;
}

}  // namespace korvath::batch
