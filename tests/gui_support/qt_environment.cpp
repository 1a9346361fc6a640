/*
 * Gives a test program one QApplication. SetUp makes a private XDG runtime folder and, when the
 * platform is offscreen or unset, writes the screen description there. It then builds the
 * application and installs the font substitutions. TearDown destroys the application before
 * deleting the folder.
 */
#include "qt_environment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "paint/fonts.h"

namespace korvath::testing {

QtEnvironment::QtEnvironment(std::string programName, std::string screens)
    : programName_(std::move(programName)), screens_(std::move(screens)) {}

void QtEnvironment::SetUp() {
  std::string runtime = (std::filesystem::temp_directory_path() / "korvath-runtime-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; when it fails, runtime_ stays empty and no screen file
  // is written.
  if (::mkdtemp(runtime.data())) {
    runtime_ = runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!screens_.empty() && !runtime_.empty() && (!platform || std::string(platform) == "offscreen")) {
    const std::filesystem::path description = runtime_ / "screens.json";
    if (std::FILE* file = std::fopen(description.c_str(), "w")) {
      std::fputs(screens_.c_str(), file);
      std::fclose(file);
      ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + description.string()).c_str(), 1);
    }
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  argv_[0] = programName_.data();
  application_ = std::make_unique<QApplication>(argc_, argv_);
  installFontSubstitutions();
}

void QtEnvironment::TearDown() {
  application_.reset();
  std::error_code ignored;
  if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
}

}  // namespace korvath::testing
