#pragma once
// The command-line programs as people run them: a real process on real
// files, its output and error streams caught in a scratch folder.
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
// itself); its streams pass through files in the scratch folder.
ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments, const ScratchFolder& scratch);

}  // namespace korvath::testing
