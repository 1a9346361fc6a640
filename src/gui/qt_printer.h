#pragma once
// The printer component on Qt: the system's printer list and default printer
// from QPrinterInfo, and a page printed through a QPrinter on the chosen
// printer, or into a PDF file.
#include "print/printing.h"

namespace korvath {

class QtPrinterPort : public PrinterPort {
 public:
  std::vector<std::string> installedPrinters() const override;
  std::string defaultPrinterName() const override;
  // One portrait page: the print window placed on the paper as placePrintWindow
  // says, its fonts scaled with it, so the page looks the same at any resolution.
  bool printPage(const PrintJob& job, const std::function<void(DrawingSurface& page)>& draw) override;
};

}  // namespace korvath
