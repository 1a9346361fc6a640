// Browsing a series: support-type menus and toolbars, the standards list, the
// filter box, the variant cells of the sheet and Search.
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include "app_fixture.h"
#include "catalogue/catalogue_table.h"
#include "quick_view_window.h"
#include "catalogue/support_types.h"
#include "navigation_toolbar.h"
#include "output_options_dialog.h"
#include "sheet_view.h"

namespace korvath::testing {
namespace {

// Support-type buttons are told apart by the key in their action data, not by their caption. The
// function returns null when no action carries the key.
QAction* toolbarButton(QToolBar* toolbar, const QString& key) {
  for (QAction* action : toolbar->actions())
    if (action->data().toString() == key) return action;
  return nullptr;
}

// Gives the point in viewport coordinates, which is why clicks on list rows are sent to
// list->viewport().
QPoint itemCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

// Series 6 is open at the start, and the menu entry opens series 3 instead (statusPanel(2) starts
// "PS-03"). The toolbar then shows ANCHOR as the checked type.
TEST_F(AppTest, ShoeWithAnchorEntryOpensTheAnchorSeries) {
  copySample({3, 6, 7});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start());
  QAction* entry = menuAction(frame().windowOptionsMenu(), {"Shoe", "Welded", "Standard", "Shoe with Anchor"});
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  settle();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2).left(5), "PS-03");
  EXPECT_EQ(current()->standardsList()->item(0)->text(), "PS-03-01");
  // The ANCHOR button is the pressed one; the SHOE WITH ANCHOR button is not.
  EXPECT_TRUE(toolbarButton(frame().supportTypeToolbar(1), "ANCHOR")->isChecked());
  EXPECT_FALSE(toolbarButton(frame().supportTypeToolbar(1), "SHOE WITH ANCHOR")->isChecked());
  EXPECT_FALSE(toolbarButton(frame().supportTypeToolbar(1), "SHOE WITH LINE STOP")->isChecked());
  // Another series opened a second window.
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 2);
}

// Actions with no key, such as separators, are skipped. Every keyed button shows its key as its
// tooltip, has an icon and names a type that seriesOfSupportType knows. The two toolbars hold 62
// such buttons.
TEST_F(AppTest, ToolbarsCarryOneKeyedButtonPerSupportType) {
  copySample({6});
  ASSERT_TRUE(start());
  int buttons = 0;
  for (int toolbar : {1, 2}) {
    for (QAction* action : frame().supportTypeToolbar(toolbar)->actions()) {
      if (action->data().toString().isEmpty()) continue;
      ++buttons;
      EXPECT_EQ(action->toolTip(), action->data().toString());
      EXPECT_FALSE(action->icon().isNull());
      EXPECT_TRUE(seriesOfSupportType(action->data().toString().toStdString()).has_value());
    }
  }
  EXPECT_EQ(buttons, 62);
  EXPECT_EQ(frame().supportTypeToolbar(2)->actions().front()->data().toString(), "TRUNNION");
  EXPECT_EQ(frame().supportTypeToolbar(2)->actions().back()->data().toString(), "SHEAR LUG");
}

TEST_F(AppTest, NavigationToolbarHoldsThePickersAndTheFiveButtons) {
  copySample({6});
  ASSERT_TRUE(start());
  NavigationToolbar* toolbar = frame().navigationToolbar();
  QStringList order;
  // Embedded widgets that carry no action data are listed by object name; buttons are listed by
  // their data key.
  for (QAction* action : toolbar->actions()) {
    if (QWidget* widget = toolbar->widgetForAction(action); widget && !action->data().isValid())
      order << widget->objectName();
    else
      order << action->data().toString();
  }
  EXPECT_EQ(order, (QStringList{"PSLabel", "Combo3", "Combo4", "Combo5", "Search", "QUICK VIEW", "EXPORT TO CAD",
                                "REPORTS", "CONFIGURATION"}));
  struct PickerCase {
    QComboBox* picker;
    int count;
    QString first, last;
  };
  // The item data is the 1-based number behind each text: the last series item "62" carries 62,
  // and variant "F" carries 6.
  for (const PickerCase& c : {PickerCase{toolbar->seriesPicker(), 62, "01", "62"},
                              PickerCase{toolbar->standardPicker(), 40, "01", "40"},
                              PickerCase{toolbar->variantPicker(), 6, "A", "F"}}) {
    SCOPED_TRACE(c.picker->objectName().toStdString());
    ASSERT_EQ(c.picker->count(), c.count);
    EXPECT_EQ(c.picker->itemText(0), c.first);
    EXPECT_EQ(c.picker->itemText(c.count - 1), c.last);
    EXPECT_EQ(c.picker->itemData(c.count - 1).toInt(), c.count);
  }
}

