#pragma once
// What the timing programs share: a headless Qt platform, a scratch folder,
// a throw-away view of the built sample tree, a message counter and the
// figures every program prints.

#include <filesystem>
#include <string>
#include <vector>

#include "ground/user_interface.h"

namespace korvath::bench {

// Qt's offscreen platform when there is no display (the benchmarks run on
// headless machines); a display the caller has stays in use.
void useOffscreenPlatformWithoutDisplay();

// A new empty folder under the temporary folder, named from prefix; an
// empty path when it cannot be made.
std::filesystem::path makeScratchFolder(const std::string& prefix);

// A private XDG_RUNTIME_DIR inside scratch when none is set, as Qt wants one.
void useRuntimeFolderIn(const std::filesystem::path& scratch);

// The built sample tree as hard links under base/DATA: the program replaces
// files by renaming, so the built tree itself stays as it is.
std::filesystem::path linkSampleTree(const std::filesystem::path& base);

// The median and a percentile (p in [0, 1], nearest rank) of timings.
double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

// Answers every message with Ok and counts them: a message in a timing run
// means something is wrong, so the first few are echoed to stderr.
class CountingUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override;
  int count = 0;
};

}  // namespace korvath::bench
