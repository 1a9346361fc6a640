// Window sizes on screens of other sizes and scales: twips follow the
// screen's logical dots per inch, and the frame, the splash and a new support
// window never open larger than the room they have. The whole program runs at
// QT_SCALE_FACTOR=2 on a 1600 by 1000 pixel screen (800 by 500 logical
// pixels), so the frame's designed 15000 by 11500 twips (1000 by 767 pixels)
// cannot fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "frame_placement.h"
#include "korvath_application.h"
#include "main_frame.h"
#include "qt_environment.h"
#include "recording_user_interface.h"
#include "splash_window.h"
#include "support_window.h"
#include "test_support.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

// Set before any application object reads it.
[[maybe_unused]] const bool scaled = [] {
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  return true;
}();

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment(
    "test_gui_screen", R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"));

TEST(FramePlacement, FitsTheDesignedSizeIntoTheAvailableArea) {
  const struct {
    double dpi;
    QRect available;
    QRect expected;
  } cases[] = {
      // Room enough: 1000 twips from the corner, 15000 by 11500 twips.
      {96, QRect(0, 0, 1600, 1200), QRect(67, 67, 1000, 767)},
      {144, QRect(0, 0, 2560, 1440), QRect(100, 100, 1500, 1150)},
      // A panel at the top: the frame moves below it.
      {96, QRect(0, 80, 1600, 1120), QRect(67, 80, 1000, 767)},
      // Too small: the frame takes the available area.
      {96, QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
      {96, QRect(0, 0, 400, 300), QRect(0, 0, 400, 300)},
      {192, QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)},
      // Only the width is short: the height keeps its design.
      {96, QRect(0, 0, 900, 1000), QRect(0, 67, 900, 767)},
      // A second screen to the right.
      {96, QRect(1600, 0, 1024, 768), QRect(1600, 1, 1000, 767)},
      // No screen known: the design as it is.
      {96, QRect(), QRect(67, 67, 1000, 767)},
  };
  ScratchFolder scratch;
  QSettings store(QString::fromStdString((scratch.path() / "Korvath.ini").string()), QSettings::IniFormat);
  for (const auto& c : cases) {
    EXPECT_EQ(restoredFramePlacement(store, c.dpi, c.available), c.expected) << c.dpi << " " << c.available.width();
  }
}

TEST(FramePlacement, PlaceSavedOffTheScreenComesBackOntoIt) {
  ScratchFolder scratch;
  QSettings store(QString::fromStdString((scratch.path() / "Korvath.ini").string()), QSettings::IniFormat);
  const struct {
    const char *left, *top;
    QRect expected;
  } cases[] = {
      {"30000", "30000", QRect(600, 433, 1000, 767)},
      {"-9000", "-4500", QRect(0, 0, 1000, 767)},
      {"1e300", "-1e300", QRect(600, 0, 1000, 767)},
  };
  for (const auto& c : cases) {
    store.setValue("Settings/MainLeft", c.left);
    store.setValue("Settings/MainTop", c.top);
    EXPECT_EQ(restoredFramePlacement(store, 96, QRect(0, 0, 1600, 1200)), c.expected) << c.left;
  }
}

// The program started on a small tree of the sample catalogue.
class ScaledStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path data = scratch.path() / "program/DATA";
    const auto options = fs::copy_options::recursive;
    fs::create_directories(data / "GENSETS");
    fs::copy(sampleDataFolder() / "GENSETS", data / "GENSETS", options);
    fs::create_directories(data / "DATA_Metric/PS-06");
    fs::copy(sampleDataFolder() / "DATA_Metric/PS-06", data / "DATA_Metric/PS-06", options);
    scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-01-A\"\r\n");
  }

  ScratchFolder scratch;
  RecordingUserInterface ui;
};

TEST_F(ScaledStartTest, FrameSplashAndFirstSupportWindowFitTheScaledScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 2.0);
  const QRect available = screen->availableGeometry();
  // The screen's device pixels, halved: too small for the design.
  const QSize device = available.size() * 2;
  ASSERT_LT(available.width(), 1000);
  ASSERT_LT(available.height(), 767);

  ProgramPlaces places;
  places.programFolder = scratch.path() / "program";
  places.developmentFolder = true;
  auto store = std::make_unique<QSettings>(QString::fromStdString((scratch.path() / "Korvath.ini").string()),
                                           QSettings::IniFormat);
  KorvathApplication korvath(places, ui, std::move(store));
  korvath.showSplash();
  ASSERT_NE(korvath.splash(), nullptr);
  EXPECT_TRUE(available.contains(korvath.splash()->geometry())) << korvath.splash()->width();
  ASSERT_TRUE(korvath.loadFrame());
  MainFrame& frame = *korvath.frame();
  QApplication::processEvents();
  // Twips follow the logical dots per inch Qt gives the scaled screen.
  EXPECT_EQ(frame.logicalDpiY(), 96);
  EXPECT_TRUE(available.contains(frame.frameGeometry()))
      << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
  EXPECT_EQ(frame.frameGeometry(), available);  // too small a screen: the frame fills it
  EXPECT_LE(frame.frameGeometry().width() * screen->devicePixelRatio(), device.width());
  EXPECT_LE(frame.frameGeometry().height() * screen->devicePixelRatio(), device.height());

  // The first support window takes the frame's area, smaller than its design,
  // with the list column's Filter and PS No boxes in sight.
  SupportWindow* support = frame.supportWindow(frame.bookkeeping().currentWindowIndex());
  ASSERT_NE(support, nullptr);
  const QRect area = frame.mdiArea()->viewport()->rect();
  const QMdiSubWindow* window = frame.mdiArea()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_LT(area.height(), defaultSupportWindowSize(96).height()) << "the design does not fit here";
  EXPECT_TRUE(area.contains(window->geometry())) << window->width() << "x" << window->height() << " in "
                                                 << area.width() << "x" << area.height();
  for (const QWidget* widget : {static_cast<QWidget*>(support->filterCombo()),
                                static_cast<QWidget*>(support->standardsList())}) {
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    EXPECT_TRUE(area.contains(widget->mapTo(frame.mdiArea()->viewport(), QPoint(0, 0))))
        << widget->objectName().toStdString();
  }
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

}  // namespace
}  // namespace korvath::testing
