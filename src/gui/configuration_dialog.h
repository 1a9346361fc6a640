#pragma once
// frmConfigs, "Korvath Configuration": the unit system and the steel section
// standard. An option click changes the record at once; OK also saves
// Configs.set, resets the filter and redraws the current standard; Cancel
// only closes (the changed choice stays in force for the rest of the run).
#include <QDialog>
#include <functional>

class QRadioButton;

namespace korvath {

struct Session;

class ConfigurationDialog : public QDialog {
  Q_OBJECT

 public:
  // apply runs on OK after the record holds the marked options: it saves and
  // redraws.
  ConfigurationDialog(Session& session, std::function<void()> apply, QWidget* parent = nullptr);

  // Marks the options of the record's unit system and steel standard.
  void markCurrentOptions();

 private:
  void optionClicked();
  void accept() override;

  Session& session_;
  std::function<void()> apply_;
  QRadioButton* inchUnitsOption_ = nullptr;   // Inch Units
  QRadioButton* metricOption_ = nullptr;   // Metric System
  QRadioButton* unitedStatesOption_ = nullptr;  // United States
  QRadioButton* unitedKingdomOption_ = nullptr;   // United Kingdom
  QRadioButton* europeanOption_ = nullptr;  // European
};

}  // namespace korvath
