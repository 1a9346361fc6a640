#pragma once
// The worker processes of a project run. Qt's PDF writer and the font
// libraries under it are not safe to share between threads, so drawings are
// produced in processes of their own, each with its own Qt: this program
// started again as `korvath-batch project-worker`, fed requests on its
// standard input and answering on its standard output. A worker that stops
// (a crash, a kill) loses only the drawings it held; they are reported, not
// produced, and the other workers go on with the rest.
#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "worker_protocol.h"

namespace korvath::batch {

// The hidden subcommand the workers run.
inline constexpr const char* kWorkerCommand = "project-worker";

class WorkerPool {
 public:
  // Starts up to `count` workers, each sent the set-up. Fewer start when the
  // system refuses processes; see started().
  WorkerPool(unsigned count, const WorkerSetup& setup);
  // Ends the workers (their input closed, or a SIGTERM when they hold work)
  // and waits for each, so none outlives the run.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::size_t started() const noexcept { return workers_.size(); }
  // Why no worker started, when none did.
  const std::string& startProblem() const noexcept { return startProblem_; }

  // Hands the requests out in order, a few at a time to each worker, and
  // gives every reply to `done` as it comes. A request whose worker stopped
  // comes back skipped with the reason. An interruption of the run ends the
  // workers before it removes the folder they write into (temporary_files.h).
  void run(const std::vector<DrawingRequest>& requests, const std::function<void(const DrawingReply&)>& done);

 private:
  struct Worker {
    pid_t pid = -1;
    int input = -1;   // its standard input: requests
    int output = -1;  // its standard output: replies
    MessageReader reader;
    std::deque<std::size_t> held;  // indexes of the requests sent and not answered
    bool running = true;
  };

  bool start(const WorkerSetup& setup);
  // Reads what the worker wrote; false once it has stopped or said something that is no reply.
  bool readReplies(Worker& worker, const std::vector<DrawingRequest>& requests,
                   const std::function<void(const DrawingReply&)>& done);
  // Waits for a worker that has stopped and hands its requests back skipped.
  void stopped(Worker& worker, const std::vector<DrawingRequest>& requests,
               const std::function<void(const DrawingReply&)>& done);
  void closeInput(Worker& worker);

  std::vector<Worker> workers_;
  std::string startProblem_;
  struct sigaction previousPipeAction_;
};

}  // namespace korvath::batch
