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
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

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
// The progress bar's range: reading takes the first part, building the lists the rest.
constexpr int kProgressSteps = 1000;
constexpr int kReadingSteps = 800;
// How much lower than the window's thread a load runs.
constexpr int kLoadNiceness = 5;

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

// One load of a report file on a thread of its own: it works on copies made
// when it starts and tells the window how far it is through atomics the
// window reads on a timer.
struct ReportsWindow::LoadJob : ReportLoadProgress {
  std::string path;
  std::filesystem::path baseFolder;
  CurrentSupport support;
  ReferenceLists references;
  std::string supportEmail;
  DrawnLengthsMaker drawnLengthsMaker;

  std::atomic<bool> stop{false};
  std::atomic<int> stage{static_cast<int>(ReportLoadStage::Reading)};
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
  ReportLoadResult result;  // the window reads it once the thread has finished

  bool progress(ReportLoadStage now, std::uint64_t doneNow, std::uint64_t totalNow) override {
    stage.store(static_cast<int>(now), std::memory_order_relaxed);
    total.store(totalNow, std::memory_order_relaxed);
    done.store(doneNow, std::memory_order_relaxed);
    return !stop.load(std::memory_order_relaxed);
  }

  void run() {
    // The load gives way to the window's own thread, so that on a busy
    // machine the program still answers first (a thread's nice value is its own on Linux).
    const auto thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) ::setpriority(PRIO_PROCESS, thread, std::min(nice + kLoadNiceness, 19));
    HeldMessages unanswered;
    std::unique_ptr<DrawnLengthsPort> lengths = drawnLengthsMaker ? drawnLengthsMaker(support, references) : nullptr;
    const ReportContext context{baseFolder, support, references, unanswered, supportEmail, {}, lengths.get()};
    result = LoadReportForWindow(path, context, *this);
  }
};

ReportsWindow::ReportsWindow(ReportState& state, ReportContext context, ProgramStarter& starter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), model_(state, std::move(context)), starter_(starter), fileDialog_(this) {
  setObjectName("frmReports");
  setWindowTitle("REPORTS");
  buildWindow();
}

ReportsWindow::~ReportsWindow() {
  if (thread_) {
    job_->stop = true;
    thread_->wait();
    delete thread_;
  }
  job_.reset();
  // What the window showed is given back; the program keeps the report itself for the next opening.
  model_.release();
  ::malloc_trim(0);
}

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

  // While a report loads: how far it is, and a way to stop it.
  progress_ = new QProgressBar(this);
  progress_->setObjectName("LoadProgress");
  progress_->setRange(0, kProgressSteps);
  progress_->setMinimumWidth(px(3000));
  progress_->setTextVisible(true);
  progress_->hide();
  statusBar()->addPermanentWidget(progress_);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("CancelLoad");
  cancel_->setFocusPolicy(Qt::NoFocus);
  cancel_->hide();
  statusBar()->addPermanentWidget(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &ReportsWindow::cancelLoad);
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, &ReportsWindow::showProgress);

  // The wheel over the grid or any of its labels scrolls it as over the
  // scroll bar. The labels are watched too: a wheel event that does not come
  // from the display is not passed on to the grid when a label leaves it.
  grid_->installEventFilter(this);
  for (QObject* child : grid_->children()) child->installEventFilter(this);
}

void ReportsWindow::showProblems() {
  if (model_.problems().empty()) return;
  ReportProblemsDialog dialog(model_.problems(), QString::fromStdString(model_.state().reportFileName), this);
  dialog.exec();
}

void ReportsWindow::load(const QRect& frameGeometry) {
  resize(px(kWindowWidth), px(kWindowHeight));
  move(frameGeometry.left(), frameGeometry.top() + px(kTopBelowFrame));
  const bool shown = model_.open();
  showReport();
  show();
  if (!shown) startLoad(model_.reportPath());
}

