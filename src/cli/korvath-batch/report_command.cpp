/*
 * Implements the `report` subcommand. It checks the arguments and the output folder, then reads
 * the report before the tree is started, so a file that is no report fails without that cost.
 * After `batch.start` it fills in the context's base folder and drawn lengths and hands the rows
 * to `WriteReportLists`. It then prints the four list paths to stdout and the left-out rows to
 * stderr. Every field the context needs must be set before that call, and `drawnLengths` must
 * still be in scope while it runs.
 */
#include "report_command.h"

#include <unistd.h>

#include <iostream>
#include <system_error>

#include "batch_command.h"
#include "problem_lines.h"
#include "app/drawn_lengths.h"
#include "ground/data_tree.h"
#include "reports/reports_window_model.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// Usage line and long help text, passed to `SubcommandParser`, which shows them for the
// subcommand.
constexpr const char* kUsage = "REPORT.csv --out DIR [options]";
constexpr const char* kDescription =
    "Loads the project report REPORT.csv as Load Report does and writes its summary, material list and\n"
    "drawing list into DIR as Load to Excel writes them: ReportSummaryFile.csv, ReportMaterialList.csv and\n"
    "ReportDrawingList.csv, and the material list with its unit masses and masses (kg, or lb with --units\n"
    "Inches) as ReportMassList.csv (existing files of those names are replaced; DIR is made when missing).\n"
    "The material list follows --units and --steel. A file that is not a valid report is refused with the\n"
    "program's message. A row the lists cannot hold (a drawing not in the catalogue or the sort-order\n"
    "file, a length that is not a number from 0 up, no parts list through PathFinder.txt) and a material\n"
    "missing from MasterMaterialsIndex.csv are left out and listed with their report lines (exit code 4).\n"
    "Prints the paths written.";

}  // namespace

int runReport(const QStringList& arguments) {
  SubcommandParser command("report", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("REPORT.csv", "The project report: SUPPORT NUMBER, L=, H=, L1=, L2=, CUSTOM NOTE.");
  parser.addOption({{"o", "out"}, "The folder to write the three lists into (required).", "DIR"});
  command.addTreeOptions();
  if (std::optional<int> done = command.parse(arguments)) return *done;

  const QStringList positional = parser.positionalArguments();
  // Exactly one non-empty positional argument is accepted; zero, two or an empty string are usage
  // errors.
  if (positional.size() != 1 || positional.front().isEmpty()) return command.usageError("expected one report file");
  const std::string out = bytesOf(parser.value("out"));
  if (out.empty()) return command.usageError("--out DIR is required");
  TreeOptions treeOptions;
  if (std::optional<std::string> problem = command.readTreeOptions(treeOptions)) return command.usageError(*problem);
  const fs::path folder = out;
  // The output folder is checked before the report is read or the tree started, so a bad --out
  // fails early with kNotWritten.
  if (std::optional<std::string> problem = unwritableFolder(folder)) return fail(kNotWritten, *problem);

  BatchSession batch;
  Session& session = batch.session();
  const fs::path reportFile = bytesOf(positional.front());
  // Read first: a file that is no report needs no tree.
  ReportContext context{{}, session.support, session.references, session.ui, kDefaultSupportEmail, {}};
  // A report that cannot be opened ends here with the code `unreadableReport` gives; one that
  // opens but does not parse ends with kReportedErrors.
  if (std::optional<int> unreadable = unreadableReport(reportFile)) return *unreadable;
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(reportFile, context);
  if (!rows) return fail(kReportedErrors, reportFile.string() + " is not a valid report; nothing written");

  if (std::optional<int> failed = batch.start(treeOptions)) return *failed;
  // The base folder exists only after `batch.start`, which is why reading comes first and this
  // assignment comes after.
  context.baseFolder = batch.base();
  std::error_code error;
  // The error_code overload does not throw; a folder that already exists is no error.
  fs::create_directories(folder, error);
  if (error) return fail(kNotWritten, "cannot make the folder " + folder.string() + ": " + error.message());

  // Each length as its drawing is made: the standards are set up to find which are open.
  StandardLengths drawnLengths(session.support, session.references);
  // The context keeps only this address, so `drawnLengths` must stay alive until
  // `WriteReportLists` returns.
  context.drawnLengths = &drawnLengths;
  // The rows are moved in and not used afterwards.
  const ReportListsWritten lists = WriteReportLists(std::move(*rows), folder, context);
  if (!lists.written) return fail(kNotWritten, "the lists were not all written");
  for (GensetsFile list : {GensetsFile::ReportSummary, GensetsFile::ReportMaterialList, GensetsFile::ReportDrawingList,
                           GensetsFile::ReportMassList}) {
    const fs::path file = folder / std::string(gensetsFileName(list));
    // When the absolute path cannot be formed, the path as given on the command line is printed
    // instead.
    const fs::path written = fs::absolute(file, error);
    std::cout << (error ? file : written).string() << "\n";
  }
  printReportProblems(std::cerr, lists.problems);
  // The lists are written either way; exit code 4 means a message was shown or at least one row
  // was left out.
  return batch.ui().shown() > 0 || !lists.problems.empty() ? kReportedErrors : kSuccess;
}

}  // namespace korvath::batch
