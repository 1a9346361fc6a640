#include "project_production.h"

#include <malloc.h>

#include <algorithm>
#include <iostream>

#include "batch_command.h"
#include "worker_pool.h"

namespace korvath::batch {
namespace {

void produceHere(const std::vector<DrawingRequest>& requests, const WorkerSetup& setup, const RunStart& start,
                 const std::function<void(const DrawingReply&)>& done) {
  for (const DrawingRequest& request : requests)
    done({request.index, produceDrawing(request.job, start, setup.folder, setup.stamp)});
}

}  // namespace

void keepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

void produceDrawings(const std::vector<DrawingRequest>& requests, unsigned jobs, const WorkerSetup& setup,
                     const RunStart& start, const std::function<void(const DrawingReply&)>& done) {
  // Starting a worker (Qt, fonts, the session) costs about what ten
  // drawings take to make: a worker is started only for a good many of them.
  constexpr std::size_t kLeastDrawingsPerWorker = 8;
  const auto workers = static_cast<unsigned>(std::min<std::size_t>(jobs, requests.size() / kLeastDrawingsPerWorker));
  if (workers <= 1) return produceHere(requests, setup, start, done);
  WorkerPool pool(workers, setup);
  if (pool.started() == 0) {
    std::cerr << kProgram << ": no worker process could be started (" << pool.startProblem()
              << "); the drawings are produced one at a time\n";
    return produceHere(requests, setup, start, done);
  }
  pool.run(requests, done);
}

}  // namespace korvath::batch