void ReportsWindow::showReport() {
  setWindowTitle(QString::fromStdString(model_.caption()));
  statusPanel_->setText(QString::fromStdString(model_.statusBanner()));
  problemsButton_->setText(model_.hasReport() ? QString::fromStdString(problemsSummary(model_.problems())) : QString());
  problemsButton_->setEnabled(!model_.problems().empty());
  // The model shows a new report on its Project tab.
  const QSignalBlocker quiet(tabs_);
  tabs_->setCurrentIndex(0);
  showView();
}

void ReportsWindow::startLoad(const std::string& path) {
  if (thread_) return;
  auto job = std::make_shared<LoadJob>();
  const ReportContext& context = model_.context();
  job->path = path;
  job->baseFolder = context.baseFolder;
  job->support = context.support;
  job->references = context.references;
  job->supportEmail = context.supportEmail;
  job->drawnLengthsMaker = drawnLengthsMaker_;
  job_ = job;
  thread_ = QThread::create([job] { job->run(); });
  connect(thread_, &QThread::finished, this, &ReportsWindow::finishLoad);
  menuLoadReport_->setEnabled(false);
  toolbarLoadReport_->setEnabled(false);
  progress_->setValue(0);
  progress_->setFormat("Reading the report");
  progress_->show();
  cancel_->setEnabled(true);
  cancel_->show();
  setCursor(Qt::BusyCursor);
  progressTimer_.start();
  thread_->start();
}

void ReportsWindow::showProgress() {
  if (!job_) return;
  const std::uint64_t total = job_->total.load(std::memory_order_relaxed);
  const std::uint64_t done = std::min(job_->done.load(std::memory_order_relaxed), total);
  const double part = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
  if (static_cast<ReportLoadStage>(job_->stage.load(std::memory_order_relaxed)) == ReportLoadStage::Reading) {
    progress_->setFormat(QString("Reading rows: line %1 of %2").arg(done).arg(total));
    progress_->setValue(static_cast<int>(part * kReadingSteps));
  } else {
    progress_->setFormat("Building the lists");
    progress_->setValue(kReadingSteps + static_cast<int>(part * (kProgressSteps - kReadingSteps)));
  }
}

void ReportsWindow::cancelLoad() {
  if (!job_) return;
  job_->stop = true;
  cancel_->setEnabled(false);
  progress_->setFormat("Stopping");
}

void ReportsWindow::finishLoad() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  std::shared_ptr<LoadJob> job = std::move(job_);
  progressTimer_.stop();
  progress_->hide();
  cancel_->hide();
  unsetCursor();
  menuLoadReport_->setEnabled(true);
  toolbarLoadReport_->setEnabled(true);
  // The report before is let go on a thread of its own: freeing a million rows takes a while.
  std::shared_ptr<const LoadedReport> before = model_.state().loaded;
  if (model_.adopt(job->path, std::move(job->result))) showReport();
  job.reset();
  if (before && before != model_.state().loaded) {
    QThread* freeing = QThread::create([before = std::move(before)]() mutable {
      before.reset();
      ::malloc_trim(0);
    });
    connect(freeing, &QThread::finished, freeing, &QObject::deleteLater);
    freeing->start(QThread::LowPriority);
  }
  // A report of a million rows leaves much freed memory behind: give it back.
  ::malloc_trim(0);
  emit loadFinished();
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
  if (thread_) return;
  OpenDialogPort& dialog = dialog_ ? *dialog_ : fileDialog_;
  const std::string chosen = model_.chooseReport(dialog);
  if (!chosen.empty()) startLoad(chosen);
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

bool ReportsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && (watched == grid_ || watched->parent() == grid_)) {
    // The scroll bar turns a notch into its usual rows (three, the desktop's setting).
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (scroll_->isEnabled()) {
      const QPointF at(scroll_->width() / 2.0, scroll_->height() / 2.0);
      QWheelEvent turn(at, scroll_->mapToGlobal(at), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
      QApplication::sendEvent(scroll_, &turn);
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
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
