#pragma once
// The command-line programs as people run them: a real process on real
// files, its output and error streams caught in a scratch folder.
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

}  // namespace korvath::testing
