/*
 * Builds the output-options dialog from an OutputOptionsModel, filling each box and label with the
 * model's text. The four length rows come from one table, and the layout puts the drawing number
 * and dimensions on the left and the note, the hidden support frame and the buttons on the right.
 * The dialog keeps the model it was given in model_. editedModel copies that model and overwrites
 * only the text fields read from the boxes, so captions, visibility flags and the support number
 * keep their given values. Continue passes that copy to proceed_ and leaves the dialog open;
 * Cancel rejects it.
 */
#include "output_options_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "frame_placement.h"

namespace korvath {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QLabel* namedLabel(const QString& caption, const char* name, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* namedBox(const std::string& text, const char* name, QWidget* parent) {
  auto* box = new QLineEdit(fromStd(text), parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

// The window flags give a fixed-size dialog with only a title and a close button; its size comes
// from the model's kWidth and kHeight in twips, converted with twipsToPixels at the given
// dotsPerInch and rounded to the nearest pixel.
OutputOptionsDialog::OutputOptionsDialog(OutputOptionsModel model, double dotsPerInch,
                                         std::function<void(const OutputOptionsModel&)> proceed, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(std::move(model)),
      proceed_(std::move(proceed)) {
  setObjectName("frmOutputOptions");
  setWindowTitle(fromStd(model_.caption()));
  setFixedSize(static_cast<int>(std::lround(twipsToPixels(OutputOptionsModel::kWidth, dotsPerInch))),
               static_cast<int>(std::lround(twipsToPixels(OutputOptionsModel::kHeight, dotsPerInch))));

  drawingNumberLabel_ = namedLabel("Drawing Number", "Label6", this);
  drawingNumberBox_ = namedBox(model_.drawingNumber, "Text6", this);

  dimensionsFrame_ = new QGroupBox(fromStd(model_.dimensionsCaption()), this);
  dimensionsFrame_->setObjectName("Frame3");
  auto* dimensions = new QFormLayout(dimensionsFrame_);
  // Each entry binds a member LengthRow by reference to its LengthBox in model_, so the loop below
  // writes the new widget pointers straight into lengthL_ to lengthL2_.
  const struct {
    LengthRow& row;
    const LengthBox& box;
    const char* caption;
    const char* labelName;
    const char* boxName;
  } lengths[] = {
      {lengthL_, model_.l, "L =", "Label1", "Text1"},
      {lengthH_, model_.h, "H =", "Label2", "Text2"},
      {lengthL1_, model_.l1, "L1 =", "Label3", "Text3"},
      {lengthL2_, model_.l2, "L2 =", "Label4", "Text4"},
  };
  for (const auto& length : lengths) {
    length.row.label = namedLabel(length.caption, length.labelName, dimensionsFrame_);
    length.row.box = namedBox(length.box.text, length.boxName, dimensionsFrame_);
    dimensions->addRow(length.row.label, length.row.box);
    // A hidden row hides its label and box, but the widgets still exist, so editedModel can read
    // their texts unchanged.
    dimensions->setRowVisible(length.row.box, length.box.visible);
  }
  // When the model says no dimensions are shown, the whole frame is hidden, not just its rows.
  dimensionsFrame_->setVisible(model_.dimensionsVisible());

  customNoteFrame_ = new QGroupBox("Custom Note", this);
  customNoteFrame_->setObjectName("Frame1");
  customNoteBox_ = namedBox(model_.customNote, "Text9", customNoteFrame_);
  auto* note = new QVBoxLayout(customNoteFrame_);
  note->addWidget(customNoteBox_);

  // Kept for the number off and the support number the outputs read; not shown.
  supportFrame_ = new QGroupBox("Support", this);
  supportFrame_->setObjectName("Frame4");
  // The box is never visible, but editedModel still reads it, so the model's numberOff comes back
  // in the edited model unchanged.
  numberOffBox_ = namedBox(model_.numberOff, "Text5", supportFrame_);
  // The support number is a label, not a box, so editedModel never reads it back; it keeps the
  // model's value.
  supportNumberLabel_ = namedLabel(fromStd(model_.supportNumber), "Label7", supportFrame_);
  auto* support = new QFormLayout(supportFrame_);
  support->addRow("No OFF", numberOffBox_);
  support->addRow("Support Number", supportNumberLabel_);
  supportFrame_->hide();

  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("Command2");
  continueButton_ = new QPushButton("Continue", this);
  continueButton_->setObjectName("Command1");
  // As the default button, Continue is pressed by Enter in any of the boxes.
  continueButton_->setDefault(true);

  auto* number = new QHBoxLayout;
  number->addWidget(drawingNumberLabel_);
  number->addWidget(drawingNumberBox_);
  auto* left = new QVBoxLayout;
  left->addLayout(number);
  left->addWidget(dimensionsFrame_);
  left->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addWidget(continueButton_);
  auto* right = new QVBoxLayout;
  right->addWidget(customNoteFrame_);
  right->addWidget(supportFrame_);
  right->addStretch();
  right->addLayout(buttons);

  // Both columns have a stretch factor of 1, so they share the fixed width equally.
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);

  // Cancel only rejects: proceed_ is not called, and nothing the user typed is kept.
  connect(cancelButton_, &QPushButton::clicked, this, &OutputOptionsDialog::reject);
  connect(continueButton_, &QPushButton::clicked, this, &OutputOptionsDialog::continueClicked);
}

// Starts from model_ as given, not from a previous Continue, so each call reflects only the texts
// in the boxes now.
OutputOptionsModel OutputOptionsDialog::editedModel() const {
  OutputOptionsModel model = model_;
  model.l.text = lengthL_.box->text().toStdString();
  model.h.text = lengthH_.box->text().toStdString();
  model.l1.text = lengthL1_.box->text().toStdString();
  model.l2.text = lengthL2_.box->text().toStdString();
  model.numberOff = numberOffBox_->text().toStdString();
  model.drawingNumber = drawingNumberBox_->text().toStdString();
  model.customNote = customNoteBox_->text().toStdString();
  return model;
}

// The dialog stays open: the frame closes it after a written export.
void OutputOptionsDialog::continueClicked() {
  // With no proceed function set, Continue does nothing; the dialog is not closed here in either
  // case.
  if (proceed_) proceed_(editedModel());
}

}  // namespace korvath