// A click on the third row (index 2) opens PS-06-03-A, and Down moves to 04. Down followed by Up
// returns to 04, and active.set records that drawing.
TEST_F(AppTest, ListClickAndArrowKeysMoveThroughTheStandards) {
  copySample({6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-01-A\"\r\n");
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  QListWidget* list = window->standardsList();
  click(list->viewport(), itemCentre(list, 2));
  EXPECT_EQ(window->statusPanel(2), "PS-06-03-A");
  EXPECT_TRUE(sheetShows(*window, "PS-06-03-A"));
  pressKey(list, Qt::Key_Down);
  EXPECT_EQ(window->statusPanel(2), "PS-06-04-A");
  EXPECT_EQ(list->currentItem()->text(), "PS-06-04");
  pressKey(list, Qt::Key_Down);
  pressKey(list, Qt::Key_Up);
  EXPECT_EQ(window->statusPanel(2), "PS-06-04-A");
  EXPECT_EQ(gensets("active.set"), "\"PS-06-04-A\"\r\n");
  // Still the one window: a standard of the same series replaces the drawing.
  EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
}

TEST_F(AppTest, FilterClickNarrowsTheListAndOpensTheFirstMatch) {
  copySample({36});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-36-05-A\"\r\n");
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  // Series 36 is used because it shows a filter box with values beyond "ALL".
  QComboBox* filter = window->filterCombo();
  ASSERT_TRUE(filter->isVisibleTo(window));
  ASSERT_GT(filter->count(), 1);
  EXPECT_EQ(filter->itemText(0), "ALL");
  // The box is wide enough for its longest value ("L 2000 MAX"): never cut short.
  QStyleOptionComboBox option;
  option.initFrom(filter);
  // Measures the box's edit field as the style lays it out, which is narrower than the widget
  // itself, and requires every item's text to fit inside it.
  const QRect field = filter->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, filter);
  for (int i = 0; i < filter->count(); ++i)
    EXPECT_LE(filter->fontMetrics().horizontalAdvance(filter->itemText(i)), field.width())
        << filter->itemText(i).toStdString() << " in a box " << filter->width() << " wide";
  const int all = window->standardsList()->count();
  pressKey(filter, Qt::Key_Down);  // the first value after "ALL"
  const QString value = filter->currentText();
  EXPECT_NE(value, "ALL");
  QListWidget* list = window->standardsList();
  ASSERT_GT(list->count(), 0);
  EXPECT_LT(list->count(), all);
  EXPECT_EQ(window->statusPanel(2), list->item(0)->text() + "-A");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(filter->currentText(), value);
  // "ALL" lists every standard again and keeps the current one.
  const QString shown = window->statusPanel(2);
  pressKey(filter, Qt::Key_Up);
  EXPECT_EQ(filter->currentText(), "ALL");
  EXPECT_EQ(list->count(), all);
  EXPECT_EQ(window->statusPanel(2), shown);
  // The list shows only the first eight characters of a drawing number, such as "PS-36-05" for
  // "PS-36-05-A".
  EXPECT_EQ(list->currentItem()->text(), shown.left(8));
}

