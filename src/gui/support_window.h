#pragma once
// frmKorvath: a support window inside the main frame. It shows one standard's
// sheet with, on its left, the filter box and the list of the series'
// standards, and a status bar whose panels 1 and 2 hold the window's slot and
// drawing number. All of it comes from the core's support-window model,
// which works on the one CurrentSupport; the window mirrors the model in its
// widgets and hands it the widgets' events.
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/session.h"
#include "app/support_window_model.h"

class QComboBox;
class QLabel;
class QListWidget;
class QStatusBar;

namespace korvath {

class SheetView;

class SupportWindow : public QWidget {
  Q_OBJECT

 public:
  SupportWindow(Session& session, SupportWindowPort& port, int slot, QWidget* parent = nullptr);
  ~SupportWindow() override;

  int slot() const { return slot_; }
  SupportWindowModel& model() { return *model_; }
  const SupportWindowModel& model() const { return *model_; }
  // What the dispatch drives while this window is the current support window.
  SetupSteps& setupSteps();
  // Makes this the current support window and dispatches the record's drawing.
  void dispatch();
  // Empties the filter box and shows "ALL".
  void resetFilterBox();
  // The navigation toolbar's Search with the pickers' texts.
  void search(const PickerTexts& typed);

  QString caption() const;
  QString statusPanel(int panel) const;
  QListWidget* standardsList() const { return standardsList_; }
  QComboBox* filterCombo() const { return filterCombo_; }
  QLabel* filterLabel() const { return filterLabel_; }
  SheetView* sheet() const { return sheet_; }

 signals:
  // After each composition: the drawing number of panel 2 and the caption.
  void composed(const QString& drawingNumber, const QString& caption);
  // The pickers' texts and the command toolbar's state have changed.
  void pickersChanged(const PickerTexts& pickers);
  // The support-type button to show pressed.
  void supportTypePressed(const QString& key);
  // The caption changed.
  void captionChanged(const QString& caption);
  // The window is closing.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Steps;

  bool isCurrent() const;
  void chooseStandard();
  void filterChosen(int index);
  void sheetPressed(double x, double y);
  void sheetResized();
  void mirrorList();
  void mirrorFilter();
  void mirrorStatus();
  void placeColumn();

  Session& session_;
  SupportWindowPort& port_;
  int slot_;
  SheetView* sheet_ = nullptr;
  std::unique_ptr<SupportWindowModel> model_;
  std::unique_ptr<Steps> steps_;

  QLabel* filterLabel_ = nullptr;
  QComboBox* filterCombo_ = nullptr;
  QLabel* standardsListLabel_ = nullptr;
  QListWidget* standardsList_ = nullptr;
  QListWidget* secondSizeList_ = nullptr;
  QLabel* formatterLabel_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  std::vector<QLabel*> panels_;
};

}  // namespace korvath
