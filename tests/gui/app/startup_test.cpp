// Start-up, the frame's placement and the frame's own menus and status bar.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>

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
  // Opening the drawing of active.set moved it to the top.
  QAction* second = menuAction(frame().frameOptionsMenu(), {"2 CANTILEVER"});
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  const QString title = QString::fromStdString(Catalogue::instance().find("PS-06-03-A")->title);
  EXPECT_TRUE(menuAction(frame().windowOptionsMenu(), {"1 " + title}));
  EXPECT_TRUE(menuAction(frame().windowOptionsMenu(), {"2 CANTILEVER"}));
  std::vector<std::string> recent;
  for (const RecentEntry& entry : frame().bookkeeping().recent().entries()) recent.push_back(entry.drawingNumber);
  EXPECT_EQ(recent, (std::vector<std::string>{"PS-06-03-A", "PS-34-02-A"}));
}

}  // namespace
}  // namespace korvath::testing
