#pragma once
// The drawing area of a support window. The composition draws into a display
// list (every call with the state it was drawn in); painting replays the list
// through the QPainter surface onto the widget itself, so the sheet is drawn
// at the screen's own resolution at any window size, never as a stretched
// bitmap. Texts are measured in the widget's fonts and scale.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/drawing_surface.h"
#include "drawing/recording_surface.h"
#include "drawing/sheet_frame.h"

namespace korvath {

class QPainterSurface;

class SheetView : public QWidget {
  Q_OBJECT

 public:
  explicit SheetView(QWidget* parent = nullptr);
  ~SheetView() override;

  // The surface the composition draws on; its frame is the sheet's frame.
  DrawingSurface& surface();
  // Starts a new drawing: the display list is emptied, the frame stays.
  void clearDrawing();
  const std::vector<RecordedCall>& drawing() const;

  // The size SetSheetFrame works from: the drawing area's width, and its
  // height with the 300-twip caption bar that the sheet's arc aspect allows
  // for, so that circles come out round.
  SheetWindowSize windowSize() const;
  // Re-frames the sheet for the current size without drawing anything; the
  // display list is kept and painted in the new frame.
  void reframe();

  // Sheet units to widget pixels and back, in the current frame.
  QPointF toPixels(double x, double y) const;
  QPointF toSheet(const QPointF& pixels) const;
  double pixelsPerUnitY() const;

  // The sheet as on screen, drawn into an image of this widget's size.
  QImage render() const;

  std::function<void(double x, double y)> onPress;  // left button, sheet units
  std::function<void()> onResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Surface;
  void replay(QPaintDevice& device) const;

  std::unique_ptr<Surface> surface_;
};

}  // namespace korvath
