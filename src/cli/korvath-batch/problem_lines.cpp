/*
 * Prints each left-out report problem as one error line headed by the program's name.
 */
#include "problem_lines.h"

#include "batch_command.h"

namespace korvath::batch {

void printReportProblems(std::ostream& out, const ReportProblems& problems) {
  for (const ReportProblem& problem : problems.entries())
    out << kProgram << ": left out: " << problemText(problem) << "\n";
}

}  // namespace korvath::batch
