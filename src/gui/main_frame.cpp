/*
 * Builds the main window: a grey multiple-document area, two support-type toolbars, the navigation
 * and find toolbars, two alternative Options menus, a Window menu and a seven-panel status bar.
 * The frame is the screen side of WindowBookkeeping. The bookkeeping drives it by slot number
 * through createWindow, showWindow, focusWindow and closeWindow, and the frame reports activations
 * and closings back. windows_ maps each slot to its sub-window, and ignoreActivation_ keeps
 * activations the frame causes itself from being reported. The frame also opens and tracks the
 * one-at-a-time dialogs and windows: output options, quick view, Select by Duty and reports.
 */
#include "main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <cmath>

#include "about_window.h"
#include "application_icon.h"
#include "app/dispatch.h"
#include "app/support_catalogue.h"
#include "configuration_dialog.h"
#include "export/export_dialog.h"
#include "find_box.h"
#include "frame_placement.h"
#include "export/output_options.h"
#include "navigation_toolbar.h"
#include "output_options_dialog.h"
#include "select_by_duty_dialog.h"
#include "qt_save_dialog.h"
#include "program_starter.h"
#include "reports_window.h"
#include "paint/qt_printer.h"
#include "quick_view_window.h"
#include "support_type_menu.h"
#include "support_type_toolbars.h"
#include "support_window.h"
#include "web_links.h"

namespace korvath {
namespace {

// Each Options menu gets this many hidden recent entries; showRecentMenu shows one per caption it
// is given and hides the rest.
constexpr int kRecentPlaces = 10;  // menu places; the list itself keeps nine

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// "4.2.2" gives "Korvath 4.2".
QString frameCaption(const std::string& versionText) {
  const QStringList parts = fromStd(versionText).split('.');
  return parts.size() >= 2 ? QString("Korvath %1.%2").arg(parts[0], parts[1]) : QString("Korvath");
}

}  // namespace

MainFrame::MainFrame(Session& session, std::string versionText, std::unique_ptr<QSettings> store, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      versionText_(std::move(versionText)),
      store_(std::move(store)),
      bookkeeping_(session, *this),
      homeFolder_(QDir::homePath().toStdString()),
      qtPrinter_(std::make_unique<QtPrinterPort>()),
      qtSaveDialog_(std::make_unique<QtSaveDialog>(this)),
      printer_(qtPrinter_.get()),
      saveDialog_(qtSaveDialog_.get()) {
  setObjectName("frmMdi");
  setWindowTitle("Korvath");
  setWindowIcon(applicationIcon());
  // Core code reaches the window bookkeeping through the session; the destructor clears this only
  // while it still points here.
  session_.frame = &bookkeeping_;

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("MdiArea");
  mdi_->setBackground(QColor(128, 128, 128));
  setCentralWidget(mdi_);
  // Every activation in the area goes to subWindowActivated, which filters out the frame's own
  // activations before telling the bookkeeping.
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::subWindowActivated);

  // Both toolbars send their button key through the same path as the Options menu's support-type
  // entries.
  firstTypeToolbar_ = createSupportTypeToolbar(1, this, [this](const QString& key) { chooseSupportType(key); });
  secondTypeToolbar_ = createSupportTypeToolbar(2, this, [this](const QString& key) { chooseSupportType(key); });
  navigationToolbar_ = new NavigationToolbar(this);
  connect(navigationToolbar_, &NavigationToolbar::command, this, &MainFrame::ToolbarCommand);
  addToolBar(Qt::TopToolBarArea, firstTypeToolbar_);
  // Each break starts a new toolbar row, so the two support-type toolbars get a row each and the
  // navigation and find toolbars share the third.
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, secondTypeToolbar_);
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, navigationToolbar_);
  findBox_ = new FindBox(session_, this);
  connect(findBox_, &FindBox::drawingChosen, this, &MainFrame::openFoundDrawing);
  addToolBar(Qt::TopToolBarArea, createFindToolbar(*findBox_, this));

  buildMenus();
  buildStatusBar();
}

