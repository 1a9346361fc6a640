#pragma once
// What the project lists leave out, and why: every report row that cannot be
// listed (its drawing is not in the catalogue or the sort order, a length is
// not a length, its parts list cannot be reached) and every material that
// the master index does not hold. The command-line tools print them and end
// with exit code 4; the reports window shows their count and list.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "parts/report_parts.h"

namespace korvath {

// Rows of one drawing number left out for one reason are one entry.
struct ReportProblem {
  std::string supportNumber;  // the row's; for a material, the first row that needs it
  std::string reason;         // what is wrong and what is left out
  std::vector<int> lines;     // the report lines concerned, in file order (0: a row not read from a file)

  bool operator==(const ReportProblem&) const = default;
};

class ReportProblems {
 public:
  void add(int line, std::string_view supportNumber, std::string reason);
  const std::vector<ReportProblem>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // The report lines listed, over all entries.
  std::size_t lineCount() const;

 private:
  std::vector<ReportProblem> entries_;
  std::unordered_map<std::string, std::size_t> byKey_;
};

// Lines as a reader takes them in: "4", "4, 9", "4-7, 12" (runs joined).
std::string linesText(const std::vector<int>& lines);

// One line of text per entry: "line 4: PS-99-01-A: not a drawing of the catalogue ...".
std::string problemText(const ReportProblem& problem);

// "No rows or materials left out", "3 report lines with something left out (2 problems)".
std::string problemsSummary(const ReportProblems& problems);

// The list as a window shows it: a heading row, then one row per entry.
inline constexpr std::array<std::string_view, 3> kProblemHeadings = {"REPORT LINES", "SUPPORT", "LEFT OUT"};
std::vector<std::array<std::string, 3>> problemRows(const ReportProblems& problems);

// What the row checks read.
struct RowCheckSources {
  const std::vector<std::string>* sortOrder = nullptr;  // null: the file did not read (said already)
  ReportPartsReader& partsLists;
};

// Which rows the lists may use. A row is left out, with its reason, when its
// drawing number is not a drawing of the catalogue, when a length is neither
// empty nor a length, when the sort-order file does not list its drawing
// number, or when its parts list cannot be reached and read. A row that
// holds nothing is no support and is passed over without a word.
std::vector<bool> checkReportRows(const std::vector<ReportRow>& rows, const RowCheckSources& sources,
                                  ReportProblems& problems);

}  // namespace korvath
