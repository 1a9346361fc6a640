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

  // The window's load: the remembered report, caption, banner, descriptions,
  // the Project view and the path finder; then the rows and materials the
  // lists leave out, and why.
  void open();
  // A tab click by key: rebuilds that tab's list and shows its first page.
  void selectTab(std::string_view key);
  // The scroll bar moved.
  void scrollTo(int first) { view_.ShowReportPage(first); }
  // Load Report; on Loaded the window is to be closed and opened afresh.
  ChooseReportResult loadReport(OpenDialogPort& dialog);
  // Load to Excel on the list on show.
  void loadToExcel(ProgramStarter& starter);

  std::string caption() const { return state_.reportFileName + " - Korvath"; }
  const std::string& statusBanner() const { return banner_; }
  const ReportView& view() const { return view_; }
  const ReportState& state() const { return state_; }
  const std::vector<SummaryRow>& summaryRows() const { return summary_; }
  const std::vector<DrawingListRow>& drawingListRows() const { return drawings_; }
  const std::vector<MaterialLine>& materialList() const { return materials_; }
  const TakeOff& takeOff() const { return takeOff_; }
  const CutPlan& cutPlan() const { return cutPlan_; }
  // What the lists leave out: the window shows the count and, asked, the list.
  const ReportProblems& problems() const { return problems_; }

 private:
  MaterialListSettings materialSettings() const;

  ReportState& state_;
  ReportContext context_;
  SupportLists lists_;
  PathFinder pathFinder_;
  std::string banner_;
  ReportView view_;
  std::vector<SummaryRow> summary_;
  std::vector<DrawingListRow> drawings_;
  std::vector<MaterialLine> materials_;
  TakeOff takeOff_;
  CutPlan cutPlan_;
  ReportProblems problems_;
  std::vector<ReportRow> listedRows_;  // the report's rows the lists use
};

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

// The rows the lists can use; the others are listed in `problems` with
// their reasons (see checkReportRows).
std::vector<ReportRow> rowsForTheLists(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                       const ReportContext& context, ReportProblems& problems);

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
