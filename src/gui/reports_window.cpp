#include "reports_window.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <vector>

#include "frame_placement.h"
#include "report_problems_dialog.h"

namespace korvath {
namespace {

constexpr int kLabelColumns = 10;
constexpr double kLabelPoints = 8.25;

// Twips follow the screen's logical dots per inch, as the labels' point sizes do.
int px(double twips) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
  return qRound(twipsToPixels(twips, dpi));
}

// Window places in twips of the window's client area.
constexpr int kGridLeft = 600;
constexpr int kTabTop = 280;
constexpr int kGridTop = 700;
constexpr int kScrollWidth = 240;
constexpr int kWindowWidth = 15300;
constexpr int kWindowHeight = 10750;
constexpr int kTopBelowFrame = 600;
constexpr int kFocusSinkLeft = 16000;

struct TabEntry {
  const char* caption;
  std::string_view key;
};
constexpr TabEntry kTabs[] = {
    {"Project", kProjectTab}, {"Summary", kSummaryTab}, {"Materials", kMaterialsTab}, {"Drawing List", kDrawingsTab},
    {"Cutting", kCuttingTab}};

Qt::Alignment alignmentOf(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QFont labelFont(bool bold) {
  QFont font("Verdana");
  font.setPointSizeF(kLabelPoints);
  font.setBold(bold);
  return font;
}

}  // namespace

// Picture1: the label columns and the light grey rules between them.
class ReportGrid : public QWidget {
 public:
  explicit ReportGrid(QWidget* parent) : QWidget(parent) {
    setFixedSize(px(kGridWidth), px(kGridHeight));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    for (int column = 0; column < kLabelColumns; ++column)
      for (int row = 0; row <= kGridRows; ++row) {
        auto* label = new QLabel(this);
        label->setFont(labelFont(row == 0));
        label->setTextFormat(Qt::PlainText);
        label->hide();
        labels_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = label;
      }
  }

  QLabel* cell(int row, int column) const {
    if (row < 0 || row > kGridRows || column < 1 || column > kLabelColumns) return nullptr;
    return labels_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row)];
  }

  // Hides everything, then shows the layout's columns with their headings.
  void setLayout(const ViewLayout& layout) {
    for (auto& column : labels_)
      for (QLabel* label : column) {
        label->hide();
        label->clear();
      }
    const std::vector<double> lefts = columnLefts(layout);
    for (std::size_t c = 0; c < layout.columns.size() && c < labels_.size(); ++c) {
      const ViewColumn& column = layout.columns[c];
      for (int row = 0; row <= kGridRows; ++row) {
        QLabel* label = labels_[c][static_cast<std::size_t>(row)];
        label->setGeometry(px(lefts[c]), px(labelRowTop(row)), px(column.width), px(kLabelHeight));
        label->setAlignment(row == 0 ? Qt::AlignHCenter | Qt::AlignVCenter : alignmentOf(column.align));
        if (row == 0) label->setText(QString::fromStdString(column.heading));
        label->show();
      }
    }
    rules_ = verticalRules(layout);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QColor(192, 192, 192));
    // Rows are ruled as far as the last column: ruled on, the room beyond
    // would read as a column without a heading (the Drawing List's three
    // columns leave a sixth of the grid).
    const int right = rules_.empty() ? width() : px(rules_.back());
    for (int y = 0; y <= kLastRuleY; y += kRowPitch) painter.drawLine(0, px(y), right, px(y));
    for (double x : rules_) painter.drawLine(px(x), 0, px(x), px(kLastRuleY));
  }

 private:
  std::array<std::array<QLabel*, kGridRows + 1>, kLabelColumns> labels_{};
  std::vector<double> rules_;
};

std::string QtOpenDialog::chooseFile(const OpenFileRequest& request) {
  const QString filter = QString::fromStdString(request.filterLabel);
  return QFileDialog::getOpenFileName(parent_, QString::fromStdString(request.title),
                                      QString::fromStdString(request.initialFolder), filter)
      .toStdString();
}

ReportsWindow::ReportsWindow(ReportState& state, ReportContext context, ProgramStarter& starter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), model_(state, std::move(context)), starter_(starter), fileDialog_(this) {
  setObjectName("frmReports");
  setWindowTitle("REPORTS");
  buildWindow();
}

