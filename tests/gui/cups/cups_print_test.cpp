// Printing through a real CUPS queue: a private scheduler (its own
// configuration, spool and socket under a scratch folder) with a cups-pdf
// queue; the page is printed through the print dialog and the PDF that
// cups-pdf writes is read back and its margins measured. Without root, or without CUPS and cups-pdf,
// the test says why and skips.
#include <QComboBox>
#include <QPushButton>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <fstream>
#include <pwd.h>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "page_margins.h"
#include "parts/parts_table.h"
#include "print_dialog.h"
#include "print_fixture.h"
#include "quick_view_window.h"
#include "units/text_conversions.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCupsd = "/usr/sbin/cupsd";
const fs::path kBackend = "/usr/lib/cups/backend/cups-pdf";
const fs::path kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const fs::path kCupsPdfConfig = "/etc/cups/cups-pdf.conf";
const char* const kQueue = "KorvathPDF";

// The folder cups-pdf writes a user's jobs to: its Out setting, ${HOME} being that user's home.
fs::path cupsPdfOutFolder() {
  std::string out = "${HOME}/PDF";
  std::ifstream config(kCupsPdfConfig);
  const std::regex outLine(R"(^\s*Out\s+(\S+)\s*$)");
  for (std::string line; std::getline(config, line);) {
    std::smatch match;
    if (std::regex_match(line, match, outLine)) out = match[1];
  }
  const passwd* user = ::getpwuid(::geteuid());
  const std::string home = user && user->pw_dir ? user->pw_dir : "/root";
  if (const auto at = out.find("${HOME}"); at != std::string::npos) out.replace(at, 7, home);
  return out;
}

std::set<fs::path> pdfsIn(const fs::path& folder) {
  std::set<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".pdf") found.insert(it->path());
  return found;
}

bool runTool(const QString& program, const QStringList& arguments, std::string& output) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  const bool finished = process.waitForFinished(30000);
  output = process.readAll().toStdString();
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A cupsd of the test's own, stopped by its process id when the test ends.
class PrivateScheduler {
 public:
  explicit PrivateScheduler(const fs::path& root) : root_(root), socket_(root / "cups.sock") {}
  ~PrivateScheduler() { stop(); }

