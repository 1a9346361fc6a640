#pragma once
// "Sample Report.csv": a small project's support schedule in the report format.
#include <string>

namespace korvath::datagen {

std::string sampleReportContent();

}  // namespace korvath::datagen
