/*
 * Implements DrawingSurface on a QPainter. Every drawing coordinate passes through toDevice, which
 * maps the current frame onto the target rectangle with y flipped; pen widths and fonts are sized
 * from pixelsPerPoint. The painter is either owned, begun on the device by the constructor and
 * ended by the destructor, or borrowed from a caller who keeps it active. The font setters rebuild
 * the printing font at once, while the measurer font changes only through setMeasurerFont.
 */
#include "paint/qpainter_surface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/fonts.h"

namespace korvath {
namespace {

QColor toQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

Qt::PenStyle toQt(DashStyle dash) {
  switch (dash) {
    case DashStyle::Solid: return Qt::SolidLine;
    case DashStyle::Dash: return Qt::DashLine;
    case DashStyle::Dot: return Qt::DotLine;
    case DashStyle::DashDot: return Qt::DashDotLine;
  }
  // Any value outside the four handled falls back to a solid line.
  return Qt::SolidLine;
}

// Strokes run through pixel centres, so one-pixel lines along the axes stay crisp.
QPointF pixelCentre(QPointF p) { return {p.x() + 0.5, p.y() + 0.5}; }

}  // namespace

// Pixels per point come from the vertical logical DPI: a 96 dpi device gives 96/72, about 1.33.
QPainterSurface::QPainterSurface(QPaintDevice& device)
    : QPainterSurface(device, QRectF(0, 0, device.width(), device.height()), device.logicalDpiY() / 72.0) {}

// owned_ is declared before painter_, so it is built first and painter_ can point at the painter
// it holds.
QPainterSurface::QPainterSurface(QPaintDevice& device, const QRectF& target, double pixelsPerPoint)
    : device_(device), owned_(std::in_place, &device), painter_(&*owned_), target_(target), pixelsPerPoint_(pixelsPerPoint) {
  start();
}

// device_ is taken from the painter, so the painter must already be on a device.
QPainterSurface::QPainterSurface(QPainter& painter, const QRectF& target, double pixelsPerPoint)
    : device_(*painter.device()), painter_(&painter), target_(target), pixelsPerPoint_(pixelsPerPoint) {
  start();
}

void QPainterSurface::start() {
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  // Recomputes scaleX_ and scaleY_ for the default frame against target_, which is known only now.
  setFrame(frame_);
  updateFont();
  setMeasurerFont("Verdana", 8.25, true);
}

QPainterSurface::~QPainterSurface() {
  // Only an owned painter is ended; a borrowed one stays active for its owner.
  if (owned_ && owned_->isActive()) owned_->end();
}

void QPainterSurface::setMeasurerFont(std::string_view name, double points, bool bold) {
  measurerFont_ = drawingFont(name, points, bold, pixelsPerPoint_);
}

void QPainterSurface::setFrame(const SurfaceFrame& frame) {
  frame_ = frame;
  const double width = frame.right - frame.left;
  const double height = frame.top - frame.bottom;
  // A frame 1400 units wide on a 700-pixel target gives scaleX_ 0.5. A zero width or height keeps
  // a scale of 1 rather than dividing by zero.
  scaleX_ = width != 0 ? target_.width() / width : 1;
  scaleY_ = height != 0 ? target_.height() / height : 1;
}

QPointF QPainterSurface::toDevice(double x, double y) const {
  // y is flipped: frame.top lands on target_'s top edge, and smaller y values lie lower on the
  // device.
  return {target_.left() + (x - frame_.left) * scaleX_, target_.top() + (frame_.top - y) * scaleY_};
}

double QPainterSurface::penWidthOnDevice() const {
  constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;
  // At width 1 on a 1200 dpi printer, 16.67 pixels per point divided by 1.33 gives 12.5 device
  // pixels.
  return std::max(1.0, width_ * pixelsPerPoint_ / kScreenPixelsPerPoint);
}

QPen QPainterSurface::pen(Rgb colour) const {
  QPen p(toQColor(colour));
  p.setWidthF(penWidthOnDevice());
  // Dash patterns only at width 1, as the drawing surfaces always had them.
  p.setStyle(width_ == 1 ? toQt(dash_) : Qt::SolidLine);
  p.setCapStyle(Qt::FlatCap);
  return p;
}

void QPainterSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
  painter_->setPen(pen(colour));
  painter_->drawLine(pixelCentre(toDevice(x1, y1)), pixelCentre(toDevice(x2, y2)));
}

