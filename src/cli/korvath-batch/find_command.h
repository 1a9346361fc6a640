#pragma once
// korvath-batch find: the drawings a search finds, as the frame's search
// field lists them, one a line or as JSON for scripts.
#include <QStringList>

namespace korvath::batch {

int runFind(const QStringList& arguments);

}  // namespace korvath::batch
