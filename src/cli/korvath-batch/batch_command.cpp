/*
 * Holds what every korvath-batch subcommand uses between reading its command line and doing its
 * work. SubcommandParser wraps a QCommandLineParser. A subcommand adds its own options and the
 * tree options, then calls parse, which prints help or a usage error, and then readTreeOptions,
 * which fills a TreeOptions. A BatchSession then starts on that tree through start, or startOnBase
 * for a worker; both end in loadSettings. useTreeToRead is the lighter route for commands that
 * only read. fail, counterRefused and unreadableReport print a reason and return the exit code.
 */
#include "batch_command.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "app/program_folders.h"
#include "app/startup.h"
#include "common/command_line_bytes.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/number_text.h"

namespace korvath::batch {

// Must list the same numbers as ExitCode; parse prints it after every help text.
const char* const kExitCodesHelp =
    "Exit codes: 0 done; 2 bad command line; 3 not a drawing number of the catalogue;\n"
    "4 the program reported errors (shown above); 5 the DATA tree cannot be read or copied;\n"
    "6 the output file could not be written; 7 another run holds the output folder (project).\n";

std::optional<std::string> unwritableFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path existing = folder;
  while (!existing.empty() && !std::filesystem::exists(existing, error)) existing = existing.parent_path();
  // An empty result means a relative name with no existing part, which will be made in the current
  // folder.
  if (existing.empty()) existing = ".";
  if (!std::filesystem::is_directory(existing, error))
    return "cannot write into " + folder.string() + ": " + existing.string() + " is not a folder";
  // Adding an entry to a folder needs both write and search permission, so both are asked for.
  if (::access(existing.c_str(), W_OK | X_OK) != 0)
    return "cannot write into " + folder.string() + ": the folder " + existing.string() + " is not writable";
  return std::nullopt;
}

int fail(int code, std::string_view message) {
  std::cerr << kProgram << ": " << message << "\n";
  return code;
}

int counterRefused(const TakenNumbers& taken, const cli::ConsoleUserInterface& ui) {
  // userPaths puts the user's own DATA folder in place of any link path in the reason.
  if (taken.failure == CounterFailure::Unwritable)
    return fail(kNotWritten, "the drawing-number counter cannot be written (" + ui.userPaths(taken.reason) +
                                 "); nothing written");
  return fail(kReportedErrors, "the drawing-number counter gives no number; nothing written");
}

std::optional<int> unreadableReport(const std::filesystem::path& file) {
  // A missing file gets the program's own report message, naming what a report must hold.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  const std::string reason = unreadableFileReason(file, FileKind::Report);
  // An empty reason means the file reads, so nothing is returned.
  if (reason.empty()) return std::nullopt;
  return fail(kReportedErrors, file.string() + " cannot be read: " + reason + "; nothing written");
}

std::time_t runMoment() {
  // Only a whole number above 0 is taken; 0, a negative number or an unset variable falls back to
  // the clock.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
    if (const std::optional<std::int64_t> value = wholeNumber(epoch); value && *value > 0)
      return static_cast<std::time_t>(*value);
  return std::time(nullptr);
}

// Forwards to cli::bytesOf, so bytes given outside UTF-8 come back as they were given.
std::string bytesOf(const QString& text) { return cli::bytesOf(text); }

SubcommandParser::SubcommandParser(std::string_view name, std::string_view usage, std::string_view description)
    : name_(name), usage_(usage) {
  parser_.setApplicationDescription(QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())));
  parser_.addHelpOption();
  // --L1 is one option, not -L with the value 1.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

namespace {

const QCommandLineOption kUnitsOption{"units", "Unit system of the drawings: Metric (the default) or Inches.",
                                      "Metric|Inches"};

}  // namespace

void SubcommandParser::addTreeOptions() {
  parser_.addOptions({
      kUnitsOption,
      {"steel", "Steel section names: UK (the default), US or EU.", "UK|US|EU"},
      {"data",
       "DATA folder to work on in place (settings files are written there, as the desktop program does). "
       "Without it, the working copy the desktop program uses ($XDG_DATA_HOME/Korvath42/DATA, else "
       "~/.local/share/Korvath42/DATA), made from the bundled tree on first use.",
       "DIR"},
  });
  // Only addTreeOptions sets this, so readTreeOptions reads --steel only when the subcommand
  // offered it.
  steelOption_ = true;
}

void SubcommandParser::addReadOnlyTreeOptions() {
  parser_.addOptions({
      kUnitsOption,
      {"data",
       "DATA folder to read (without it, the working copy the desktop program uses, made from the bundled "
       "tree on first use); nothing in it is written.",
       "DIR"},
  });
}

std::optional<int> SubcommandParser::parse(const QStringList& arguments) {
  QStringList line = arguments;
  // QCommandLineParser treats the first element as the program's name, so one is put in front of
  // the subcommand's own arguments.
  line.prepend(QString::fromLatin1(kProgram) + ' ' + QString::fromStdString(name_));
  // The error text goes through bytesOf so a path with non-UTF-8 bytes prints as it was given.
  if (!parser_.parse(line)) return usageError(bytesOf(parser_.errorText()));
  if (parser_.isSet("help")) {
    // The help's first line names the subcommand rather than the program file.
    QString help = parser_.helpText();
    const qsizetype firstLineEnd = help.indexOf('\n');
    // Replaces Qt's usage line, up to but not including its newline, with the subcommand's own.
    help.replace(0, firstLineEnd, QString::fromStdString("Usage: " + std::string(kProgram) + ' ' + name_ + ' ' + usage_));
    std::cout << bytesOf(help) << "\n" << kExitCodesHelp;
    return kSuccess;
  }
  return std::nullopt;
}

