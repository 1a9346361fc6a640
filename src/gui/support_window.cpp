/*
 * Hosts one support window: a SheetView that fills it, a status bar of five panels, and a filter
 * box, standards lists and labels floating over the sheet. A SupportWindowModel does the work and
 * draws on the sheet's surface. The Steps adapter receives the dispatch's set-up steps, runs each
 * on the model and copies the result into the widgets at once. Input from the list, the filter
 * box, sheet presses and resizes goes to the model, and the mirror methods then copy its state
 * back. placeColumn positions the floating widgets from the model's column layout, given in sheet
 * units.
 */
#include "support_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/dispatch.h"
#include "paint/fonts.h"
#include "sheet_view.h"

namespace korvath {
namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QFont listFont(const QWidget& widget) { return drawingFont("Verdana", 8.25, true, widget); }

}  // namespace

// The set-up steps of a dispatch in this window: the model does the work, the
// window shows the result at once.
class SupportWindow::Steps : public SetupSteps {
 public:
  explicit Steps(SupportWindow& window) : window_(window) {}

  void closeOutputOptions() override { window_.model_->closeOutputOptions(); }
  void setWindowCaption(const std::string& title) override {
    window_.model_->setWindowCaption(title);
    window_.setWindowTitle(fromStd(title));
    emit window_.captionChanged(fromStd(title));
  }
  void resetFilterBox() override {
    window_.model_->resetFilterBox();
    window_.mirrorFilter();
  }
  void prepareSheet() override {
    window_.model_->PrepareSheet();
    emit window_.pickersChanged(window_.model_->pickers());
  }
  void fillStandardsList() override {
    window_.model_->FillStandardsList();
    window_.mirrorList();
  }
  void composeSheet() override {
    // The display list is emptied first, so the composed sheet replaces the previous drawing
    // rather than adding to it.
    window_.sheet_->clearDrawing();
    window_.model_->ComposeSheet();
    window_.mirrorFilter();
    window_.mirrorList();
    window_.mirrorStatus();
    window_.placeColumn();
    window_.sheet_->update();
    emit window_.supportTypePressed(fromStd(window_.model_->pressedSupportType()));
    // Status texts are indexed from 1, as mirrorStatus reads indexes 1 to 5, so index 2 is the
    // second panel's text.
    emit window_.composed(fromStd(window_.model_->statusPanels()[2]), fromStd(window_.model_->caption()));
  }

 private:
  SupportWindow& window_;
};

