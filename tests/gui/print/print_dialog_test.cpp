// The print dialog on real widgets, printing through the real printer
// component: with no printer installed into a PDF file read back by poppler.
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "drawing/title_block.h"
#include "parts/parts_table.h"
#include "print/printing.h"
#include "print_dialog.h"
#include "page_margins.h"
#include "print_fixture.h"
#include "paint/print_pdf.h"
#include "quick_view_window.h"
#include "units/text_conversions.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// Lists printers as a system with some installed would.
class ListedPrinters : public NoPrinters {
 public:
  std::vector<std::string> installedPrinters() const override { return {"Plotter", "Office", "Basement"}; }
  std::string defaultPrinterName() const override { return "Office"; }
};

class PrintDialogTest : public PrintGuiTest {
 protected:
  ScriptedSaveDialog saveDialog;
};

QStringList items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

TEST_F(PrintDialogTest, ShowsThePrintersInTheSystemsOrderAndProposesTheDefault) {
  ListedPrinters printer;
  struct Case {
    std::string stored;
    QString shown;
  } cases[] = {{"", "Office"}, {"Basement", "Basement"}};
  for (const Case& c : cases) {
    session.printer = {c.stored, "Letter"};
    QuickViewWindow view(session, printer, saveDialog, &mainFrame);
    PrintDialog* dialog = view.showPrintDialog();
    EXPECT_EQ(dialog->objectName(), "Form1");
    EXPECT_EQ(items(dialog->printerBox()), (QStringList{"Plotter", "Office", "Basement"}));
    EXPECT_EQ(dialog->printerBox()->currentText(), c.shown);
    EXPECT_EQ(items(dialog->paperBox()), (QStringList{"A4", "Letter"}));
    EXPECT_EQ(dialog->paperBox()->itemData(0).toInt(), 1);
    EXPECT_EQ(dialog->paperBox()->itemData(1).toInt(), 2);
    EXPECT_EQ(dialog->paperBox()->currentText(), "Letter");
    EXPECT_EQ(dialog->printButton()->text(), "Print");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    QStringList frames;
    for (QGroupBox* frame : dialog->findChildren<QGroupBox*>()) frames << frame->title();
    EXPECT_EQ(frames, (QStringList{"Printer", "Paper", "Orientation"}));
    const QLabel* portrait = dialog->findChild<QLabel*>("Label1");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->text(), "Portrait");
    const QLabel* picture = dialog->findChild<QLabel*>("Picture1");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_LT(picture->pixmap().width(), picture->pixmap().height()) << "a portrait page";
    EXPECT_EQ(session.printer.printerName, c.stored) << "proposing is not choosing";
  }
}

TEST_F(PrintDialogTest, ChoosingStoresThePrinterAndPaper) {
  ListedPrinters printer;
  session.printer = {"", "A4"};
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  PrintDialog* dialog = view.showPrintDialog();
  dialog->printerBox()->setCurrentIndex(0);
  emit dialog->paperBox()->activated(1);
  EXPECT_EQ(session.printer.printerName, "Plotter");
  EXPECT_EQ(session.printer.paperName, "Letter");
  dialog->cancelButton()->click();
  EXPECT_EQ(counterFile(), scratch.read("DATA/GENSETS/DRAWING_NO.txt"));
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintDialogTest, WithoutPrintersPrintWritesTheChosenPdfFile) {
  NoPrinters printer;
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  PrintDialog* dialog = view.showPrintDialog();
  ASSERT_TRUE(dialog->findChild<QLabel*>("NoPrinter"));
  EXPECT_EQ(dialog->printButton()->text(), "Print to PDF...");

  const fs::path file = scratch.path() / "printed.pdf";
  saveDialog.answer = file;
  const std::string title = support.outputTitle;
  const PartsTable parts = LoadPartsTable(support, session.references, ui);
  dialog->printButton()->click();
  EXPECT_EQ(dialog->lastOutcome(), PrintOutcome::Printed);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  ASSERT_EQ(saveDialog.requests.size(), 1u);
  EXPECT_EQ(saveDialog.requests[0].fileName, "41.pdf");
  EXPECT_EQ(counterFile(), "\"42\"\r\n");
  EXPECT_EQ(view.model().viewReduced(), "yes");

  const std::optional<PdfFacts> pdf = readPdf(file);
  ASSERT_TRUE(pdf) << "pdfinfo and pdftotext read " << file;
  EXPECT_EQ(pdf->pages, 1);
  EXPECT_LT(pdf->width, pdf->height) << "portrait";
  const std::string text = singleBlanks(pdf->text);
  EXPECT_NE(text.find(singleBlanks("TITLE: " + HeightsToInches(title))), std::string::npos) << text;
  EXPECT_NE(text.find("CUSTOM NOTE: FIELD WELD"), std::string::npos) << text;
  EXPECT_NE(text.find("PS-01-01-A"), std::string::npos);
  EXPECT_NE(text.find(singleBlanks(parts.cell(2, 2))), std::string::npos) << parts.cell(2, 2);
  EXPECT_EQ(text.find("MAT1_"), std::string::npos);
  std::string why;
  const std::optional<PageMargins> margins = measurePageMargins(file, scratch, why);
  ASSERT_TRUE(margins) << why;
  EXPECT_EQ(marginsProblem(*margins), "");
}

