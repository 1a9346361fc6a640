#pragma once
// The drawing surface on a Qt paint device (an image, a pixmap, a printer):
// the frame maps drawing units onto the device's full area, y upwards; text
// sizes and the measurer are in the device's own pixels and resolution, so
// texts keep their size whatever the frame. A pen width counts pixels of a
// 96-dpi screen, so a line on paper is as wide as it looks on the screen (a
// one-pixel line 0.26 mm), never less than one device pixel.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>

#include "drawing/drawing_surface.h"

class QPaintDevice;

namespace korvath {

class QPainterSurface : public DrawingSurface {
 public:
  // Paints on the device for the surface's lifetime. The measurer's font is
  // the sheet's ("Verdana" 8.25 bold) until set otherwise.
  explicit QPainterSurface(QPaintDevice& device);
  // Paints into `target` (device pixels) only, fonts at `pixelsPerPoint`
  // device pixels to the point: a page placed and scaled on paper keeps its
  // texts in proportion at any printer resolution.
  QPainterSurface(QPaintDevice& device, const QRectF& target, double pixelsPerPoint);
  // Paints with a painter that is already active on its device and stays
  // active afterwards: the pages of a multi-page document share one painter.
  QPainterSurface(QPainter& painter, const QRectF& target, double pixelsPerPoint);
  ~QPainterSurface() override;
  QPainterSurface(const QPainterSurface&) = delete;
  QPainterSurface& operator=(const QPainterSurface&) = delete;

  void setMeasurerFont(std::string_view name, double points, bool bold);

  void setFrame(const SurfaceFrame& frame) override;
  SurfaceFrame frame() const override { return frame_; }
  void setDashStyle(DashStyle dash) override { dash_ = dash; }
  void setPenWidth(int pixels) override { width_ = pixels; }
  void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  void drawArc(double centreX, double centreY, double radius, Rgb colour, double startAngle, double endAngle,
               double aspect) override;
  void setFontName(std::string_view name) override;
  void setFontSize(double points) override;
  void setBold(bool bold) override;
  void setTextColour(Rgb colour) override { textColour_ = colour; }
  void setCurrentPosition(double x, double y) override;
  void setPoint(double x, double y, Rgb colour) override;
  void printText(std::string_view text) override;
  TextExtent measureText(std::string_view text) const override;
  TextExtent measurePrintedText(std::string_view text) const override;
  // How far the measurer font's baseline lies below a text's top, in drawing units.
  double measurerAscent() const;

  QPointF toDevice(double x, double y) const;
  QPainter& painter() { return *painter_; }

 private:
  QPen pen(Rgb colour) const;
  double penWidthOnDevice() const;
  void updateFont();
  void start();

  QPaintDevice& device_;
  std::optional<QPainter> owned_;  // empty when the painter is borrowed
  QPainter* painter_;
  QRectF target_;
  double pixelsPerPoint_;
  SurfaceFrame frame_{0, 1400, 2240, -200};
  double scaleX_ = 1, scaleY_ = 1;
  DashStyle dash_ = DashStyle::Solid;
  int width_ = 1;
  std::string fontName_ = "Verdana";
  double fontSize_ = 8.25;
  bool bold_ = false;
  QFont font_;
  QFont measurerFont_;
  Rgb textColour_ = kBlack;
  double x_ = 0, y_ = 0;
};

}  // namespace korvath
