#pragma once
// How far a project run has got, on the error stream: on a terminal one bar
// redrawn in place (drawings done of all, drawings a second, time left);
// otherwise one plain line per drawing, for logs.
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace korvath::batch {

class ProjectProgress {
 public:
  ProjectProgress(std::ostream& out, bool terminal, std::size_t total);

  // A drawing is done: the number done so far and what it was.
  void done(std::size_t count, const std::string& what);
  // Ends the bar's line, so what follows starts on a line of its own.
  void finish();

  // The bar's text for `count` of `total` after `seconds`, `width` marks wide.
  static std::string barText(std::size_t count, std::size_t total, double seconds, std::size_t width = 30);

 private:
  std::ostream& out_;
  bool terminal_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
  bool drawn_ = false;
};

}  // namespace korvath::batch
