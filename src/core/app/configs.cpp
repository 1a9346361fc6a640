/*
 * Reads and writes the program-wide settings files that gensetsFile names under the base folder:
 * the Configs file holds the steel standard and the unit system, and two further files hold one
 * CAD program folder each. Each operation reports its failures through the UserInterface it is
 * given. The returned ConfigsOutcome tells the caller whether to close the program. On most
 * failures the values already held in CurrentSupport or CadFolders are left as they were.
 */
#include "app/configs.h"

#include <optional>
#include <system_error>

#include "ground/error_numbers.h"
#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {

namespace fs = std::filesystem;

namespace {

// Adds the fixed exit wording after the given text and shows it with an OK button and no icon.
// Every caller then returns ExitProgram.
void reportExit(UserInterface& ui, std::string_view what) {
  std::string text(what);
  text += "  Korvath is exiting. ";
  ui.showMessage({text, "Korvath", MessageIcon::None, MessageButtons::Ok});
}

// The one value of a single-value settings file, or nothing.
std::optional<std::string> readSingleValue(const fs::path& file) {
  // Any failure, whether the file cannot be read or it holds no value, comes back as nothing, so
  // callers cannot tell these cases apart.
  std::optional<std::string> content = readWholeFile(file, FileKind::Settings);
  if (!content) return std::nullopt;
  ValueReader reader(*content);
  std::optional<std::string_view> value = reader.next();
  if (!value) return std::nullopt;
  return std::string(*value);
}

// On failure the folder string keeps its previous value, and the error is reported under the
// operation's name.
void loadFolder(std::string& folder, const fs::path& baseFolder, GensetsFile fileName, std::string_view operation,
                UserInterface& ui) {
  std::optional<std::string> value = readSingleValue(gensetsFile(baseFolder, fileName));
  if (!value) {
    reportError(ui, operation);
    return;
  }
  folder = *value;
}

}  // namespace

ConfigsOutcome LoadConfigs(CurrentSupport& support, UserInterface& ui) {
  fs::path file = gensetsFile(support.baseFolder, GensetsFile::Configs);
  std::error_code error;
  // The not_found test comes before the error test, so a missing file asks for an exit instead of
  // showing the numbered message.
  fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    reportExit(ui, "Can't find file at Configs");
    return ConfigsOutcome::ExitProgram;
  }
  // A directory at the file's path is turned into an error so that it takes the numbered-message
  // path.
  if (!error && fs::is_directory(status)) error = std::make_error_code(std::errc::is_a_directory);
  std::optional<std::string> content;
  if (!error) {
    content = readWholeFile(file, FileKind::Settings);
    if (!content) error = std::make_error_code(std::errc::io_error);
  }
  // Every non-missing failure returns Continue with both support values unchanged.
  if (error) {
    reportErrorNumber(ui, errorNumberOf(error), "LoadSettings");
    return ConfigsOutcome::Continue;
  }

  ValueReader reader(*content);
  std::optional<std::string_view> steel = reader.next();
  std::optional<std::string_view> units = reader.next();
  // Both values must be present; with only one, neither is assigned.
  if (!steel || !units) {
    reportErrorNumber(ui, kErrorInputPastEnd, "LoadSettings");
    return ConfigsOutcome::Continue;
  }
  // Any name other than US and EU has always meant the UK sections.
  support.steelStandard = parseSteelStandard(*steel).value_or(SteelStandard::UK);
  support.unitSystem = parseUnitSystem(*units);
  return ConfigsOutcome::Continue;
}

ConfigsOutcome SaveConfigs(const CurrentSupport& support, UserInterface& ui) {
  fs::path file = gensetsFile(support.baseFolder, GensetsFile::Configs);
  // The steel standard is written first and the unit system second, the order LoadConfigs reads
  // them back.
  std::error_code error = writeFileReplacing(
      file, ValueWriter().text(steelStandardText(support.steelStandard)).text(unitSystemText(support.unitSystem)).content());
  if (!error) return ConfigsOutcome::Continue;
  // Only a missing or non-directory folder on the path asks for an exit. Any other write error
  // shows the numbered message under the "LoadSettings" label.
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    reportExit(ui, "Can't save file at Configs");
    return ConfigsOutcome::ExitProgram;
  }
  reportErrorNumber(ui, errorNumberOf(error), "LoadSettings");
  return ConfigsOutcome::Continue;
}

void LoadAcadPath(CadFolders& folders, const fs::path& baseFolder, UserInterface& ui) {
  loadFolder(folders.cadFolderAutoCad, baseFolder, GensetsFile::AcadPath, "LoadAcadPath", ui);
}

void LoadUstationPath(CadFolders& folders, const fs::path& baseFolder, UserInterface& ui) {
  loadFolder(folders.cadFolderMicroStation, baseFolder, GensetsFile::UstationPath, "LoadUstationPath", ui);
}

}  // namespace korvath
