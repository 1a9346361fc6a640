#include "paint/qpainter_surface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <limits>

#include "drawing/recording_surface.h"
#include "paint/fonts.h"

namespace korvath {
namespace {

// One Qt application for the whole program, on the offscreen platform.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_gui_sheet";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
    installFontSubstitutions();
  }
  void TearDown() override { delete app_; }

 private:
  QGuiApplication* app_ = nullptr;
};
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// An image where one drawing unit is one pixel: x 0..width, y 0..height upwards.
QImage blankImage(int width = 240, int height = 160) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool isNavy(QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 40 && qBlue(p) < 110; }
bool isWhite(QRgb p) { return p == qRgb(255, 255, 255); }

int countRow(const QImage& image, int row, int from, int to, bool (*test)(QRgb)) {
  int n = 0;
  for (int x = from; x < to; ++x) n += test(image.pixel(x, row));
  return n;
}

TEST(QPainterSurface, LinesAreDrawnYUpInTheirColourAndDash) {
  struct Case {
    DashStyle dash;
    bool gaps;
  } cases[] = {{DashStyle::Solid, false}, {DashStyle::Dot, true}, {DashStyle::Dash, true}, {DashStyle::DashDot, true}};
  for (const Case& c : cases) {
    QImage image = blankImage();
    {
      QPainterSurface surface(image);
      surface.setFrame({0, 160, 240, 0});
      surface.setDashStyle(c.dash);
      surface.drawLine(20, 120, 220, 120, kNavy);  // 120 units up: pixel row 40
    }
    // The pixels strictly inside the line's ends (its end pixels are only partly covered).
    const int navy = countRow(image, 40, 21, 220, isNavy);
    SCOPED_TRACE(static_cast<int>(c.dash));
    EXPECT_EQ(countRow(image, 120, 0, 240, isWhite), 240);
    if (c.gaps) {
      EXPECT_GT(navy, 20);
      EXPECT_LT(navy, 180);
    } else {
      EXPECT_EQ(navy, 199);
      EXPECT_EQ(countRow(image, 39, 0, 240, isWhite), 240);  // one pixel wide
    }
  }
}

TEST(QPainterSurface, FilledRectanglesCoverTheirCorners) {
  QImage image = blankImage();
  {
    QPainterSurface surface(image);
    surface.setFrame({0, 160, 240, 0});
    surface.fillRect(50, 100, 150, 60, kNavy);
  }
  EXPECT_TRUE(isNavy(image.pixel(50, 60)));
  EXPECT_TRUE(isNavy(image.pixel(149, 99)));
  EXPECT_TRUE(isWhite(image.pixel(49, 80)));
  EXPECT_TRUE(isWhite(image.pixel(150, 80)));
  EXPECT_TRUE(isWhite(image.pixel(100, 59)));
  EXPECT_TRUE(isWhite(image.pixel(100, 100)));
}

// The extent of the non-white pixels.
QRect inkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!isWhite(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(QPainterSurface, ArcsRunCounterClockwiseWithTheirAspect) {
  struct Case {
    double start, end, aspect;
    QRect expected;  // left, top, width, height (pixels), within 1
  } cases[] = {
      {0, 6.28, 1.0, QRect(70, 30, 101, 101)},
      {0, 6.28, 0.5, QRect(70, 55, 101, 51)},
      {0, 1.57, 1.0, QRect(120, 30, 51, 51)},        // the upper right quarter
      {3.14, 6.28, 1.0, QRect(70, 80, 101, 51)},     // the lower half
      {0, 0, 1.0, QRect(70, 30, 101, 101)},          // equal angles: the whole circle
  };
  for (const Case& c : cases) {
    QImage image = blankImage();
    {
      QPainterSurface surface(image);
      surface.setFrame({0, 160, 240, 0});
      surface.drawArc(120, 80, 50, kNavy, c.start, c.end, c.aspect);
    }
    const QRect box = inkBox(image);
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end << " aspect " << c.aspect);
    EXPECT_NEAR(box.left(), c.expected.left(), 1);
    EXPECT_NEAR(box.top(), c.expected.top(), 1);
    EXPECT_NEAR(box.width(), c.expected.width(), 2);
    EXPECT_NEAR(box.height(), c.expected.height(), 2);
  }
}