MainFrame::~MainFrame() {
  // The windows go before the bookkeeping they report to.
  ignoreActivation_ = true;
  // Activations caused by the deletions below are ignored, so none of them reaches the
  // bookkeeping. The quick view is deleted first.
  delete quickView_.data();
  if (session_.frame == &bookkeeping_) session_.frame = nullptr;
  // Sub-windows that were already closed and deleted are null here, and deleting null does
  // nothing.
  for (auto& [slot, window] : windows_) delete window.data();
}

// Falls back to 96 when the widget reports no positive resolution. Window sizes and cascade
// offsets are worked out from this value.
double MainFrame::dotsPerInch() const { return logicalDpiY() > 0 ? logicalDpiY() : 96.0; }

void MainFrame::buildMenus() {
  // The frame's own Options menu, shown while no support window is open.
  frameOptions_ = new QMenu("&Options", this);
  frameOptions_->setObjectName("mnuOptions");
  // Ctrl+D works whichever Options menu shows: the frame holds the shortcut.
  auto* selectByDuty = new QAction("Select by &Duty...", this);
  selectByDuty->setObjectName("mnuSelectByDuty");
  selectByDuty->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  selectByDuty->setShortcutContext(Qt::WindowShortcut);
  connect(selectByDuty, &QAction::triggered, this, &MainFrame::showSelectByDuty);
  // Adding the action to the frame itself puts its shortcut on the frame window, rather than on
  // whichever menu the bar shows at the moment.
  addAction(selectByDuty);
  frameOptions_->addAction(selectByDuty);
  frameOptions_->addAction("&Configuration", this, &MainFrame::showConfiguration)->setObjectName("mnuConfiguration");
  frameOptions_->addAction("&Web Site", this, &MainFrame::openWebSite)->setObjectName("mnuWebSite");
  frameOptions_->addAction("Abo&ut Korvath", this, &MainFrame::showAbout)->setObjectName("mnuAbout");
  frameRecentSeparator_ = frameOptions_->addSeparator();
  // The recent entries sit between this separator and Exit; showRecentMenu hides the separator
  // while there are no recent files.
  addRecentEntries(*frameOptions_, frameRecent_);
  frameOptions_->addAction("&Exit", this, &MainFrame::exitRequested)->setObjectName("mnuExit");

  // The support windows' menus: the support types, then the same entries.
  windowOptions_ = new QMenu("&Options", this);
  windowOptions_->setObjectName("mnuWindowOptions");
  addSupportTypeEntries(*windowOptions_, [this](const QString& name) { chooseSupportType(name); });
  windowOptions_->addSeparator();
  // The same action object is shared with the frame's menu, so both menus share one shortcut and
  // one handler.
  windowOptions_->addAction(selectByDuty);
  windowOptions_->addAction("&Configuration", this, &MainFrame::showConfiguration);
  windowOptions_->addAction("&Web Site", this, &MainFrame::openWebSite);
  windowOptions_->addAction("About Korvath", this, &MainFrame::showAbout);
  windowRecentSeparator_ = windowOptions_->addSeparator();
  addRecentEntries(*windowOptions_, windowRecent_);
  windowOptions_->addAction("&Exit", this, &MainFrame::exitRequested);

  windowMenu_ = new QMenu("&Window", this);
  windowMenu_->setObjectName("mnuWindow");
  windowMenu_->addAction("Tile Horizotally", this, &MainFrame::tileHorizontally)->setObjectName("mnuTileHorizontal");
  windowMenu_->addAction("Tile Vertically", this, &MainFrame::tileVertically)->setObjectName("mnuTileVertical");
  // Cascade moves each window 300 twips further down and right; Stack Forms uses a step of 0, so
  // every window takes the top-left corner.
  windowMenu_->addAction("Cascade", this, [this] { cascade(300); })->setObjectName("mnuCascade");
  windowMenu_->addAction("Stack Forms", this, [this] { cascade(0); })->setObjectName("mnuStackForms");
  windowMenu_->addAction("Arrange &Icons", this, &MainFrame::arrangeIcons)->setObjectName("mnuArrangeIcons");
  windowMenu_->addSeparator();
  // There is one hidden entry for each window the bookkeeping allows. showWindowMenu gives the
  // entries their captions, and a chosen entry passes its 1-based number to the bookkeeping.
  for (int entry = 1; entry <= WindowBookkeeping::kMaxOpenWindows; ++entry) {
    QAction* action = windowMenu_->addAction(QString());
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, entry] { bookkeeping_.chooseWindowMenuEntry(entry); });
    windowEntries_.push_back(action);
  }
  // No support window is open yet, so the bar starts with the frame's own menu.
  showMenusForWindows(false);
}

