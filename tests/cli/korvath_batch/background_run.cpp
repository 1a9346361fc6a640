/*
 * Runs korvath-batch as a child process without waiting for it, with its standard output and error
 * going to files in the scratch folder. pid_ holds the child until wait() reaps it and sets it to
 * -1; after that the destructor does nothing. waitForErrors polls the error file and looks at the
 * child's exit without reaping it, so wait() can still read the status. children() reads /proc for
 * the processes whose parent is the tool.
 */
#include "background_run.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "batch_tool.h"

namespace korvath::testing {

namespace fs = std::filesystem;

BackgroundRun::BackgroundRun(const std::vector<std::string>& variables, const std::vector<std::string>& arguments,
                             const ScratchFolder& scratch)
    : scratch_(scratch) {
  // env removes the display variables, then sets the caller's NAME=value words, which must come
  // before the program path for env to take them.
  std::vector<std::string> words = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  words.insert(words.end(), variables.begin(), variables.end());
  words.push_back(kTool.string());
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_ = spawnWithDefaultSignals(std::move(words), (scratch.path() / "stdout.txt").string(),
                                 (scratch.path() / "stderr.txt").string());
}

BackgroundRun::~BackgroundRun() {
  // Never started, or already reaped by wait(); otherwise the tool is killed and reaped, so no
  // zombie outlives the test.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

bool BackgroundRun::waitForErrors(std::string_view text) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    if (scratch_.read("stderr.txt").find(text) != std::string::npos) return true;
    // Ended (looked at without reaping it, so that wait() still gets its status)?
    siginfo_t ended{};
    // A nonzero si_pid means the child has exited; a failing waitid also ends the wait.
    if (pid_ <= 0 || ::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

std::vector<pid_t> BackgroundRun::children() const {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only the all-digit entries in /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) continue;
    std::istringstream rest(line.substr(nameEnd + 1));
    std::string state;
    pid_t parent = 0;
    // The last ')' ends the name: for "12 (a) b) S 7 ...", what follows is " S 7", giving state S
    // and parent 7.
    rest >> state >> parent;
    // Only the tool's direct children are found, not their own children.
    if (parent == pid_) found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

ToolRun BackgroundRun::wait() {
  ToolRun run;
  int status = 0;
  if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_)
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  pid_ = -1;
  run.output = scratch_.read("stdout.txt");
  run.errors = scratch_.read("stderr.txt");
  return run;
}

// Signal 0 only probes; any error but ESRCH, such as EPERM, still means the process exists.
bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace korvath::testing
