#pragma once
// The drawings of a project run produced one after the other in this
// process for one job (or a few drawings), or side by side in worker
// processes for more (see worker_pool.h). Either way every drawing is made
// by produceDrawing from the same start, so the files are the same whatever
// the number of jobs.
#include <functional>
#include <vector>

#include "drawing_production.h"
#include "worker_protocol.h"

namespace korvath::batch {

// Making a drawing allocates and frees buffers of a few megabytes (the
// drawing files, Qt's PDF streams): the C library's allocator would give each
// back to the system and fault it in again for the next drawing, a third of
// the time spent. A process that makes many drawings keeps them instead.
void keepFreedMemoryForReuse();

// Produces the requests into setup.folder and gives each outcome to `done`
// as it comes (not in order). This process starts from `start`; workers
// start on setup's tree as this process did. Every request is answered.
void produceDrawings(const std::vector<DrawingRequest>& requests, unsigned jobs, const WorkerSetup& setup,
                     const RunStart& start, const std::function<void(const DrawingReply&)>& done);

}  // namespace korvath::batch
