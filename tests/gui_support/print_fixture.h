#pragma once
// The quick view and the print dialog on real widgets (offscreen), over a
// session dispatched on a copy of the sample series PS-01, with the output
// fields confirmed; and the outside programs that read printed PDFs back.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recording_user_interface.h"
#include "app/session.h"
#include "export/export_dialog.h"
#include "paint/qt_printer.h"
#include "test_support.h"

namespace korvath::testing {

class PrintGuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string counterFile() const { return scratch.read("DATA/GENSETS/DRAWING_NO.txt"); }

  ScratchFolder scratch;
  RecordingUserInterface ui;
  Session session{ui};
  CurrentSupport& support = session.support;
  QWidget mainFrame;  // stands for frmMdi: the windows centre over it
};

// The real printer component, told that no printer is installed.
class NoPrinters : public QtPrinterPort {
 public:
  std::vector<std::string> installedPrinters() const override { return {}; }
  std::string defaultPrinterName() const override { return {}; }
};

class ScriptedSaveDialog : public SaveDialogPort {
 public:
  std::optional<std::filesystem::path> chooseSaveFile(const SaveDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::filesystem::path> answer;
  std::vector<SaveDialogRequest> requests;
};

// What pdfinfo and pdftotext say about a PDF.
struct PdfFacts {
  int pages = 0;
  double width = 0, height = 0;  // points
  std::string text;              // pdftotext -layout
};
std::optional<PdfFacts> readPdf(const std::filesystem::path& file);
// The text with runs of blanks made single, as a layout dump spaces words.
std::string singleBlanks(const std::string& text);

void settle();

}  // namespace korvath::testing
