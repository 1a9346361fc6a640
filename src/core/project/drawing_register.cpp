/*
 * Gives an issue status its register text and draws a drawing's identity from a summary or a
 * report row, the same six fields from either.
 */
#include "project/drawing_register.h"

namespace korvath {

std::string_view issueStatusText(IssueStatus status) noexcept {
  switch (status) {
    case IssueStatus::New: return "NEW";
    case IssueStatus::Revised: return "REVISED";
    case IssueStatus::Unchanged: return "UNCHANGED";
    case IssueStatus::Withdrawn: return "WITHDRAWN";
  }
  // A value outside the four enumerators reads as a new issue.
  return "NEW";
}

DrawingIdentity identityOf(const SummaryRow& row) {
  return {row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote};
}

DrawingIdentity identityOf(const ReportRow& row) {
  return {row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote};
}

}  // namespace korvath
