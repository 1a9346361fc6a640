// Writes the README's pictures of the quick view and of a printed page:
//
//   korvath-docs-images OUTDIR
//
// For a few standards of the sample catalogue the real frmView window is
// grabbed offscreen, reduced and enlarged; one print page is written as a PDF
// and rendered with pdftoppm -png -r 60; the Select by Duty window is grabbed
// with a duty typed.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "recording_user_interface.h"
#include "app/dispatch.h"
#include "app/session.h"
#include "export/output_options.h"
#include "paint/fonts.h"
#include "paint/print_pdf.h"
#include "paint/qt_printer.h"
#include "qt_save_dialog.h"
#include "quick_view_window.h"
#include "select_by_duty_dialog.h"

namespace fs = std::filesystem;
using namespace korvath;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvath-docs-images OUTDIR\n");
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "korvath-docs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path base = pattern;

  // Offscreen, a screen tall enough for the enlarged page (1169 pixels) and
  // its menus, so the pictures show it whole rather than in its scroll area.
  const auto unset = [](const char* name) { const char* v = std::getenv(name); return !v || !*v; };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) {
    const fs::path screens = base / "screens.json";
    if (std::FILE* file = std::fopen(screens.c_str(), "w")) {
      std::fputs(R"({"screens": [{"name": "tall", "x": 0, "y": 0, "width": 1600, "height": 1400,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                 file);
      std::fclose(file);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
  }
  QApplication application(argc, argv);
  installFontSubstitutions();
  const fs::path out = argv[1];
  fs::create_directories(out);
  fs::copy(KORVATH_SAMPLE_DATA, base / "DATA", fs::copy_options::recursive | fs::copy_options::create_hard_links);

  RecordingUserInterface ui;
  Session session(ui);
  session.support.baseFolder = base;
  QtPrinterPort printer;
  QWidget mainFrame;
  mainFrame.setGeometry(0, 0, 1600, 1000);
  QtSaveDialog saveDialog(&mainFrame);

  int failures = 0;
  for (const char* number : {"PS-01-01-A", "PS-06-14-A", "PS-24-01-A"}) {
    session.support.drawingNumber = number;
    DispatchStandard(session);
    OutputOptionsModel options(session.support, OutputAction::QuickViewAndPrint);
    options.drawingNumber = "00042";
    options.Continue(session.support, ui);
    QuickViewWindow view(session, printer, saveDialog, &mainFrame);
    view.show();
    const QString stem = QString::fromStdString((out / ("quick-view-" + std::string(number))).string());
    failures += !view.grab().save(stem + "-reduced.png");
    view.pageReleased(QPoint(view.page()->width() / 2, view.page()->height() / 4));
    failures += !view.grab().save(stem + "-enlarged.png");
  }

  // One printed page: the print page as the printer receives it, rendered at 60 dpi.
  session.support.drawingNumber = "PS-06-14-A";
  DispatchStandard(session);
  OutputOptionsModel options(session.support, OutputAction::QuickViewAndPrint);
  options.drawingNumber = "00042";
  options.customNote = "SHOP PRIMED";
  options.Continue(session.support, ui);
  const fs::path pdf = base / "printed-page.pdf";
  failures += writePrintPagePdf(pdf, session.support, session.references, ui, "01/02/27   09:15").has_value();
  failures += QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", QString::fromStdString(pdf.string()),
                                             QString::fromStdString((out / "printed-page").string())}) != 0;

  // The Select by Duty window with a duty typed.
  {
    SelectByDutyDialog duty(session, &mainFrame);
    const std::pair<DutyField, const char*> typed[] = {
        {DutyField::Type, "goal post"}, {DutyField::Load, "2000kg"}, {DutyField::L, "1400"},
        {DutyField::H, "900"},          {DutyField::Tag, "GP-101"}};
    for (const auto& [field, text] : typed) duty.fieldBox(field)->setText(text);
    duty.resize(1000, 560);
    duty.show();
    failures += !duty.grab().save(QString::fromStdString((out / "select-by-duty.png").string()));
  }

  for (const std::string& text : ui.texts()) std::fprintf(stderr, "message: %s\n", text.c_str());
  fs::remove_all(base);
  return failures == 0 && ui.messages.empty() ? 0 : 1;
}
