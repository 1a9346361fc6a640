/*
 * Runs the batch "cutplan" subcommand. It turns the options, or the defaults of the chosen unit
 * system, into one StockRule. It reads the pieces CSV and plans every section with that same rule.
 * It prints the reading and planning problems to stderr in file-line order, then writes
 * CutPlan.csv and prints a summary table. Rows that fail do not stop the others. Only unreadable
 * columns stop the run before planning.
 */
#include "cutplan_command.h"

#include <QCommandLineParser>
#include <algorithm>
#include <iostream>

#include "batch_command.h"
#include "cutting/cut_plan.h"
#include "cutting/piece_list.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"

namespace korvath::batch {
namespace {

constexpr const char* kUsage =
    "PIECES.csv [--stock 6000,12000] [--kerf 3] [--trim 0] [--remnant 1000] [--out DIR] [--units Metric|Inches]";
constexpr const char* kDescription =
    "Plans the pieces of PIECES.csv on stock bars: the fewest bars, then the least stock. PIECES.csv has a\n"
    "title row naming the columns SECTION, LENGTH and QTY, and MARK if wanted; each section is planned on\n"
    "its own. Every piece takes its length and one saw kerf after it; each bar loses the trim at both ends.\n"
    "Writes CutPlan.csv to DIR (the current folder without --out): a line for each piece cut and one for each\n"
    "bar's offcut (REMNANT when as long as --remnant or longer, else SCRAP), and prints the summary of each\n"
    "section. Lengths in millimetres, or inches with --units Inches. A row that cannot be planned is a\n"
    "problem line with its line number (exit code 4); the other rows are still planned.";

// Default option texts, kept as text so they pass through the same length parsing and checks as
// typed values.
struct Defaults {
  const char* stock;
  const char* kerf;
  const char* remnant;
};
// Millimetres: bars of 6000 and 12000, a kerf of 3 and remnants from 1000.
constexpr Defaults kMetric{"6000,12000", "3", "1000"};
// Inches: the same rule in inch values.
constexpr Defaults kInches{"240,480", "0.125", "36"};

// An empty optional when lengthValue does not accept the text.
std::optional<double> optionLength(const QString& text) {
  const std::string bytes = text.toStdString();
  return lengthValue(bytes);
}

// Pads every column except the last to its widest cell plus two spaces, so "IPE200" in a column 6
// wide becomes 8 characters. Rows may differ in length because widths grows as longer rows appear.
void printTable(std::ostream& out, const std::vector<std::vector<std::string>>& table) {
  std::vector<std::size_t> widths;
  for (const auto& row : table)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], row[c].size());
    }
  for (const auto& row : table) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::string cell = row[c];
      // The last cell is left unpadded, so lines carry no trailing blanks.
      if (c + 1 < row.size()) cell.resize(widths[c] + 2, ' ');
      line += cell;
    }
    out << line << "\n";
  }
}

}  // namespace

