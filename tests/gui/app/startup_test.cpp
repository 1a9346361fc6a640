// Start-up, the frame's placement and the frame's own menus and status bar.
#include <QIcon>
#include <QScreen>
#include <QImage>
#include <QMdiArea>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <filesystem>
#include <vector>

#include "app_fixture.h"
#include "catalogue/catalogue_table.h"
#include "navigation_toolbar.h"
#include "splash_window.h"

namespace korvath::testing {
namespace {

TEST_F(AppTest, StartUpOpensTheDrawingOfActiveSet) {
  copySample({6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-14-A\"\r\n");
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(window->statusPanel(2), "PS-06-14-A");
  EXPECT_EQ(window->statusPanel(1), "1 ");
  EXPECT_EQ(window->caption().toStdString(), Catalogue::instance().find("PS-06-14-A")->title);
  EXPECT_TRUE(sheetShows(*window, "PS-06-14-A"));
  ASSERT_NE(window->standardsList()->currentItem(), nullptr);
  EXPECT_EQ(window->standardsList()->currentItem()->text(), "PS-06-14");
  EXPECT_EQ(window->standardsList()->count(), 48);
  NavigationToolbar* toolbar = frame().navigationToolbar();
  EXPECT_EQ(toolbar->seriesText(), "06");
  EXPECT_EQ(toolbar->standardText(), "14");
  EXPECT_EQ(toolbar->variantText(), "A");
  EXPECT_EQ(frame().statusPanel(1), "QUILLMERE");
  EXPECT_EQ(frame().statusPanel(4), "Version: 4.2.2  ");
  EXPECT_EQ(frame().windowTitle(), "Korvath 4.2");
  // The splash closed once the frame stood in its place.
  EXPECT_EQ(app->splash(), nullptr);
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(AppTest, PerUserCopyIsMadeAndUsed) {
  copySample({6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start(/*developmentFolder=*/false));
  EXPECT_EQ(app->folders().perUserData, "Yes");
  const std::filesystem::path copy = scratch.path() / "user-data" / "Korvath42";
  EXPECT_EQ(std::filesystem::weakly_canonical(baseFolder()), std::filesystem::weakly_canonical(copy));
  EXPECT_EQ(gensets("Version.set"), "\"4.2.2\"\r\n");
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2), "PS-06-02-A");
  // Choices are remembered in the copy, the program folder's tree stays as shipped.
  EXPECT_EQ(scratch.read("program/DATA/GENSETS/RecentFiles.set"), std::string("0\r\n"));
  EXPECT_NE(gensets("RecentFiles.set"), "0\r\n");
}

// What the splash said, and whether it was on the screen and the copy finished then.
struct SplashLine {
  QString text;
  bool visible;
  bool copyFinished;
};

TEST_F(AppTest, FirstStartShowsTheCopysProgressOnTheSplashThenTheFrame) {
  copySample({6});
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(programFolder() / "DATA"))
    files += entry.is_regular_file() ? 1 : 0;
  std::vector<SplashLine> lines;
  beforeStart = [&](KorvathApplication& korvath) {
    // The folders are known once the copy has returned.
    auto copyFinished = [&korvath] { return !korvath.folders().baseFolder.empty(); };
    QObject::connect(&korvath, &KorvathApplication::splashShown, [&, copyFinished](SplashWindow* splash) {
      lines.push_back({splash->status(), splash->isVisible(), copyFinished()});
      QObject::connect(splash, &SplashWindow::statusShown, [&, splash, copyFinished](const QString& text) {
        lines.push_back({text, splash->isVisible(), copyFinished()});
      });
    });
  };
  ASSERT_TRUE(start(/*developmentFolder=*/false));

  // "Starting", the count of files copied while the copy runs (from the
  // first file to the last), then the catalogue opens.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front().text, "Starting");
  EXPECT_TRUE(lines.front().visible);
  const QRegularExpression count("^Copying the catalogue to your data folder: (\\d+) of (\\d+) files$");
  std::size_t before = 0;
  for (std::size_t shown = 1; shown + 1 < lines.size(); ++shown) {
    const SplashLine& line = lines[shown];
    const QRegularExpressionMatch match = count.match(line.text);
    ASSERT_TRUE(match.hasMatch()) << line.text.toStdString();
    const std::size_t copied = match.captured(1).toULong();
    EXPECT_GT(copied, before);
    EXPECT_EQ(match.captured(2).toULong(), files);
    before = copied;
    EXPECT_TRUE(line.visible) << copied;
    EXPECT_FALSE(line.copyFinished) << copied;
  }
  EXPECT_EQ(lines[1].text, QString("Copying the catalogue to your data folder: 1 of %1 files").arg(files));
  EXPECT_EQ(before, files);
  EXPECT_EQ(lines.back().text, "Opening the catalogue");
  EXPECT_TRUE(lines.back().copyFinished);
  // It ends with the frame on the drawing of active.set, the splash gone.
  EXPECT_EQ(app->splash(), nullptr);
  EXPECT_TRUE(frame().isVisible());
  ASSERT_NE(current(), nullptr);
  EXPECT_TRUE(sheetShows(*current(), "PS-06-01-A"));
  EXPECT_TRUE(ui.messages.empty());

  // The next start of the same version copies nothing.
  app.reset();
  settle();
  lines.clear();
  ASSERT_TRUE(start(/*developmentFolder=*/false));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Starting");
  EXPECT_EQ(lines[1].text, "Opening the catalogue");
}

TEST_F(AppTest, FailedFirstCopyIsReportedAndTheFrameStillOpens) {
  copySample({6});
  // A folder where a file of the copy belongs.
  std::filesystem::create_directories(scratch.path() / "user-data/Korvath42/DATA/GENSETS/Configs.set");
  start(/*developmentFolder=*/false);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.front().text, "ERROR 75 occurred at CopyVistaFiles");
  EXPECT_EQ(app->splash(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "user-data/Korvath42/DATA/GENSETS/Version.set"));
}

TEST_F(AppTest, FrameCarriesTheProgramsOwnIcon) {
  copySample({6});
  ASSERT_TRUE(start());
  const QIcon icon = frame().windowIcon();
  ASSERT_FALSE(icon.isNull());
  // Drawn from the SVG at any size: the navy tile behind the pipe, the amber shoe.
  for (int size : {32, 64, 256}) {
    const QImage image = icon.pixmap(size).toImage();
    ASSERT_EQ(image.width(), size);
    EXPECT_EQ(image.pixelColor(size / 2, size * 5 / 64).name(), "#000044") << size;
    EXPECT_EQ(image.pixelColor(size * 30 / 64, size * 41 / 64).name(), "#f2a900") << size;
  }
}

TEST_F(AppTest, MissingConfigsEndsTheRunInOrder) {
  copySample({6});
  std::filesystem::remove(programFolder() / "DATA" / "GENSETS" / "Configs.set");
  EXPECT_FALSE(start());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Can't find file at Configs  Korvath is exiting. ");
  EXPECT_TRUE(frame().mdiArea()->subWindowList().isEmpty());
}

TEST_F(AppTest, ClosingTheFrameSavesItsPlacementAndTheNextStartRestoresIt) {
  copySample({6});
  ASSERT_TRUE(start());
  // No placement stored yet: 1000 twips from the corner, 15000 by 11500 twips.
  const double dpi = frame().logicalDpiY();
  ASSERT_TRUE(frame().screen()->availableGeometry().contains(frame().geometry()));
  EXPECT_EQ(frame().pos(), QPoint(qRound(1000 * dpi / 1440.0), qRound(1000 * dpi / 1440.0)));
  EXPECT_EQ(frame().size(), QSize(qRound(15000 * dpi / 1440), qRound(11500 * dpi / 1440)));
  frame().move(160, 96);
  settle();
  closeFrame();
  {
    QSettings stored(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
    stored.beginGroup("Settings");
    EXPECT_DOUBLE_EQ(stored.value("MainLeft").toString().toDouble(), 160 * 1440 / dpi);
    EXPECT_DOUBLE_EQ(stored.value("MainTop").toString().toDouble(), 96 * 1440 / dpi);
    EXPECT_TRUE(stored.contains("MainWidth"));
    EXPECT_TRUE(stored.contains("MainHeight"));
  }
  app.reset();
  settle();
  ASSERT_TRUE(start());
  EXPECT_EQ(frame().pos(), QPoint(160, 96));
}

TEST_F(AppTest, MinimisedFrameKeepsThePlacementSavedBefore) {
  copySample({6});
  {
    QSettings stored(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
    stored.setValue("Settings/MainLeft", "2400");
    stored.setValue("Settings/MainTop", "1200");
  }
  ASSERT_TRUE(start());
  EXPECT_EQ(frame().pos(), QPoint(qRound(2400 * frame().logicalDpiY() / 1440.0), qRound(1200 * frame().logicalDpiY() / 1440.0)));
  frame().move(10, 10);
  frame().showMinimized();
  settle();
  closeFrame();
  QSettings stored(QString::fromStdString(settingsFile().string()), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Settings/MainLeft").toString(), "2400");
  EXPECT_EQ(stored.value("Settings/MainTop").toString(), "1200");
}

TEST_F(AppTest, RecentEntriesOfTheFileShowOnTheFramesMenu) {
  copySample({6, 34});
  scratch.write("program/DATA/GENSETS/RecentFiles.set",
                "2\r\n\"PS-34-02-A\"\r\n\"CANTILEVER\"\r\n\"PS-06-03-A\"\r\n\"X\"\r\n");
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-03-A\"\r\n");
  ASSERT_TRUE(start());
  // Opening the drawing of active.set moved it to the top. Each entry shows
  // its drawing number after the title, the file's titles as they are.
  QAction* second = menuAction(frame().frameOptionsMenu(), {"2 CANTILEVER   PS-34-02-A"});
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  const QString title = QString::fromStdString(Catalogue::instance().find("PS-06-03-A")->title);
  EXPECT_TRUE(menuAction(frame().windowOptionsMenu(), {"1 " + title + "   PS-06-03-A"}));
  EXPECT_TRUE(menuAction(frame().windowOptionsMenu(), {"2 CANTILEVER   PS-34-02-A"}));
  std::vector<std::string> recent;
  for (const RecentEntry& entry : frame().bookkeeping().recent().entries()) recent.push_back(entry.drawingNumber);
  EXPECT_EQ(recent, (std::vector<std::string>{"PS-06-03-A", "PS-34-02-A"}));
}

}  // namespace
}  // namespace korvath::testing