void MainFrame::addRecentEntries(QMenu& menu, std::vector<QAction*>& entries) {
  for (int entry = 1; entry <= kRecentPlaces; ++entry) {
    // Entries are numbered from 1, and that number is what chooseRecentEntry receives.
    QAction* action = menu.addAction(QString("Recent%1").arg(entry));
    action->setObjectName(QString("mnuRecent%1").arg(entry));
    action->setVisible(false);
    connect(action, &QAction::triggered, this, [this, entry] { bookkeeping_.chooseRecentEntry(entry); });
    entries.push_back(action);
  }
}

// The menu bar shows the frame's menu alone, or the support windows' menus
// while at least one is open.
void MainFrame::showMenusForWindows(bool windowsOpen) {
  // The menus are children of the frame, so clearing the bar only takes them off it, and they can
  // be added back on the next switch.
  menuBar()->clear();
  if (windowsOpen) {
    menuBar()->addMenu(windowOptions_);
    menuBar()->addMenu(windowMenu_);
  } else {
    menuBar()->addMenu(frameOptions_);
  }
}

void MainFrame::buildStatusBar() {
  // Panel 2 takes the spare width because it is the only one given a stretch; panel 4 is wider
  // because it shows the version text.
  const QStringList texts = {"QUILLMERE", "", "", "", "Spare", "Date", "Time"};
  for (int panel = 0; panel < texts.size(); ++panel) {
    auto* label = new QLabel(texts[panel], this);
    label->setObjectName(QString("StatusPanel%1").arg(panel + 1));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(panel == 3 ? 120 : 60);
    statusBar()->addWidget(label, panel == 1 ? 1 : 0);
    panels_.push_back(label);
  }
  statusBar()->setObjectName("StatusBar1");
}

QString MainFrame::statusPanel(int panel) const {
  // Panels are numbered from 1: statusPanel(1) gives "QUILLMERE", while 0 or 8 gives an empty
  // string.
  return panel >= 1 && panel <= static_cast<int>(panels_.size()) ? panels_[panel - 1]->text() : QString();
}

bool MainFrame::load(QWidget* splash) {
  // splash_ is only set while the settings load, so placeFrame can close the splash if it runs
  // during that time and not otherwise.
  splash_ = splash;
  const ConfigsOutcome outcome = LoadProgramSettings(session_, settings_, *this);
  splash_ = nullptr;
  // Any outcome other than Continue makes the caller stop before the first support window opens.
  if (outcome != ConfigsOutcome::Continue) return false;
  // The search knows the catalogue in the units just read.
  findBox_->rebuildIndex();
  return true;
}

void MainFrame::placeFrame() {
  // Uses the primary screen before the frame has one, and an empty area when there is no screen at
  // all.
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect place = restoredFramePlacement(*store_, dotsPerInch(), shownOn ? shownOn->availableGeometry() : QRect());
  move(place.topLeft());
  resize(place.size());
  // The splash closes only once the frame has its final place and size, so the frame does not
  // appear at a wrong spot.
  if (splash_) splash_->close();
  navigationToolbar_->fillPickers();
}

