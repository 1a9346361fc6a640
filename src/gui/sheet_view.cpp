/*
 * Lets the composition draw into a display list, and paints the widget by replaying that list. The
 * inner Surface forwards every drawing call to a RecordingSurface. It answers text measurements
 * from a QPainterSurface built on an offscreen image of the widget's size and resolution. The
 * coordinate helpers map between sheet units, whose y axis runs upward, and pixels through the
 * current frame. reframe and resize keep the recorded calls and change only the frame or the
 * measuring image.
 */
#include "sheet_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "frame_placement.h"
#include "paint/qpainter_surface.h"

namespace korvath {
namespace {

constexpr double kCaptionTwips = 300;  // the caption bar the sheet's arc aspect assumes

}  // namespace

// Records every drawing call for painting, and measures texts with a QPainter
// surface on an image of the widget's size and resolution.
class SheetView::Surface : public DrawingSurface {
 public:
  explicit Surface(const QWidget& widget) : widget_(widget) { resizeMeasurer(); }

  void resizeMeasurer() {
    // The old measurer was built on image_, so it is released before image_ is replaced.
    measurer_.reset();
    const QSize size = widget_.size().expandedTo(QSize(1, 1));
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    const double dpi = widget_.logicalDpiY() > 0 ? widget_.logicalDpiY() : 96.0;
    // Dots per metre from dots per inch: 96 dpi gives 96 / 0.0254 ≈ 3779.5, rounded to 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    measurer_ = std::make_unique<QPainterSurface>(image_);
    // The new measurer takes the recorded frame, so measurements stay in the current sheet units.
    measurer_->setFrame(record_.frame());
  }

  RecordingSurface& record() { return record_; }
  const RecordingSurface& record() const { return record_; }

  void setFrame(const SurfaceFrame& frame) override {
    record_.setFrame(frame);
    measurer_->setFrame(frame);
  }
  SurfaceFrame frame() const override { return record_.frame(); }
  void setDashStyle(DashStyle dash) override { record_.setDashStyle(dash); }
  void setPenWidth(int pixels) override { record_.setPenWidth(pixels); }
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
    record_.drawLine(x1, y1, x2, y2, colour);
  }
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    record_.fillRect(x1, y1, x2, y2, colour);
  }
  void drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle, double endAngle,
               double aspect) override {
    record_.drawArc(centreX, centreY, radius, colour, startAngle, endAngle, aspect);
  }
  void setFontName(std::string_view name) override { record_.setFontName(name); }
  void setFontSize(double points) override { record_.setFontSize(points); }
  void setBold(bool bold) override { record_.setBold(bold); }
  void setTextColour(Rgb colour) override { record_.setTextColour(colour); }
  void setCurrentPosition(double x, double y) override { record_.setCurrentPosition(x, y); }
  void setPoint(double x, double y, Rgb colour) override { record_.setPoint(x, y, colour); }
  void printText(std::string_view text) override { record_.printText(text); }
  TextExtent measureText(std::string_view text) const override { return measurer_->measureText(text); }

 private:
  const QWidget& widget_;
  RecordingSurface record_;
  QImage image_;
  std::unique_ptr<QPainterSurface> measurer_;
};

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
  setObjectName("Sheet");
  // The widget paints every pixel itself, because replay fills white first, so Qt need not clear
  // the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
  surface_ = std::make_unique<Surface>(*this);
  surface_->setFrame(kInitialSheetFrame);
}

SheetView::~SheetView() = default;

DrawingSurface& SheetView::surface() { return *surface_; }
void SheetView::clearDrawing() { surface_->record().clearCalls(); }
const std::vector<RecordedCall>& SheetView::drawing() const { return surface_->record().calls(); }

SheetWindowSize SheetView::windowSize() const {
  const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
  SheetWindowSize size;
  size.widthTwips = pixelsToTwips(width(), dpi);
  size.heightTwips = pixelsToTwips(height(), dpi) + kCaptionTwips;
  // Minimised is the support window's state (a multiple-document child) or the frame's.
  for (const QWidget* outer = parentWidget(); outer; outer = outer->parentWidget())
    if (outer->isMinimized()) size.minimised = true;
  return size;
}

void SheetView::reframe() {
  // SetSheetFrame paints the sheet white as it re-frames; on a scratch surface
  // that paint goes nowhere and the drawing is kept.
  RecordingSurface scratch;
  scratch.setFrame(surface_->frame());
  double aspect = 1;
  // aspect is filled by SetSheetFrame and not used here. The scratch frame is adopted only when
  // SetSheetFrame returns true.
  if (SetSheetFrame(scratch, windowSize(), aspect)) surface_->setFrame(scratch.frame());
  update();
}

QPointF SheetView::toPixels(double x, double y) const {
  const SurfaceFrame f = surface_->frame();
  const double w = f.right - f.left, h = f.top - f.bottom;
  // Sheet y grows upward while pixel y grows downward, so the frame's top maps to row 0. Example:
  // a frame of 0..1000 across and 0..500 up on a 200x100 widget puts (500, 250) at pixel (100,
  // 50). A zero-width or zero-height frame maps that axis to 0.
  return {w != 0 ? (x - f.left) * width() / w : 0, h != 0 ? (f.top - y) * height() / h : 0};
}

QPointF SheetView::toSheet(const QPointF& pixels) const {
  const SurfaceFrame f = surface_->frame();
  const double w = width() > 0 ? width() : 1, h = height() > 0 ? height() : 1;
  return {f.left + pixels.x() * (f.right - f.left) / w, f.top - pixels.y() * (f.top - f.bottom) / h};
}

double SheetView::pixelsPerUnitY() const {
  const SurfaceFrame f = surface_->frame();
  const double h = f.top - f.bottom;
  // A flat frame gives 1 rather than a division by zero.
  return h != 0 ? height() / h : 1;
}

void SheetView::replay(QPaintDevice& device) const {
  QPainterSurface target(device);
  // The white fill comes first because the widget is marked opaque, and Qt leaves its old pixels
  // in place.
  target.painter().fillRect(QRectF(0, 0, device.width(), device.height()), Qt::white);
  // The target gets the sheet's frame before replay, so the calls land on the same pixels as on
  // screen.
  target.setFrame(surface_->frame());
  replayCalls(surface_->record().calls(), target);
}

void SheetView::paintEvent(QPaintEvent*) { replay(*this); }

QImage SheetView::render() const {
  // The image carries the widget's resolution, so fonts come out at the same pixel size as on
  // screen.
  QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  replay(image);
  return image;
}

void SheetView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onPress) {
    // Only a left press with a handler set is reported, in sheet units; the event still goes to
    // QWidget either way.
    const QPointF at = toSheet(event->position());
    onPress(at.x(), at.y());
  }
  QWidget::mousePressEvent(event);
}

void SheetView::resizeEvent(QResizeEvent* event) {
  // The measurer is resized before onResize runs, so anything composed in response measures texts
  // at the new size.
  surface_->resizeMeasurer();
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

}  // namespace korvath
