#pragma once
// frmReports as plain data: the report it shows, its caption and status
// banner, the four tabs with the lists they build, paging, Load Report and
// Load to Excel. The Qt window mirrors it; a command-line tool uses
// WriteReportLists.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/support_list.h"
#include "data/reference_lists.h"
#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "parts/report_parts.h"
#include "reports/aggregation.h"
#include "reports/loaded_report.h"
#include "reports/cut_pieces.h"
#include "reports/report_file.h"
#include "reports/report_views.h"
#include "reports/spreadsheet_export.h"
#include "reports/take_off.h"

namespace korvath {

// What the report operations read and report to.
struct ReportContext {
  std::filesystem::path baseFolder;
  CurrentSupport& support;     // unit system, steel standard, drawing-number counter
  ReferenceLists& references;  // section equivalents for US sizes
  UserInterface& ui;
  std::string supportEmail = kDefaultSupportEmail;
  NumberFormat numberFormat;
  // The lengths each support is drawn with; null takes the rows' lengths as written.
  DrawnLengthsPort* drawnLengths = nullptr;
};

// The tab keys.
inline constexpr std::string_view kProjectTab = "Project";
inline constexpr std::string_view kSummaryTab = "Summary";
inline constexpr std::string_view kMaterialsTab = "Materials";
inline constexpr std::string_view kDrawingsTab = "Drawings";
inline constexpr std::string_view kCuttingTab = "Cutting";

class ReportsWindowModel {
 public:
  ReportsWindowModel(ReportState& state, ReportContext context);

  // The window's opening: rereads the remembered report path and the
  // banner, and shows the report loaded last on its Project tab when it was
  // built in the same units and sections. True when that report is of the
  // remembered file as it still stands (same path, size and modification
  // time); otherwise the window loads reportPath() (LoadReportForWindow) and
  // hands the result to adopt, the report shown staying until then.
  bool open();
  const std::string& reportPath() const { return state_.reportPath; }
  // A finished load of `path`. A loaded report becomes the program's report
  // (its path remembered) and is shown on its Project tab with the messages
  // its loading gave; a file that is not a report shows the long message and
  // the path returns to the one before; a stopped load changes nothing
  // either way. True when the report shown changed.
  bool adopt(const std::string& path, ReportLoadResult result);
  // Whether a report is shown.
  bool hasReport() const { return loaded_ != nullptr; }
  // A tab click by key: shows that tab's list, as loaded, from its first
  // page, with what making it said.
  void selectTab(std::string_view key);
  // The scroll bar moved.
  void scrollTo(int first) { view_.ShowReportPage(first); }
  // Load Report's dialog: the file chosen to be loaded, empty when none.
  std::string chooseReport(OpenDialogPort& dialog);
  // Load to Excel on the list on show.
  void loadToExcel(ProgramStarter& starter);
  // Lets go of the report and its views (the window closes); the program
  // keeps the report for the window's next opening.
  void release();

  std::string caption() const;
  const std::string& statusBanner() const { return banner_; }
  const ReportView& view() const { return view_; }
  const ReportState& state() const { return state_; }
  // The report shown; null before the first.
  const LoadedReport* report() const { return loaded_.get(); }
  const std::vector<MaterialLine>& materialList() const;
  const TakeOff& takeOff() const;
  const CutPlan& cutPlan() const;
  // What the lists leave out: the window shows the count and, asked, the list.
  const ReportProblems& problems() const;
  // The context the model reads: a load away from the window copies what it needs from it.
  const ReportContext& context() const { return context_; }

 private:
  bool sameSettings(const LoadedReport& report) const;
  void show(std::shared_ptr<const LoadedReport> report);

  ReportState& state_;
  ReportContext context_;
  std::string banner_;
  ReportView view_;
  std::shared_ptr<const LoadedReport> loaded_;
};

// Loads a report file for the reports window from files only: its rows and
// every list the tabs show, in the context's units and sections, telling
// `progress` how far it is and stopping when it answers false. The context
// must be the caller's own (a copy of the current support and sections, its
// own drawn lengths and user interface): nothing else is read or changed, so
// it may run on any thread. Messages are held in the result for the window.
ReportLoadResult LoadReportForWindow(const std::string& path, const ReportContext& context,
                                     ReportLoadProgress& progress);

// Reads a report file without touching the remembered path: its rows, or
// nothing (the long failure message shown) when it is not a valid report.
std::optional<std::vector<ReportRow>> ReadReportFile(const std::filesystem::path& reportFile,
                                                     const ReportContext& context);

// The summary, the material list and the drawing list of a loaded report,
// built as the reports window's tabs build them, their masses, and what
// they leave out.
struct ReportLists {
  std::vector<SummaryRow> summary;
  std::vector<MaterialLine> materials;
  std::vector<DrawingListRow> drawings;
  TakeOff takeOff;  // of the materials and of each summary row's supports
  ReportProblems problems;
};

// Takes every row written with a length above its standard's maximum (as the
// drawn lengths port finds it) out of `rows` and lists it in `problems`, as
// the project tool leaves such a drawing undrawn: a report's lengths are in
// the units it is opened with, so a metric report opened in inches is listed
// row by row rather than ordered in absurd lengths. Nothing without a port.
void leaveOutRowsAboveMaximum(std::vector<ReportRow>& rows, DrawnLengthsPort* drawnLengths,
                              ReportProblems& problems);

// Attaches the short descriptions to the state's rows and builds the three
// lists from the rows they can use (the others are taken out of the state's
// rows and listed in the result's problems, as are the materials the master
// index lacks); the drawing list numbers from counter, which it moves on.
// Failures are shown through the context's port.
ReportLists BuildReportLists(ReportState& state, std::string& counter, const ReportContext& context);

// The take-off of lists built from the rows (summary and materials), weighed
// from the sources the lists were built from: the context's data tree, units,
// sections and drawn lengths. An empty summary weighs the materials only.
TakeOff BuildReportTakeOff(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summary,
                           const std::vector<MaterialLine>& materials, const PathFinder& pathFinder,
                           const ReportContext& context);

// One spreadsheet file written into a folder, and how it went.
struct SpreadsheetWrite {
  std::filesystem::path file;
  std::error_code error;
};

// Writes the three lists into the folder as Load to Excel writes them, under
// their usual names, and the material list with its masses
// (ReportMassList.csv), each file replaced only once complete.
std::vector<SpreadsheetWrite> WriteReportSpreadsheets(const ReportLists& lists, const std::filesystem::path& folder);

// One call for a command-line report: loads the report file and writes the
// summary, the material list and the drawing list into the folder under
// their usual names (ReportSummaryFile.csv, ReportMaterialList.csv,
// ReportDrawingList.csv) with ReportMassList.csv. `written` is false when
// the report did not load or a file could not be written (each failure shown
// through the port); `problems` lists what the lists leave out.
struct ReportListsWritten {
  bool written = false;
  ReportProblems problems;
};
ReportListsWritten WriteReportLists(const std::filesystem::path& reportFile, const std::filesystem::path& folder,
                                    ReportContext& context);
// The same for a report already read (its rows are used up).
ReportListsWritten WriteReportLists(std::vector<ReportRow> rows, const std::filesystem::path& folder,
                                    ReportContext& context);

}  // namespace korvath
