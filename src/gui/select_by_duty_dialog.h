#pragma once
// The Select by Duty window: the duty's type, NB, load, L, H and a tag, and
// the standards that fit it listed as the fields change, lightest first, with
// the ones that just miss greyed with the reason. Enter or a double-click
// opens the standard (the frame shows it with the duty's lengths in its
// output options); Add to Report appends its row to a report file. What is
// listed is the core's SelectByDutyModel; this only mirrors it.
#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/select_by_duty_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace korvath {

class SelectByDutyDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for the report file Add to Report appends to, starting at a path;
  // empty when the person cancels.
  using ReportFileChooser = std::function<std::filesystem::path(const std::filesystem::path& start)>;

  explicit SelectByDutyDialog(const Session& session, QWidget* parent = nullptr);

  const SelectByDutyModel& model() const { return model_; }
  QLineEdit* fieldBox(DutyField field) const { return boxes_[static_cast<std::size_t>(field)]; }
  QTreeWidget* standardsList() const { return list_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* addToReportButton() const { return addButton_; }
  // Replaces the file dialog of Add to Report (tests).
  void setReportFileChooser(ReportFileChooser chooser) { chooser_ = std::move(chooser); }

 signals:
  // Enter or a double-click chose this standard, to be shown with these lengths.
  void standardChosen(const korvath::DutyPick& pick);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fieldChanged(DutyField field, const QString& text);
  void mirror();
  void open(int row);
  void addToReport();

  SelectByDutyModel model_;
  const Session& session_;
  std::array<QLineEdit*, 6> boxes_{};
  QTreeWidget* list_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* units_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  ReportFileChooser chooser_;
  bool mirroring_ = false;
};

}  // namespace korvath