void MainFrame::showFrame() {
  show();
  // The window manager's border is known once the frame is shown: the whole
  // window, border included, must lie within the screen's available area.
  if (const QScreen* shownOn = screen()) {
    const QRect outer = frameGeometry();
    // The border widths come from comparing the outer and inner rectangles. For example, outer
    // (0,0) 1000×800 and inner (8,30) 984×762 give margins of 8, 30, 8 and 8; the fitted outer
    // rectangle minus these margins is the client area that setGeometry expects.
    const QRect fitted = fitWithin(outer, shownOn->availableGeometry());
    if (fitted != outer) {
      const QRect inner = geometry();
      const QMargins border(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
      setGeometry(fitted.marginsRemoved(border));
    }
  }
  // Panel 4 keeps this text until a support window's model supplies its own text when that window
  // is composed.
  panels_[3]->setText(fromStd("Version: " + versionText_ + "  "));
}

void MainFrame::loadRecentFiles() { bookkeeping_.loadRecent(); }

void MainFrame::openFirstWindow() { bookkeeping_.OpenSupport(); }

void MainFrame::closeEvent(QCloseEvent* event) {
  // The placement is saved before anything else happens; listeners to exitRequested then end the
  // program.
  saveFramePlacement(*store_, *this, dotsPerInch());
  event->accept();
  emit exitRequested();
}

// --- The windows.

SupportWindow* MainFrame::supportWindow(int slot) const {
  auto it = windows_.find(slot);
  // A slot that was never created, or whose sub-window has been deleted, gives null.
  if (it == windows_.end() || !it->second) return nullptr;
  return qobject_cast<SupportWindow*>(it->second->widget());
}

void MainFrame::createWindow(int slot) {
  auto* content = new SupportWindow(session_, *this, slot);
  // Each time the window is composed, the bookkeeping learns its number and caption. The frame
  // then refreshes panel 4 and the navigation toolbar's enabled state from that window's model.
  connect(content, &SupportWindow::composed, this, [this, slot](const QString& number, const QString& caption) {
    bookkeeping_.windowShows(slot, number.toStdString(), caption.toStdString());
    if (SupportWindow* window = supportWindow(slot)) {
      panels_[3]->setText(QString::fromStdString(window->model().frameVersionPanel()));
      navigationToolbar_->setEnabled(window->model().commandToolbarEnabled());
    }
  });
  connect(content, &SupportWindow::pickersChanged, this, &MainFrame::showPickers);
  connect(content, &SupportWindow::supportTypePressed, this, &MainFrame::pressSupportType);
  connect(content, &SupportWindow::closing, this, [this, slot] { supportWindowClosing(slot); });

  auto* window = new QMdiSubWindow;
  window->setWidget(content);
  // Closing deletes the sub-window, so its entry in windows_ turns null until supportWindowClosing
  // erases it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setObjectName(QString("frmKorvath%1").arg(slot));
  // The designed size, shrunk to the frame's area where that is smaller (a
  // small or scaled screen), so the list column and its boxes stay in sight.
  const QRect area(QPoint(0, 0), mdi_->viewport()->size());
  // For example, a designed size of 900×700 in an 800×600 viewport is cut down to the viewport's
  // size.
  window->setGeometry(fitWithin(QRect(QPoint(0, 0), defaultSupportWindowSize(dotsPerInch())), area));
  windows_[slot] = window;
  // Adding it activates it; the bookkeeping dispatches the new window itself.
  ignoreActivation_ = true;
  // The flag stays on only while the window is added, so the activation the area gives it is not
  // reported back to the bookkeeping.
  mdi_->addSubWindow(window);
  ignoreActivation_ = false;
}

void MainFrame::dispatchIn(int slot) {
  if (SupportWindow* window = supportWindow(slot)) window->dispatch();
}

void MainFrame::showWindow(int slot, const std::string& caption) {
  auto it = windows_.find(slot);
  if (it == windows_.end() || !it->second) return;
  QMdiSubWindow* window = it->second;
  // Activation is ignored while the window is raised. Setting lastActivated_ afterwards keeps the
  // area's repeat activation of the same window from counting as a new one.
  ignoreActivation_ = true;
  window->show();
  mdi_->setActiveSubWindow(window);
  ignoreActivation_ = false;
  lastActivated_ = window;
  window->setWindowTitle(fromStd(caption));
  setWindowTitle(frameCaption(versionText_));
  // Showing any support window puts the support windows' menus in the bar.
  showMenusForWindows(true);
}

void MainFrame::focusWindow(int slot) {
  auto it = windows_.find(slot);
  if (it == windows_.end() || !it->second) return;
  // A minimised window is restored first. The activation is not suppressed, so subWindowActivated
  // reports it unless this window was the last one activated.
  if (it->second->isMinimized()) it->second->showNormal();
  mdi_->setActiveSubWindow(it->second);
}

void MainFrame::closeWindow(int slot) {
  auto it = windows_.find(slot);
  if (it == windows_.end() || !it->second) return;
  // The slot is erased by supportWindowClosing when the content emits closing, not here.
  it->second->close();
}

void MainFrame::normaliseActiveWindow() {
  if (QMdiSubWindow* active = mdi_->activeSubWindow(); active && active->isMaximized()) active->showNormal();
}

void MainFrame::showWindowMenu(const std::vector<WindowMenuEntry>& entries) {
  for (std::size_t i = 0; i < windowEntries_.size(); ++i) {
    QAction* action = windowEntries_[i];
    // Entries beyond the number of captions are hidden but keep their old text; captions beyond
    // the fixed entry count are dropped.
    action->setVisible(i < entries.size());
    if (i < entries.size()) action->setText(fromStd(entries[i].caption));
  }
}

void MainFrame::showRecentMenu(const std::vector<std::string>& captions) {
  // Both Options menus get the same captions, so the recent list reads the same whichever menu is
  // in the bar.
  for (auto* entries : {&frameRecent_, &windowRecent_}) {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      QAction* action = (*entries)[i];
      action->setVisible(i < captions.size());
      if (i < captions.size()) action->setText(fromStd(captions[i]));
    }
  }
  frameRecentSeparator_->setVisible(!captions.empty());
  windowRecentSeparator_->setVisible(!captions.empty());
}

