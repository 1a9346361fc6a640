#pragma once
// The program-wide settings files of DATA/GENSETS read at start-up:
// Configs.set (steel standard, unit system) and the two CAD program folders.
#include <filesystem>
#include <string>

#include "ground/user_interface.h"
#include "ground/current_support.h"

namespace korvath {

// Whether the program can go on after a Configs.set operation. The core never
// ends the program itself; the application closes down in order on ExitProgram.
enum class ConfigsOutcome { Continue, ExitProgram };

// Line 1 steel standard ("UK", "US", "EU"), line 2 unit system. A missing file
// shows "Can't find file at Configs  Korvath is exiting. " and asks for an
// exit; any other failure shows "ERROR <n> occurred at LoadSettings" and keeps
// both values. An unknown steel name reads as UK, an unknown unit system
// ("Millimetres", empty) as Metric.
ConfigsOutcome LoadConfigs(CurrentSupport& support, UserInterface& ui);
// Writes the two values. A missing folder shows "Can't save file at Configs
// Korvath is exiting. " and asks for an exit; other failures show the numbered message.
ConfigsOutcome SaveConfigs(const CurrentSupport& support, UserInterface& ui);

struct CadFolders {
  std::string cadFolderAutoCad;
  std::string cadFolderMicroStation;
};

// One folder each from AcadPath.txt / UstationPath.txt; on failure the
// operation's message and the previous value stays.
void LoadAcadPath(CadFolders& folders, const std::filesystem::path& baseFolder, UserInterface& ui);
void LoadUstationPath(CadFolders& folders, const std::filesystem::path& baseFolder, UserInterface& ui);

}  // namespace korvath
