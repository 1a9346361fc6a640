#pragma once
// Starts other programs for the desktop: a program found on the search path,
// started detached with its arguments as a list (never through a shell), or
// the desktop's application for a file.
#include "reports/spreadsheet_export.h"

namespace korvath {

class QtProgramStarter : public ProgramStarter {
 public:
  std::string findProgram(const std::string& name) override;
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  bool openWithDesktop(const std::filesystem::path& file) override;
};

}  // namespace korvath
