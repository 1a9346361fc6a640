#pragma once
// Form1, "Print": the printer (Combo2, the installed printers in the
// system's order), the paper name (Combo1, remembered only) and the fixed
// portrait orientation. Print prints the current standard's page once and
// advances the drawing-number counter; with no printer installed it offers a
// PDF file instead. PrintDialogModel and PrintSheet hold the behaviour.
#include <QDialog>

#include "app/session.h"
#include "print/printing.h"
#include "print/quick_view.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace korvath {

class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  PrintDialog(Session& session, QuickViewModel& view, PrinterPort& printer, SaveDialogPort& saveDialog,
              QWidget* mainFrame);

  const PrintDialogModel& model() const { return model_; }
  QComboBox* printerBox() const { return printerBox_; }
  QComboBox* paperBox() const { return paperBox_; }
  QPushButton* printButton() const { return printButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  // The outcome of the last Print press.
  PrintOutcome lastOutcome() const { return lastOutcome_; }

  // The Print button.
  void print();

 private:
  Session& session_;
  QuickViewModel& view_;
  PrinterPort& printer_;
  SaveDialogPort& saveDialog_;
  PrintDialogModel model_;
  QComboBox* printerBox_ = nullptr;
  QComboBox* paperBox_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  PrintOutcome lastOutcome_ = PrintOutcome::Cancelled;
};

// The small portrait page shown in the Orientation frame.
QPixmap portraitPicture();

}  // namespace korvath
