// korvath-batch: the program's commands without a window, for scripts and
// for checking the catalogue with outside programs.
//
//   korvath-batch COMMAND [options]     korvath-batch COMMAND --help
//
// Each command lives in a file of its own (export_command.cpp, ...) and is
// listed once below; what commands share is in batch_command.h, what the
// commands that write one drawing share in drawing_output.h.
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "batch_command.h"
#include "check_command.h"
#include "common/command_line_bytes.h"
#include "cutplan_command.h"
#include "export_command.h"
#include "find_command.h"
#include "ground/temporary_files.h"
#include "page_command.h"
#include "paint/fonts.h"
#include "project_command.h"
#include "project_worker.h"
#include "report_command.h"
#include "select_command.h"
#include "worker_pool.h"

using namespace korvath::batch;

namespace {

constexpr Subcommand kSubcommands[] = {
    {"export", "write one drawing as a filled-in DXF file, as EXPORT TO CAD does", runExport},
    {"page", "write one drawing's print page as a PDF file, as QUICK VIEW and Print do", runPage, true},
    {"report", "write a project report's three lists as Load to Excel does", runReport},
    {"project", "produce every drawing of a project report: DXF files, print pages, lists, one PDF", runProject, true},
    {"check", "check a DATA tree against the catalogue, one line per problem", runCheck},
    {"find", "find the drawings that words, sizes or a drawing number describe", runFind},
    {"cutplan", "plan a fabricator's list of pieces on stock bars: the fewest bars, CutPlan.csv", runCutplan},
    {"select", "choose the lightest standard for each duty of a duty list, written as a project report", runSelect},
    {kWorkerCommand, "a worker process of a project run", runProjectWorker, true, true},
};

// Whether the command line runs a subcommand that paints text.
bool paintsText(int argc, char** argv) {
  if (argc < 2) return false;
  for (const Subcommand& command : kSubcommands)
    if (std::strcmp(argv[1], command.name) == 0) return command.paints;
  return false;
}

// Text needs a GUI application for its fonts; without a display it draws offscreen.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
  if (!paintsText(argc, argv)) return std::make_unique<QCoreApplication>(argc, argv);
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
  };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  korvath::installFontSubstitutions();
  return application;
}

void printHelp(std::ostream& out) {
  out << "Usage: " << kProgram << " COMMAND [options]\n"
      << "Korvath's commands without a window, on the desktop program's working copy of the DATA tree\n"
      << "(made from the bundled tree on first use) or the one given with --data.\n\n"
      << "Commands:\n";
  for (const Subcommand& command : kSubcommands) {
    if (command.hidden) continue;
    std::string name = command.name;
    name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
    out << "  " << name << command.summary << "\n";
  }
  out << "\nRun '" << kProgram << " COMMAND --help' for a command's options.\n" << kExitCodesHelp;
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt starts any thread, so that every thread leaves the signals to it.
  const korvath::InterruptCleanup interrupts(kProgram);
  const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
  QCoreApplication::setApplicationName(kProgram);
  // Qt's own list would replace a byte of a name that is not UTF-8.
  QStringList arguments = korvath::cli::argumentsOf(argc, argv);
  if (arguments.isEmpty()) {
    printHelp(std::cerr);
    return kBadUsage;
  }
  QString name = arguments.takeFirst();
  if (name == "--help" || name == "-h" || name == "help") {
    // "help COMMAND" is that command's --help.
    if (name != "help" || arguments.isEmpty()) {
      printHelp(std::cout);
      return kSuccess;
    }
    name = arguments.takeFirst();
    arguments = {"--help"};
  }
  for (const Subcommand& command : kSubcommands)
    if (name == command.name) return command.run(arguments);
  std::cerr << kProgram << ": unknown command '" << bytesOf(name) << "'\n";
  printHelp(std::cerr);
  return kBadUsage;
}
