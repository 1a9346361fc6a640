#pragma once
// korvath-batch select: the lightest standard for each duty of a duty list,
// written as a project report that `project` and the reports window read.
#include <QStringList>

namespace korvath::batch {

int runSelect(const QStringList& arguments);

}  // namespace korvath::batch
