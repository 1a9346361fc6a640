/*
 * Builds the Print dialog around a PrintDialogModel made from the installed printers, the
 * session's printer settings and the quick view's default printer. Edits in the printer box and
 * choices in the paper box go straight to the model, which records them in session_.printer. Print
 * collects the session state into a PrintContext and hands it, with the model, the view and the
 * two ports, to PrintSheet. Only a Printed outcome accepts the dialog; because the dialog is
 * marked to delete on close, it is then deleted, so holders keep guarded pointers to it.
 */
#include "print_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/title_block.h"

namespace korvath {
namespace {

// Builds from data and size, so the view need not end in a null character.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

// Draws a 36 by 48 pixel sheet whose top right corner is cut off from (26,2) to (34,10). The
// polyline then draws the fold, and five grey lines at y = 16, 22, 28, 34 and 40 stand for text.
QPixmap portraitPicture() {
  QPixmap picture(36, 48);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // A sheet with a folded corner and a few lines of text.
  const QPolygonF sheet({{2, 2}, {26, 2}, {34, 10}, {34, 46}, {2, 46}});
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(Qt::white);
  painter.drawPolygon(sheet);
  painter.drawPolyline(QPolygonF({{26, 2}, {26, 10}, {34, 10}}));
  painter.setPen(QPen(Qt::gray, 1));
  for (int y = 16; y <= 40; y += 6) painter.drawLine(QPointF(7, y), QPointF(29, y));
  return picture;
}

PrintDialog::PrintDialog(Session& session, QuickViewModel& view, PrinterPort& printer, SaveDialogPort& saveDialog,
                         QWidget* mainFrame)
    : QDialog(mainFrame),
      session_(session),
      view_(view),
      printer_(printer),
      saveDialog_(saveDialog),
      model_(printer.installedPrinters(), session.printer, view.defaultPrinterName()) {
  setObjectName("Form1");
  setWindowTitle(fromView(PrintDialogModel::kCaption));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* printerFrame = new QGroupBox("Printer", this);
  printerFrame->setObjectName("Frame1");
  printerBox_ = new QComboBox(printerFrame);
  printerBox_->setObjectName("Combo2");
  // The box is editable, so the model's printer text is shown even when it is not one of the
  // listed printers.
  printerBox_->setEditable(true);
  for (const std::string& name : model_.printers()) printerBox_->addItem(QString::fromStdString(name));
  printerBox_->setCurrentText(QString::fromStdString(model_.printerText()));
  auto* printerLayout = new QVBoxLayout(printerFrame);
  printerLayout->addWidget(printerBox_);
  // When the model prints to PDF, the printer box is disabled and a note is added; the button
  // caption below changes to match.
  if (model_.printsToPdf()) {
    // Without a printer the page still goes somewhere useful: a PDF file.
    auto* note = new QLabel("No printer is installed. Print writes the page to a PDF file.", printerFrame);
    note->setObjectName("NoPrinter");
    note->setWordWrap(true);
    printerLayout->addWidget(note);
    printerBox_->setEnabled(false);
  }

  auto* paperFrame = new QGroupBox("Paper", this);
  paperFrame->setObjectName("Frame2");
  paperBox_ = new QComboBox(paperFrame);
  paperBox_->setObjectName("Combo1");
  // Each paper's item data is its place in kPapers counted from 1. If the model's paper text is
  // not in that list, findText gives -1 and no paper is selected.
  int data = 1;
  for (std::string_view paper : PrintDialogModel::kPapers) paperBox_->addItem(fromView(paper), data++);
  paperBox_->setCurrentIndex(paperBox_->findText(QString::fromStdString(model_.paperText())));
  (new QVBoxLayout(paperFrame))->addWidget(paperBox_);

  auto* orientationFrame = new QGroupBox("Orientation", this);
  orientationFrame->setObjectName("Frame3");
  auto* picture = new QLabel(orientationFrame);
  picture->setObjectName("Picture1");
  picture->setPixmap(portraitPicture());
  auto* portrait = new QLabel(fromView(PrintDialogModel::kOrientation), orientationFrame);
  portrait->setObjectName("Label1");
  auto* orientationLayout = new QHBoxLayout(orientationFrame);
  orientationLayout->addWidget(picture);
  orientationLayout->addWidget(portrait);
  orientationLayout->addStretch();

  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("Command1");
  printButton_ = new QPushButton(model_.printsToPdf() ? "Print to PDF..." : "Print", this);
  printButton_->setObjectName("cmdPrint2");
  printButton_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addWidget(printButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerFrame);
  layout->addWidget(paperFrame);
  layout->addWidget(orientationFrame);
  layout->addLayout(buttons);

  // These connections are made only after the boxes are filled, so setting them up does not write
  // into session_.printer. currentTextChanged fires on every keystroke in the editable box, and
  // each change reaches the model.
  connect(printerBox_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { model_.choosePrinter(text.toStdString(), session_.printer); });
  // activated fires only on a choice made by the user, not on setCurrentIndex, so changing the
  // paper from code does not reach the model.
  connect(paperBox_, &QComboBox::activated, this,
          [this](int index) { model_.choosePaper(paperBox_->itemText(index).toStdString(), session_.printer); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(printButton_, &QPushButton::clicked, this, &PrintDialog::print);

  // 5730 by 4590 twips, centred over the main frame.
  const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
  resize(static_cast<int>(std::lround(PrintDialogModel::kWidth * dpi / 1440.0)),
         static_cast<int>(std::lround(PrintDialogModel::kHeight * dpi / 1440.0)));
  // The dialog's own rectangle at its new size is centred on the main frame's outer geometry, then
  // moved there.
  if (mainFrame) {
    QRect place = rect();
    place.moveCenter(mainFrame->frameGeometry().center());
    move(place.topLeft());
  }
}

void PrintDialog::print() {
  // The date and time text is taken at the moment Print is pressed, not when the dialog opened.
  PrintContext context{session_.support, session_.printer, session_.references, session_.ui, currentDateTimeText()};
  // The outcome is stored before accept, so lastOutcome can be read after a successful print.
  lastOutcome_ = PrintSheet(model_, view_, context, printer_, saveDialog_, QDir::homePath().toStdString());
  // A cancelled PDF choice or a refused page leaves the dialog open for another try.
  if (lastOutcome_ == PrintOutcome::Printed) accept();
}

}  // namespace korvath