int SubcommandParser::usageError(std::string_view message) const {
  std::cerr << kProgram << ' ' << name_ << ": " << message << "\n"
            << "Try '" << kProgram << ' ' << name_ << " --help'.\n";
  return kBadUsage;
}

std::optional<std::string> SubcommandParser::readTreeOptions(TreeOptions& options) const {
  // An option that is not set leaves the field as it was, Metric by default.
  if (parser_.isSet("units")) {
    const QString units = parser_.value("units");
    // Matched exactly, so a lower-case metric is refused.
    if (units == "Metric")
      options.units = UnitSystem::Metric;
    else if (units == "Inches")
      options.units = UnitSystem::Inches;
    else
      return "--units takes Metric or Inches";
  }
  if (steelOption_ && parser_.isSet("steel")) {
    const std::optional<SteelStandard> steel = parseSteelStandard(bytesOf(parser_.value("steel")));
    if (!steel) return "--steel takes UK, US or EU";
    options.steel = *steel;
  }
  if (parser_.isSet("data")) {
    const std::string data = bytesOf(parser_.value("data"));
    // An empty value is refused rather than taken as some folder.
    if (data.empty()) return "--data takes a DATA folder";
    options.data = std::filesystem::path(data);
  }
  return std::nullopt;
}

std::optional<int> useTreeToRead(cli::WorkingTree& tree, const std::optional<std::filesystem::path>& data,
                                 std::span<const UnitSystem> units, std::filesystem::path& folder) {
  // A local interface: only messages from making the working copy go through it, and they print at
  // once.
  cli::ConsoleUserInterface ui(kProgram);
  const std::optional<cli::TreeProblem> problem =
      data ? tree.useDataFolder(*data)
           : tree.useWorkingCopy(programFolderFor(bytesOf(QCoreApplication::applicationDirPath())), ui);
  if (problem) return fail(problem->badUsage ? kBadUsage : kUnusableData, problem->message);
  // folder is what the user gave when --data is set, else the working copy's DATA folder, so
  // messages name the user's path and not a link.
  folder = data ? *data : dataFolder(tree.base());
  // Each requested unit system must read; the first that does not ends the command with
  // kUnusableData.
  for (UnitSystem system : units)
    if (std::optional<std::string> unreadable = cli::unreadableTree(tree.base(), system))
      return fail(kUnusableData, folder.string() + " is " + *unreadable);
  return std::nullopt;
}

// Members are built in declaration order, tree_ then ui_ then session_, so ui_ exists before
// session_ is given it.
BatchSession::BatchSession() : tree_(kProgram), ui_(kProgram), session_(ui_) {}

std::optional<int> BatchSession::start(const TreeOptions& options) {
  const std::optional<cli::TreeProblem> problem =
      options.data ? tree_.useDataFolder(*options.data)
                   : tree_.useWorkingCopy(programFolderFor(bytesOf(QCoreApplication::applicationDirPath())), ui_);
  if (problem) return fail(problem->badUsage ? kBadUsage : kUnusableData, problem->message);
  // From here on, messages that contain the temporary link show the user's folder instead.
  if (!tree_.link().empty()) ui_.namePathsAs(tree_.link().string(), tree_.linkedFolder().string());
  return loadSettings(options, options.data ? options.data->string() : dataFolder(tree_.base()).string());
}

std::optional<int> BatchSession::startOnBase(const std::filesystem::path& base, const TreeOptions& options) {
  // A problem here is always kUnusableData, never kBadUsage, because the base came from the run
  // and not from the user.
  if (const std::optional<cli::TreeProblem> problem = tree_.useBase(base)) return fail(kUnusableData, problem->message);
  return loadSettings(options, base.string());
}

std::optional<int> BatchSession::loadSettings(const TreeOptions& options, const std::string& treeName) {
  if (std::optional<std::string> unreadable = cli::unreadableTree(tree_.base(), options.units))
    return fail(kUnusableData, treeName + " is " + *unreadable);

  // The base is set before loading, and the loader is given the whole session.
  session_.support.baseFolder = tree_.base();
  ProgramSettings settings;
  if (LoadProgramSettings(session_, settings) == ConfigsOutcome::ExitProgram)
    return fail(kUnusableData, "the program's settings cannot be read; nothing done");
  // shown() counts every message since ui_ was made, including any from making the working copy,
  // so any message at all stops the run before it works on half-read settings.
  if (ui_.shown() > 0) return fail(kReportedErrors, "the program's settings did not read cleanly; nothing done");
  // Units and sections are set after loading, so the command line wins over whatever the settings
  // file holds.
  session_.support.unitSystem = options.units;
  session_.support.steelStandard = options.steel;
  return std::nullopt;
}

}  // namespace korvath::batch
