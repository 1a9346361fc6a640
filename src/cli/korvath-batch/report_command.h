#pragma once
// korvath-batch report: a project report's summary, material list and drawing
// list as the spreadsheet files Load to Excel writes.
#include <QStringList>

namespace korvath::batch {

int runReport(const QStringList& arguments);

}  // namespace korvath::batch
