/*
 * Stamps report files and reads rows back from a LoadedReport. Its kept rows and its left-out rows
 * together make up every row in file order. Summary and drawing-list rows are built on demand from
 * summary places that index the kept rows.
 */
#include "reports/loaded_report.h"

#include <algorithm>
#include <system_error>

namespace korvath {

std::optional<ReportFileStamp> stampOfReportFile(const std::string& path) {
  std::error_code error;
  // The error_code overloads are used, so a missing or unreadable file gives nothing instead of
  // throwing.
  ReportFileStamp stamp{path, std::filesystem::file_size(path, error), {}};
  if (error) return std::nullopt;
  stamp.modified = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return stamp;
}

// leftOut must be sorted by place for the binary search; e.g. with rows left out at places 2 and
// 5, row(4) has one left out before it and reads rows[3].
const ReportRow& LoadedReport::row(std::size_t i) const {
  // The rows left out before row i, and whether it is one of them.
  const auto after = std::lower_bound(leftOut.begin(), leftOut.end(), i,
                                      [](const auto& entry, std::size_t place) { return entry.first < place; });
  if (after != leftOut.end() && after->first == i) return after->second;
  return rows[i - static_cast<std::size_t>(after - leftOut.begin())];
}

SummaryRow LoadedReport::summaryRow(std::size_t i) const {
  const SummaryPlace& place = summary[i];
  const ReportRow& r = rows[place.row];
  return {r.supportNumber, r.lengthL,   r.lengthH, r.lengthL1, r.lengthL2, r.customNote,
          std::to_string(place.count), descriptionOf(r)};
}

DrawingListRow LoadedReport::drawingListRow(std::size_t i) const {
  const std::string& number = rows[summary[i].row].supportNumber;
  return {number, titles.find(number)};
}

}  // namespace korvath