SupportWindow::SupportWindow(Session& session, SupportWindowPort& port, int slot, QWidget* parent)
    : QWidget(parent), session_(session), port_(port), slot_(slot) {
  setObjectName("frmKorvath");
  // The sheet is created before the model because the model draws on the sheet's surface.
  sheet_ = new SheetView(this);
  model_ = std::make_unique<SupportWindowModel>(session_, sheet_->surface(), port);
  model_->setWindowNumber(slot);
  steps_ = std::make_unique<Steps>(*this);
  model_->setDispatchTarget(*steps_);

  const QFont font = listFont(*this);
  // The filter and list widgets are children of the sheet, so they float over the drawing and
  // placeColumn positions them in the sheet's pixels.
  filterLabel_ = new QLabel("Filter", sheet_);
  filterLabel_->setObjectName("FilterLabel");
  filterCombo_ = new QComboBox(sheet_);
  filterCombo_->setObjectName("FilterCombo");
  // Wide enough for its longest value ("H 2000 MAX"), never cut to "H 2000 M.".
  filterCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  standardsListLabel_ = new QLabel("PS No", sheet_);
  standardsListLabel_->setObjectName("List1Label");
  standardsList_ = new QListWidget(sheet_);
  standardsList_->setObjectName("List1");
  standardsList_->setToolTip("PS No.");
  standardsList_->setFont(font);
  secondSizeList_ = new QListWidget(sheet_);
  secondSizeList_->setObjectName("List2");
  secondSizeList_->setToolTip("2nd Size");
  secondSizeList_->hide();
  formatterLabel_ = new QLabel("Formatter", sheet_);
  formatterLabel_->setObjectName("Label5");
  formatterLabel_->setFont(font);
  formatterLabel_->hide();
  for (QWidget* widget : {static_cast<QWidget*>(filterLabel_), static_cast<QWidget*>(standardsListLabel_)}) {
    widget->setAutoFillBackground(true);
    widget->setFont(font);
  }
  filterLabel_->hide();
  filterCombo_->hide();
  standardsList_->hide();

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar1");
  statusBar_->setSizeGripEnabled(false);
  for (int panel = 1; panel <= 5; ++panel) {
    auto* label = new QLabel(statusBar_);
    label->setObjectName(QString("Panel%1").arg(panel));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar_->addWidget(label, panel == 4 ? 1 : 0);
    panels_.push_back(label);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(sheet_, 1);
  layout->addWidget(statusBar_);

  standardsList_->installEventFilter(this);
  // Both the list and its viewport are filtered, because key events go to the list and mouse
  // events go to the viewport.
  standardsList_->viewport()->installEventFilter(this);
  // activated fires only for a choice the person makes, not for the setCurrentIndex in
  // mirrorFilter.
  connect(filterCombo_, &QComboBox::activated, this, &SupportWindow::filterChosen);
  sheet_->onPress = [this](double x, double y) { sheetPressed(x, y); };
  sheet_->onResize = [this] { sheetResized(); };
}

SupportWindow::~SupportWindow() = default;

SetupSteps& SupportWindow::setupSteps() { return *steps_; }

bool SupportWindow::isCurrent() const { return port_.isCurrentSupportWindow(slot_); }

void SupportWindow::dispatch() { DispatchStandard(session_, *steps_); }

void SupportWindow::resetFilterBox() { steps_->resetFilterBox(); }

void SupportWindow::search(const PickerTexts& typed) {
  model_->Search(typed);
  emit pickersChanged(model_->pickers());
}

QString SupportWindow::caption() const { return windowTitle(); }

QString SupportWindow::statusPanel(int panel) const {
  // Panels are numbered from 1; any number outside 1 to the panel count gives an empty string.
  return panel >= 1 && panel <= static_cast<int>(panels_.size()) ? panels_[panel - 1]->text() : QString();
}

// --- Events.

bool SupportWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool onList = watched == standardsList_ || watched == standardsList_->viewport();
  if (onList && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
    // The list has handled the press already; the release opens the standard now selected.
    chooseStandard();
  }
  return QWidget::eventFilter(watched, event);
}

void SupportWindow::chooseStandard() {
  const int index = standardsList_->currentRow();
  // Nothing happens when there is no current row, or when the current row is not selected, as
  // after mirrorList clears the selection.
  if (index < 0 || !standardsList_->currentItem() || !standardsList_->currentItem()->isSelected()) return;
  model_->chooseStandard(index);
  mirrorList();
}

void SupportWindow::filterChosen(int index) {
  // An index of -1 is ignored; otherwise the item's text, not its index, goes to the model.
  if (index < 0) return;
  model_->filterClick(filterCombo_->itemText(index).toStdString());
  mirrorFilter();
  mirrorList();
  placeColumn();
}

void SupportWindow::sheetPressed(double x, double y) {
  model_->chooseVariant(x, y);
}

void SupportWindow::sheetResized() {
  if (isCurrent()) {
    // The current window re-frames and draws its standard again.
    if (!model_->resize(sheet_->windowSize())) sheet_->update();
  } else {
    // Another window keeps its drawing; it is drawn again when it is activated.
    sheet_->reframe();
  }
  placeColumn();
}

void SupportWindow::closeEvent(QCloseEvent* event) {
  emit closing();
  event->accept();
}

// --- Mirroring the model.