  // Writes the configuration and starts cupsd in the foreground as a child; empty on success.
  std::string start() {
    for (const char* folder : {"etc/ppd", "spool/tmp", "cache", "state", "log"}) fs::create_directories(root_ / folder);
    // The filters run as the lp user and read the spool and the printer's PPD.
    for (const fs::path& folder : {root_, root_ / "etc", root_ / "etc/ppd", root_ / "spool"})
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(root_ / "cupsd.conf") << "Listen " << socket_.string() << "\n"
                                        << "LogLevel warn\nDefaultPolicy default\n"
                                        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream(root_ / "cups-files.conf") << "ServerRoot " << (root_ / "etc").string() << "\n"
                                             << "RequestRoot " << (root_ / "spool").string() << "\n"
                                             << "TempDir " << (root_ / "spool/tmp").string() << "\n"
                                             << "CacheDir " << (root_ / "cache").string() << "\n"
                                             << "StateDir " << (root_ / "state").string() << "\n"
                                             << "ErrorLog " << (root_ / "log/error_log").string() << "\n"
                                             << "AccessLog " << (root_ / "log/access_log").string() << "\n"
                                             << "PageLog " << (root_ / "log/page_log").string() << "\n"
                                             << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    const std::string conf = (root_ / "cupsd.conf").string(), files = (root_ / "cups-files.conf").string();
    pid_ = ::fork();
    if (pid_ < 0) return "fork failed";
    if (pid_ == 0) {
      ::execl(kCupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i) QThread::msleep(100);
    if (!fs::exists(socket_)) return "cupsd did not open its socket; " + errorLog();
    return {};
  }

  // Adds the cups-pdf queue and makes it the default; empty on success.
  std::string addPdfQueue() {
    std::string output;
    const QString host = QString::fromStdString(socket_.string());
    // cups-pdf takes PostScript; pdftocairo makes it from the program's PDF
    // with the fonts' character codes kept, so the printed PDF's text reads back.
    if (!runTool("lpadmin", {"-h", host, "-p", kQueue, "-E", "-v", "cups-pdf:/", "-P", QString::fromStdString(kPpd.string()),
                             "-o", "pdftops-renderer-default=pdftocairo"},
                 output))
      return "lpadmin -p failed: " + output;
    if (!runTool("lpadmin", {"-h", host, "-d", kQueue}, output)) return "lpadmin -d failed: " + output;
    return {};
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  std::string errorLog() const {
    std::ifstream log(root_ / "log/error_log");
    return std::string(std::istreambuf_iterator<char>(log), {});
  }
  const fs::path& socket() const { return socket_; }

 private:
  fs::path root_;
  fs::path socket_;
  pid_t pid_ = -1;
};

class CupsPrintTest : public PrintGuiTest {};

TEST_F(CupsPrintTest, ThePrintDialogPrintsOnePageThroughACupsPdfQueue) {
  if (::geteuid() != 0) GTEST_SKIP() << "starting a CUPS scheduler needs root; this run has no such rights";
  for (const fs::path& needed : {kCupsd, kBackend, kPpd, fs::path("/usr/bin/pdftocairo")})
    if (!fs::exists(needed)) GTEST_SKIP() << needed << " is missing: install cups, printer-driver-cups-pdf and poppler-utils";

  ScratchFolder cupsRoot;
  PrivateScheduler scheduler(cupsRoot.path());
  const std::string started = scheduler.start();
  ASSERT_EQ(started, "");
  ASSERT_EQ(scheduler.addPdfQueue(), "");
  // The program's printer component asks this scheduler, not the system's.
  ::setenv("CUPS_SERVER", scheduler.socket().c_str(), 1);

  const fs::path out = cupsPdfOutFolder();
  const std::set<fs::path> before = pdfsIn(out);

  QtPrinterPort printer;
  ScriptedSaveDialog saveDialog;
  session.printer = {"", "Letter"};
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  EXPECT_EQ(view.model().defaultPrinterName(), kQueue);
  PrintDialog* dialog = view.showPrintDialog();
  EXPECT_EQ(dialog->printerBox()->currentText().toStdString(), kQueue) << "the default, none being stored";
  const std::string title = support.outputTitle;
  const PartsTable parts = LoadPartsTable(support, session.references, ui);
  dialog->printButton()->click();
  EXPECT_EQ(dialog->lastOutcome(), PrintOutcome::Printed);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  EXPECT_TRUE(saveDialog.requests.empty());
  EXPECT_EQ(counterFile(), "\"42\"\r\n");

  // cups-pdf writes the job as a new PDF in its Out folder.
  fs::path printed;
  std::optional<PdfFacts> pdf;
  for (int i = 0; i < 600 && !pdf; ++i) {
    QThread::msleep(100);
    for (const fs::path& file : pdfsIn(out))
      if (!before.count(file)) printed = file;
    if (!printed.empty()) pdf = readPdf(printed);
  }
  scheduler.stop();
  ::unsetenv("CUPS_SERVER");
  ASSERT_TRUE(pdf) << "no readable PDF arrived in " << out << "; cupsd log:\n" << scheduler.errorLog();

  EXPECT_EQ(pdf->pages, 1);
  EXPECT_LT(pdf->width, pdf->height) << "portrait";
  const std::string text = singleBlanks(pdf->text);
  EXPECT_NE(text.find(singleBlanks("TITLE: " + HeightsToInches(title))), std::string::npos) << text;
  EXPECT_NE(text.find("CUSTOM NOTE: FIELD WELD"), std::string::npos) << text;
  EXPECT_NE(text.find("PS-01-01-A"), std::string::npos);
  EXPECT_NE(text.find("41"), std::string::npos);
  EXPECT_NE(text.find(singleBlanks(parts.cell(1, 2))), std::string::npos) << "material table titles";
  EXPECT_NE(text.find(singleBlanks(parts.cell(2, 2))), std::string::npos) << parts.cell(2, 2);
  // The border: the page's frame lines are drawn as vector paths; its fixed texts come through.
  EXPECT_NE(text.find("1 OF 1"), std::string::npos);
  // On the printer's paper the page stands centred, clear of the edges.
  std::string why;
  const std::optional<PageMargins> margins = measurePageMargins(printed, cupsRoot, why);
  EXPECT_TRUE(margins) << why;
  if (margins) EXPECT_EQ(marginsProblem(*margins), "");
  std::error_code ignored;
  fs::remove(printed, ignored);
}

}  // namespace
}  // namespace korvath::testing
