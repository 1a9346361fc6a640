#pragma once
// korvath-batch cutplan: a cutting plan for a fabricator's own list of pieces.
#include <QStringList>

namespace korvath::batch {

int runCutplan(const QStringList& arguments);

}  // namespace korvath::batch