TEST_F(AppTest, SheetClickAtAVariantCellOpensThatVariant) {
  copySample({34});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-34-01-A\"\r\n");
  ASSERT_TRUE(start());
  SupportWindow* window = current();
  ASSERT_NE(window, nullptr);
  SheetView* sheet = window->sheet();
  // toPixels maps sheet coordinates to widget pixels. Column 2070 at heights 970 and 700 hits
  // variant rows 2 and 3, which open B and C.
  click(sheet, sheet->toPixels(2070, 970).toPoint());  // row 2
  EXPECT_EQ(window->statusPanel(2), "PS-34-01-B");
  click(sheet, sheet->toPixels(2070, 700).toPoint());  // row 3
  EXPECT_EQ(window->statusPanel(2), "PS-34-01-C");
  // Neither the fourth row, which this standard does not fill, nor a point left of the list
  // changes the variant, so C stays.
  click(sheet, sheet->toPixels(2070, 500).toPoint());  // row 4: the standard has three variants
  click(sheet, sheet->toPixels(1500, 1200).toPoint());  // left of the pick list
  EXPECT_EQ(window->statusPanel(2), "PS-34-01-C");
  // The list keeps the variant: another standard opens in C.
  click(window->standardsList()->viewport(), itemCentre(window->standardsList(), 3));
  EXPECT_EQ(window->statusPanel(2), "PS-34-04-C");
}

TEST_F(AppTest, SearchOpensTheTypedDrawingOrSaysItDoesNotExist) {
  copySample({1, 6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start());
  NavigationToolbar* toolbar = frame().navigationToolbar();
  // The loose texts "1", "1" and "a" still open PS-01-01-A, and the series picker is rewritten as
  // "01".
  toolbar->setPickerTexts("1", "1", "a");
  toolbar->button("Search")->trigger();
  settle();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->statusPanel(2), "PS-01-01-A");
  EXPECT_EQ(toolbar->seriesText(), "01");
  EXPECT_TRUE(ui.messages.empty());

  // A series typed as "6" with standard "01" is reported as PS-6-01-A not existing. The pickers go
  // back to the open drawing's numbers, and the drawing stays.
  toolbar->setPickerTexts("6", "01", "A");
  toolbar->button("Search")->trigger();
  settle();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (Message{"PS-6-01-A does not exist in the current Korvath Database", "Information",
                                     MessageIcon::Information, MessageButtons::Ok}));
  EXPECT_EQ(toolbar->seriesText(), "01");
  EXPECT_EQ(toolbar->standardText(), "01");
  EXPECT_EQ(toolbar->variantText(), "A");
  EXPECT_EQ(current()->statusPanel(2), "PS-01-01-A");
}

TEST_F(AppTest, EnterInAPickerSearchesAsTheSearchButtonDoes) {
  copySample({1, 6});
  scratch.write("program/DATA/GENSETS/active.set", "\"PS-06-02-A\"\r\n");
  ASSERT_TRUE(start());
  NavigationToolbar* toolbar = frame().navigationToolbar();
  // The cases run in order, each starting from the drawing the previous one opened. Both Return
  // and Enter are covered.
  const struct {
    QComboBox* picker;
    int key;
    const char *series, *standard, *variant, *opened;
  } cases[] = {
      {toolbar->seriesPicker(), Qt::Key_Return, "1", "1", "a", "PS-01-01-A"},
      {toolbar->standardPicker(), Qt::Key_Enter, "06", "03", "A", "PS-06-03-A"},
      {toolbar->variantPicker(), Qt::Key_Return, "06", "05", "A", "PS-06-05-A"},
  };
  // A display hands the key to the focused combo box, which passes it to its
  // line edit; the key sent to the line edit itself searches as well.
  for (const bool toComboBox : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.opened) + (toComboBox ? " (combo box)" : " (line edit)"));
      QWidget* focused = toComboBox ? static_cast<QWidget*>(c.picker) : c.picker->lineEdit();
      toolbar->setPickerTexts(c.series, c.standard, c.variant);
      // Another key leaves the window on its drawing.
      const QString before = current()->statusPanel(2);
      // Right is a key that does not search, so the drawing must not change.
      pressKey(focused, Qt::Key_Right);
      EXPECT_EQ(current()->statusPanel(2), before);
      pressKey(focused, c.key);
      ASSERT_NE(current(), nullptr);
      EXPECT_EQ(current()->statusPanel(2), c.opened);
    }
  // A number not in the catalogue gives Search's own message.
  toolbar->setPickerTexts("6", "01", "A");
  // After the loops the window is on PS-06-05-A, and the failed search must leave it there.
  pressKey(toolbar->variantPicker()->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "PS-6-01-A does not exist in the current Korvath Database");
  EXPECT_EQ(current()->statusPanel(2), "PS-06-05-A");
}

