/*
 * Builds the configuration dialog with two exclusive sets of radio buttons, one for the unit
 * system and one for the steel section standard, and keeps them in step with the session's support
 * record. The constructor marks the record's current choices. Every user click goes through
 * optionClicked, which writes the marked options into the record and then re-marks the buttons
 * from it. OK runs the same write, then the apply callback, then closes; Cancel closes without
 * undoing earlier clicks.
 */
#include "configuration_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/session.h"
#include "frame_placement.h"

namespace korvath {
namespace {

// Builds a frame of two stacked labels that explains one unit option; it sits under that option in
// the unit column.
QGroupBox* explanation(QWidget* parent, const char* name, const char* line1, const char* label1, const char* line2,
                       const char* label2) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  auto* layout = new QVBoxLayout(frame);
  auto* first = new QLabel(line1, frame);
  first->setObjectName(label1);
  auto* second = new QLabel(line2, frame);
  second->setObjectName(label2);
  layout->addWidget(first);
  layout->addWidget(second);
  return frame;
}

QRadioButton* option(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

ConfigurationDialog::ConfigurationDialog(Session& session, std::function<void()> apply, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      apply_(std::move(apply)) {
  setObjectName("frmConfigs");
  setWindowTitle("Korvath Configuration");
  const double dpi = logicalDpiX();
  // At 96 dpi, 6915 by 4440 twips becomes 461 by 296 pixels.
  setFixedSize(static_cast<int>(twipsToPixels(6915, dpi)), static_cast<int>(twipsToPixels(4440, dpi)));

  inchUnitsOption_ = option(this, "Option1", "Inch Units");
  metricOption_ = option(this, "Option2", "Metric System");
  // Each QButtonGroup is exclusive on its own, so one unit and one steel standard are marked at a
  // time, whatever widget the buttons sit in.
  auto* units = new QButtonGroup(this);
  units->addButton(inchUnitsOption_);
  units->addButton(metricOption_);

  auto* steelFrame = new QGroupBox("Steel Sections", this);
  steelFrame->setObjectName("Frame4");
  unitedStatesOption_ = option(steelFrame, "Option10", "United States");
  unitedKingdomOption_ = option(steelFrame, "Option3", "United Kingdom");
  europeanOption_ = option(steelFrame, "Option11", "European");
  auto* steel = new QButtonGroup(this);
  for (QRadioButton* button : {unitedStatesOption_, unitedKingdomOption_, europeanOption_}) steel->addButton(button);
  auto* steelLayout = new QVBoxLayout(steelFrame);
  for (QRadioButton* button : {unitedStatesOption_, unitedKingdomOption_, europeanOption_}) steelLayout->addWidget(button);
  steelLayout->addStretch();

  auto* unitColumn = new QVBoxLayout;
  unitColumn->addWidget(inchUnitsOption_);
  unitColumn->addWidget(explanation(this, "Frame2", "Dimensions as Inches", "Label4", "Weight as LBS", "Label5"));
  unitColumn->addWidget(metricOption_);
  unitColumn->addWidget(explanation(this, "Frame1", "Dimensions as Millimeters", "Label1", "Weight as KG", "Label2"));

  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command5");
  cancel->setToolTip("Cancel");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command4");
  ok->setToolTip("Apply and close form");
  ok->setDefault(true);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addStretch();
  buttonColumn->addWidget(cancel);
  buttonColumn->addWidget(ok);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(unitColumn);
  layout->addWidget(steelFrame);
  layout->addLayout(buttonColumn);

  // clicked fires only for user actions, not for setChecked, so the re-marking inside
  // optionClicked never triggers it again.
  for (QRadioButton* button : {inchUnitsOption_, metricOption_, unitedStatesOption_, unitedKingdomOption_, europeanOption_})
    connect(button, &QRadioButton::clicked, this, &ConfigurationDialog::optionClicked);
  connect(ok, &QPushButton::clicked, this, &ConfigurationDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &ConfigurationDialog::reject);
  markCurrentOptions();
}

void ConfigurationDialog::markCurrentOptions() {
  const CurrentSupport& support = session_.support;
  (support.unitSystem == UnitSystem::Inches ? inchUnitsOption_ : metricOption_)->setChecked(true);
  switch (support.steelStandard) {
    case SteelStandard::US: unitedStatesOption_->setChecked(true); break;
    case SteelStandard::UK: unitedKingdomOption_->setChecked(true); break;
    case SteelStandard::EU: europeanOption_->setChecked(true); break;
  }
}

// An option click changes the record at once, whether or not OK follows.
void ConfigurationDialog::optionClicked() {
  CurrentSupport& support = session_.support;
  // Any state other than Inch Units checked counts as metric.
  support.unitSystem = inchUnitsOption_->isChecked() ? UnitSystem::Inches : UnitSystem::Metric;
  // The group lets at most one steel option be checked, so the order of these tests does not
  // matter; with none checked the standard keeps its old value.
  if (unitedKingdomOption_->isChecked()) support.steelStandard = SteelStandard::UK;
  if (europeanOption_->isChecked()) support.steelStandard = SteelStandard::EU;
  if (unitedStatesOption_->isChecked()) support.steelStandard = SteelStandard::US;
  // Re-marking from the record keeps the buttons showing what was actually stored.
  markCurrentOptions();
}

void ConfigurationDialog::accept() {
  // Writes the marks into the record first, so apply sees the final choice even when no option was
  // clicked since the dialog opened.
  optionClicked();
  // An empty apply is skipped; the dialog still closes as accepted.
  if (apply_) apply_();
  QDialog::accept();
}

}  // namespace korvath
