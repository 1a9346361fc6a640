#pragma once
// The lists of a project run describe what its folder holds: when a drawing
// of the summary could not be produced, or report rows never reached the
// summary, the lists are built again from the report rows of the drawings
// that were produced.
#include <vector>

#include "ground/report_row.h"
#include "reports/aggregation.h"

namespace korvath::batch {

// The report's rows that the summary rows stand for (equal in the six fields
// a report file gives), in the report's order.
std::vector<ReportRow> reportRowsOf(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summaryRows);

}  // namespace korvath::batch
