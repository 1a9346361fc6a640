#pragma once
// korvath-batch export: one drawing as a filled-in DXF file, through the same
// dispatch, output options, parts table and writer as EXPORT TO CAD.
#include <QStringList>

namespace korvath::batch {

int runExport(const QStringList& arguments);

}  // namespace korvath::batch