ReportsWindow::~ReportsWindow() = default;

void ReportsWindow::buildWindow() {
  QMenu* file = menuBar()->addMenu("&File");
  menuLoadReport_ = file->addAction("Load Report", this, &ReportsWindow::loadReport);

  QToolBar* toolbar = addToolBar("Toolbar1");
  toolbar->setObjectName("Toolbar1");
  toolbar->setMovable(false);
  toolbarLoadReport_ = toolbar->addAction("Load Report", this, &ReportsWindow::loadReport);
  toolbarLoadReport_->setData(QString("Load Report"));
  toolbarLoadToExcel_ = toolbar->addAction("Load to Excel", this, &ReportsWindow::loadToExcel);
  toolbarLoadToExcel_->setData(QString("Load to Excel"));
  toolbarLoadToExcel_->setEnabled(false);

  auto* area = new QWidget(this);
  setCentralWidget(area);

  tabs_ = new QTabBar(area);
  tabs_->setObjectName("TabStrip1");
  for (const TabEntry& tab : kTabs) {
    const int index = tabs_->addTab(tab.caption);
    tabs_->setTabData(index, QString::fromLatin1(tab.key.data(), static_cast<int>(tab.key.size())));
  }
  tabs_->move(px(kGridLeft), px(kTabTop));
  tabs_->adjustSize();
  // The tab bar changes its current tab on a click, a wheel turn or Ctrl+Tab:
  // the grid follows whatever moved it. A click on the tab already current
  // builds its list again, as choosing a tab always does.
  connect(tabs_, &QTabBar::currentChanged, this, &ReportsWindow::showTab);
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index == tabs_->currentIndex()) showTab(index);
  });

  grid_ = new ReportGrid(area);
  grid_->setObjectName("Picture1");
  grid_->move(px(kGridLeft), px(kGridTop));

  scroll_ = new QScrollBar(Qt::Vertical, area);
  scroll_->setObjectName("VScroll1");
  scroll_->setGeometry(px(kGridLeft + kGridWidth), px(kGridTop), px(kScrollWidth), px(kGridHeight));
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (showingPage_) return;
    model_.scrollTo(value);
    showPage();
  });

  // The material list's foot, under the grid and beside the Close button.
  total_ = new QLabel(area);
  total_->setObjectName("TotalMass");
  total_->setFont(labelFont(true));
  total_->setTextFormat(Qt::PlainText);
  total_->setGeometry(px(kGridLeft), px(kGridTop + kGridHeight + 60), px(kGridWidth - 1500), px(kLabelHeight));
  massBanner_ = new QLabel(area);
  massBanner_->setObjectName("MassBanner");
  massBanner_->setFont(labelFont(false));
  massBanner_->setTextFormat(Qt::PlainText);
  massBanner_->setStyleSheet("QLabel { color: #a00000; }");
  massBanner_->setGeometry(px(kGridLeft), px(kGridTop + kGridHeight + 360), px(kGridWidth - 1500), px(kLabelHeight));

  close_ = new QPushButton("Close", area);
  close_->setObjectName("Command6");
  close_->setGeometry(px(kGridLeft + kGridWidth - 1215), px(kGridTop + kGridHeight + 300), px(1215), px(375));
  connect(close_, &QPushButton::clicked, this, &QWidget::close);

  // Text1: off the window, so no visible control shows a focus mark.
  focusSink_ = new QLineEdit(area);
  focusSink_->setObjectName("Text1");
  focusSink_->move(px(kFocusSinkLeft), 0);
  scroll_->setFocusPolicy(Qt::NoFocus);
  tabs_->setFocusPolicy(Qt::NoFocus);

  statusPanel_ = new QLabel(this);
  statusBar()->addWidget(statusPanel_, 1);
  problemsButton_ = new QPushButton(this);
  problemsButton_->setObjectName("ProblemsButton");
  problemsButton_->setFlat(true);
  problemsButton_->setFocusPolicy(Qt::NoFocus);
  statusBar()->addPermanentWidget(problemsButton_);
  connect(problemsButton_, &QPushButton::clicked, this, &ReportsWindow::showProblems);
}

