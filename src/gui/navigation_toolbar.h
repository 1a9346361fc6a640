#pragma once
// The frame's command toolbar (Toolbar5): the fixed text "PS", the three
// drawing-number pickers (Combo3 series, Combo4 standard, Combo5 variant) and
// the buttons keyed "Search", "QUICK VIEW", "EXPORT TO CAD", "REPORTS" and
// "CONFIGURATION". Enter in a picker runs Search.
#include <QString>
#include <QToolBar>
#include <vector>

class QComboBox;
class QLabel;

namespace korvath {

class NavigationToolbar : public QToolBar {
  Q_OBJECT

 public:
  explicit NavigationToolbar(QWidget* parent = nullptr);

  // Series 01-62, standard 01-40, variant A-F, each item with its number as
  // item data; all three show empty text.
  void fillPickers();
  void setPickerTexts(const QString& series, const QString& standard, const QString& variant);
  QString seriesText() const;
  QString standardText() const;
  QString variantText() const;

  // The picker area, Search, QUICK VIEW and EXPORT TO CAD.
  void setNavigationVisible(bool visible);
  bool navigationVisible() const;

  QComboBox* seriesPicker() const { return seriesPicker_; }
  QComboBox* standardPicker() const { return standardPicker_; }
  QComboBox* variantPicker() const { return variantPicker_; }
  // The button of a key, or null.
  QAction* button(const QString& key) const;

 signals:
  void command(const QString& key);

 private:
  QComboBox* addPicker(const char* name, int width);

  QLabel* psLabel_ = nullptr;
  QComboBox* seriesPicker_ = nullptr;
  QComboBox* standardPicker_ = nullptr;
  QComboBox* variantPicker_ = nullptr;
  std::vector<QAction*> navigationActions_;
  std::vector<QAction*> buttons_;
};

}  // namespace korvath
