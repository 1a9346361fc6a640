#include "navigation_toolbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace korvath {
namespace {

QString twoDigitText(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

}  // namespace

NavigationToolbar::NavigationToolbar(QWidget* parent) : QToolBar(parent) {
  setObjectName("Toolbar5");
  setWindowTitle("Navigation");
  setMovable(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);

  psLabel_ = new QLabel(" PS ", this);
  psLabel_->setObjectName("PSLabel");
  navigationActions_.push_back(addWidget(psLabel_));
  seriesPicker_ = addPicker("Combo3", 56);
  standardPicker_ = addPicker("Combo4", 56);
  variantPicker_ = addPicker("Combo5", 48);

  for (const char* key : {"Search", "QUICK VIEW", "EXPORT TO CAD", "REPORTS", "CONFIGURATION"}) {
    QAction* action = addAction(QString::fromLatin1(key));
    action->setObjectName(QString::fromLatin1(key));
    action->setData(QString::fromLatin1(key));
    connect(action, &QAction::triggered, this, [this, key] { emit command(QString::fromLatin1(key)); });
    buttons_.push_back(action);
  }
  // The first four items: pickers, Search, QUICK VIEW, EXPORT TO CAD.
  navigationActions_.push_back(buttons_[0]);
  navigationActions_.push_back(buttons_[1]);
  navigationActions_.push_back(buttons_[2]);
}

QComboBox* NavigationToolbar::addPicker(const char* name, int width) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);  // a number may be typed as well as picked
  combo->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is what Search reads ("1" is series 01): a completer would
  // turn "1" into "10" and open another drawing.
  combo->setCompleter(nullptr);
  combo->setMinimumWidth(width);
  // Enter in a picker searches for the number typed, as the Search button
  // does. On a real display the key goes to the combo box, which hands it to
  // its line edit directly, past any event filter: the line edit's own signal
  // is what both ways reach.
  connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this] { emit command(QStringLiteral("Search")); });
  navigationActions_.push_back(addWidget(combo));
  return combo;
}

void NavigationToolbar::fillPickers() {
  seriesPicker_->clear();
  standardPicker_->clear();
  variantPicker_->clear();
  for (int series = 1; series <= 62; ++series) seriesPicker_->addItem(twoDigitText(series), series);
  for (int standard = 1; standard <= 40; ++standard) standardPicker_->addItem(twoDigitText(standard), standard);
  for (int variant = 1; variant <= 6; ++variant) variantPicker_->addItem(QString(QChar('A' + variant - 1)), variant);
  setPickerTexts(QString(), QString(), QString());
}

void NavigationToolbar::setPickerTexts(const QString& series, const QString& standard, const QString& variant) {
  auto show = [](QComboBox* combo, const QString& text) {
    const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(index);
    combo->setEditText(text);
  };
  show(seriesPicker_, series);
  show(standardPicker_, standard);
  show(variantPicker_, variant);
}

QString NavigationToolbar::seriesText() const { return seriesPicker_->currentText(); }
QString NavigationToolbar::standardText() const { return standardPicker_->currentText(); }
QString NavigationToolbar::variantText() const { return variantPicker_->currentText(); }

void NavigationToolbar::setNavigationVisible(bool visible) {
  for (QAction* action : navigationActions_) action->setVisible(visible);
}

bool NavigationToolbar::navigationVisible() const { return navigationActions_.front()->isVisible(); }

QAction* NavigationToolbar::button(const QString& key) const {
  for (QAction* action : buttons_)
    if (action->data().toString() == key) return action;
  return nullptr;
}

}  // namespace korvath
