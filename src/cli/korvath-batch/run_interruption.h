#pragma once
// SIGINT and SIGTERM during a long run: while an object of this class lives,
// they do not end the program at once but are kept for the run, which stops
// taking work at a point of its choosing, cleans up and ends with 128 + the
// signal. They arrive on a file descriptor (a signalfd), so a loop that
// waits on pipes can wait on them too, and no handler or global is needed.
#include <signal.h>

#include <optional>
#include <string>

namespace korvath::batch {

class RunInterruption {
 public:
  // Holds SIGINT and SIGTERM back from the calling thread (and the threads it starts).
  RunInterruption();
  // Lets them through again; one that came in the meantime stays caught and
  // is not delivered.
  ~RunInterruption();
  RunInterruption(const RunInterruption&) = delete;
  RunInterruption& operator=(const RunInterruption&) = delete;

  // Readable once a signal came; -1 when none could be opened (signals then end the program as usual).
  int fd() const noexcept { return fd_; }
  // The signal that asked the run to stop, once one has; does not wait.
  std::optional<int> caught();

  // The exit code for a run stopped by the signal, as a shell gives it.
  static int exitCodeFor(int signal) noexcept { return 128 + signal; }
  // "SIGINT", "SIGTERM".
  static std::string nameOf(int signal);

 private:
  sigset_t previous_;
  int fd_ = -1;
  std::optional<int> caught_;
};

}  // namespace korvath::batch
