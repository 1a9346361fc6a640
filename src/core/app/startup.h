#pragma once
// The program's start, from launch to the first support window, as one
// sequence that the desktop program, the command-line programs and the tests
// all run: the base folder and the per-user data copy, then the settings of
// DATA/GENSETS in their fixed order. The desktop program fills in its own
// steps (placing and showing the frame, the Recent menus) where they belong.
#include <filesystem>

#include "app/configs.h"
#include "app/program_folders.h"
#include "app/session.h"

namespace korvath {

// Where the program runs from and where each user's copy of its data goes.
struct ProgramPlaces {
  std::filesystem::path programFolder;  // the executable's folder, holding DATA
  UserDataEnvironment environment;      // where the per-user copy goes
  bool developmentFolder = kDevelopmentFolderBuild;
};

// Base folder, version and per-user copy; the session works under the base
// folder from then on. progress hears of each file the per-user copy copies.
ProgramFolders StartProgramFolders(Session& session, const ProgramPlaces& places, const CopyProgress& progress = {});

// The desktop program's own steps of the frame's load. Tools and tests have
// no frame: the defaults do nothing.
class FrameLoadSteps {
 public:
  virtual ~FrameLoadSteps() = default;
  // The frame at its saved place, the splash closed, the pickers filled.
  virtual void placeFrame() {}
  // The frame shown with its version panel.
  virtual void showFrame() {}
  // RecentFiles.set read and the Recent entries shown.
  virtual void loadRecentFiles() {}
};

// What the frame's load reads besides the record.
struct ProgramSettings {
  CadFolders cadFolders;
};

// The frame's load, in its fixed order: the frame placed, the section and
// dimension equivalents, the drawing-number counter, the CAD program folders, one support to print, the
// frame shown, the recent files, Configs.set. ExitProgram when Configs.set
// says the program must end.
ConfigsOutcome LoadProgramSettings(Session& session, ProgramSettings& settings, FrameLoadSteps& frame);
// The same for a program without a frame.
ConfigsOutcome LoadProgramSettings(Session& session, ProgramSettings& settings);

}  // namespace korvath
