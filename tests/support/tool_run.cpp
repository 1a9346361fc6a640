#include "tool_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace korvath::testing {

namespace fs = std::filesystem;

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
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = scratch.read("stdout.txt");
  run.errors = scratch.read("stderr.txt");
  return run;
}

}  // namespace korvath::testing