// Angles from a damaged file, however large, are drawn in one step.
TEST(QPainterSurface, HugeArcAnglesAreDrawnInBoundedTime) {
  QImage image = blankImage();
  {
    QPainterSurface surface(image);
    surface.setFrame({0, 160, 240, 0});
    surface.drawArc(120, 80, 50, kNavy, 0, 1e20, 1.0);
    surface.drawArc(120, 80, 50, kNavy, -1e20, 1.57, 1.0);
    surface.drawArc(120, 80, 50, kNavy, 0, std::numeric_limits<double>::infinity(), 1.0);
  }
  EXPECT_FALSE(inkBox(image).isEmpty());
}

TEST(QPainterSurface, TextHangsFromTheCurrentPosition) {
  QImage image = blankImage(400, 200);
  {
    QPainterSurface surface(image);
    surface.setFrame({0, 200, 400, 0});
    surface.setFontName("Verdana");
    surface.setFontSize(16);
    surface.setBold(true);
    surface.setTextColour(kNavy);
    surface.setCurrentPosition(100, 150);  // pixel 100, 50
    surface.printText("PS-06-14-A");
  }
  const QRect box = inkBox(image);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GE(box.left(), 100);
  EXPECT_LE(box.left(), 104);
  EXPECT_GE(box.top(), 50);
  EXPECT_LE(box.top(), 60);
  // 16 points at 96 dpi: capitals about 15 pixels high.
  EXPECT_NEAR(box.height(), 16, 4);
}

TEST(QPainterSurface, MeasurerWorksInDrawingUnits) {
  QImage image = blankImage(1600, 1000);
  QPainterSurface surface(image);
  surface.setFrame({0, 1000, 1600, 0});
  const TextExtent one = surface.measureText("150");
  const TextExtent two = surface.measureText("150150");
  EXPECT_GT(one.width, 10);
  EXPECT_NEAR(two.width, 2 * one.width, 1.0);
  // Verdana 8.25 bold at 96 dpi: a line about 13 pixels high.
  EXPECT_NEAR(one.height, 13, 3);
  // The same text in a frame of twice as many units per pixel measures twice as much.
  surface.setFrame({0, 2000, 3200, 0});
  EXPECT_NEAR(surface.measureText("150").width, 2 * one.width, 1e-9);
  EXPECT_NEAR(surface.measureText("150").height, 2 * one.height, 1e-9);
  // Measured with the measurer's own font, not the one texts are printed in.
  surface.setFontSize(30);
  EXPECT_NEAR(surface.measureText("150").height, 2 * one.height, 1e-9);
  surface.setMeasurerFont("Small Fonts", 4, false);
  EXPECT_LT(surface.measureText("150").height, one.height);
}

TEST(Fonts, WindowsFontNamesArePinnedToDejaVuSans) {
  QImage image = blankImage();
  for (const char* name : {"Verdana", "verdana", "Small Fonts"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QFontInfo(drawingFont(name, 8.25, true, image)).family(), "DejaVu Sans");
    // Widgets that ask Qt for the name directly get the same family.
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name))).family(), "DejaVu Sans");
  }
  EXPECT_EQ(drawingFont("Verdana", 9, false, image).pixelSize(), 12);  // 9 pt at 96 dpi
}

TEST(QPainterSurface, ReplayingARecordingPaintsTheSameImage) {
  auto draw = [](DrawingSurface& s) {
    s.fillRect(0, 0, 240, 160, kWhite);
    s.setDashStyle(DashStyle::Dot);
    s.drawLine(10, 10, 200, 150, kLightGrey);
    s.setDashStyle(DashStyle::Solid);
    s.drawArc(120, 80, 40, kNavy, 0, 3.14, 0.9);
    s.setFontName("Verdana");
    s.setFontSize(8);
    s.setBold(true);
    s.setTextColour(kNavy);
    s.setCurrentPosition(20, 140);
    s.printText("45\xC2\xBA");
    s.setPoint(5, 5, kNavy);
  };
  QImage direct = blankImage();
  QImage replayed = blankImage();
  {
    QPainterSurface surface(direct);
    surface.setFrame({0, 160, 240, 0});
    draw(surface);
  }
  RecordingSurface recording;
  draw(recording);
  {
    QPainterSurface surface(replayed);
    surface.setFrame({0, 160, 240, 0});
    replayCalls(recording.calls(), surface);
  }
  EXPECT_EQ(direct, replayed);
  EXPECT_FALSE(inkBox(direct).isEmpty());
}

}  // namespace
}  // namespace korvath
