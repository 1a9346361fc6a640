#include "app/program_folders.h"

#include <algorithm>
#include <cstdlib>

#include "export/drawing_number_counter.h"
#include "ground/error_numbers.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/file_lock.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {

namespace fs = std::filesystem;

VersionNumber FindVersionNumber(int major, int minor, int patch) {
  std::string majorText = std::to_string(major);
  std::string minorText = std::to_string(minor);
  return {majorText + "." + minorText + "." + std::to_string(patch), majorText.substr(0, 1) + minorText.substr(0, 1)};
}

VersionNumber FindVersionNumber() {
  return FindVersionNumber(KORVATH_VERSION_MAJOR, KORVATH_VERSION_MINOR, KORVATH_VERSION_PATCH);
}

UserDataEnvironment userDataEnvironmentOfProcess() {
  auto value = [](const char* name) {
    const char* text = std::getenv(name);
    return text ? std::string(text) : std::string();
  };
  return {value("XDG_DATA_HOME"), value("HOME")};
}

fs::path programFolderFor(const fs::path& executableFolder) {
  std::error_code error;
  if (fs::is_directory(dataFolder(executableFolder), error)) return executableFolder;
  const fs::path installed = installedDataBase(executableFolder);
  if (fs::is_directory(dataFolder(installed), error)) return installed;
  return executableFolder;
}

fs::path runningProgramFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : programFolderFor(executable.parent_path());
}

std::optional<fs::path> perUserFolderFor(const UserDataEnvironment& environment, std::string_view versionCode) {
  std::string folderName = "Korvath";
  folderName += versionCode;
  // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules say.
  fs::path dataHome = environment.xdgDataHome;
  if (dataHome.is_absolute()) return (dataHome / folderName).lexically_normal();
  fs::path home = environment.home;
  if (home.is_absolute()) return (home / ".local/share" / folderName).lexically_normal();
  return std::nullopt;
}

fs::path baseFolderOf(const fs::path& folder) {
  // Appending an empty name adds the final separator unless one is there already.
  return folder.lexically_normal() / "";
}

namespace {

// True when inner is folder itself or lies somewhere below it.
bool liesWithin(const fs::path& inner, const fs::path& folder) {
  std::error_code error;
  fs::path a = fs::weakly_canonical(inner, error);
  fs::path b = fs::weakly_canonical(folder, error);
  auto [endOfFolder, unused] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return endOfFolder == b.end();
}

// The files below folder, for the progress total.
std::size_t countFiles(const fs::path& folder, std::error_code& error) {
  std::size_t files = 0;
  fs::recursive_directory_iterator it(folder, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    if (!it->is_directory(error) && !error) ++files;
  return files;
}

// Copies every file and folder of source into target, overwriting files. Unlike
// std::filesystem::copy, a folder standing where a file belongs (or the other
// way round) is an error, not a place to copy into.
std::error_code copyTreeOver(const fs::path& source, const fs::path& target, const CopyProgress& progress) {
  std::error_code error;
  const std::size_t total = progress ? countFiles(source, error) : 0;
  if (error) return error;
  std::size_t copied = 0;
  fs::recursive_directory_iterator it(source, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    fs::path destination = target / it->path().lexically_relative(source);
    if (it->is_directory(error)) {
      if (!fs::is_directory(destination) && !fs::create_directory(destination, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
    } else if (!error) {
      if (fs::is_directory(destination)) error = std::make_error_code(std::errc::is_a_directory);
      else fs::copy_file(it->path(), destination, fs::copy_options::overwrite_existing, error);
      // A file added while copying must not show more copied than there are.
      if (!error && progress) progress(++copied, std::max(copied, total));
    }
    // increment() would clear the error; stop here instead.
    if (error) return error;
  }
  return error;
}

}  // namespace

bool CopyVistaFiles(const fs::path& programFolder, const fs::path& perUserFolder, std::string_view versionText,
                    UserInterface& ui, const CopyProgress& progress) {
  std::error_code error;
  fs::path source = dataFolder(programFolder);
  fs::path target = dataFolder(perUserFolder);
  if (!fs::is_directory(source, error)) error = std::make_error_code(std::errc::no_such_file_or_directory);
  // A copy inside its own source would copy itself without end.
  if (!error && liesWithin(target, source)) error = std::make_error_code(std::errc::invalid_argument);
  // The drawing numbers an earlier copy gave out stay given.
  const std::optional<std::int64_t> counter = drawingCounterValue(perUserFolder);
  if (!error) fs::create_directories(target, error);
  if (!error) error = copyTreeOver(source, target, progress);
  if (!error && counter && !keepDrawingCounterAtLeast(perUserFolder, *counter))
    error = std::make_error_code(std::errc::io_error);
  if (!error)
    error = writeFileReplacing(gensetsFile(perUserFolder, GensetsFile::Version), ValueWriter().text(versionText).content());
  if (error) {
    reportErrorNumber(ui, errorNumberOf(error), "CopyVistaFiles");
    return false;
  }
  return true;
}

namespace {

// The version that last filled a data tree; empty when unknown.
std::string readCopiedVersion(const fs::path& baseFolder) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::Version), FileKind::Settings);
  if (!content) return {};
  ValueReader reader(*content);
  std::optional<std::string_view> value = reader.next();
  return value ? std::string(*value) : std::string();
}

// The per-user folder when it exists or can be made, and is not the program folder itself.
std::optional<fs::path> usablePerUserFolder(const fs::path& programFolder, const UserDataEnvironment& environment,
                                            std::string_view versionCode) {
  std::optional<fs::path> folder = perUserFolderFor(environment, versionCode);
  if (!folder) return std::nullopt;
  std::error_code error;
  fs::create_directories(*folder, error);
  if (error || !fs::is_directory(*folder, error)) return std::nullopt;
  if (fs::equivalent(*folder, programFolder, error)) return std::nullopt;
  return folder;
}

}  // namespace

ProgramFolders setUpProgramFolders(const fs::path& programFolder, const UserDataEnvironment& environment,
                                   const VersionNumber& version, bool developmentFolder, UserInterface& ui,
                                   const CopyProgress& progress) {
  ProgramFolders folders;
  folders.baseFolder = baseFolderOf(programFolder);
  folders.versionText = version.versionText;
  folders.versionCode = version.versionCode;
  if (developmentFolder) return folders;

  std::optional<fs::path> perUser = usablePerUserFolder(programFolder, environment, version.versionCode);
  if (!perUser) return folders;
  folders.perUserData = "Yes";
  folders.baseFolder = baseFolderOf(*perUser);

  // The desktop program and the command-line programs may start at once on
  // a new version: one copies, the others wait and then find the copy made.
  const FileLock copying(*perUser / kCopyLockName);
  if (readCopiedVersion(folders.baseFolder) != version.versionText)
    folders.copyFailed = !CopyVistaFiles(programFolder, *perUser, version.versionText, ui, progress);
  return folders;
}

}  // namespace korvath
