#pragma once
// korvath-batch project-worker PARENT: a worker process of a project run
// (see worker_pool.h), not a command for people. It reads the set-up and
// then drawing requests on its standard input and answers each on its
// standard output; it ends when its input does or when the run (process
// PARENT) ends.
#include <QStringList>

namespace korvath::batch {

int runProjectWorker(const QStringList& arguments);

}  // namespace korvath::batch
