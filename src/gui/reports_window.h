#pragma once
// frmReports: the project report in four tabs (Project, Summary, Materials,
// Drawing List) on a fixed grid of 27 rows paged by a scroll bar. Everything
// it shows comes from the core's ReportsWindowModel.
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "reports/reports_window_model.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabBar;
class QThread;

namespace korvath {

class ReportGrid;

// The open-file dialog of Load Report.
class QtOpenDialog : public OpenDialogPort {
 public:
  explicit QtOpenDialog(QWidget* parent) : parent_(parent) {}
  std::string chooseFile(const OpenFileRequest& request) override;

 private:
  QWidget* parent_;
};

class ReportsWindow : public QMainWindow {
  Q_OBJECT

 public:
  ReportsWindow(ReportState& state, ReportContext context, ProgramStarter& starter, QWidget* parent = nullptr);
  ~ReportsWindow() override;

  // The lengths each support of a report is drawn with, made for a load
  // away from the window from that load's own copies of the support and sections.
  using DrawnLengthsMaker =
      std::function<std::unique_ptr<DrawnLengthsPort>(const CurrentSupport&, const ReferenceLists&)>;
  void setDrawnLengthsMaker(DrawnLengthsMaker maker) { drawnLengthsMaker_ = std::move(maker); }

  // The window's opening: places the window below the frame's top edge and
  // shows it; the report loaded last is shown at once when its file is
  // unchanged, else the report file is loaded in the background.
  void load(const QRect& frameGeometry);
  // Whether a report is being loaded; loadFinished() tells when it ends.
  bool loading() const { return thread_ != nullptr; }
  // Stops the load under way: the report shown stays.
  void cancelLoad();
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Replaces the Load Report dialog (tests); null restores the file dialog.
  void setOpenDialog(OpenDialogPort* dialog) { dialog_ = dialog; }

  const ReportsWindowModel& model() const { return model_; }
  QTabBar* tabStrip() const { return tabs_; }
  QScrollBar* scrollBar() const { return scroll_; }
  QAction* loadReportMenuItem() const { return menuLoadReport_; }
  QAction* loadReportButton() const { return toolbarLoadReport_; }
  QAction* loadToExcelButton() const { return toolbarLoadToExcel_; }
  QPushButton* closeButton() const { return close_; }
  // The status bar's count of what the lists leave out; a click lists them.
  QPushButton* problemsButton() const { return problemsButton_; }
  QString statusPanel() const;
  // The material list's foot: its total mass, and the banner of masses it leaves out.
  QLabel* totalLabel() const { return total_; }
  QLabel* massBanner() const { return massBanner_; }
  // The label of grid row 0..27 (0 = heading) in column 1..10.
  QLabel* cell(int row, int column) const;
  QWidget* gridArea() const;

  // The commands. Choosing a tab makes it the tab bar's current one, whose
  // list the grid then shows.
  void chooseTab(int index);
  void loadReport();
  void loadToExcel();
  void showProblems();

 signals:
  // A load ended (loaded, not a report, or stopped).
  void loadFinished();

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  void showTab(int index);
  void showView();
  void showPage();
  void takeFocus();
  void showReport();
  void startLoad(const std::string& path);
  void finishLoad();
  void showProgress();

  struct LoadJob;
  ReportsWindowModel model_;
  ProgramStarter& starter_;
  QtOpenDialog fileDialog_;
  OpenDialogPort* dialog_ = nullptr;

  QAction* menuLoadReport_ = nullptr;
  QAction* toolbarLoadReport_ = nullptr;
  QAction* toolbarLoadToExcel_ = nullptr;
  QTabBar* tabs_ = nullptr;
  ReportGrid* grid_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* massBanner_ = nullptr;
  QPushButton* problemsButton_ = nullptr;
  QLineEdit* focusSink_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool showingPage_ = false;

  DrawnLengthsMaker drawnLengthsMaker_;
  std::shared_ptr<LoadJob> job_;
  QThread* thread_ = nullptr;
  QTimer progressTimer_;
};

}  // namespace korvath
