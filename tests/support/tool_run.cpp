/*
 * Runs the command-line programs in two ways. runProgram runs them in the foreground through the
 * shell; StartedProgram runs them in the background through posix_spawnp. Both remove the display
 * variables and point XDG_DATA_HOME into the scratch folder. Output and errors go to files in the
 * scratch folder and are read back into a ToolRun after the process ends. StartedProgram holds a
 * reference to its ScratchFolder, which must outlive it.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace korvath::testing {

namespace fs = std::filesystem;

// Each embedded quote closes the quoting, adds an escaped quote and reopens it: it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out(1, '\'');
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

fs::path userDataFolder(const ScratchFolder& scratch) { return scratch.path() / "user-data"; }

ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=" +
                        quoted(userDataFolder(scratch).string()) + " " + quoted(program);
  for (const std::string& a : arguments) command += ' ' + quoted(a);
  command += " >" + quoted((scratch.path() / "stdout.txt").string());
  command += " 2>" + quoted((scratch.path() / "stderr.txt").string());
  const int status = std::system(command.c_str());
  ToolRun run;
  // Only a normal exit gives its code; any other status becomes -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = scratch.read("stdout.txt");
  run.errors = scratch.read("stderr.txt");
  return run;
}

pid_t spawnWithDefaultSignals(std::vector<std::string> words, const std::string& output, const std::string& errors) {
  std::vector<char*> argv;
  // The pointers go into words' own strings, which live until this function returns, after the
  // spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Both files are created or truncated, with mode 0644.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A test started in the background inherits ignored SIGINT and SIGTERM,
  // which the program then keeps ignoring: it gets the default ones back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  // An empty mask, so the program starts with no signal blocked.
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without these flags the default set and mask above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  // The child gets this process's environment, and env within it does the variable changes.
  if (posix_spawnp(&pid, words.front().c_str(), &files, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const ScratchFolder& scratch, const std::string& name)
    : scratch_(scratch), name_(name) {
  // The same environment as runProgram gives, but as separate words, so no shell quoting is
  // needed.
  std::vector<std::string> words = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                    "XDG_DATA_HOME=" + userDataFolder(scratch).string(), program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_ = spawnWithDefaultSignals(words, (scratch.path() / (name + ".out")).string(),
                                 (scratch.path() / (name + ".err")).string());
}

StartedProgram::~StartedProgram() {
  // A failed start, or a process already reaped by wait(), leaves nothing to end.
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

void StartedProgram::signal(int number) const {
  if (pid_ >= 0) ::kill(pid_, number);
}

ToolRun StartedProgram::wait() {
  ToolRun run;
  int status = 0;
  if (pid_ >= 0 && ::waitpid(pid_, &status, 0) == pid_)
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  // Cleared even when waitpid fails, so neither a second wait nor the destructor reaps the same
  // pid again.
  pid_ = -1;
  run.output = scratch_.read(name_ + ".out");
  run.errors = scratch_.read(name_ + ".err");
  return run;
}

}  // namespace korvath::testing
