#pragma once
// The command-line programs as people run them: a real process on real
// files, its output and error streams caught in a scratch folder.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace korvath::testing {

struct ToolRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// The text quoted for the shell.
std::string quoted(const std::string& text);

// Runs a program with the arguments as on a machine without a display (no
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: the program chooses for
// itself); its streams pass through files in the scratch folder. The user's
// data folder (XDG_DATA_HOME) is one in the scratch folder, so a program
// without --data makes and uses its working copy there, never in the home
// folder of whoever runs the tests, and no two tests share one.
std::filesystem::path userDataFolder(const ScratchFolder& scratch);
ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments, const ScratchFolder& scratch);

// A program started as runProgram starts it, but in the background, with its
// streams in <name>.out and <name>.err of the scratch folder, and SIGINT at
// its default, as a program started from a terminal has it.
// Starts words (the program first, found on PATH) with stdout and stderr into
// the files given and SIGINT and SIGTERM at their defaults; -1 when it cannot.
pid_t spawnWithDefaultSignals(std::vector<std::string> words, const std::string& output, const std::string& errors);

class StartedProgram {
 public:
  StartedProgram(const std::string& program, const std::vector<std::string>& arguments, const ScratchFolder& scratch,
                 const std::string& name);
  ~StartedProgram();  // waits for it, after SIGTERM when it still runs
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  void signal(int number) const;
  // Waits for the end: the exit code, or 128 + the signal that ended it.
  ToolRun wait();

 private:
  const ScratchFolder& scratch_;
  std::string name_;
  int pid_ = -1;
};

}  // namespace korvath::testing
