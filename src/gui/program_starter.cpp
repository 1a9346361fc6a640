#include "program_starter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace korvath {
namespace {

// How long a program has to fail before it counts as started: a spreadsheet
// program that cannot open the file, or a desktop opener with no program for
// it, ends within this; one that works is still running, or has handed the
// file on and ended well.
constexpr int kStartingMilliseconds = 1500;

}  // namespace

QtProgramStarter::QtProgramStarter(int startingMilliseconds) : startingMilliseconds_(startingMilliseconds) {}

QtProgramStarter::QtProgramStarter() : QtProgramStarter(kStartingMilliseconds) {}

std::string QtProgramStarter::findProgram(const std::string& name) {
  return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

bool QtProgramStarter::startProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // Not detached, so that a program that starts and fails is seen to fail.
  // The process object is never destroyed while the program runs: its
  // destructor would end the program, also when Korvath itself ends.
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(QString::fromStdString(program), list);
  if (!process->waitForStarted(startingMilliseconds_)) {
    delete process;
    return false;
  }
  if (process->waitForFinished(startingMilliseconds_)) {
    const bool worked = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return worked;
  }
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  return true;
}

bool QtProgramStarter::openWithDesktop(const std::filesystem::path& file) {
  // xdg-open says whether a program took the file; Qt's opener answers true
  // as soon as xdg-open starts, though it then finds no program for a CSV file.
  const std::string opener = findProgram("xdg-open");
  if (!opener.empty()) return startProgram(opener, {file.string()});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace korvath
