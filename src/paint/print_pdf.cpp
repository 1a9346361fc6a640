#include "paint/print_pdf.h"

#include "data/printer_settings.h"
#include "print/printing.h"
#include "paint/qt_printer.h"

namespace korvath {

bool writePrintPagePdf(const std::filesystem::path& file, CurrentSupport& support, ReferenceLists& references,
                       UserInterface& ui, std::string dateTime) {
  PrinterSettings unused;
  PrintContext context{support, unused, references, ui, std::move(dateTime)};
  PrintJob job;
  job.pdfFile = file;
  job.documentName = support.outputDrawingNumber;
  QtPrinterPort printer;
  return printer.printPage(job, [&](DrawingSurface& page) { ComposePrintPage(page, false, context); });
}

}  // namespace korvath