void ReportsWindow::showProblems() {
  if (model_.problems().empty()) return;
  ReportProblemsDialog dialog(model_.problems(), QString::fromStdString(model_.state().reportFileName), this);
  dialog.exec();
}

void ReportsWindow::load(const QRect& frameGeometry) {
  model_.open();
  setWindowTitle(QString::fromStdString(model_.caption()));
  statusPanel_->setText(QString::fromStdString(model_.statusBanner()));
  problemsButton_->setText(QString::fromStdString(problemsSummary(model_.problems())));
  problemsButton_->setEnabled(!model_.problems().empty());
  resize(px(kWindowWidth), px(kWindowHeight));
  move(frameGeometry.left(), frameGeometry.top() + px(kTopBelowFrame));
  tabs_->setCurrentIndex(0);
  showView();
  show();
}

void ReportsWindow::chooseTab(int index) {
  if (index < 0 || index >= tabs_->count()) return;
  if (index != tabs_->currentIndex())
    tabs_->setCurrentIndex(index);  // the tab bar's change shows it
  else
    showTab(index);
}

void ReportsWindow::showTab(int index) {
  if (index < 0 || index >= tabs_->count()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_.selectTab(tabs_->tabData(index).toString().toStdString());
  showView();
  QApplication::restoreOverrideCursor();
}

void ReportsWindow::showView() {
  grid_->setLayout(model_.view().layout());
  total_->setText(QString::fromStdString(model_.view().totalLine()));
  massBanner_->setText(QString::fromStdString(model_.view().massBanner()));
  toolbarLoadToExcel_->setEnabled(model_.view().loadToExcelEnabled());
  showPage();
}

void ReportsWindow::showPage() {
  const ReportView& view = model_.view();
  const ScrollBarState& state = view.scrollBar();
  showingPage_ = true;
  // Qt keeps the maximum at least the minimum: a one-page list has the single value 1.
  scroll_->setRange(state.minimum, std::max(state.minimum, state.maximum));
  scroll_->setPageStep(state.largeChange);
  scroll_->setSingleStep(state.smallChange);
  scroll_->setValue(state.value);
  scroll_->setEnabled(state.enabled);
  showingPage_ = false;
  const int columns = static_cast<int>(view.layout().columns.size());
  for (int row = 1; row <= kGridRows; ++row)
    for (int column = 1; column <= columns; ++column)
      grid_->cell(row, column)->setText(QString::fromStdString(view.label(row, column)));
}

void ReportsWindow::loadReport() {
  OpenDialogPort& dialog = dialog_ ? *dialog_ : fileDialog_;
  if (model_.loadReport(dialog) == ChooseReportResult::Loaded) emit reopenRequested();
}

void ReportsWindow::loadToExcel() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_.loadToExcel(starter_);
  QApplication::restoreOverrideCursor();
}

QString ReportsWindow::statusPanel() const { return statusPanel_->text(); }

QLabel* ReportsWindow::cell(int row, int column) const { return grid_->cell(row, column); }

QWidget* ReportsWindow::gridArea() const { return grid_; }

void ReportsWindow::takeFocus() {
  if (focusSink_) focusSink_->setFocus();
}

void ReportsWindow::keyPressEvent(QKeyEvent* event) {
  // Page Down and Page Up page the grid as the scroll bar's large change does.
  const bool down = event->key() == Qt::Key_PageDown, up = event->key() == Qt::Key_PageUp;
  if ((down || up) && event->modifiers() == Qt::NoModifier) {
    if (scroll_->isEnabled())
      scroll_->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    event->accept();
    return;
  }
  // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs as in any tabbed window.
  const bool nextTab = event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier;
  const bool previousTab =
      event->key() == Qt::Key_Backtab && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  if (nextTab || previousTab) {
    const int count = tabs_->count();
    tabs_->setCurrentIndex((tabs_->currentIndex() + (nextTab ? 1 : count - 1)) % count);
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void ReportsWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) takeFocus();
}

void ReportsWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  takeFocus();
}

}  // namespace korvath
