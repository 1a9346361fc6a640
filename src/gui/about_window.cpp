/*
 * Builds the About dialog: a read-only text area filled from one of the GENSETS documents, the
 * legal warning, a clickable web address and four buttons in a grid. Each document button calls
 * showDocument with its document and an operation name. showDocument reads the whole file, decodes
 * it and replaces the text area's contents, or hands the operation name to reportError when the
 * read fails. The constructor loads the acknowledgements at once, so the dialog opens with them
 * shown. AddressLabel keeps its own copy of the address and passes it to openWebLink on a left
 * click.
 */
#include "about_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>

#include "ground/user_interface.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "frame_placement.h"
#include "web_links.h"

namespace korvath {
namespace {

// The address label turns blue while the mouse is over it; a click opens it.
class AddressLabel : public QLabel {
 public:
  // Starts in the normal colour, so the blue of a hover is the only change the user sees.
  AddressLabel(const QString& address, UserInterface& ui, QWidget* parent)
      : QLabel(address, parent), address_(address), ui_(ui) {
    setCursor(Qt::PointingHandCursor);
    setNormalColour();
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    QLabel::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    setNormalColour();
    QLabel::leaveEvent(event);
  }
  // Only the left button opens the link; the base handler still runs for every release.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) openWebLink(address_, ui_);
    QLabel::mouseReleaseEvent(event);
  }

 private:
  // The normal colour comes from the label's own ButtonText entry, so leaving the label restores
  // that colour rather than whatever WindowText held before the first hover.
  void setNormalColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ButtonText));
    setPalette(colours);
  }

  QString address_;
  UserInterface& ui_;
};

// The sentences join into one paragraph with a space at each seam; Label1 shows it word-wrapped.
QString legalWarning() {
  QString text;
  text += "Warning: this program and the drawings it shows are protected by copyright law and international treaties. ";
  text += "Unauthorised reproduction or distribution of this program, or of any part of it, ";
  text += "may result in civil and criminal penalties. ";
  text += "The standard drawings are a guide for the piping designer; ";
  text += "every support must be checked by a competent engineer before it is built.";
  return text;
}

// The documents are plain text of unknown origin: UTF-8 when they are, else Latin-1.
QString decodeDocument(const std::string& bytes) {
  // Stateless, so the one call covers the whole input and hasError reports any invalid sequence in
  // it; a single bad byte sends the whole document to Latin-1, which maps every byte to a
  // character and so cannot fail.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

AboutWindow::AboutWindow(const std::filesystem::path& baseFolder, QString webAddress, UserInterface& ui,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      baseFolder_(baseFolder),
      webAddress_(std::move(webAddress)),
      ui_(ui) {
  setObjectName("frmAbout");
  setWindowTitle("About Korvath");
  const double dpi = logicalDpiX();
  // Sizes are given in twips and turned into pixels at the horizontal logical dpi for both axes:
  // at 96 dpi, 9345 by 5445 twips becomes 623 by 363 pixels, and the size then stays fixed.
  setFixedSize(static_cast<int>(twipsToPixels(9345, dpi)), static_cast<int>(twipsToPixels(5445, dpi)));

  documentText_ = new QPlainTextEdit(this);
  documentText_->setObjectName("Text1");
  documentText_->setReadOnly(true);
  documentText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* label1 = new QLabel(legalWarning(), this);
  label1->setObjectName("Label1");
  label1->setWordWrap(true);
  auto* label2 = new AddressLabel(webAddress_, ui_, this);
  label2->setObjectName("Label2");

  auto* acknowledgements = new QPushButton("Acknowledgements", this);
  acknowledgements->setObjectName("Command3");
  auto* license = new QPushButton("License", this);
  license->setObjectName("Command2");
  auto* disclaimer = new QPushButton("Disclaimer", this);
  disclaimer->setObjectName("Command4");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);

  auto* layout = new QGridLayout(this);
  // The text area spans all four columns and only row 0 stretches, so it takes whatever height the
  // labels and buttons leave.
  layout->addWidget(documentText_, 0, 0, 1, 4);
  layout->addWidget(label1, 1, 0, 1, 4);
  layout->addWidget(label2, 2, 0, 1, 4);
  layout->addWidget(acknowledgements, 3, 0);
  layout->addWidget(license, 3, 1);
  layout->addWidget(disclaimer, 3, 2);
  layout->addWidget(ok, 3, 3);
  layout->setRowStretch(0, 1);

  // Each operation name is what reportError receives if that button's read fails.
  connect(acknowledgements, &QPushButton::clicked, this,
          [this] { showDocument(GensetsFile::Acknowledgements, "Command3_Click"); });
  connect(license, &QPushButton::clicked, this, [this, acknowledgements] {
    acknowledgements->setVisible(true);
    documentText_->setVisible(true);
    showDocument(GensetsFile::License, "Command2_Click");
  });
  connect(disclaimer, &QPushButton::clicked, this, [this, acknowledgements] {
    acknowledgements->setVisible(true);
    documentText_->setVisible(true);
    showDocument(GensetsFile::Disclaimer, "Command4_Click");
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Centres the dialog on the primary screen's available area; with no primary screen it keeps the
  // place Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place = rect();
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
  // A failed first read still leaves a working dialog with an empty text area, after the LoadForm
  // error is reported.
  showDocument(GensetsFile::Acknowledgements, "LoadForm");
}

// The path comes from gensetsFile with the base folder given at construction; the read is
// whole-file, so a document is shown complete or not at all.
void AboutWindow::showDocument(GensetsFile document, const char* operation) {
  const std::optional<std::string> bytes = readWholeFile(gensetsFile(baseFolder_, document), FileKind::Document);
  if (!bytes) {
    reportError(ui_, operation);
    return;
  }
  documentText_->setPlainText(decodeDocument(*bytes));
}

// Returns what the text area holds now, that is the last document that loaded.
QString AboutWindow::shownText() const { return documentText_->toPlainText(); }

}  // namespace korvath
