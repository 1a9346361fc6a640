// The sort-order file of the project summary: the input as SortOrderFile.txt,
// ordering the distinct rows of a fixed report, alone and inside the whole
// summary build. The rows placed are the report's own, each drawing number's
// rows together and in first-appearance order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/support_list.h"
#include "fuzz_support.h"
#include "reports/aggregation.h"

using namespace korvath;

namespace {

std::vector<ReportRow> reportRows() {
  std::vector<ReportRow> rows;
  for (std::string_view number : fuzz::kReportStandards) {
    rows.push_back({std::string(number), "500", "300", "0", "0", "LINE 6-P-1001", {}});
    rows.push_back({std::string(number), "500", "300", "0", "0", "LINE 6-P-1001", {}});
    rows.push_back({std::string(number), "750", "300", "0", "0", "RACK GRID C2", {}});
  }
  rows.push_back({"PS-07-14-A", "0", "0", "0", "0", "", {}});
  rows.push_back({"", "", "", "", "", "", {}});  // never kept
  return rows;
}

// Every row placed is a distinct row of the report, and a drawing number's
// rows come together, all of them, in the order they were found.
void checkOrder(const std::vector<SummaryRow>& sorted, const std::vector<SummaryRow>& unique) {
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t placed = 0;
    for (const SummaryRow& row : unique) {
      if (row.supportNumber != sorted[i].supportNumber) continue;
      if (i + placed >= sorted.size() || !(sorted[i + placed] == row))
        fuzz::fail("a drawing number's rows are not placed together in report order");
      ++placed;
    }
    if (placed == 0) fuzz::fail("a row placed that the report does not hold");
    i += placed;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::writeReportTree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GensetsInput input(GensetsFile::SortOrder, data, size);
  const std::vector<ReportRow> rows = reportRows();
  std::vector<SummaryRow> unique = DetermineUniqueItems(rows);
  TotalUniqueItems(unique, rows);
  const std::vector<SummaryRow> sorted = SortInSortOrder(unique, input.base, input.ui);
  if (input.ui.count != 0) fuzz::fail("a sort-order file in place could not be read");
  checkOrder(sorted, unique);
  // Each value places at most the rows of one drawing number.
  if (sorted.size() > unique.size() * (size + 1)) fuzz::fail("more rows placed than the values could place");

  SupportLists lists;
  const std::vector<SummaryRow> summary = BuildSummary(rows, lists, input.base, input.ui);
  if (summary.size() != sorted.size()) fuzz::fail("the summary does not hold the rows the sort order places");
  for (const SummaryRow& row : summary)
    if (row.quantity != "2" && row.quantity != "1") fuzz::fail("a summary quantity the report does not give");
  return 0;
}
