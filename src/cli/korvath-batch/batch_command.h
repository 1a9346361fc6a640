#pragma once
// What every korvath-batch subcommand shares: the exit codes, the parsing of
// its own command line, the options that choose the DATA tree and its units
// and sections, and a session started on that tree as the desktop program
// starts one.
#include <QCommandLineParser>
#include <QStringList>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "catalogue/catalogue_table.h"
#include "common/console_user_interface.h"
#include "common/working_tree.h"
#include "export/drawing_number_counter.h"
#include "ground/unit_system.h"

namespace korvath::batch {

inline constexpr const char* kProgram = "korvath-batch";

enum ExitCode : int {
  kSuccess = 0,
  kBadUsage = 2,
  kUnknownDrawing = 3,
  kReportedErrors = 4,  // the program reported errors (its messages are on the error stream)
  kUnusableData = 5,    // the DATA tree cannot be read or copied
  kNotWritten = 6,      // the output file could not be written
  kFolderInUse = 7,     // another run holds the output folder (project)
};

// The exit codes as the help texts list them.
extern const char* const kExitCodesHelp;

// A subcommand: its name, one line for the program's help, its run with the
// arguments that follow its name, whether it paints text (and so needs
// fonts: a GUI application, offscreen without a display), and whether the
// help leaves it out (the program starts it itself).
struct Subcommand {
  const char* name;
  const char* summary;
  int (*run)(const QStringList& arguments);
  bool paints = false;
  bool hidden = false;
};

// Prints "korvath-batch: <message>" on the error stream and gives the code.
int fail(int code, std::string_view message);

// The exit for numbers the counter did not give (its message is shown):
// kNotWritten with the reason when it cannot be written, else kReportedErrors.
// The reason names the user's DATA folder, as ui's messages do.
int counterRefused(const TakenNumbers& taken, const cli::ConsoleUserInterface& ui);

// A report file that is there but cannot be read at all (a pipe or a
// device, too large) says why and gives kReportedErrors; nothing otherwise.
std::optional<int> unreadableReport(const std::filesystem::path& file);

// Why nothing can be written into an output folder, found before anything
// is set up: it must be a writable folder, or be made inside one (a relative
// name without a folder is made in the current folder).
std::optional<std::string> unwritableFolder(const std::filesystem::path& folder);

// The moment a command stamps its files with: SOURCE_DATE_EPOCH when it is
// set to a whole number of seconds from 1 (so that runs can be compared
// byte for byte), otherwise now.
std::time_t runMoment();

// A command-line text as the bytes it was given in (paths and texts for the data files).
std::string bytesOf(const QString& text);

// The units, sections and DATA tree a subcommand works with. The command
// line, not Configs.set, chooses the units and sections.
struct TreeOptions {
  UnitSystem units = UnitSystem::Metric;
  SteelStandard steel = SteelStandard::UK;
  std::optional<std::filesystem::path> data;
};

// One subcommand's command line: --help, its own options and positional
// arguments, and the tree options.
class SubcommandParser {
 public:
  // usage follows "korvath-batch <name> " in the help's first line.
  SubcommandParser(std::string_view name, std::string_view usage, std::string_view description);

  QCommandLineParser& parser() noexcept { return parser_; }
  void addTreeOptions();
  // --units and --data for a command that only reads the tree: no --steel.
  void addReadOnlyTreeOptions();

  // Nothing to go on with; otherwise the exit code, after the help was
  // printed (0) or the command line's fault (kBadUsage).
  std::optional<int> parse(const QStringList& arguments);
  // A usage problem found after parsing: the message and a pointer to --help.
  int usageError(std::string_view message) const;
  // The tree options as given, or the problem with them.
  std::optional<std::string> readTreeOptions(TreeOptions& options) const;

 private:
  std::string name_;
  std::string usage_;
  QCommandLineParser parser_;
  bool steelOption_ = false;
};

// A tree that is only read, used in place: the DATA folder given, or the
// working copy the desktop program uses (made on first use, as every
// command's is); `folder` becomes the one used. Nothing when it reads in each
// of the unit systems; otherwise the exit code, with the reason printed.
std::optional<int> useTreeToRead(cli::WorkingTree& tree, const std::optional<std::filesystem::path>& data,
                                 std::span<const UnitSystem> units, std::filesystem::path& folder);

// The session a subcommand works in, on its own working tree.
class BatchSession {
 public:
  BatchSession();

  // Sets up the tree (the --data folder in place, or the desktop program's
  // working copy), checks that it reads, and loads the program's settings
  // from it as the desktop program's start does. Nothing when the session is
  // ready; otherwise the exit code, with the reason printed.
  std::optional<int> start(const TreeOptions& options);
  // The same on the tree another process of the run set up under `base`
  // (options.data is not used): a worker starts as the run did.
  std::optional<int> startOnBase(const std::filesystem::path& base, const TreeOptions& options);

  Session& session() noexcept { return session_; }
  cli::ConsoleUserInterface& ui() noexcept { return ui_; }
  const std::filesystem::path& base() const noexcept { return tree_.base(); }

 private:
  std::optional<int> loadSettings(const TreeOptions& options, const std::string& treeName);

  cli::WorkingTree tree_;
  cli::ConsoleUserInterface ui_;
  Session session_;
};

}  // namespace korvath::batch
