#include "worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ground/temporary_files.h"

extern char** environ;

namespace korvath::batch {
namespace {

// Requests a worker holds at once: the next one waits in its pipe while it
// works on the first, so it never idles for the run to answer.
constexpr std::size_t kHeldPerWorker = 2;

std::string stopReason(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "its worker process stopped: " + std::string(::strsignal(signal)) + " (signal " + std::to_string(signal) + ")";
  }
  if (WIFEXITED(status)) return "its worker process stopped with exit code " + std::to_string(WEXITSTATUS(status));
  return "its worker process stopped";
}

// Waits for a worker to end; from here on an interruption leaves it be.
int waitFor(pid_t pid) {
  letGoOnInterrupt(pid);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 0;
  return status;
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

WorkerPool::WorkerPool(unsigned count, const WorkerSetup& setup) {
  // A worker that stops closes its pipe; writing to it must fail, not end the run.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previousPipeAction_);
  workers_.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    if (!start(setup)) break;
}

WorkerPool::~WorkerPool() {
  // A worker whose input ends finishes what it holds and leaves; one still
  // holding work when the run ends early is told to stop now.
  for (Worker& worker : workers_) {
    if (!worker.running) continue;
    closeInput(worker);
    if (!worker.held.empty()) ::kill(worker.pid, SIGTERM);
  }
  for (Worker& worker : workers_) {
    if (!worker.running) continue;
    waitFor(worker.pid);
    closeFd(worker.output);
  }
  ::sigaction(SIGPIPE, &previousPipeAction_, nullptr);
}

bool WorkerPool::start(const WorkerSetup& setup) {
  int toWorker[2], fromWorker[2];
  if (::pipe2(toWorker, O_CLOEXEC) != 0) {
    startProblem_ = std::strerror(errno);
    return false;
  }
  if (::pipe2(fromWorker, O_CLOEXEC) != 0) {
    startProblem_ = std::strerror(errno);
    ::close(toWorker[0]);
    ::close(toWorker[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
  // The run holds SIGINT and SIGTERM back and ignores SIGPIPE; a worker takes them as any program does.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  // The worker is this very program file, even if it was replaced since the run began.
  std::string program = "korvath-batch", command = kWorkerCommand, parent = std::to_string(::getpid());
  char* arguments[] = {program.data(), command.data(), parent.data(), nullptr};
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(toWorker[0]);
  ::close(fromWorker[1]);
  if (error != 0) {
    startProblem_ = std::strerror(error);
    ::close(toWorker[1]);
    ::close(fromWorker[0]);
    return false;
  }
  endOnInterrupt(pid);
  Worker& worker = workers_.emplace_back();
  worker.pid = pid;
  worker.input = toWorker[1];
  worker.output = fromWorker[0];
  // A worker that cannot take its set-up has stopped; reading its output shows it.
  if (!writeAll(worker.input, encodeMessage(messageOf(setup)))) closeInput(worker);
  return true;
}

void WorkerPool::closeInput(Worker& worker) { closeFd(worker.input); }

bool WorkerPool::readReplies(Worker& worker, const std::vector<DrawingRequest>& requests,
                             const std::function<void(const DrawingReply&)>& done) {
  char buffer[65536];
  const ssize_t got = ::read(worker.output, buffer, sizeof buffer);
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  worker.reader.append(std::string_view(buffer, static_cast<std::size_t>(got)));
  while (std::optional<WorkerMessage> message = worker.reader.next()) {
    const std::optional<DrawingReply> reply = replyFrom(*message);
    const auto held = reply ? std::find(worker.held.begin(), worker.held.end(), reply->index) : worker.held.end();
    // A reply to a request it does not hold: nothing more it says is trusted.
    if (held == worker.held.end() || *held >= requests.size()) return false;
    worker.held.erase(held);
    done(*reply);
  }
  return !worker.reader.damaged();
}

void WorkerPool::stopped(Worker& worker, const std::vector<DrawingRequest>& requests,
                         const std::function<void(const DrawingReply&)>& done) {
  closeInput(worker);
  closeFd(worker.output);
  // It may still run after saying something wrong; it is ended either way.
  ::kill(worker.pid, SIGKILL);
  const std::string reason = stopReason(waitFor(worker.pid));
  worker.running = false;
  for (std::size_t index : worker.held)
    if (index < requests.size()) done({index, DrawingResult::skippedFor(reason)});
  worker.held.clear();
}

void WorkerPool::run(const std::vector<DrawingRequest>& requests,
                     const std::function<void(const DrawingReply&)>& done) {
  std::size_t next = 0;
  std::vector<pollfd> waits;
  std::vector<Worker*> waited;
  for (;;) {
    for (Worker& worker : workers_)
      while (worker.input >= 0 && worker.held.size() < kHeldPerWorker && next < requests.size()) {
        if (!writeAll(worker.input, encodeMessage(messageOf(requests[next])))) {
          closeInput(worker);  // it has stopped; its output ends too
          break;
        }
        worker.held.push_back(next++);
      }

    waits.clear();
    waited.clear();
    bool holding = false;
    for (Worker& worker : workers_) {
      if (!worker.running) continue;
      holding = holding || !worker.held.empty();
      waits.push_back({worker.output, POLLIN, 0});
      waited.push_back(&worker);
    }
    if (!holding && next == requests.size()) return;
    if (waited.empty()) {
      // Every worker has stopped: what is left cannot be produced.
      for (; next < requests.size(); ++next) done({next, DrawingResult::skippedFor("no worker process was left to produce it")});
      return;
    }
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      // Nothing more can be heard from the workers: they are ended and their work reported.
      for (Worker* worker : waited) stopped(*worker, requests, done);
      continue;
    }
    for (std::size_t i = 0; i < waited.size(); ++i)
      if (waits[i].revents != 0 && !readReplies(*waited[i], requests, done)) stopped(*waited[i], requests, done);
  }
}

}  // namespace korvath::batch