void MainFrame::setNavigationButtonsVisible(bool visible) { navigationToolbar_->setNavigationVisible(visible); }

void MainFrame::subWindowActivated(QMdiSubWindow* window) {
  // A modal dialog or message box takes the activation away from the area
  // and gives it back: that is no activation of another support window.
  if (ignoreActivation_ || !window || window == lastActivated_) return;
  lastActivated_ = window;
  // A window that is not in windows_ is remembered as lastActivated_ but never reported.
  for (const auto& [slot, candidate] : windows_) {
    if (candidate == window) {
      bookkeeping_.windowActivated(slot);
      return;
    }
  }
}

void MainFrame::supportWindowClosing(int slot) {
  windows_.erase(slot);
  // The bookkeeping is told before the menus are chosen, because the open-window count comes from
  // it: closing the last window brings back the frame's menu.
  bookkeeping_.windowClosed(slot);
  showMenusForWindows(bookkeeping_.openWindowCount() > 0);
}

void MainFrame::pressSupportType(const QString& key) {
  // The key may belong to either toolbar, so both are asked.
  pressSupportTypeButton(*firstTypeToolbar_, key);
  pressSupportTypeButton(*secondTypeToolbar_, key);
}

// --- Commands.

void MainFrame::chooseSupportType(const QString& name) {
  SupportWindow* window = supportWindow(bookkeeping_.currentWindowIndex());
  SetupSteps noWindow;
  // Without a current window an empty set of setup steps is passed, so the choice still reaches
  // the core.
  SelectSupportType(session_, window ? window->setupSteps() : noWindow, name.toStdString());
}

