#include "project_worker.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QHashFunctions>
#include <csignal>

#include "batch_command.h"
#include "drawing_production.h"
#include "project_production.h"
#include "worker_protocol.h"

namespace korvath::batch {
namespace {

// The next message on the file descriptor; nothing at its end or when the bytes are no message.
std::optional<WorkerMessage> readMessage(int fd, MessageReader& reader) {
  char buffer[65536];
  for (;;) {
    if (std::optional<WorkerMessage> message = reader.next()) return message;
    if (reader.damaged()) return std::nullopt;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    reader.append(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

}  // namespace

int runProjectWorker(const QStringList& arguments) {
  // A worker does not outlive its run, even one killed outright.
  bool parentGiven = false;
  const long long parent = arguments.size() == 1 ? arguments.front().toLongLong(&parentGiven) : 0;
  if (!parentGiven) return fail(kBadUsage, "project-worker is started by a project run, given the run's process number");
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) return kSuccess;

  keepFreedMemoryForReuse();
  // The same hash seed as the run's, so the PDF files are the same bytes.
  QHashSeed::setDeterministicGlobalSeed();
  // Replies go to the run through a descriptor of their own; anything a
  // library prints on the standard output goes to the error stream instead
  // of into the replies.
  const int replies = ::dup(STDOUT_FILENO);
  if (replies < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return fail(kNotWritten, "no descriptor for the replies");

  MessageReader reader;
  const std::optional<WorkerMessage> first = readMessage(STDIN_FILENO, reader);
  if (!first) return kSuccess;  // the run ended before it sent anything
  const std::optional<WorkerSetup> setup = setupFrom(*first);
  if (!setup) return fail(kBadUsage, "the project run's set-up could not be read");

  BatchSession batch;
  TreeOptions options;
  options.units = setup->units;
  options.steel = setup->steel;
  if (std::optional<int> failed = batch.startOnBase(setup->base, options)) return *failed;
  Session& session = batch.session();
  const RunStart start{session.support, session.references};

  while (const std::optional<WorkerMessage> message = readMessage(STDIN_FILENO, reader)) {
    const std::optional<DrawingRequest> request = requestFrom(*message);
    if (!request) return fail(kBadUsage, "a drawing request from the project run could not be read");
    const DrawingReply reply{request->index, produceDrawing(request->job, start, setup->folder, setup->stamp)};
    if (!writeAll(replies, encodeMessage(messageOf(reply)))) return kSuccess;  // the run is gone
  }
  return reader.damaged() ? fail(kBadUsage, "the project run's requests could not be read") : kSuccess;
}

}  // namespace korvath::batch