void SupportWindow::mirrorList() {
  // Signals are blocked so that clearing and re-selecting rows do not report changes while
  // mirroring.
  const QSignalBlocker block(standardsList_);
  standardsList_->clear();
  for (const StandardsListItem& item : model_->standards()) {
    auto* row = new QListWidgetItem(fromStd(item.text), standardsList_);
    row->setData(Qt::UserRole, item.itemData);
  }
  const int selected = model_->selectedStandard();
  // A selection outside the list's range, such as -1, clears the selection, so chooseStandard
  // ignores the current row until a new one is chosen.
  if (selected >= 0 && selected < standardsList_->count()) {
    standardsList_->setCurrentRow(selected);
    standardsList_->scrollToItem(standardsList_->item(selected));
  } else {
    standardsList_->clearSelection();
  }
  standardsList_->setVisible(model_->standardsListVisible());
  standardsListLabel_->setVisible(model_->standardsListVisible());
  secondSizeList_->setVisible(model_->secondSizeListVisible());
}

void SupportWindow::mirrorFilter() {
  const QSignalBlocker block(filterCombo_);
  const FilterBox& box = model_->filterBox();
  QStringList items;
  for (const std::string& item : box.items) items << fromStd(item);
  QStringList shown;
  for (int i = 0; i < filterCombo_->count(); ++i) shown << filterCombo_->itemText(i);
  // The items are replaced only when they differ, so an unchanged list leaves the combo as it is.
  if (shown != items) {
    filterCombo_->clear();
    filterCombo_->addItems(items);
  }
  // A text that is no item (the "ALL" of an emptied box) shows as the box's text.
  filterCombo_->setPlaceholderText(fromStd(box.text));
  // findText gives -1 for a text that is no item, which leaves no current item and shows the
  // placeholder.
  filterCombo_->setCurrentIndex(filterCombo_->findText(fromStd(box.text), Qt::MatchExactly));
  filterCombo_->setVisible(box.visible);
  filterLabel_->setVisible(box.visible);
  placeColumn();  // the box takes the width of its values
}

void SupportWindow::mirrorStatus() {
  const auto& texts = model_->statusPanels();
  for (int panel = 1; panel <= 5; ++panel) panels_[panel - 1]->setText(fromStd(texts[panel]));
}

void SupportWindow::placeColumn() {
  const double perUnit = sheet_->pixelsPerUnitY();
  if (perUnit <= 0) return;
  const int labelHeight = standardsListLabel_->sizeHint().height();
  const int boxHeight = filterCombo_->sizeHint().height();
  // Pixel heights are converted to sheet units for the model: at 0.1 pixels per unit, a 20-pixel
  // label is 200 units.
  const ListColumnLayout column = model_->listColumnLayout(labelHeight / perUnit, boxHeight / perUnit);

  const QFontMetrics metrics(standardsList_->font());
  // The width fits a "PS-00-00" text in the list's font, plus a scroll bar and 16 pixels of
  // margin.
  const int width = metrics.horizontalAdvance("PS-00-00") + standardsList_->verticalScrollBar()->sizeHint().width() + 16;
  const int left = static_cast<int>(std::lround(sheet_->toPixels(column.left, 0).x()));
  auto topOf = [&](double y) { return static_cast<int>(std::lround(sheet_->toPixels(0, y).y())); };
  // The model gives the list height in sheet units: 2000 units at 0.1 pixels per unit is 200
  // pixels, and the height is never less than 1.
  const int listHeight = std::max(1, static_cast<int>(std::lround(model_->standardsListHeight() * perUnit)));

  standardsList_->setGeometry(left, topOf(column.listTop), width, listHeight);
  secondSizeList_->setGeometry(left + width, topOf(column.listTop), width, listHeight);
  standardsListLabel_->setGeometry(left, topOf(column.listLabelTop), width, labelHeight);
  // The filter box is at least as wide as the list, and widens to fit its longest value.
  filterCombo_->setGeometry(left, topOf(column.filterBoxTop), std::max(width, filterCombo_->sizeHint().width()),
                            boxHeight);
  filterLabel_->setGeometry(left, topOf(column.filterLabelTop), width, labelHeight);
}

}  // namespace korvath
