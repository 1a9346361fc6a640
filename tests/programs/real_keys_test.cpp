// Keys and clicks from a real X server: xdotool sends them through XTEST to
// the program on the xcb platform, so they reach the widget that has the
// keyboard's focus, as a user's keys do (a test that sends events to a
// widget chooses the receiver itself). Run by tests/scripts/test_real_keys.sh
// under Xvfb; on any other platform every test skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <functional>

#include "app_fixture.h"
#include "navigation_toolbar.h"
#include "select_by_duty_dialog.h"

namespace korvath::testing {
namespace {

// Runs xdotool with the arguments, the program's events flowing meanwhile.
bool xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  if (!process.waitForStarted(5000)) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (process.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return process.state() == QProcess::NotRunning && process.exitCode() == 0;
}

// Lets the program handle its events until `done` holds or two seconds pass.
bool waitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return done();
}

class RealKeysTest : public AppTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "needs a real X server (xcb platform); tests/scripts/test_real_keys.sh runs it under Xvfb";
    AppTest::SetUp();
  }

  // A click into the widget's middle, where the pointer really is.
  bool clickInto(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
  }
};

TEST_F(RealKeysTest, EnterInAPickerSearchesAsTheSearchButtonDoes) {
  copySample({1, 6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start());
  // No window manager: the frame takes the keyboard's focus itself.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number(frame().winId())}));
  ASSERT_TRUE(waitFor([&] { return frame().isActiveWindow(); })) << "the frame never became active";
  NavigationToolbar* toolbar = frame().navigationToolbar();
  const struct {
    QComboBox* picker;
    const char* typed;
    const char* key;
    const char *series, *standard, *variant, *opened;
  } cases[] = {
      {toolbar->seriesPicker(), "01", "Return", "", "1", "a", "PS-01-01-A"},
      {toolbar->standardPicker(), "03", "KP_Enter", "06", "", "A", "PS-06-03-A"},
      {toolbar->variantPicker(), "A", "Return", "06", "05", "", "PS-06-05-A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    toolbar->setPickerTexts(c.series, c.standard, c.variant);
    ASSERT_TRUE(clickInto(c.picker));
    ASSERT_TRUE(waitFor([&] { return c.picker->hasFocus(); })) << "the click did not reach the picker";
    ASSERT_TRUE(xdotool({"key", "ctrl+a"}));
    ASSERT_TRUE(xdotool({"type", c.typed}));
    ASSERT_TRUE(waitFor([&] { return c.picker->currentText() == c.typed; })) << c.picker->currentText().toStdString();
    ASSERT_TRUE(xdotool({"key", c.key}));
    EXPECT_TRUE(waitFor([&] { return current() && current()->statusPanel(2) == c.opened; }))
        << "the window shows " << (current() ? current()->statusPanel(2).toStdString() : "nothing");
  }
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(RealKeysTest, CtrlDTypedDutyAndEnterOpenTheLightestStandard) {
  copySample({6, 36});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start());
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number(frame().winId())}));
  ASSERT_TRUE(waitFor([&] { return frame().isActiveWindow(); })) << "the frame never became active";
  ASSERT_TRUE(xdotool({"key", "ctrl+d"}));
  ASSERT_TRUE(waitFor([&] { return frame().selectByDutyDialog() && frame().selectByDutyDialog()->isVisible(); }));
  SelectByDutyDialog* dialog = frame().selectByDutyDialog();
  // No window manager: the window takes the keyboard's focus itself.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number(dialog->winId())}));
  ASSERT_TRUE(waitFor([&] { return dialog->fieldBox(DutyField::Type)->hasFocus(); }));
  // Type, then Tab from field to field: NB, load, L, H.
  ASSERT_TRUE(xdotool({"type", "goal post"}));
  for (const char* typed : {"", "2000kg", "1400", "900"}) {
    ASSERT_TRUE(xdotool({"key", "Tab"}));
    if (*typed) ASSERT_TRUE(xdotool({"type", typed}));
  }
  ASSERT_TRUE(waitFor([&] { return dialog->fieldBox(DutyField::H)->text() == "900"; }));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  EXPECT_TRUE(waitFor([&] { return current() && current()->statusPanel(2) == "PS-36-03-A"; }))
      << "the window shows " << (current() ? current()->statusPanel(2).toStdString() : "nothing");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

}  // namespace
}  // namespace korvath::testing
