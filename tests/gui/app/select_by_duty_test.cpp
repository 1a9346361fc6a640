// Select by Duty in the desktop program: Ctrl+D, the fields typed into, the
// standards listed lightest first with the near misses greyed, Enter opening
// the standard with the duty's lengths in its output options, and Add to
// Report appending the row to a report the reports window loads.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app_fixture.h"
#include "output_options_dialog.h"
#include "reports/report_file.h"
#include "select_by_duty_dialog.h"

namespace korvath::testing {
namespace {

namespace fs = std::filesystem;

class SelectByDutyTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample({6, 36});
    scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-01-A\"\r\n");
    ASSERT_TRUE(start());
    ASSERT_NE(current(), nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  }
  SelectByDutyDialog* dialog() { return frame().selectByDutyDialog(); }
  void type(DutyField field, const char* text) {
    QLineEdit* box = dialog()->fieldBox(field);
    box->setFocus();
    QTest::keyClicks(box, text);
    settle();
  }
  QTreeWidget* list() { return dialog()->standardsList(); }
  // A double-click as a mouse gives it: a click, then the second press.
  void doubleClick(QTreeWidgetItem* item) {
    const QPoint at = list()->visualItemRect(item).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    settle();
  }
  QStringList column(int c) {
    QStringList texts;
    for (int row = 0; row < list()->topLevelItemCount(); ++row) texts << list()->topLevelItem(row)->text(c);
    return texts;
  }
};

TEST_F(SelectByDutyTest, CtrlDListsTheStandardsAsTheFieldsChangeAndEnterOpensOneWithTheDutysLengths) {
  QTest::keyClick(&frame(), Qt::Key_D, Qt::ControlModifier);
  settle();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_TRUE(dialog()->fieldBox(DutyField::Type)->hasFocus());
  // The Options menu holds it too.
  QAction* entry = menuAction(frame().windowOptionsMenu(), {"Select by Duty..."});
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

  type(DutyField::Type, "goal post");
  // Every goal post fits a duty of nothing more, lightest first.
  ASSERT_GT(list()->topLevelItemCount(), 10);
  type(DutyField::Load, "2000kg");
  type(DutyField::L, "1400");
  type(DutyField::H, "900");
  const QStringList standards = column(0);
  ASSERT_FALSE(standards.isEmpty());
  EXPECT_EQ(standards.front(), "PS-36-03-A");
  EXPECT_EQ(column(3).front(), "80 %");
  EXPECT_TRUE(column(2).front().endsWith(" kg")) << column(2).front().toStdString();
  // The ones that just miss come last, greyed, with the reason.
  int firstMiss = 0;
  while (firstMiss < list()->topLevelItemCount() && list()->topLevelItem(firstMiss)->text(4).isEmpty()) ++firstMiss;
  ASSERT_LT(firstMiss, list()->topLevelItemCount());
  for (int row = firstMiss; row < list()->topLevelItemCount(); ++row)
    EXPECT_FALSE(list()->topLevelItem(row)->flags() & Qt::ItemIsEnabled) << row;
  EXPECT_EQ(list()->topLevelItem(firstMiss)->text(0), "PS-36-02-A");
  EXPECT_EQ(list()->topLevelItem(firstMiss)->text(4),
            "PS-36-02-A covers L 1400 and H 900 but is rated 1000 Kg < 2000 Kg");
  EXPECT_EQ(dialog()->statusLabel()->text().section(' ', 1), "standards fit, lightest first");

  // Down to the runner-up and back, then Enter: the standard opens in the window of its series.
  QTest::keyClick(dialog()->fieldBox(DutyField::H), Qt::Key_Down);
  EXPECT_EQ(list()->currentItem()->text(0), standards.at(1));
  QTest::keyClick(dialog()->fieldBox(DutyField::H), Qt::Key_Up);
  QTest::keyClick(dialog()->fieldBox(DutyField::H), Qt::Key_Return);
  settle();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2), "PS-36-03-A");
  EXPECT_TRUE(sheetShows(*current(), "PS-36-03-A"));

  // EXPORT TO CAD opens with the duty's L and H, not the standard's maxima.
  frame().ToolbarCommand("EXPORT TO CAD");
  settle();
  OutputOptionsDialog* options = frame().outputOptionsDialog();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->findChild<QLineEdit*>("Text1")->text(), "1400");
  EXPECT_EQ(options->findChild<QLineEdit*>("Text2")->text(), "900");
  EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

TEST_F(SelectByDutyTest, ADoubleClickOpensAndAGreyedRowDoesNothing) {
  frame().showSelectByDuty();
  type(DutyField::Type, "goal post");
  type(DutyField::Load, "6000kg");
  // Nothing fits: the nearest misses are listed greyed and the status says why.
  ASSERT_GT(list()->topLevelItemCount(), 0);
  EXPECT_TRUE(dialog()->statusLabel()->text().startsWith("no GOAL POST standard covers 6000 Kg: PS-36-06-A"));
  EXPECT_FALSE(dialog()->addToReportButton()->isEnabled());
  QTreeWidgetItem* greyed = list()->topLevelItem(0);
  doubleClick(greyed);
  settle();
  EXPECT_EQ(current()->statusPanel(2), "PS-06-01-A");

  dialog()->fieldBox(DutyField::Load)->clear();
  type(DutyField::Load, "1000");
  QTreeWidgetItem* first = list()->topLevelItem(0);
  const QString chosen = first->text(0);
  doubleClick(first);
  settle();
  EXPECT_EQ(current()->statusPanel(2), chosen);
}

TEST_F(SelectByDutyTest, AddToReportAppendsTheRowToAReportTheReportsWindowLoads) {
  frame().showSelectByDuty();
  type(DutyField::Type, "shoe with line stop");
  type(DutyField::Nb, "DN200");
  type(DutyField::H, "150");
  type(DutyField::Tag, "SH-1");
  ASSERT_EQ(list()->topLevelItem(0)->text(0), "PS-06-14-A");
  const fs::path report = scratch.path() / "duties.csv";
  fs::path offered;
  dialog()->setReportFileChooser([&](const fs::path& start) {
    offered = start;
    return report;
  });
  dialog()->addToReportButton()->click();
  dialog()->addToReportButton()->click();
  EXPECT_EQ(offered, session().reports.reportPath);
  EXPECT_EQ(dialog()->statusLabel()->text().toStdString(), "PS-06-14-A added to " + report.string());
  const std::optional<std::vector<ReportRow>> rows = readReportRows(report.string());
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (std::vector<ReportRow>(2, ReportRow{"PS-06-14-A", "", "", "", "", "SH-1", {}, 0})));

  // A file that is no report is left alone and the window says so.
  const fs::path other = scratch.write("other.csv", "TAG,TYPE\r\n");
  dialog()->setReportFileChooser([&](const fs::path&) { return other; });
  dialog()->addToReportButton()->click();
  EXPECT_TRUE(dialog()->statusLabel()->text().contains("is not a report file"));
  EXPECT_EQ(readFileBytes(other), "TAG,TYPE\r\n");
}

}  // namespace
}  // namespace korvath::testing