// QUICK VIEW and EXPORT TO CAD open the output options of their action, and
// say nothing more until those are confirmed.
TEST_F(AppTest, OutputButtonsOpenTheirOutputOptions) {
  copySample({6});
  ASSERT_TRUE(start());
  const struct {
    const char* key;
    const char* caption;
  } buttons[] = {{"QUICK VIEW", "Quick View and Print Options"}, {"EXPORT TO CAD", "Export To Cad Options"}};
  for (const auto& button : buttons) {
    // Clears the recorded messages so that each button is checked on its own.
    ui.clear();
    frame().navigationToolbar()->button(button.key)->trigger();
    settle();
    ASSERT_NE(frame().outputOptionsDialog(), nullptr) << button.key;
    EXPECT_EQ(frame().outputOptionsDialog()->windowTitle(), button.caption);
    EXPECT_TRUE(ui.messages.empty()) << button.key;
  }
}

// QUICK VIEW's output options, confirmed as they propose the fields, open the
// quick view of the current standard; one view at a time.
TEST_F(AppTest, QuickViewOpensTheCurrentStandardsPage) {
  copySample({6});
  ASSERT_TRUE(start());
  const std::string number = session().support.drawingNumber;
  frame().navigationToolbar()->button("QUICK VIEW")->trigger();
  settle();
  ASSERT_NE(frame().outputOptionsDialog(), nullptr);
  // Command1 is the button the test presses to confirm the fields the dialog proposed. ui.texts()
  // must then be empty, meaning no message was shown.
  frame().outputOptionsDialog()->findChild<QPushButton*>("Command1")->click();
  settle();
  EXPECT_EQ(ui.texts(), std::vector<std::string>{});
  // A QPointer becomes null when its window is deleted, which the last check relies on.
  QPointer<QuickViewWindow> first = frame().quickView();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "Quick View");
  EXPECT_EQ(session().support.outputAction, "Quick View and Print");
  EXPECT_EQ(session().support.outputDrawingNumber, number) << "the box starts with the support number";
  EXPECT_EQ(session().support.supportQuantity, "1");
  EXPECT_FALSE(session().support.outputTitle.empty());

  // QUICK VIEW while the view is open does nothing, though the click on the
  // toolbar took the focus from the view's own window.
  if (frame().outputOptionsDialog()) frame().outputOptionsDialog()->close();
  // Moves the focus back to the frame, away from the view's own window, before QUICK VIEW is
  // pressed again.
  frame().activateWindow();
  settle();
  ASSERT_EQ(frame().outputOptionsDialog(), nullptr);
  frame().navigationToolbar()->button("QUICK VIEW")->trigger();
  settle();
  EXPECT_EQ(frame().outputOptionsDialog(), nullptr) << "the options opened again";
  EXPECT_EQ(frame().quickView(), first.data());
  first->close();
  settle();
  frame().navigationToolbar()->button("QUICK VIEW")->trigger();
  settle();
  EXPECT_NE(frame().outputOptionsDialog(), nullptr) << "closed, the view opens again";
  if (frame().outputOptionsDialog()) frame().outputOptionsDialog()->close();
  settle();

  // Calling showQuickView directly replaces an open view, so the earlier window is deleted and the
  // pointer to it turns null.
  frame().showQuickView();
  settle();
  EXPECT_TRUE(first.isNull()) << "the earlier view is closed";
  ASSERT_TRUE(frame().quickView());
}

}  // namespace
}  // namespace korvath::testing