int runCutplan(const QStringList& arguments) {
  SubcommandParser command("cutplan", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("PIECES.csv", "The pieces: SECTION, LENGTH, QTY and MARK if wanted.");
  parser.addOptions({
      {"stock", "The stock lengths on offer, separated by commas (6000,12000 mm; 240,480 in).", "LENGTHS"},
      {"kerf", "The saw kerf (3 mm; 0.125 in).", "LENGTH"},
      {"trim", "The trim cut off each end of a bar (0).", "LENGTH"},
      {"remnant", "The shortest offcut kept as a remnant (1000 mm; 36 in).", "LENGTH"},
      {"out", "The folder CutPlan.csv is written to (the current folder).", "DIR"},
      {"units", "Unit system of the lengths: Metric (millimetres, the default) or Inches.", "UNITS"},
  });
  if (std::optional<int> done = command.parse(arguments)) return *done;
  if (parser.positionalArguments().size() != 1) return command.usageError("expected one file of pieces");

  UnitSystem units = UnitSystem::Metric;
  // The match is exact and case-sensitive, so "inches" is a usage error.
  if (parser.isSet("units")) {
    if (parser.value("units") == "Inches")
      units = UnitSystem::Inches;
    else if (parser.value("units") != "Metric")
      return command.usageError("--units takes Metric or Inches");
  }
  const Defaults& defaults = units == UnitSystem::Metric ? kMetric : kInches;
  StockRule rule;
  const QString stockText = parser.isSet("stock") ? parser.value("stock") : QString(defaults.stock);
  for (const QString& part : stockText.split(',')) {
    const std::optional<double> length = optionLength(part);
    // The negated test rejects zero and negative lengths, and would also reject a NaN, for which
    // every comparison is false.
    if (!length || !(*length > 0)) return command.usageError("--stock takes positive lengths separated by commas");
    rule.lengths.push_back(*length);
  }
  // Ascending order makes back() the longest bar, which the trim check below relies on.
  std::sort(rule.lengths.begin(), rule.lengths.end());
  // Pointers into the rule's fields let one loop parse, check and store kerf, trim and remnant.
  const std::pair<const char*, double*> measures[] = {{"kerf", &rule.kerf}, {"trim", &rule.trim}, {"remnant", &rule.shortestRemnant}};
  for (const auto& [name, value] : measures) {
    // Kerf and remnant default per unit system, while trim defaults to 0 in both.
    const QString given = parser.isSet(name) ? parser.value(name)
                          : std::string_view(name) == "kerf"    ? QString(defaults.kerf)
                          : std::string_view(name) == "remnant" ? QString(defaults.remnant)
                                                                : QString("0");
    const std::optional<double> length = optionLength(given);
    if (!length || *length < 0) return command.usageError(std::string("--") + name + " takes a length of 0 or more");
    *value = *length;
  }
  // Both trims must leave some bar. For example, a longest bar of 6000 with trim 3000 gives 6000 >
  // 6000, which is false, so it is refused; trim 2999 leaves 2.
  if (!(rule.lengths.back() > 2 * rule.trim)) return command.usageError("the trims take the whole of the longest bar");

  const std::filesystem::path input = bytesOf(parser.positionalArguments().front());
  const std::filesystem::path folder = parser.isSet("out") ? std::filesystem::path(bytesOf(parser.value("out"))) : ".";
  // The output folder is checked before the pieces file is read, so an unwritable --out fails
  // before any planning.
  if (std::optional<std::string> why = unwritableFolder(folder)) return fail(kNotWritten, *why);
  const std::optional<std::string> content = readWholeFile(input, FileKind::List);
  if (!content) return fail(kReportedErrors, unreadableFileReason(input, FileKind::List));

  const PieceListReading reading = ReadPieceList(*content);
  std::vector<CutProblem> problems = reading.problems;
  CutPlan plan;
  // Without readable columns there is nothing to plan; the reading problems are still printed and
  // the run ends with kReportedErrors.
  if (reading.columnsRead) {
    // The lambda ignores both strings it is given, so every section is planned with the same stock
    // rule.
    plan = PlanCuts(reading.pieces, [&](const std::string&, const std::string&) { return rule; });
    problems.insert(problems.end(), plan.problems.begin(), plan.problems.end());
  }
  // Problems by their line, as the file reads.
  std::stable_sort(problems.begin(), problems.end(), [](const CutProblem& a, const CutProblem& b) {
    const auto number = [](const std::string& source) { return LeadingNumber(source.substr(source.find(' ') + 1)); };
    return number(a.source) < number(b.source);
  });
  for (const CutProblem& problem : problems)
    std::cerr << kProgram << ": " << input.string() << ": " << problem.source << ": " << problem.text << "\n";
  if (!reading.columnsRead) return kReportedErrors;

  const std::filesystem::path output = folder / "CutPlan.csv";
  std::error_code made;
  // Makes --out if it does not exist yet; an existing folder is not an error.
  std::filesystem::create_directories(folder, made);
  if (made) return fail(kNotWritten, folder.string() + ": " + made.message());
  if (std::error_code error = writeFileReplacing(output, cutPlanCsv(plan)))
    return fail(kNotWritten, output.string() + ": " + error.message());
  std::cout << "Lengths in " << lengthUnitText(units) << "; kerf " << lengthText(rule.kerf) << ", trim "
            << lengthText(rule.trim) << " at each end.\n";
  printTable(std::cout, summaryTable(plan));
  std::cout << "Written: " << output.string() << "\n";
  // The plan is written even when rows were left out, but their problems still make the exit code
  // kReportedErrors.
  return problems.empty() ? kSuccess : kReportedErrors;
}

}  // namespace korvath::batch