// The print page on Letter paper as on A4: centred, 5 mm at least all round.
TEST_F(PrintDialogTest, OnLetterPaperThePageStandsCentredToo) {
  const fs::path file = scratch.path() / "letter.pdf";
  {
    QPdfWriter letter(QString::fromStdString(file.string()));
    letter.setPageSize(QPageSize(QPageSize::Letter));
    letter.setPageMargins(QMarginsF());
    letter.setResolution(1200);
    PrintContext context{support, session.printer, session.references, ui, "01/02/27   09:15"};
    ASSERT_TRUE(paintPrintWindow(letter, QRectF(0, 0, letter.width(), letter.height()), letter.resolution(),
                                 [&](DrawingSurface& page) { ComposePrintPage(page, false, context); }));
  }
  const std::optional<PdfFacts> pdf = readPdf(file);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->width, 612);
  std::string why;
  const std::optional<PageMargins> margins = measurePageMargins(file, scratch, why);
  ASSERT_TRUE(margins) << why;
  EXPECT_EQ(marginsProblem(*margins), "");
}

// Every line of a page is drawn with the one-pixel pen; on paper at full size
// it is as wide as a pixel of a 96-dpi screen (0.26 mm) at any printer
// resolution, dashed or not. A short line on 4-inch paper prints at 100 %.
TEST_F(PrintDialogTest, LinesPrintAtLeastAFifthOfAMillimetreWide) {
  constexpr double dpi = 600;
  for (DashStyle dash : {DashStyle::Solid, DashStyle::Dash, DashStyle::DashDot}) {
    QImage paper(4 * dpi, 4 * dpi, QImage::Format_RGB32);
    paper.fill(Qt::white);
    ASSERT_TRUE(paintPrintWindow(paper, QRectF(paper.rect()), dpi, [&](DrawingSurface& page) {
      page.setFrame(kPrintPageFrame);
      page.setDashStyle(dash);
      page.drawLine(500, 1000, 700, 1000, kBlack);
    }));
    // Across the line, the ink of the darkest column adds up to its width in pixels.
    double widest = 0;
    for (int x = 0; x < paper.width(); ++x) {
      double ink = 0;
      for (int y = 0; y < paper.height(); ++y) ink += (255 - qGray(paper.pixel(x, y))) / 255.0;
      widest = std::max(widest, ink);
    }
    const double millimetres = widest / dpi * 25.4;
    EXPECT_GE(millimetres, 0.2) << static_cast<int>(dash);
    EXPECT_NEAR(millimetres, 25.4 / 96, 0.03) << static_cast<int>(dash);
  }
}

// Printing to a PDF file on a full disk says so, leaves no file and no
// number used.
TEST_F(PrintDialogTest, APdfOnAFullDiskSaysSoAndLeavesNothing) {
  const fs::path disk = scratch.path() / "disk";
  const SmallDisk small(disk, "12k");
  KORVATH_SKIP_WITHOUT(small);
  NoPrinters printer;
  QuickViewWindow view(session, printer, saveDialog, &mainFrame);
  PrintDialog* dialog = view.showPrintDialog();
  saveDialog.answer = disk / "printed.pdf";
  const std::string counter = counterFile();
  dialog->printButton()->click();
  const bool empty = fs::is_empty(disk);
  EXPECT_EQ(dialog->lastOutcome(), PrintOutcome::Failed);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at PrintPage: No space left on device"});
  EXPECT_TRUE(empty);
  EXPECT_EQ(counterFile(), counter);
}

