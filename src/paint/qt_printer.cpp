/*
 * Prints one page on Qt in two passes. First the page's draw callback runs once against a
 * recording surface that measures text but paints nothing. The recorded calls' drawn area then
 * decides where the window lands on the paper and at what scale. The same calls are then replayed
 * onto a QPainterSurface clipped to that place. Placement works in twips (1440 to the inch), and
 * painting works in device pixels at the device's dpi. QtPrinterPort sends a job either to the PDF
 * writer or to a named system printer, and keeps the PDF writer's failure text for failureReason.
 */
#include "paint/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include "drawing/recording_surface.h"
#include "print/print_placement.h"

#include "paint/print_pdf.h"
#include "paint/qpainter_surface.h"

namespace korvath {
namespace {

// Qt reads the std::string as UTF-8.
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Measures as the page will but draws nothing: the page is recorded first to
// learn where it draws, then painted in its place.
class MeasuringOnly : public DrawingSurface {
 public:
  explicit MeasuringOnly(DrawingSurface& measurer) : measurer_(measurer) {}
  // The frame and the font settings go through to the measurer, so later measureText calls measure
  // in the font and frame the page set up; every drawing call is dropped.
  void setFrame(const SurfaceFrame& frame) override { measurer_.setFrame(frame); }
  SurfaceFrame frame() const override { return measurer_.frame(); }
  void setDashStyle(DashStyle) override {}
  void setPenWidth(int) override {}
  void drawLine(double, double, double, double, Rgb) override {}
  void fillRect(double, double, double, double, Rgb) override {}
  void drawArc(double, double, double, Rgb, double, double, double) override {}
  void setFontName(std::string_view name) override { measurer_.setFontName(name); }
  void setFontSize(double points) override { measurer_.setFontSize(points); }
  void setBold(bool bold) override { measurer_.setBold(bold); }
  void setTextColour(Rgb) override {}
  void setCurrentPosition(double, double) override {}
  void setPoint(double, double, Rgb) override {}
  void printText(std::string_view) override {}
  TextExtent measureText(std::string_view text) const override { return measurer_.measureText(text); }
  TextExtent measurePrintedText(std::string_view text) const override { return measurer_.measurePrintedText(text); }

 private:
  // Only referenced, so the measurer must outlive this object.
  DrawingSurface& measurer_;
};

// `paper` and `printerMargins` in device pixels at `dpi`.
void paintPlacedPrintWindow(QPainter& painter, const QRectF& paper, const QMarginsF& printerMargins, double dpi,
                            const std::function<void(DrawingSurface& page)>& draw) {
  // The draw callback runs here, inside the placement, and only there; the page below is painted
  // by replaying its recorded calls, not by calling draw again.
  const PlacedPrintWindow placed = placePrintWindowOnPaper(painter, paper, printerMargins, dpi, draw);
  // The clip and any state the surface sets are undone by restore, so a painter shared by several
  // pages starts each page unchanged.
  painter.save();
  painter.setClipRect(placed.target);  // the window's edges, as the window on the screen had them
  QPainterSurface page(painter, placed.target, placed.pixelsPerPoint);
  // The painting surface starts in the same fonts as the measurer, so the replayed text sizes
  // match those measured while recording.
  preparePrintSurface(page);
  page.setFrame(placed.frame);
  replayCalls(placed.calls, page);
  painter.restore();
}

// Returns false when the painter cannot begin on the device, and otherwise whatever end() reports.
bool paintPlacedPrintWindow(QPaintDevice& device, const QRectF& paper, const QMarginsF& printerMargins, double dpi,
                            const std::function<void(DrawingSurface& page)>& draw) {
  QPainter painter(&device);
  if (!painter.isActive()) return false;
  paintPlacedPrintWindow(painter, paper, printerMargins, dpi, draw);
  return painter.end();
}

// The margins the printer cannot print in, in device pixels; none for a PDF file.
QMarginsF printerMarginsOf(const QPrinter& printer) {
  // A copy, so the printer's own layout is left untouched; its minimum margins in inches times the
  // resolution give device pixels, for example 0.25 in at 1200 dpi is 300 pixels.
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Inch);
  return layout.minimumMargins() * printer.resolution();
}

}  // namespace

// The print window's gauge label and the fonts the page starts in.
void preparePrintSurface(QPainterSurface& page) {
  // The measurer's gauge font is set not bold, and the page then starts in Verdana at 9 points;
  // the measuring and painting surfaces both come through here, so the recording and the replay
  // start alike.
  page.setMeasurerFont(kPrintGaugeFont, kPrintGaugeFontSize, false);
  page.setFontName("Verdana");
  page.setFontSize(9);
}

