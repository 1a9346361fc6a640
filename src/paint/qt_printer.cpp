#include "paint/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include "paint/qpainter_surface.h"

namespace korvath {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void paintPrintWindow(QPainter& painter, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw) {
  const auto twipsToDevice = [dpi](double twips) { return twips * dpi / 1440.0; };
  const PrintPlacement placement = placePrintWindow(paper.width() * 1440.0 / dpi, paper.height() * 1440.0 / dpi);
  const QRectF target(paper.left() + twipsToDevice(placement.window.left),
                      paper.top() + twipsToDevice(placement.window.top), twipsToDevice(placement.window.width),
                      twipsToDevice(placement.window.height));
  QPainterSurface page(painter, target, dpi / 72.0 * placement.scale);
  page.setMeasurerFont(kPrintGaugeFont, kPrintGaugeFontSize, false);
  page.setFontName("Verdana");
  page.setFontSize(9);
  draw(page);
}

bool paintPrintWindow(QPaintDevice& device, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw) {
  QPainter painter(&device);
  if (!painter.isActive()) return false;
  paintPrintWindow(painter, paper, dpi, draw);
  return painter.end();
}

std::vector<std::string> QtPrinterPort::installedPrinters() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::string QtPrinterPort::defaultPrinterName() const { return QPrinterInfo::defaultPrinterName().toStdString(); }

bool QtPrinterPort::printPage(const PrintJob& job, const std::function<void(DrawingSurface& page)>& draw) {
  QPrinter printer(QPrinter::HighResolution);
  if (job.pdfFile) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(job.pdfFile->string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
  } else {
    // A name no longer in the system's list would silently become a PDF printer in Qt.
    if (!QPrinterInfo::availablePrinterNames().contains(fromStd(job.printerName))) return false;
    printer.setPrinterName(fromStd(job.printerName));
  }
  printer.setDocName(fromStd(job.documentName));
  printer.setCreator(QStringLiteral("Korvath"));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  if (!printer.isValid()) return false;

  if (!paintPrintWindow(printer, printer.paperRect(QPrinter::DevicePixel), printer.resolution(), draw)) return false;
  return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace korvath
