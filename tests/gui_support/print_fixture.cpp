/*
 * Sets up the print tests: an offscreen 1600 by 1000 screen at 96 dpi, a session dispatched into a
 * scratch folder, and a main frame with a fixed geometry. It also reads printed PDFs back through
 * the external tools pdfinfo and pdftotext. The three settle rounds flush deferred deletions so
 * that closed windows are gone.
 */
#include "sample_copies.h"
#include "qt_environment.h"
#include "print_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <unistd.h>

#include "app/dispatch.h"
#include "export/output_options.h"
#include "paint/fonts.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// A 1600 by 1000 screen: the reduced quick view fits it, the enlarged one
// (1130 pixels high) does not.
[[maybe_unused]] ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment(
    "korvath_test", R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"));

// Returns the standard output only if the program finishes within 60 seconds, exits normally and
// returns code 0; otherwise it returns nothing.
std::optional<std::string> run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return process.readAllStandardOutput().toStdString();
}

}  // namespace

// The geometry is fixed after the dispatch, so the quick view's centring has a known frame to
// centre over.
void PrintGuiTest::SetUp() {
  dispatchPrintablePage(scratch.path(), session);
  ASSERT_EQ(ui.texts(), std::vector<std::string>{});
  mainFrame.setGeometry(100, 80, 1000, 700);
}

// Succeeds only if both tools run and pdfinfo reports both a page count and a page size in points;
// the page size is read from the first match.
std::optional<PdfFacts> readPdf(const fs::path& file) {
  const QString path = QString::fromStdString(file.string());
  const std::optional<std::string> info = run("pdfinfo", {path});
  const std::optional<std::string> text = run("pdftotext", {"-layout", path, "-"});
  if (!info || !text) return std::nullopt;
  PdfFacts facts;
  facts.text = *text;
  const QString infoText = QString::fromStdString(*info);
  const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(infoText);
  const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(infoText);
  if (!pages.hasMatch() || !size.hasMatch()) return std::nullopt;
  facts.pages = pages.captured(1).toInt();
  facts.width = size.captured(1).toDouble();
  facts.height = size.captured(2).toDouble();
  return facts;
}

// Collapses only runs of spaces; tabs and line breaks stay as they are.
std::string singleBlanks(const std::string& text) {
  return QString::fromStdString(text).replace(QRegularExpression(" +"), " ").toStdString();
}

// Three rounds, since processing events can post further deletions that the next round then
// carries out.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace korvath::testing