PlacedPrintWindow placePrintWindowOnPaper(QPainter& painter, const QRectF& paper, const QMarginsF& printerMargins,
                                          double dpi, const std::function<void(DrawingSurface& page)>& draw) {
  // At 600 dpi, 600 pixels are 1440 twips, and 720 twips are 300 pixels.
  const auto deviceToTwips = [dpi](double pixels) { return pixels * 1440.0 / dpi; };
  const auto twipsToDevice = [dpi](double twips) { return twips * dpi / 1440.0; };

  // Texts measure in drawing units, the same whatever the window's scale.
  QPainterSurface measurer(painter, QRectF(0, 0, twipsToDevice(kPrintWindowWidth), twipsToDevice(kPrintWindowHeight)),
                           dpi / 72.0);
  // The recording wraps a surface that only measures, so size queries are answered by the real
  // painter while nothing reaches the device.
  preparePrintSurface(measurer);
  MeasuringOnly measuring(measurer);
  RecordingSurface recording(measuring);
  draw(recording);

  // The paper and the printer's margins go into twips, the units placePrintWindow works in.
  const Paper sheet{deviceToTwips(paper.width()),         deviceToTwips(paper.height()),
                    deviceToTwips(printerMargins.left()),  deviceToTwips(printerMargins.top()),
                    deviceToTwips(printerMargins.right()), deviceToTwips(printerMargins.bottom())};
  const PrintPlacement placement = placePrintWindow(sheet, drawnArea(recording.calls(), recording.frame()));
  PlacedPrintWindow placed;
  placed.frame = recording.frame();
  placed.calls = recording.calls();
  // The placement is relative to the paper, so the paper's own origin is added back in device
  // pixels.
  placed.target = QRectF(paper.left() + twipsToDevice(placement.window.left),
                         paper.top() + twipsToDevice(placement.window.top), twipsToDevice(placement.window.width),
                         twipsToDevice(placement.window.height));
  // dpi / 72 device pixels per point, shrunk or grown by the placement's scale; at 1200 dpi and
  // scale 0.5 that is about 8.33.
  placed.pixelsPerPoint = dpi / 72.0 * placement.scale;
  return placed;
}

void paintPrintWindow(QPainter& painter, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw) {
  // A painter already active, and paper with no unprintable margins.
  paintPlacedPrintWindow(painter, paper, QMarginsF(), dpi, draw);
}

bool paintPrintWindow(QPaintDevice& device, const QRectF& paper, double dpi,
                      const std::function<void(DrawingSurface& page)>& draw) {
  return paintPlacedPrintWindow(device, paper, QMarginsF(), dpi, draw);
}

std::vector<std::string> QtPrinterPort::installedPrinters() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::string QtPrinterPort::defaultPrinterName() const { return QPrinterInfo::defaultPrinterName().toStdString(); }

bool QtPrinterPort::printPage(const PrintJob& job, const std::function<void(DrawingSurface& page)>& draw) {
  failure_.clear();
  if (job.pdfFile) {
    // Put in place only when whole; Qt's printer would leave a cut file on a full disk.
    const std::optional<std::string> problem = writePrintWindowPdf(*job.pdfFile, job.documentName, draw);
    // Empty on success, so failureReason reflects only this call.
    failure_ = problem.value_or(std::string());
    return !problem;
  }
  QPrinter printer(QPrinter::HighResolution);
  // A name no longer in the system's list would silently become a PDF printer in Qt.
  if (!QPrinterInfo::availablePrinterNames().contains(fromStd(job.printerName))) return false;
  printer.setPrinterName(fromStd(job.printerName));
  printer.setDocName(fromStd(job.documentName));
  printer.setCreator(QStringLiteral("Korvath"));
  printer.setPageOrientation(QPageLayout::Portrait);
  // With full page on, paperRect starts at the paper's edge, and the unprintable margins are
  // handed to the placement separately.
  printer.setFullPage(true);
  if (!printer.isValid()) return false;

  if (!paintPlacedPrintWindow(printer, printer.paperRect(QPrinter::DevicePixel), printerMarginsOf(printer),
                              printer.resolution(), draw))
    return false;
  // end() can succeed while the print job itself has failed or been cancelled, so the printer's
  // state is checked too.
  return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace korvath
