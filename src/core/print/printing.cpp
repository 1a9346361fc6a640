#include "print/printing.h"

#include <algorithm>

#include "data/sector_settings.h"
#include "export/drawing_number_counter.h"
#include "print/page_output.h"

namespace korvath {

PrintDialogModel::PrintDialogModel(std::vector<std::string> installedPrinters, const PrinterSettings& settings,
                                   std::string_view defaultPrinterName)
    : printers_(std::move(installedPrinters)),
      printerText_(settings.printerName.empty() ? std::string(defaultPrinterName) : settings.printerName),
      paperText_(settings.paperName) {}

void PrintDialogModel::choosePrinter(std::string name, PrinterSettings& settings) {
  printerText_ = name;
  settings.printerName = std::move(name);
}

void PrintDialogModel::choosePaper(std::string_view paper, PrinterSettings& settings) {
  // Only the two papers the box lists can be chosen.
  if (std::find(kPapers.begin(), kPapers.end(), paper) == kPapers.end()) return;
  paperText_ = std::string(paper);
  settings.paperName = paperText_;
}

void ComposePrintPage(DrawingSurface& page, bool viewReduced, PrintContext& context) {
  page.setFrame(kPrintPageFrame);
  ComposeOutputPage(page, SurfaceKind::PrintPage, context.support, context.references, viewReduced,
                    context.dateTime, context.ui);
}

SaveDialogRequest pdfSaveRequest(const CurrentSupport& support, const std::filesystem::path& homeFolder) {
  SaveDialogRequest request;
  request.title = "Print to PDF";
  request.fileName = support.outputDrawingNumber + ".pdf";
  request.initialFolder = homeFolder.string();
  request.defaultSuffix = "pdf";
  request.filterName = "PDF Files (*.pdf)";
  request.filterPattern = "*.pdf";
  return request;
}

PrintOutcome PrintSheet(const PrintDialogModel& dialog, QuickViewModel& view, PrintContext& context,
                        PrinterPort& printer, SaveDialogPort& saveDialog, const std::filesystem::path& homeFolder) {
  PrintJob job;
  if (dialog.printsToPdf()) {
    job.pdfFile = saveDialog.chooseSaveFile(pdfSaveRequest(context.support, homeFolder));
    if (!job.pdfFile) return PrintOutcome::Cancelled;
  } else {
    // The printer the box shows: the stored one, or the default while none is stored.
    job.printerName = dialog.printerText();
  }
  job.documentName = context.support.outputDrawingNumber;

  SaveSettings(context.support, context.printer, context.ui);

  const std::string remembered = view.viewReduced();
  view.setViewReduced("no");  // the print page takes the enlarged view's fonts
  const bool printed = printer.printPage(job, [&](DrawingSurface& page) { ComposePrintPage(page, view.reduced(), context); });
  view.setViewReduced(remembered);

  if (!printed) {
    const std::string reason = printer.failureReason();
    reportError(context.ui, "PrintPage", reason.empty() ? std::string() : ": " + reason);
    return PrintOutcome::Failed;
  }
  // Every page printed from the options carries the number they show, to a
  // printer or to a PDF file alike: the counter only moves past that number
  // (a support number moves it not at all), and the number shown stays.
  std::string pageNumber = context.support.outputDrawingNumber;
  SaveDrawingNo(context.support.baseFolder, pageNumber, context.ui);
  return PrintOutcome::Printed;
}

}  // namespace korvath