TEST_F(PrintDialogTest, ThePrintPagePdfIsOnePageWithRealTextAndLeavesTheCounter) {
  const fs::path file = scratch.path() / "page.pdf";
  const std::string counter = counterFile();
  ASSERT_EQ(writePrintPagePdf(file, support, session.references, ui, "01/02/27   09:15"), std::nullopt);
  EXPECT_EQ(counterFile(), counter);
  const std::optional<PdfFacts> pdf = readPdf(file);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->pages, 1);
  EXPECT_NE(pdf->text.find("01/02/27"), std::string::npos);
  EXPECT_NE(pdf->text.find("TITLE:"), std::string::npos);
  EXPECT_EQ(writePrintPagePdf(scratch.path() / "missing-folder" / "page.pdf", support, session.references, ui, ""),
            "No such file or directory");
}

// Passes on the texts only: they alone scale with the page's resolution;
// lines are never thinner than a device pixel, so coarse lines are heavier.
class TextsOnly : public DrawingSurface {
 public:
  explicit TextsOnly(DrawingSurface& target) : target_(target) {}
  void setFrame(const SurfaceFrame& frame) override { target_.setFrame(frame); }
  SurfaceFrame frame() const override { return target_.frame(); }
  void setDashStyle(DashStyle) override {}
  void setPenWidth(int) override {}
  void drawLine(double, double, double, double, Rgb) override {}
  void fillRect(double, double, double, double, Rgb) override {}
  void drawArc(double, double, double, Rgb, double, double, double) override {}
  void setFontName(std::string_view name) override { target_.setFontName(name); }
  void setFontSize(double points) override { target_.setFontSize(points); }
  void setBold(bool bold) override { target_.setBold(bold); }
  void setTextColour(Rgb colour) override { target_.setTextColour(colour); }
  void setCurrentPosition(double x, double y) override { target_.setCurrentPosition(x, y); }
  void setPoint(double x, double y, Rgb) override { target_.setCurrentPosition(x, y); }
  void printText(std::string_view text) override { target_.printText(text); }
  TextExtent measureText(std::string_view text) const override { return target_.measureText(text); }

 private:
  DrawingSurface& target_;
};

// The print window's texts on A4 paper at two resolutions: the same size on
// the paper, only finer. Fonts take whole pixel sizes, so the two renders
// match only where both round a text's size alike: at 150 and 300 dpi a
// 9-point text is 18.75 and 37.5 pixels, drawn at 19 and 38; at 75 dpi it
// would be 9 pixels, 5 % smaller than at 300.
TEST_F(PrintDialogTest, ThePageLooksTheSameAtAnyResolution) {
  constexpr double kCoarse = 150;
  auto render = [&](double dpi) {
    // The same paper at both: the page is centred on it, and a paper a pixel
    // smaller would move every text by a fraction of a coarse pixel.
    const QRectF a4(0, 0, 210 / 25.4 * dpi, 297 / 25.4 * dpi);
    const double fineness = dpi / kCoarse;
    QImage image(static_cast<int>(std::ceil(210 / 25.4 * kCoarse) * fineness),
                 static_cast<int>(std::ceil(297 / 25.4 * kCoarse) * fineness), QImage::Format_RGB32);
    image.fill(Qt::white);
    PrintContext context{support, session.printer, session.references, ui, "01/02/27   09:15"};
    EXPECT_TRUE(paintPrintWindow(image, a4, dpi,
                                 [&](DrawingSurface& page) {
                                   TextsOnly texts(page);
                                   ComposePrintPage(texts, false, context);
                                 }));
    return image;
  };
  const QImage coarse = render(kCoarse);
  const QImage fine = render(300).scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int inkCoarse = 0, inkFine = 0, differing = 0;
  for (int y = 0; y < coarse.height(); ++y)
    for (int x = 0; x < coarse.width(); ++x) {
      const bool a = qGray(coarse.pixel(x, y)) < 160, b = qGray(fine.pixel(x, y)) < 160;
      inkCoarse += a;
      inkFine += b;
      differing += a != b;
    }
  ASSERT_GT(inkCoarse, 1000);
  EXPECT_NEAR(inkFine, inkCoarse, inkCoarse * 0.25);
  EXPECT_LT(differing, inkCoarse * 0.5) << "texts the same size on the paper at both resolutions";
}

}  // namespace
}  // namespace korvath::testing
