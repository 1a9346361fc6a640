#pragma once
// frmOutputOptions: the output options of the current standard before an
// export or a quick view. The widgets mirror an OutputOptionsModel; Continue
// hands the edited model to the frame, which stores it and runs the output,
// and the dialog stays open until the frame closes it. Cancel only closes.
#include <QDialog>
#include <functional>

#include "export/output_options.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvath {

class OutputOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // proceed runs on Continue with the boxes as the user left them.
  OutputOptionsDialog(OutputOptionsModel model, double dotsPerInch, std::function<void(const OutputOptionsModel&)> proceed,
                      QWidget* parent = nullptr);

  // The model with the current texts of the boxes.
  OutputOptionsModel editedModel() const;

 private:
  struct LengthRow {
    QLabel* label = nullptr;
    QLineEdit* box = nullptr;
  };

  void continueClicked();

  OutputOptionsModel model_;
  std::function<void(const OutputOptionsModel&)> proceed_;

  QLabel* drawingNumberLabel_ = nullptr;  // Label6
  QLineEdit* drawingNumberBox_ = nullptr;  // Text6
  QGroupBox* dimensionsFrame_ = nullptr;   // Frame3
  LengthRow lengthL_, lengthH_, lengthL1_, lengthL2_;  // Label1/Text1 .. Label4/Text4
  QGroupBox* customNoteFrame_ = nullptr;  // Frame1
  QLineEdit* customNoteBox_ = nullptr;    // Text9
  QGroupBox* supportFrame_ = nullptr;     // Frame4, hidden
  QLineEdit* numberOffBox_ = nullptr;     // Text5
  QLabel* supportNumberLabel_ = nullptr;  // Label7
  QPushButton* cancelButton_ = nullptr;    // Command2
  QPushButton* continueButton_ = nullptr;  // Command1
};

}  // namespace korvath
