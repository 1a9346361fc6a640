#pragma once
// korvath-batch check: the consistency check of a DATA tree against the
// catalogue, one line per problem.
#include <QStringList>

namespace korvath::batch {

int runCheck(const QStringList& arguments);

}  // namespace korvath::batch
