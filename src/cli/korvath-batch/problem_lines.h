#pragma once
// The report rows and materials a command leaves out of its lists, one line
// each on the error stream: "korvath-batch: left out: line 4: PS-99-01-A: ...".
#include <ostream>

#include "reports/report_problems.h"

namespace korvath::batch {

void printReportProblems(std::ostream& out, const ReportProblems& problems);

}  // namespace korvath::batch
