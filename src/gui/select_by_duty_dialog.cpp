/*
 * Builds the Select by Duty dialog as a view over a SelectByDutyModel. Each edited field is passed
 * to the model, and mirror() rebuilds the units caption, the standards list, the status line and
 * the button states from the model's answers. The model owns the highlight and the list's current
 * item follows it; the mirroring_ flag stops current-item changes made while mirroring from being
 * sent back as highlights. Open and double-click emit standardChosen with the model's pick, while
 * Add to Report asks chooser_ for a file and lets the model append to it.
 */
#include "select_by_duty_dialog.h"

#include <QCompleter>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue/support_types.h"

namespace korvath {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

enum Column { kStandard, kTitle, kMass, kUtilisation, kReason };

}  // namespace

SelectByDutyDialog::SelectByDutyDialog(const Session& session, QWidget* parent)
    : QDialog(parent), model_(session), session_(session) {
  setObjectName("frmSelectByDuty");
  setWindowTitle("Select by Duty");
  auto* form = new QFormLayout;
  const struct {
    DutyField field;
    const char* label;
    const char* name;
    const char* hint;
  } fields[] = {{DutyField::Type, "&Type", "DutyType", "goal post, cantilever, shoe with line stop, u-bolt, PS-36"},
                {DutyField::Nb, "&NB", "DutyNb", "8in, DN200, 200 NB"},
                {DutyField::Load, "L&oad", "DutyLoad", "2500kg, 24.5kN, 5500lb"},
                {DutyField::L, "&L", "DutyL", ""},
                {DutyField::H, "&H", "DutyH", ""},
                {DutyField::Tag, "T&ag", "DutyTag", "the note of the report row"}};
  for (const auto& entry : fields) {
    auto* box = new QLineEdit(this);
    box->setObjectName(entry.name);
    box->setPlaceholderText(entry.hint);
    // boxes_ is indexed by the DutyField value, so fieldBox() and the completer set-up below find
    // each box by its field.
    boxes_[static_cast<std::size_t>(entry.field)] = box;
    form->addRow(entry.label, box);
    // The field is copied out of the entry because fields is a local array that is gone once the
    // constructor returns, while the lambda lives on.
    const DutyField field = entry.field;
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) { fieldChanged(field, text); });
  }
  // The support types as the catalogue names them, offered as the type is typed.
  QStringList typeNames;
  // Each catalogue name is converted from its byte view with an explicit length and lowered before
  // it is offered.
  for (const SupportType& type : supportTypes()) typeNames << QString::fromUtf8(type.name.data(), static_cast<qsizetype>(type.name.size())).toLower();
  auto* completer = new QCompleter(typeNames, this);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  boxes_[static_cast<std::size_t>(DutyField::Type)]->setCompleter(completer);
  units_ = new QLabel(fromStd(model_.unitsCaption()), this);
  units_->setObjectName("DutyUnits");
  form->addRow(QString(), units_);

  list_ = new QTreeWidget(this);
  list_->setObjectName("DutyStandards");
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setHeaderLabels({"Standard", "Title", "Mass", "Utilisation", "Why not"});
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->setMinimumSize(720, 260);
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { open(list_->indexOfTopLevelItem(item)); });
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // mirroring_ is set while mirror() or an arrow key sets the current item, so only a person's
    // change of row reaches model_.highlight. A null item, as when the list is cleared, is
    // ignored.
    if (!mirroring_ && item) model_.highlight(list_->indexOfTopLevelItem(item));
  });

  status_ = new QLabel(this);
  status_->setObjectName("DutyStatus");
  status_->setWordWrap(true);

  openButton_ = new QPushButton("&Open", this);
  openButton_->setObjectName("DutyOpen");
  openButton_->setDefault(true);
  connect(openButton_, &QPushButton::clicked, this, [this] { open(-1); });
  addButton_ = new QPushButton("Add to &Report...", this);
  addButton_->setObjectName("DutyAddToReport");
  connect(addButton_, &QPushButton::clicked, this, &SelectByDutyDialog::addToReport);
  auto* close = new QPushButton("&Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(openButton_);
  buttons->addWidget(addButton_);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(list_, 1);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  chooser_ = [this](const std::filesystem::path& start) {
    const QString file = QFileDialog::getSaveFileName(this, "Add to Report", fromStd(start.string()), "Reports (*.csv)",
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    return std::filesystem::path(file.toStdString());
  };
  mirror();
}

void SelectByDutyDialog::fieldChanged(DutyField field, const QString& text) {
  model_.setField(field, text.toStdString());
  // A tag change is stored in the model without rebuilding the list, the caption, the status or
  // the buttons.
  if (field != DutyField::Tag) mirror();
}

void SelectByDutyDialog::mirror() {
  mirroring_ = true;
  units_->setText(fromStd(model_.unitsCaption()));
  list_->clear();
  for (const DutyListRow& row : model_.rows()) {
    auto* item = new QTreeWidgetItem(list_, {fromStd(row.drawingNumber), fromStd(row.title), fromStd(row.mass),
                                             fromStd(row.utilisation), fromStd(row.reason)});
    // A miss is shown, greyed, and cannot be chosen.
    if (!row.fits) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setToolTip(kReason, fromStd(row.reason));
    item->setTextAlignment(kMass, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kUtilisation, Qt::AlignRight | Qt::AlignVCenter);
  }
  // A highlight of -1 leaves no current item. Otherwise the model's index is also the list
  // position, since the rows were just added in model order.
  if (model_.highlighted() >= 0) list_->setCurrentItem(list_->topLevelItem(model_.highlighted()));
  status_->setText(fromStd(model_.status()));
  openButton_->setEnabled(model_.choose().has_value());
  addButton_->setEnabled(model_.choose().has_value());
  mirroring_ = false;
}

void SelectByDutyDialog::keyPressEvent(QKeyEvent* event) {
  // Up and Down walk the standards that fit from any field.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    // Up moves the highlight by -1 and Down by +1. The list's current item is then moved under
    // mirroring_, so the change is not handed back to the model as a second highlight. Other keys,
    // such as Enter reaching the default Open button, go on to QDialog.
    model_.moveHighlight(event->key() == Qt::Key_Up ? -1 : 1);
    mirroring_ = true;
    if (model_.highlighted() >= 0) list_->setCurrentItem(list_->topLevelItem(model_.highlighted()));
    mirroring_ = false;
    return;
  }
  QDialog::keyPressEvent(event);
}

void SelectByDutyDialog::open(int row) {
  if (std::optional<DutyPick> pick = model_.choose(row)) emit standardChosen(*pick);
}

void SelectByDutyDialog::addToReport() {
  if (!model_.choose()) return;
  const std::filesystem::path file = chooser_(session_.reports.reportPath);
  if (file.empty()) return;
  // The model returns a message only on failure; that message replaces the status line and the
  // success message is skipped.
  if (std::optional<std::string> problem = model_.addToReport(file)) {
    status_->setText(fromStd(*problem));
    return;
  }
  status_->setText(fromStd(model_.choose()->drawingNumber + " added to " + file.string()));
}

}  // namespace korvath
