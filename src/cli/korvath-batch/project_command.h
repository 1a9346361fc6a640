#pragma once
// korvath-batch project: every drawing of a project report, as DXF files and
// print pages, with the report's lists as spreadsheet files and a workbook,
// and the whole project as one PDF opened by a cover.
#include <QStringList>

namespace korvath::batch {

int runProject(const QStringList& arguments);

}  // namespace korvath::batch
