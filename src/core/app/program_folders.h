#pragma once
// Where the program's data lives. The program folder (the executable's folder)
// holds the bundled DATA tree; each user works on a copy of it under the
// user's data folder, refreshed whenever a new version of the program starts.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ground/user_interface.h"

namespace korvath {

struct VersionNumber {
  std::string versionText;  // "4.2.2"
  std::string versionCode;  // "42": first character of major and of minor
};

VersionNumber FindVersionNumber(int major, int minor, int patch);
// The version this program was built as.
VersionNumber FindVersionNumber();

// The environment values that locate the user's data folder, empty when unset.
struct UserDataEnvironment {
  std::string xdgDataHome;
  std::string home;
};

// XDG_DATA_HOME and HOME of this process.
UserDataEnvironment userDataEnvironmentOfProcess();

// The folder holding the bundled DATA tree for a program in executableFolder:
// the executable's own folder when DATA is there (the build tree), else the
// installed place beside it (<prefix>/share/korvath for <prefix>/bin) when that
// holds DATA, else the executable's folder.
std::filesystem::path programFolderFor(const std::filesystem::path& executableFolder);

// The program folder of the running executable (from /proc/self/exe, see
// programFolderFor); empty when unknown.
std::filesystem::path runningProgramFolder();

// $XDG_DATA_HOME/Korvath<versionCode>, else $HOME/.local/share/Korvath<versionCode>;
// nothing when neither gives an absolute folder.
std::optional<std::filesystem::path> perUserFolderFor(const UserDataEnvironment& environment,
                                                      std::string_view versionCode);

// The folder with a final separator, never doubled: "/opt/korvath/bin/", "/".
std::filesystem::path baseFolderOf(const std::filesystem::path& folder);

struct ProgramFolders {
  std::filesystem::path baseFolder;
  std::string versionText;
  std::string versionCode;
  std::string perUserData = "No";  // "Yes" when baseFolder is the per-user copy
  bool copyFailed = false;         // the per-user copy was due and could not be made (shown)
};

// Told after each file of the per-user copy: files copied so far and the
// total the tree holds. A window shows it (and keeps itself painted) while the
// copy runs.
using CopyProgress = std::function<void(std::size_t copied, std::size_t total)>;

// Copies the program's DATA tree into the per-user folder, overwriting, then
// writes versionText into the copy's DATA/GENSETS/Version.set. A drawing-number
// counter that the earlier copy had moved past the bundled one is kept. On failure shows
// "ERROR <n> occurred at CopyVistaFiles" and leaves Version.set as it was, so
// the copy is tried again at the next start. Returns true on success.
bool CopyVistaFiles(const std::filesystem::path& programFolder, const std::filesystem::path& perUserFolder,
                    std::string_view versionText, UserInterface& ui, const CopyProgress& progress = {});

// Built with KORVATH_DEVELOPMENT_FOLDER: work on the program folder's own tree.
#ifdef KORVATH_DEVELOPMENT_FOLDER
inline constexpr bool kDevelopmentFolderBuild = true;
#else
inline constexpr bool kDevelopmentFolderBuild = false;
#endif

// Taken in the per-user folder while the copy is checked and made.
inline constexpr const char* kCopyLockName = ".copy.lock";

// Start-up steps 1-3: base folder, version, per-user copy.
// progress hears of each file when the per-user copy is made.
ProgramFolders setUpProgramFolders(const std::filesystem::path& programFolder, const UserDataEnvironment& environment,
                                   const VersionNumber& version, bool developmentFolder, UserInterface& ui,
                                   const CopyProgress& progress = {});

}  // namespace korvath
