#pragma once
// The search field of the frame's toolbar: a line edit whose matches drop
// down in a list under it as the user types. Up and Down move through the
// list, Enter or a click chooses a drawing, Escape closes the list; Ctrl+F in
// the frame puts the cursor in the field. What the field finds and which row
// is highlighted is the core's FindBoxModel; this only mirrors it.
#include <QLineEdit>
#include <QString>

#include "app/find_box_model.h"

class QListWidget;
class QToolBar;

namespace korvath {

class FindBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit FindBox(const Session& session, QWidget* parent = nullptr);

  // Builds the search's index of the session's data tree (at start-up, once
  // the settings are read).
  void rebuildIndex() { model_.rebuildIndex(); }

  const FindBoxModel& model() const { return model_; }
  // The list of matches; it lies over the frame's window, under the field.
  QListWidget* resultsList() const { return list_; }

 signals:
  // Enter or a click chose this drawing.
  void drawingChosen(const QString& drawingNumber);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void typed(const QString& text);
  void choose(int row);
  // Shows the model's list, or hides it.
  void mirror();
  void placeList();

  FindBoxModel model_;
  QListWidget* list_ = nullptr;
};

// The frame's toolbar that holds the field ("FindToolbar"), beside the
// navigation toolbar.
QToolBar* createFindToolbar(FindBox& box, QWidget* parent);

}  // namespace korvath
