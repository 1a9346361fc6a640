#pragma once
// korvath-batch started without waiting for it, so that a test can watch its
// error stream and its processes while it runs, and stop them.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"
#include "tool_run.h"

namespace korvath::testing {

class BackgroundRun {
 public:
  // Starts the tool with the arguments, the variables ("NAME=value") added
  // to its environment, as on a machine without a display.
  BackgroundRun(const std::vector<std::string>& variables, const std::vector<std::string>& arguments,
                const ScratchFolder& scratch);
  // Ends a run the test left running.
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  pid_t pid() const noexcept { return pid_; }
  // Waits until the error stream holds the text; false when the tool ended
  // or a minute passed first.
  bool waitForErrors(std::string_view text) const;
  // The processes the tool started that are running now.
  std::vector<pid_t> children() const;
  // Waits for the tool to end. Its exit code, or 128 + the signal that ended it.
  ToolRun wait();

 private:
  const ScratchFolder& scratch_;
  pid_t pid_ = -1;
};

// Whether a process of that number is running (or left unreaped).
bool processExists(pid_t pid);

}  // namespace korvath::testing
