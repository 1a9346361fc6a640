/*
 * Keeps the report rows whose six file fields equal those of some summary row, comparing the
 * fields as one tuple looked up in an ordered set.
 */
#include "project_lists.h"

#include <set>
#include <tuple>

namespace korvath::batch {
namespace {

using FileFields = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;

FileFields fileFieldsOf(const ReportRow& row) {
  return {row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote};
}

FileFields fileFieldsOf(const SummaryRow& row) {
  return {row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote};
}

}  // namespace

std::vector<ReportRow> reportRowsOf(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summaryRows) {
  // Duplicates in either list do no harm: the set holds each combination once, and every report
  // row that matches is kept, in the report's order.
  std::set<FileFields> wanted;
  for (const SummaryRow& row : summaryRows) wanted.insert(fileFieldsOf(row));
  std::vector<ReportRow> kept;
  for (const ReportRow& row : rows)
    if (wanted.count(fileFieldsOf(row))) kept.push_back(row);
  return kept;
}

}  // namespace korvath::batch
