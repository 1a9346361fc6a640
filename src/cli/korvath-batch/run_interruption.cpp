/*
 * Implements `RunInterruption` by blocking SIGINT and SIGTERM and reading them from a non-blocking
 * signalfd. `caught` drains it and keeps the first signal; the destructor drains it once more
 * before unblocking.
 */
#include "run_interruption.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace korvath::batch {

RunInterruption::RunInterruption() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  // If blocking fails, `fd_` stays -1, the destructor does nothing, and the signals keep their
  // usual effect.
  if (::pthread_sigmask(SIG_BLOCK, &stops, &previous_) != 0) return;
  fd_ = ::signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
  // Without a signalfd, the old mask is put back so the signals are not held with no way to read
  // them.
  if (fd_ < 0) ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

RunInterruption::~RunInterruption() {
  if (fd_ < 0) return;
  caught();  // takes what is pending, so that unblocking does not deliver it
  ::close(fd_);
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::optional<int> RunInterruption::caught() {
  if (fd_ >= 0) {
    signalfd_siginfo info;
    // Reads every pending record without waiting but keeps only the first; for SIGINT then
    // SIGTERM, `caught_` stays 2.
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
      if (!caught_) caught_ = static_cast<int>(info.ssi_signo);
  }
  return caught_;
}

std::string RunInterruption::nameOf(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      // Any other number comes out as, for example, "signal 1".
      return "signal " + std::to_string(signal);
  }
}

}  // namespace korvath::batch
