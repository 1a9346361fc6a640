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

#include <QLabel>
#include <QScrollBar>

#include "app_fixture.h"
#include "navigation_toolbar.h"
#include "reports_window.h"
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
      // Typed short, as Search reads it: "1" is series or standard 01, never
      // completed to 10 from the list.
      {toolbar->seriesPicker(), "1", "Return", "", "01", "A", "PS-01-01-A"},
      {toolbar->standardPicker(), "1", "Return", "06", "", "a", "PS-06-01-A"},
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

  // "6" is no series: Search says so, where a completer made it 60 and opened PS-60-01-A.
  toolbar->setPickerTexts("", "01", "A");
  ASSERT_TRUE(clickInto(toolbar->seriesPicker()));
  ASSERT_TRUE(waitFor([&] { return toolbar->seriesPicker()->hasFocus(); }));
  ASSERT_TRUE(xdotool({"key", "ctrl+a"}));
  ASSERT_TRUE(xdotool({"type", "6"}));
  ASSERT_TRUE(waitFor([&] { return toolbar->seriesPicker()->currentText() == "6"; }))
      << toolbar->seriesPicker()->currentText().toStdString();
  ASSERT_TRUE(xdotool({"key", "Return"}));
  EXPECT_TRUE(waitFor([&] { return !ui.messages.empty(); }));
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"PS-6-01-A does not exist in the current Korvath Database"});
  EXPECT_EQ(current()->statusPanel(2), "PS-06-01-A");
}

// The wheel turned over the reports window's list, on a label or between
// them, scrolls it three rows a notch, as over its scroll bar.
TEST_F(RealKeysTest, TheWheelOverTheReportsListScrollsIt) {
  copySample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 21, 26, 28, 29, 32, 33, 34, 35, 36, 38, 40, 43, 46, 49, 51,
              53, 54, 57, 59, 60});
  ASSERT_TRUE(start());
  frame().navigationToolbar()->button("REPORTS")->trigger();
  ReportsWindow* window = frame().reportsWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitFor([&] { return !window->loading() && window->isVisible(); }));
  ASSERT_TRUE(window->scrollBar()->isEnabled())
      << window->model().view().pageRowCount() << " rows; " << (ui.messages.empty() ? "" : ui.texts().front());
  const auto turnOver = [&](QWidget* widget, QPoint at, const char* button) {
    const QPoint global = widget->mapToGlobal(at);
    return xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", button});
  };
  QLabel* label = window->cell(10, 3);
  ASSERT_TRUE(turnOver(label, label->rect().center(), "5"));
  EXPECT_TRUE(waitFor([&] { return window->scrollBar()->value() == 4; })) << window->scrollBar()->value();
  EXPECT_EQ(window->cell(1, 1)->text(), " 4 ");
  ASSERT_TRUE(turnOver(window->gridArea(), QPoint(3, window->gridArea()->height() - 4), "5"));
  EXPECT_TRUE(waitFor([&] { return window->scrollBar()->value() == 7; })) << window->scrollBar()->value();
  ASSERT_TRUE(turnOver(label, label->rect().center(), "4"));
  EXPECT_TRUE(waitFor([&] { return window->scrollBar()->value() == 4; })) << window->scrollBar()->value();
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
