/*
 * Collects and words the problems found in report rows. checkReportRows marks each row usable or
 * records a problem in ReportProblems. ReportProblems groups report lines under one entry per
 * distinct support number and reason, in first-seen order. linesText, problemText, problemsSummary
 * and problemRows turn those entries into text for the lists.
 */
#include "reports/report_problems.h"

#include <optional>
#include <unordered_set>

#include "catalogue/catalogue_table.h"
#include "ground/data_tree.h"
#include "ground/number_text.h"
#include "units/length_text.h"

namespace korvath {
namespace {

// The columns are checked in the order L=, H=, L1=, L2=, and only the first problem found is
// returned.
std::optional<std::string> lengthProblem(const ReportRow& row) {
  const std::array<std::pair<std::string_view, const std::string*>, 4> lengths = {
      {{"L=", &row.lengthL}, {"H=", &row.lengthH}, {"L1=", &row.lengthL1}, {"L2=", &row.lengthL2}}};
  for (const auto& [column, text] : lengths)
    if (std::optional<std::string> problem = reportLengthProblem(column, *text)) return problem;
  return std::nullopt;
}

}  // namespace

void ReportProblems::add(int line, std::string_view supportNumber, std::string reason) {
  std::string key(supportNumber);
  // The NUL separator keeps ("A", "BC") and ("AB", "C") from sharing a key.
  key += '\0';
  key += reason;
  // A new key maps to the index the entry is about to take; a repeated key finds its entry, and
  // lines are appended in call order.
  auto [at, added] = byKey_.try_emplace(std::move(key), entries_.size());
  if (added) entries_.push_back({std::string(supportNumber), std::move(reason), {}});
  entries_[at->second].lines.push_back(line);
}

std::size_t ReportProblems::lineCount() const {
  std::size_t count = 0;
  for (const ReportProblem& entry : entries_) count += entry.lines.size();
  return count;
}

// Runs of consecutive lines join: {3,4,5,9,10,12} gives "3-5, 9, 10, 12", since a run of two is
// written with a comma. Only ascending neighbours form runs.
std::string linesText(const std::vector<int>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t last = i;
    while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(lines[i]);
    if (last > i) text += (last == i + 1 ? ", " : "-") + std::to_string(lines[last]);
    i = last + 1;
  }
  return text;
}

std::string problemText(const ReportProblem& problem) {
  // "lines" is used whenever more than one line is listed, even when they form a single range.
  const bool several = problem.lines.size() > 1;
  std::string text = (several ? "lines " : "line ") + linesText(problem.lines) + ": ";
  if (!problem.supportNumber.empty()) text += problem.supportNumber + ": ";
  return text + problem.reason;
}

std::string problemsSummary(const ReportProblems& problems) {
  // This text stands in for the count when nothing was left out.
  if (problems.empty()) return "No rows or materials left out";
  const std::size_t lines = problems.lineCount();
  return std::to_string(lines) + (lines == 1 ? " report line" : " report lines") + " with something left out (" +
         std::to_string(problems.entries().size()) + (problems.entries().size() == 1 ? " problem)" : " problems)");
}

std::vector<std::array<std::string, 3>> problemRows(const ReportProblems& problems) {
  std::vector<std::array<std::string, 3>> rows;
  for (const ReportProblem& problem : problems.entries())
    rows.push_back({linesText(problem.lines), problem.supportNumber, problem.reason});
  return rows;
}

std::vector<bool> checkReportRows(const std::vector<ReportRow>& rows, const RowCheckSources& sources,
                                  ReportProblems& problems) {
  // The set holds views into the sort order's strings, so it is only good while `sources` lives.
  std::unordered_set<std::string_view> listed;
  if (sources.sortOrder) listed.insert(sources.sortOrder->begin(), sources.sortOrder->end());
  const std::string sortOrderName(gensetsFileName(GensetsFile::SortOrder));
  // What is wrong with a drawing number does not depend on the row: found once.
  struct DrawingCheck {
    bool inCatalogue = false;
    std::optional<std::string> problem;
  };
  // The cache is keyed by views of the rows' support numbers, so it is only good while `rows`
  // lives.
  std::unordered_map<std::string_view, DrawingCheck> checked;
  const auto checkDrawing = [&](const std::string& number) -> const DrawingCheck& {
    auto [at, added] = checked.try_emplace(number);
    DrawingCheck& check = at->second;
    if (!added) return check;
    // The checks run in order, catalogue then sort-order listing (only when a sort order is given)
    // then parts list, and the first failure is kept.
    check.inCatalogue = Catalogue::instance().find(number) != nullptr;
    if (!check.inCatalogue)
      check.problem = "not a drawing of the catalogue";
    else if (sources.sortOrder && !listed.contains(number))
      check.problem = "not listed in " + sortOrderName;
    else
      check.problem = sources.partsLists.problemFor(number);
    return check;
  };

  // The result runs parallel to `rows`: a row is usable only when it passes every check.
  std::vector<bool> usable(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReportRow& row = rows[i];
    // A line with the wrong number of values is reported with both counts and not checked further.
    if (row.valuesOnLine != kReportLineValues) {
      problems.add(row.line, row.supportNumber,
                   wholeNumberText(static_cast<std::int64_t>(row.valuesOnLine)) + " values where a report line has " +
                       wholeNumberText(static_cast<std::int64_t>(kReportLineValues)) + "; left out of the lists");
      continue;
    }
    // A row holding nothing is skipped without a problem and stays unusable.
    if (holdsNothing(row)) continue;
    const DrawingCheck& drawing = checkDrawing(row.supportNumber);
    // An unknown drawing is said as such; otherwise a bad length comes first.
    std::optional<std::string> reason = drawing.inCatalogue ? lengthProblem(row) : std::nullopt;
    if (!reason) reason = drawing.problem;
    if (reason)
      problems.add(row.line, row.supportNumber, *reason + "; left out of the lists");
    else
      usable[i] = true;
  }
  return usable;
}

}  // namespace korvath
