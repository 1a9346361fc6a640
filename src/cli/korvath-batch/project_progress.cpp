/*
 * Shows how many drawings are done on a stream. When the stream is not a terminal it writes one
 * plain line per drawing. Otherwise it rewrites one bar in place, with the rate and time left
 * measured from a steady clock started at construction; finish ends the bar's line.
 */
#include "project_progress.h"

#include <cmath>

#include "ground/number_text.h"

namespace korvath::batch {

ProjectProgress::ProjectProgress(std::ostream& out, bool terminal, std::size_t total)
    : out_(out), terminal_(terminal), total_(total), start_(std::chrono::steady_clock::now()) {}

std::string ProjectProgress::barText(std::size_t count, std::size_t total, double seconds, std::size_t width) {
  // Marks are filled in proportion, rounded down, and an empty total shows a full bar. For
  // example, 7 of 20 at width 30 gives 210 / 20 = 10 marks.
  const std::size_t filled = total == 0 ? width : std::min(width, count * width / total);
  std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "] ";
  bar += std::to_string(count) + "/" + std::to_string(total) + " drawings";
  if (count > 0 && seconds > 0) {
    const double rate = static_cast<double>(count) / seconds;
    // Time left at the average rate so far: 7 done in 14 s is 0.5 a second, so the 13 left take 26
    // s, shown as 0:26.
    const auto left = static_cast<long>(std::lround(static_cast<double>(total - count) / rate));
    bar += "  " + fixedNumberText(rate, 1) + "/s  " + wholeNumberText(left / 60) + ":" + wholeNumberText(left % 60, 2) +
           " left";
  }
  return bar;
}

void ProjectProgress::done(std::size_t count, const std::string& what) {
  if (!terminal_) {
    out_ << "[" << count << "/" << total_ << "] " << what << "\n";
    return;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Carriage return and clear-to-end redraw the bar over itself.
  out_ << "\r" << barText(count, total_, seconds) << "\x1b[K" << std::flush;
  drawn_ = true;
}

void ProjectProgress::finish() {
  if (drawn_) out_ << "\n";
  drawn_ = false;
}

}  // namespace korvath::batch