void MainFrame::openFoundDrawing(const QString& drawingNumber) {
  SupportWindow* window = supportWindow(bookkeeping_.currentWindowIndex());
  SetupSteps noWindow;
  OpenFoundDrawing(session_, window ? window->setupSteps() : noWindow, drawingNumber.toStdString());
}

SelectByDutyDialog* MainFrame::selectByDutyDialog() const { return selectByDuty_.data(); }

void MainFrame::showSelectByDuty() {
  // The pointer becomes null once the dialog is deleted on close, so the next call builds a new
  // one.
  if (!selectByDuty_) {
    auto* dialog = new SelectByDutyDialog(session_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SelectByDutyDialog::standardChosen, this, [this](const DutyPick& pick) {
      // Opened as a found drawing is; its output options then open with the duty's lengths.
      dutyPick_ = pick;
      openFoundDrawing(QString::fromStdString(pick.drawingNumber));
    });
    selectByDuty_ = dialog;
  }
  selectByDuty_->show();
  selectByDuty_->raise();
  selectByDuty_->activateWindow();
  // Focus goes to the Type field each time, including when the dialog was already open.
  selectByDuty_->fieldBox(DutyField::Type)->setFocus(Qt::ShortcutFocusReason);
}

void MainFrame::showPickers(const PickerTexts& pickers) {
  navigationToolbar_->setPickerTexts(fromStd(pickers.series), fromStd(pickers.standard), fromStd(pickers.variant));
}

void MainFrame::ToolbarCommand(const QString& key) {
  SupportWindow* window = supportWindow(bookkeeping_.currentWindowIndex());
  // The picker texts are read fresh from the toolbar on every command, so whatever the user typed
  // counts, even if it was not confirmed.
  const PickerTexts typed{navigationToolbar_->seriesText().toStdString(), navigationToolbar_->standardText().toStdString(),
                          navigationToolbar_->variantText().toStdString()};
  // Search gets the typed texts directly; every other key stores them in the window model first,
  // then runs the command.
  if (key == "Search") {
    if (window) window->search(typed);
    return;
  }
  if (window) {
    window->model().setPickerTexts(typed);
    window->model().ToolbarCommand(key.toStdString());
    return;
  }
  // No support window open: the buttons left on the toolbar still work.
  if (key == "CONFIGURATION") showConfiguration();
  if (key == "REPORTS") openReports();
}

std::string MainFrame::activeWindowCaption() const {
  // The quick view is a window of its own beside the frame: while it is open
  // it counts as the frame's active window, whichever has the focus (a click
  // on the toolbar gives it to the frame).
  if (quickView_ && quickView_->isVisible()) return quickView_->windowTitle().toStdString();
  QMdiSubWindow* active = mdi_->activeSubWindow();
  return active ? active->windowTitle().toStdString() : std::string();
}