void QPainterSurface::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  const QRectF rect = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
  // Antialiasing is off while filling, so edges do not blend; it is switched back on for the
  // strokes that follow.
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->fillRect(rect, toQColor(colour));
  painter_->setRenderHint(QPainter::Antialiasing, true);
}

void QPainterSurface::drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle,
                              double endAngle, double aspect) {
  // The radius is measured across; the aspect shapes the vertical radius on the device.
  const double rx = std::fabs(radius * scaleX_);
  // ry comes from rx, not from scaleY_, so aspect alone sets the shape: an aspect of 1 gives a
  // device circle even when the frame's two scales differ.
  const double ry = rx * aspect;
  const QPointF centre = pixelCentre(toDevice(centreX, centreY));
  const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  painter_->setPen(pen(colour));
  double span = endAngle - startAngle;
  if (span == 0) {
    painter_->drawEllipse(box);  // equal angles: the whole circle
    return;
  }
  // The span as a part of one turn, in one step whatever the angles' size.
  const double turn = 2 * std::numbers::pi;
  if (!std::isfinite(span)) return;
  // A span of -π/2 becomes 3π/2. 5π becomes π, and an exact multiple such as 4π stays a full turn
  // rather than zero.
  if (span < 0) {
    span = std::fmod(span, turn);
    if (span < 0) span += turn;
  } else if (span > turn) {
    span = std::fmod(span, turn);
    if (span == 0) span = turn;
  }
  // The start keeps its sign and only comes within one turn: 7π/2 becomes 3π/2.
  startAngle = std::fmod(startAngle, turn);
  // Qt measures in sixteenths of a degree, counter-clockwise as the drawings do.
  const auto sixteenths = [](double radians) { return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16)); };
  painter_->drawArc(box, sixteenths(startAngle), sixteenths(span));
}

void QPainterSurface::updateFont() { font_ = drawingFont(fontName_, fontSize_, bold_, pixelsPerPoint_); }

void QPainterSurface::setFontName(std::string_view name) {
  fontName_ = std::string(name);
  updateFont();
}

void QPainterSurface::setFontSize(double points) {
  fontSize_ = points;
  updateFont();
}

void QPainterSurface::setBold(bool bold) {
  bold_ = bold;
  updateFont();
}

void QPainterSurface::setCurrentPosition(double x, double y) {
  x_ = x;
  y_ = y;
}

void QPainterSurface::setPoint(double x, double y, Rgb colour) {
  // A point also moves the current text position.
  x_ = x;
  y_ = y;
  const QPointF p = toDevice(x, y);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setPen(QPen(toQColor(colour), 1));
  painter_->drawPoint(p);
  painter_->setRenderHint(QPainter::Antialiasing, true);
}

void QPainterSurface::printText(std::string_view text) {
  if (text.empty()) return;
  painter_->setFont(font_);
  painter_->setPen(toQColor(textColour_));
  const QFontMetricsF metrics(font_, &device_);
  const QPointF topLeft = toDevice(x_, y_);
  // The current position is the text's top-left corner, but drawText takes the baseline, so the
  // ascent is added.
  painter_->drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()),
                    QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

TextExtent QPainterSurface::measureText(std::string_view text) const {
  const QFontMetricsF metrics(measurerFont_, &device_);
  const double width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  // Device pixels are divided by the scales to give drawing units. The measurer font is used here,
  // so measuring does not follow the font set for printing.
  return {width / scaleX_, metrics.height() / scaleY_};
}

TextExtent QPainterSurface::measurePrintedText(std::string_view text) const {
  // Unlike measureText, this measures with the current printing font.
  const QFontMetricsF metrics(font_, &device_);
  const double width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  return {width / scaleX_, metrics.height() / scaleY_};
}

double QPainterSurface::measurerAscent() const { return QFontMetricsF(measurerFont_, &device_).ascent() / scaleY_; }

}  // namespace korvath
