#pragma once
// frmMdi: the main frame. It hosts up to ten support windows in a
// multiple-document area and carries the menus, the two support-type toolbars,
// the navigation toolbar and the status bar. The bookkeeping of the windows
// is the core's WindowBookkeeping; this class only mirrors it on screen.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/drawn_lengths.h"
#include "app/select_by_duty_model.h"
#include "app/startup.h"
#include "app/window_bookkeeping.h"
#include "app/support_window_model.h"
#include "export/output_options.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QToolBar;

namespace korvath {

class FindBox;
class NavigationToolbar;
class OutputOptionsDialog;
class ProgramStarter;
class ReportsWindow;
class PrinterPort;
class QuickViewWindow;
class SaveDialogPort;
class SelectByDutyDialog;
class SupportWindow;

class MainFrame : public QMainWindow, private SupportWindowHost, private SupportWindowPort, private FrameLoadSteps {
  Q_OBJECT

 public:
  MainFrame(Session& session, std::string versionText, std::unique_ptr<QSettings> store, QWidget* parent = nullptr);
  ~MainFrame() override;

  // The frame's load step, up to but not including the first support window;
  // the splash closes once the frame has its place. Returns false when
  // Configs.set says the program must end.
  bool load(QWidget* splash);
  // Opens the first support window on the drawing of active.set.
  void openFirstWindow();

  WindowBookkeeping& bookkeeping() { return bookkeeping_; }
  QMdiArea* mdiArea() const { return mdi_; }
  NavigationToolbar* navigationToolbar() const { return navigationToolbar_; }
  // The search field on the toolbar beside the navigation toolbar.
  FindBox* findBox() const { return findBox_; }
  QToolBar* supportTypeToolbar(int toolbar) const { return toolbar == 1 ? firstTypeToolbar_ : secondTypeToolbar_; }
  // The support window of a slot, or null when it is closed.
  SupportWindow* supportWindow(int slot) const;
  // The frame's own Options menu, and the menus the active support window shows.
  QMenu* frameOptionsMenu() const { return frameOptions_; }
  QMenu* windowOptionsMenu() const { return windowOptions_; }
  QMenu* windowMenu() const { return windowMenu_; }
  QString statusPanel(int panel) const;
  // The open output options dialog, or null.
  OutputOptionsDialog* outputOptionsDialog() const;
  // The folder an ExportPath.txt holding "default" stands for: the user's home.
  void setHomeFolder(std::filesystem::path folder) { homeFolder_ = std::move(folder); }
  // The reports window while it is open, else null.
  ReportsWindow* reportsWindow() const;
  // Replaces what starts the spreadsheet program (tests); null restores the desktop's.
  void setProgramStarter(ProgramStarter* starter) { starter_ = starter; }

  // The quick view of the current standard (frmView), after the output
  // options were confirmed; one at a time, so an open one is closed first.
  QuickViewWindow* showQuickView();
  QuickViewWindow* quickView() const;
  // The printer component and save dialog the quick view prints through
  // (Qt's by default; tests put theirs in). Neither is owned.
  void setPrintPorts(PrinterPort& printer, SaveDialogPort& saveDialog);

  // Commands of the menus and toolbars.
  void ToolbarCommand(const QString& key);
  void chooseSupportType(const QString& name);
  // A drawing chosen in the search field's list.
  void openFoundDrawing(const QString& drawingNumber);
  void showConfiguration();
  // Select by Duty (Options menu, Ctrl+D): one window, brought forward when open.
  void showSelectByDuty();
  SelectByDutyDialog* selectByDutyDialog() const;
  void showAbout();
  void openWebSite();
  void tileHorizontally();
  void tileVertically();
  void cascade(double stepTwips);
  void arrangeIcons();

 signals:
  // The program should end now (Exit, or Configs.set failing).
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // SupportWindowHost
  void createWindow(int slot) override;
  void dispatchIn(int slot) override;
  void showWindow(int slot, const std::string& caption) override;
  void focusWindow(int slot) override;
  void closeWindow(int slot) override;
  void normaliseActiveWindow() override;
  void showWindowMenu(const std::vector<WindowMenuEntry>& entries) override;
  void showRecentMenu(const std::vector<std::string>& captions) override;
  void setNavigationButtonsVisible(bool visible) override;

  // FrameLoadSteps
  void placeFrame() override;
  void showFrame() override;
  void loadRecentFiles() override;

  // SupportWindowPort
  std::string activeWindowCaption() const override;
  void openOutputOptions() override;
  void closeOutputOptions() override;
  void openReports() override;
  void openConfiguration() override { showConfiguration(); }
  void focusActiveWindow() override;
  bool isCurrentSupportWindow(int slot) const override { return bookkeeping_.currentWindowIndex() == slot; }

  void buildMenus();
  void buildStatusBar();
  void addRecentEntries(QMenu& menu, std::vector<QAction*>& entries);
  void subWindowActivated(QMdiSubWindow* window);
  void supportWindowClosing(int slot);
  void showMenusForWindows(bool windowsOpen);
  void pressSupportType(const QString& key);
  void showPickers(const PickerTexts& pickers);
  void featureNotAvailable(const QString& key);
  // Continue of the output options: stores the fields, then runs the output.
  void runOutput(const OutputOptionsModel& options);
  double dotsPerInch() const;
  void applyConfiguration();

  Session& session_;
  std::string versionText_;
  std::unique_ptr<QSettings> store_;
  WindowBookkeeping bookkeeping_;
  ProgramSettings settings_;
  QWidget* splash_ = nullptr;  // while the frame loads

  QMdiArea* mdi_ = nullptr;
  QToolBar* firstTypeToolbar_ = nullptr;
  QToolBar* secondTypeToolbar_ = nullptr;
  NavigationToolbar* navigationToolbar_ = nullptr;
  FindBox* findBox_ = nullptr;
  std::vector<QLabel*> panels_;

  QMenu* frameOptions_ = nullptr;
  QMenu* windowOptions_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  std::vector<QAction*> frameRecent_;
  std::vector<QAction*> windowRecent_;
  QAction* frameRecentSeparator_ = nullptr;
  QAction* windowRecentSeparator_ = nullptr;
  std::vector<QAction*> windowEntries_;

  QPointer<OutputOptionsDialog> outputOptions_;
  QPointer<SelectByDutyDialog> selectByDuty_;
  // The standard chosen by duty and the lengths its output options open with.
  std::optional<DutyPick> dutyPick_;
  std::filesystem::path homeFolder_;
  std::string exportFolder_;  // the folder of the last export, as ExportPath.txt gave it
  std::unique_ptr<PrinterPort> qtPrinter_;
  std::unique_ptr<SaveDialogPort> qtSaveDialog_;
  PrinterPort* printer_ = nullptr;
  SaveDialogPort* saveDialog_ = nullptr;
  QPointer<QuickViewWindow> quickView_;

  std::map<int, QPointer<QMdiSubWindow>> windows_;
  QPointer<ReportsWindow> reports_;
  std::unique_ptr<ProgramStarter> desktopStarter_;
  std::unique_ptr<StandardLengths> reportLengths_;  // for the reports windows' material lists
  ProgramStarter* starter_ = nullptr;
  QPointer<QMdiSubWindow> lastActivated_;
  bool ignoreActivation_ = false;
};

}  // namespace korvath
