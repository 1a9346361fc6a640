#include "drawing/sheet_frame.h"

#include <gtest/gtest.h>

#include "drawing/recording_surface.h"

namespace korvath {
namespace {

TEST(SetSheetFrame, FramesPerWindowShape) {
  struct Case {
    double width, height;
    bool minimised;
    bool reframed;
    SurfaceFrame frame;  // expected when reframed
  } cases[] = {
      {9600, 6000, false, false, {}},  // too low
      {8999, 7000, false, false, {}},  // too narrow
      {12000, 9000, true, false, {}},  // minimised
      // Wide: 1,600 units high, centred on 0..2240.
      {12000, 7000, false, true, {(2240 - 1600 * 12000.0 / 7000) / 2, 1400, (2240 + 1600 * 12000.0 / 7000) / 2, -200}},
      {20000, 10000, false, true, {-480, 1400, 2720, -200}},
      // Tall: the full 2,240 units across.
      {12000, 10000, false, true, {0, (1250 - 2240 * 10000.0 / 12000) / 2 + 2240 * 10000.0 / 12000 - 25, 2240,
                                   (1250 - 2240 * 10000.0 / 12000) / 2 - 25}},
  };
  for (const Case& c : cases) {
    RecordingSurface sheet;
    sheet.setFrame(kInitialSheetFrame);
    double aspect = 0.5;
    bool done = SetSheetFrame(sheet, {c.width, c.height, c.minimised}, aspect);
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(done, c.reframed);
    if (!c.reframed) {
      EXPECT_EQ(sheet.frame(), kInitialSheetFrame);
      EXPECT_EQ(aspect, 0.5);
      EXPECT_TRUE(sheet.calls().empty());
      continue;
    }
    EXPECT_NEAR(sheet.frame().left, c.frame.left, 1e-9);
    EXPECT_NEAR(sheet.frame().right, c.frame.right, 1e-9);
    EXPECT_NEAR(sheet.frame().top, c.frame.top, 1e-9);
    EXPECT_NEAR(sheet.frame().bottom, c.frame.bottom, 1e-9);
    EXPECT_DOUBLE_EQ(aspect, (c.height - 300) / c.height);
    // The old area, then the new one, are filled white.
    auto rects = sheet.recorded<RecordedRect>();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].colour, kWhite);
    EXPECT_EQ(rects[1].colour, kWhite);
  }
}

TEST(SetSheetFrame, TheSpecialWindowsOfTheSheet) {
  RecordingSurface sheet;
  sheet.setFrame(kInitialSheetFrame);
  double aspect = 1;
  ASSERT_TRUE(SetSheetFrame(sheet, {12000, 7000, false}, aspect));
  // 12,000 by 7,000 shows -251.4 .. 2,491.4 across.
  EXPECT_NEAR(sheet.frame().left, -251.4, 0.05);
  EXPECT_NEAR(sheet.frame().right, 2491.4, 0.05);
  // A ratio of exactly 1.6 keeps the frame it had, but sets the aspect.
  ASSERT_TRUE(SetSheetFrame(sheet, {16000, 10000, false}, aspect));
  EXPECT_NEAR(sheet.frame().left, -251.4, 0.05);
  EXPECT_DOUBLE_EQ(aspect, 0.97);
  // Ratio 2 keeps 1,600 units of height; ratio 1.2 shows the full width.
  ASSERT_TRUE(SetSheetFrame(sheet, {20000, 10000, false}, aspect));
  EXPECT_DOUBLE_EQ(sheet.frame().top - sheet.frame().bottom, 1600);
  EXPECT_DOUBLE_EQ((sheet.frame().left + sheet.frame().right) / 2, 1120);
  ASSERT_TRUE(SetSheetFrame(sheet, {12000, 10000, false}, aspect));
  EXPECT_DOUBLE_EQ(sheet.frame().left, 0);
  EXPECT_DOUBLE_EQ(sheet.frame().right, 2240);
}

}  // namespace
}  // namespace korvath
