// korvath-batch: the program's commands without a window, for scripts and
// for checking the catalogue with outside programs.
//
//   korvath-batch COMMAND [options]     korvath-batch COMMAND --help
//
// Each command lives in a file of its own (export_command.cpp, ...) and is
// listed once below; what commands share is in batch_command.h.
#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <string>

#include "batch_command.h"
#include "export_command.h"

using namespace korvath::batch;

namespace {

constexpr Subcommand kSubcommands[] = {
    {"export", "write one drawing as a filled-in DXF file, as EXPORT TO CAD does", runExport},
};

void printHelp(std::ostream& out) {
  out << "Usage: " << kProgram << " COMMAND [options]\n"
      << "Korvath's commands without a window, on the bundled DATA tree or the one given with --data.\n\n"
      << "Commands:\n";
  for (const Subcommand& command : kSubcommands) {
    std::string name = command.name;
    name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
    out << "  " << name << command.summary << "\n";
  }
  out << "\nRun '" << kProgram << " COMMAND --help' for a command's options.\n" << kExitCodesHelp;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(kProgram);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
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
