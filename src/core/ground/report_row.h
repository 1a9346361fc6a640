#pragma once
// One support of a project report, as the report file gives it: texts kept
// exactly as read (no trimming, no conversion).
#include <cstddef>
#include <string>

namespace korvath {

// The values of a report line: support number, L, H, L1, L2 and note.
inline constexpr std::size_t kReportLineValues = 6;

struct ReportRow {
  std::string supportNumber;     // drawing number PS-ss-nn-V
  std::string lengthL;
  std::string lengthH;
  std::string lengthL1;
  std::string lengthL2;
  std::string customNote;
  std::string shortDescription;  // not in the file: the series description
  // The report file's line on which the row begins; 0 for a row not read from a file.
  int line = 0;
  // The values its line held: a line of more or fewer than six is no row of
  // the report (its first values are kept to name it), never shifted into the next.
  std::size_t valuesOnLine = kReportLineValues;

  // Rows are equal by their texts: where a row stands in its file does not count.
  bool operator==(const ReportRow& other) const {
    return supportNumber == other.supportNumber && lengthL == other.lengthL && lengthH == other.lengthH &&
           lengthL1 == other.lengthL1 && lengthL2 == other.lengthL2 && customNote == other.customNote &&
           shortDescription == other.shortDescription && valuesOnLine == other.valuesOnLine;
  }
};

// A row of seven empty texts, such as an empty line of a report gives: no
// support at all (the summary has always passed it over).
inline bool holdsNothing(const ReportRow& row) { return row == ReportRow{}; }

// The lengths L, H, L1 and L2 a support is made with, as texts.
struct SupportLengths {
  std::string l;
  std::string h;
  std::string l1;
  std::string l2;

  bool operator==(const SupportLengths&) const = default;
};

// A row's lengths as the report gives them.
inline SupportLengths lengthsOf(const ReportRow& row) { return {row.lengthL, row.lengthH, row.lengthL1, row.lengthL2}; }

}  // namespace korvath
