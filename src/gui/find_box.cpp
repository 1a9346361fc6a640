/*
 * Drives the find field: each user edit or key goes to the FindBoxModel, and mirror then rebuilds
 * the drop-down list from the model's matches, its highlighted row and whether its list is open.
 * The list starts as the field's child. placeList then moves it onto the window, sizes it to its
 * rows and keeps it inside the window. A chosen row yields a drawing number only when the model
 * returns one, and only then is drawingChosen emitted.
 */
#include "find_box.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace korvath {
namespace {

constexpr int kFieldWidth = 260;
// At most this many rows show before the list scrolls; PageUp and PageDown also move by this many.
constexpr int kVisibleRows = 12;

}  // namespace

FindBox::FindBox(const Session& session, QWidget* parent) : QLineEdit(parent), model_(session) {
  setObjectName("FindBox");
  setPlaceholderText("Find a support (Ctrl+F)");
  setToolTip("Words, sizes or a drawing number: \"shoe 8in line stop\", \"goal post 1500\", \"36-03\"");
  setClearButtonEnabled(true);
  setFixedWidth(kFieldWidth);

  auto* focus = new QAction(this);
  focus->setObjectName("FindShortcut");
  focus->setShortcut(QKeySequence::Find);
  // WindowShortcut makes the platform's Find key sequence work anywhere in the field's window;
  // selecting all lets the next keystroke replace the old search.
  focus->setShortcutContext(Qt::WindowShortcut);
  connect(focus, &QAction::triggered, this, [this] {
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
  });
  addAction(focus);

  // The list lies over the window's other widgets and never takes the focus
  // from the field, so typing goes on while it shows.
  list_ = new QListWidget(this);
  list_->setObjectName("FindResults");
  list_->setFocusPolicy(Qt::NoFocus);
  // itemEntered fires only with mouse tracking on both the list and its viewport, so hovering
  // moves the highlight without a button pressed.
  list_->setMouseTracking(true);
  list_->viewport()->setMouseTracking(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // As wide as its longest row where the window has room; never scrolled sideways.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->hide();
  connect(list_, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
    // The row shown is read back from the model, so the list marks whatever the model accepted.
    model_.highlight(list_->row(item));
    list_->setCurrentRow(model_.highlighted());
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
  // textEdited comes only from the user's typing, not from setText.
  connect(this, &QLineEdit::textEdited, this, &FindBox::typed);
  // The clear button changes the text without an edit.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty()) typed(text);
  });
}

void FindBox::typed(const QString& text) {
  model_.setText(text.toStdString());
  mirror();
}

void FindBox::choose(int row) {
  const std::optional<std::string> number = model_.choose(row);
  mirror();
  if (number) emit drawingChosen(QString::fromStdString(*number));
}

void FindBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      // Down on a closed list shows the matches of the text again.
      if (!model_.listOpen())
        model_.setText(text().toStdString());
      else
        model_.moveHighlight(event->key() == Qt::Key_Down ? 1 : -1);
      mirror();
      return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      model_.moveHighlight(event->key() == Qt::Key_PageDown ? kVisibleRows : -kVisibleRows);
      mirror();
      return;
    // Enter is always consumed and passes -1 instead of a list row; what that chooses is the
    // model's decision.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      choose(-1);
      return;
    case Qt::Key_Escape:
      // Escape on an open list only closes it; on a closed list the base handler gets it.
      if (model_.listOpen()) {
        model_.close();
        mirror();
        return;
      }
      break;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void FindBox::focusOutEvent(QFocusEvent* event) {
  // Closing here does not spoil a click on the list: the list takes no focus, so such a click
  // leaves the field focused.
  model_.close();
  mirror();
  QLineEdit::focusOutEvent(event);
}

void FindBox::mirror() {
  if (!model_.listOpen()) {
    list_->hide();
    return;
  }
  // The list is rebuilt from scratch on every change, so its rows always match the model's matches
  // in order.
  list_->clear();
  for (const FindMatch& match : model_.matches())
    list_->addItem(QString::fromStdString(FindBoxModel::listRowText(match)));
  if (model_.showsNothingFound()) {
    // A grey line that cannot be chosen: nothing to open.
    auto* nothing = new QListWidgetItem(QString::fromUtf8(FindBoxModel::kNothingFound.data(),
                                                          static_cast<int>(FindBoxModel::kNothingFound.size())));
    nothing->setFlags(Qt::NoItemFlags);
    nothing->setForeground(list_->palette().color(QPalette::Disabled, QPalette::Text));
    list_->addItem(nothing);
  }
  list_->setCurrentRow(model_.highlighted());
  placeList();
  list_->show();
  list_->raise();
}

void FindBox::placeList() {
  // Over the frame's window, below the field, moved left where the window
  // has no room to the right.
  QWidget* host = window();
  // setParent runs only when needed, since reparenting hides the widget; the first call moves the
  // list from the field to the window.
  if (list_->parentWidget() != host) list_->setParent(host);
  int widest = 0;
  for (int row = 0; row < list_->count(); ++row)
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(list_->item(row)->text()));
  const int rows = std::min(list_->count(), kVisibleRows);
  const int rowHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height());
  const int scrollBar = list_->count() > kVisibleRows ? list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  const int frame = 2 * list_->frameWidth();
  const int margins = 2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  // At least as wide as the field and at most as wide as the window: with a 260-pixel field, 400
  // of widest text, 12 of margins, 2 of frame and no scroll bar, the list is 414 wide.
  const int listWidth = std::min(std::max(width(), widest + margins + scrollBar + frame), host->width());
  QPoint at = mapTo(host, QPoint(0, height()));
  // With a window 1000 wide and a list 414 wide, an x of 800 becomes 586; max(0, ...) keeps the
  // upper bound valid when the list fills the window.
  at.setX(std::clamp(at.x(), 0, std::max(0, host->width() - listWidth)));
  // Only the shown rows set the height: 20 matches with rows 18 high give 12 times 18 plus 2, that
  // is 218 pixels.
  list_->setGeometry(at.x(), at.y(), listWidth, rows * rowHeight + frame);
}

QToolBar* createFindToolbar(FindBox& box, QWidget* parent) {
  auto* toolbar = new QToolBar("Find", parent);
  toolbar->setObjectName("FindToolbar");
  toolbar->setMovable(false);
  toolbar->addWidget(&box);
  return toolbar;
}

}  // namespace korvath
