#pragma once
// Starts other programs for the desktop: a program found on the search path,
// started with its arguments as a list (never through a shell), or the
// desktop's application for a file. A program that ends in failure while it
// starts has not started: the user is told, with the file to open by hand.
#include "reports/spreadsheet_export.h"

namespace korvath {

class QtProgramStarter : public ProgramStarter {
 public:
  QtProgramStarter();
  // A program that ends with a failure within `startingMilliseconds` did not start.
  explicit QtProgramStarter(int startingMilliseconds);
  std::string findProgram(const std::string& name) override;
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  bool openWithDesktop(const std::filesystem::path& file) override;

 private:
  int startingMilliseconds_;
};

}  // namespace korvath
