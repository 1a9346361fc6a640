#pragma once
// The printer component on Qt: the system's printer list and default printer
// from QPrinterInfo, and a page printed through a QPrinter on the chosen
// printer, or into a PDF file.
#include <QMarginsF>
#include <QRectF>
#include <vector>

#include "drawing/recording_surface.h"
#include "print/printing.h"

class QPaintDevice;
class QPainter;

namespace korvath {

class QPainterSurface;

class QtPrinterPort : public PrinterPort {
 public:
  std::vector<std::string> installedPrinters() const override;
  std::string defaultPrinterName() const override;
  // One portrait page: the print window placed on the paper as placePrintWindow
  // says, its fonts scaled with it, so the page looks the same at any resolution.
  bool printPage(const PrintJob& job, const std::function<void(DrawingSurface& page)>& draw) override;
  std::string failureReason() const override { return failure_; }

 private:
  std::string failure_;
};

// The print window as it lands on the paper: what the page drew (recorded
// once, measured as the page measures), and the place and font scale of the
// surface that paints it there.
struct PlacedPrintWindow {
  std::vector<RecordedCall> calls;
  SurfaceFrame frame;
  QRectF target;               // device pixels
  double pixelsPerPoint = 1;   // the page's fonts on the device
};
// `paper` and `printerMargins` in device pixels at `dpi`; the painter's
// device is only measured with.
PlacedPrintWindow placePrintWindowOnPaper(QPainter& painter, const QRectF& paper, const QMarginsF& printerMargins,
                                          double dpi, const std::function<void(DrawingSurface& page)>& draw);
// The fonts a print window's surface starts in, and its gauge's.
void preparePrintSurface(QPainterSurface& page);

// Paints the print window on a device whose paper is `paper` (device pixels)
// at `dpi` pixels to the inch, a paper with no printer margins (a PDF file,
// an image): the page is drawn once unseen to learn where it draws, then
// placed as placePrintWindow says, the page's frame mapped onto that place,
// fonts and lines scaled with it. False when the device cannot be painted on.
bool paintPrintWindow(QPaintDevice& device, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw);
// The same with a painter already active on the device, which stays active:
// one page of a document of several.
void paintPrintWindow(QPainter& painter, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw);

}  // namespace korvath
