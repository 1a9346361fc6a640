#pragma once
// The reports window as plain data: which list it shows, the texts of that
// list (pageTable), the column layout of the view, the 27 shown rows, the
// scroll bar and the Load to Excel button. The Qt window mirrors this.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cutting/cut_plan.h"
#include "ground/report_row.h"
#include "parts/material_line.h"
#include "reports/aggregation.h"
#include "reports/take_off.h"
#include "units/text_conversions.h"

namespace korvath {

inline constexpr std::string_view kProjectKind = "Project";
inline constexpr std::string_view kSummaryKind = "Pipe Support Summary";
inline constexpr std::string_view kMaterialListKind = "Pipe Support Material List";
inline constexpr std::string_view kDrawingListKind = "Pipe Support Drawing List";
inline constexpr std::string_view kCuttingKind = "Cutting Plan";

enum class ColumnAlign { Left, Centre, Right };

struct ViewColumn {
  std::string heading;
  int width = 0;  // twips
  ColumnAlign align = ColumnAlign::Left;
};

// A view's columns 1.. in order (the rest of the ten hidden) and the length
// its texts are cut to on screen (0: not cut).
struct ViewLayout {
  std::vector<ViewColumn> columns;
  std::size_t cut = 0;
};

const ViewLayout& projectLayout();
const ViewLayout& summaryLayout();
const ViewLayout& materialsLayout();
const ViewLayout& drawingListLayout();
const ViewLayout& cuttingLayout();

// Grid geometry in twips.
inline constexpr int kGridRows = 27;
inline constexpr int kTableColumns = 9;
inline constexpr int kLabelHeight = 240;
inline constexpr int kRowPitch = 255;
inline constexpr int kFirstRowTop = 25;
inline constexpr double kColumnGap = 12.5;
inline constexpr int kGridWidth = 13935;
inline constexpr int kGridHeight = 7170;
inline constexpr int kLastRuleY = 7140;
inline constexpr int kLargeChange = 23;

// Left edge of each column of the layout: the first at 0, each next 12.5
// right of the previous one's right edge.
std::vector<double> columnLefts(const ViewLayout& layout);
// The vertical rules: at the left edge of every column after the first and
// at the right edge of the last.
std::vector<double> verticalRules(const ViewLayout& layout);
// Top of label row i (0 = heading).
inline int labelRowTop(int row) { return kFirstRowTop + kRowPitch * row; }

// The texts of one row of a view, as its page table holds them.
using TableRow = std::array<std::string, kTableColumns>;

// The texts of a view, whole: rows from 1, columns 1..9, column 1 the row
// number. A long list's rows are made from the lists when asked for, so a
// report of a million rows is not held again as texts for each view.
class PageTable {
 public:
  PageTable() = default;
  // Rows 1..count, row r made by rowAt(r - 1).
  PageTable(std::size_t count, std::function<TableRow(std::size_t)> rowAt)
      : madeCount_(count), rowAt_(std::move(rowAt)) {}

  int rowCount() const { return static_cast<int>(rowAt_ ? madeCount_ : rows_.size()); }
  std::string cell(int column, int row) const;
  void addRow(TableRow row) { rows_.push_back(std::move(row)); }
  TableRow row(int row) const {
    const auto index = static_cast<std::size_t>(row - 1);
    return rowAt_ ? rowAt_(index) : rows_[index];
  }

 private:
  std::vector<TableRow> rows_;
  std::size_t madeCount_ = 0;
  std::function<TableRow(std::size_t)> rowAt_;
};

TableRow projectTableRow(std::size_t item, const ReportRow& row);
TableRow summaryTableRow(std::size_t item, const SummaryRow& row);
TableRow drawingListTableRow(std::size_t item, const DrawingListRow& row);

PageTable projectPageTable(const std::vector<ReportRow>& rows);
PageTable summaryPageTable(const std::vector<SummaryRow>& rows);
// The material list with its masses (blank where not known; without masses, blank throughout).
PageTable materialsPageTable(const std::vector<MaterialLine>& lines, const std::vector<MaterialMass>& masses = {});
PageTable drawingListPageTable(const std::vector<DrawingListRow>& rows);
// A row for every piece and every offcut, as CutPlan.csv has them.
PageTable cuttingPageTable(const CutPlan& plan);

struct ScrollBarState {
  bool enabled = true;
  int minimum = 1;
  int maximum = 1;  // may lie below the minimum when the list fits on one page
  int value = 1;
  int largeChange = kLargeChange;
  int smallChange = 1;
};

// What the window shows; the lists it is built from are handed in.
class ReportView {
 public:
  ReportView();

  // Shows a list with its layout from the first page: the scroll bar at 1
  // and enabled, then the first page.
  void showProject(const std::vector<ReportRow>& rows);
  void showSummary(const std::vector<SummaryRow>& rows);
  // The material list with its masses; the total and what it leaves out stand at its foot.
  void showMaterials(const std::vector<MaterialLine>& lines, const TakeOff& takeOff);
  void showDrawingList(const std::vector<DrawingListRow>& rows);
  // The same from tables made elsewhere (rows made when asked for).
  void showProjectTable(PageTable table);
  void showSummaryTable(PageTable table);
  void showMaterialsTable(PageTable table, const TakeOff& takeOff);
  void showDrawingListTable(PageTable table);
  // Shows nothing: the window before its first report.
  void clear();
  // The cutting plan; the foot line sums up its sections.
  void showCutting(const CutPlan& plan, UnitSystem units);

  // Shows the 27 rows of the table from row `first` on; the scroll bar's
  // range follows the table, and is disabled for a table of one page. Rows
  // below the last data row keep what they showed.
  void ShowReportPage(int first);

  const std::string& reportKind() const { return reportKind_; }
  const ViewLayout& layout() const { return *layout_; }
  const PageTable& pageTable() const { return pageTable_; }
  int pageRowCount() const { return pageTable_.rowCount(); }
  const ScrollBarState& scrollBar() const { return scrollBar_; }
  // The text of label row 1..27, column 1..9 (with its blanks).
  const std::string& label(int row, int column) const;
  // The material list's foot: its total mass, and the banner of masses it
  // leaves out (empty when all are known); both empty on the other lists.
  const std::string& totalLine() const { return totalLine_; }
  const std::string& massBanner() const { return massBanner_; }
  // Load to Excel is offered for every list but the project's.
  // (The cutting plan has its own file, CutPlan.csv, written by a project run.)
  bool loadToExcelEnabled() const { return reportKind_ != kProjectKind && reportKind_ != kCuttingKind; }

  void setNumberFormat(NumberFormat format) { numberFormat_ = std::move(format); }

 private:
  void show(std::string_view kind, const ViewLayout& layout, PageTable table);

  std::string reportKind_;
  const ViewLayout* layout_;
  PageTable pageTable_;
  ScrollBarState scrollBar_;
  std::array<std::array<std::string, kTableColumns>, kGridRows> labels_{};
  NumberFormat numberFormat_;
  std::string totalLine_;
  std::string massBanner_;
};

// "Steel Section Type = <standard>, Dimension Units = <units>".
std::string steelAndUnitsBanner(SteelStandard steel, UnitSystem units);

}  // namespace korvath