void MainFrame::openOutputOptions() {
  const std::optional<OutputAction> action = parseOutputAction(session_.support.outputAction);
  // An output action that does not parse opens nothing.
  if (!action) return;
  // One dialog at a time, with the boxes of the action just chosen.
  closeOutputOptions();
  OutputOptionsModel options(session_.support, *action);
  // A standard chosen by duty opens with the duty's lengths; another drawing with its maxima.
  if (dutyPick_ && dutyPick_->drawingNumber == session_.support.drawingNumber) options.fillLengths(dutyPick_->lengths);
  auto* dialog = new OutputOptionsDialog(std::move(options), dotsPerInch(),
                                         [this](const OutputOptionsModel& options) { runOutput(options); }, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  outputOptions_ = dialog;
  dialog->show();
  // Centred by its outer size, which is known once it shows.
  QRect place = dialog->frameGeometry();
  place.moveCenter(frameGeometry().center());
  dialog->move(place.topLeft());
}

QuickViewWindow* MainFrame::showQuickView() {
  // Closing the previous quick view does not wait for it; the pointer is simply moved to the new
  // window.
  if (quickView_) quickView_->close();
  quickView_ = new QuickViewWindow(session_, *printer_, *saveDialog_, this);
  quickView_->show();
  return quickView_;
}

QuickViewWindow* MainFrame::quickView() const { return quickView_; }

void MainFrame::setPrintPorts(PrinterPort& printer, SaveDialogPort& saveDialog) {
  printer_ = &printer;
  saveDialog_ = &saveDialog;
}

OutputOptionsDialog* MainFrame::outputOptionsDialog() const { return outputOptions_.data(); }

void MainFrame::closeOutputOptions() {
  if (OutputOptionsDialog* dialog = outputOptions_.data()) {
    // The pointer is cleared before close, so code that runs while the dialog closes finds no open
    // options dialog.
    outputOptions_ = nullptr;
    dialog->close();
  }
}

void MainFrame::runOutput(const OutputOptionsModel& options) {
  if (!options.confirmAndContinue(session_.support, session_.ui)) return;
  // Quick view leaves the options dialog open; only a successful export closes it.
  if (options.action() == OutputAction::QuickViewAndPrint) {
    showQuickView();
    return;
  }
  // The save dialog sits over the options dialog while that is open, otherwise over the frame.
  QtSaveDialog saveDialog(outputOptions_ ? static_cast<QWidget*>(outputOptions_.data()) : this);
  const ExportResult result =
      ExportAs(session_.support, session_.references, session_.ui, saveDialog, homeFolder_, exportFolder_);
  // A cancelled or failed export leaves the options open for another try.
  if (result.outcome == ExportOutcome::Exported) closeOutputOptions();
}

ReportsWindow* MainFrame::reportsWindow() const { return reports_.data(); }

void MainFrame::openReports() {
  if (reports_) {
    // One reports window: opening it again only brings it forward.
    reports_->showNormal();
    reports_->raise();
    reports_->activateWindow();
    return;
  }
  store_->beginGroup("Settings");
  // An empty or blank SupportEmail setting falls back to the built-in default address.
  QString email = store_->value("SupportEmail").toString().trimmed();
  store_->endGroup();
  if (email.isEmpty()) email = QString::fromLatin1(kDefaultSupportEmail);

  // The material list takes each support's lengths as its drawing would be made.
  if (!reportLengths_) reportLengths_ = std::make_unique<StandardLengths>(session_.support, session_.references);
  ReportContext context{session_.support.baseFolder, session_.support, session_.references, session_.ui,
                        email.toStdString(), userNumberFormat(), reportLengths_.get()};
  if (!desktopStarter_) desktopStarter_ = std::make_unique<QtProgramStarter>();
  // A starter set by setProgramStarter wins; otherwise the desktop starter, created on first use,
  // is used.
  auto* window = new ReportsWindow(session_.reports, std::move(context), starter_ ? *starter_ : *desktopStarter_, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A report loads on a thread of its own, from copies of the support and sections: its drawn lengths too.
  window->setDrawnLengthsMaker([](const CurrentSupport& support, const ReferenceLists& references) {
    return std::make_unique<StandardLengths>(support, references);
  });
  reports_ = window;
  // The window is placed relative to the frame's client geometry.
  window->load(geometry());
}

void MainFrame::focusActiveWindow() {
  if (QMdiSubWindow* active = mdi_->activeSubWindow()) active->setFocus();
}

void MainFrame::featureNotAvailable(const QString& key) {
  const QString text = QString("%1 is not available in this version of Korvath yet.").arg(key);

  session_.ui.showMessage({text.toStdString(), "Information", MessageIcon::Information, MessageButtons::Ok});
}

void MainFrame::showConfiguration() {
  auto* dialog = new ConfigurationDialog(session_, [this] { applyConfiguration(); }, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Centred by its inner size because it has not been shown yet, unlike the output options dialog,
  // which is placed after it shows.
  QRect place = dialog->rect();
  place.moveCenter(frameGeometry().center());
  dialog->move(place.topLeft());
  dialog->open();
}

void MainFrame::applyConfiguration() {
  // When saving says the program must end, the current window is not redrawn.
  if (SaveConfigs(session_.support, session_.ui) == ConfigsOutcome::ExitProgram) {
    emit exitRequested();
    return;
  }
  // The filter list is marked unbuilt and switched off, then the current window clears its filter
  // box and redraws with the new settings.
  session_.support.filterListBuilt = false;
  session_.support.filterActive = false;
  if (SupportWindow* window = supportWindow(bookkeeping_.currentWindowIndex())) {
    window->resetFilterBox();
    window->dispatch();
  }
}

void MainFrame::showAbout() {
  auto* about = new AboutWindow(session_.support.baseFolder, makerWebAddress(*store_), session_.ui, this);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->open();
}

void MainFrame::openWebSite() { openWebLink(makerWebAddress(*store_), session_.ui); }

// --- Arrangement.

void MainFrame::tileHorizontally() {
  // Windows stacked from top to bottom, each the full width of the area.
  std::vector<QMdiSubWindow*> visible;
  // Minimised windows keep their place; the others are tiled in the order they were created.
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!window->isMinimized()) visible.push_back(window);
  if (visible.empty()) return;
  const QSize area = mdi_->viewport()->size();
  // Integer division leaves any remainder unused: a 700-pixel height shared by 3 windows gives 233
  // each, with 1 pixel left at the bottom.
  const int height = area.height() / static_cast<int>(visible.size());
  int top = 0;
  for (QMdiSubWindow* window : visible) {
    window->showNormal();
    window->setGeometry(0, top, area.width(), height);
    top += height;
  }
}

void MainFrame::tileVertically() {
  std::vector<QMdiSubWindow*> visible;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!window->isMinimized()) visible.push_back(window);
  if (visible.empty()) return;
  const QSize area = mdi_->viewport()->size();
  // As with horizontal tiling, the remainder of the width is left unused at the right.
  const int width = area.width() / static_cast<int>(visible.size());
  int left = 0;
  for (QMdiSubWindow* window : visible) {
    window->showNormal();
    window->setGeometry(left, 0, width, area.height());
    left += width;
  }
}

void MainFrame::cascade(double stepTwips) {
  normaliseActiveWindow();
  const double dpi = dotsPerInch();
  const QSize size = defaultSupportWindowSize(dpi);
  const int height = size.height(), width = size.width();
  double offset = 0;
  // Slot order: the newest window ends on top, and active.
  for (const auto& [slot, window] : windows_) {
    if (!window) continue;
    if (window->isMinimized()) window->showNormal();
    // The offset grows in twips and is converted at the frame's resolution for each window; the
    // third window sits at 600 twips with the default 300 step.
    const int at = static_cast<int>(std::lround(twipsToPixels(offset, dpi)));
    window->setGeometry(at, at, width, height);
    // Each window is activated in turn and the activations are not suppressed, so the bookkeeping
    // hears every one and ends on the last slot.
    mdi_->setActiveSubWindow(window);
    offset += stepTwips;
  }
}

void MainFrame::arrangeIcons() {
  const QSize area = mdi_->viewport()->size();
  int left = 0;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    // Minimised windows are lined up along the bottom, from the left, each at its own size, in one
    // row.
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    window->move(left, area.height() - size.height());
    left += size.width();
  }
}

}  // namespace korvath
