/*
 * Turns the report lists into page tables of whole texts, one per list kind, each paired with a
 * fixed column layout, and keeps the reports window's state in a ReportView. Every show call
 * builds or takes a table and passes through show, which resets the kind, layout, foot texts,
 * labels and scroll bar and then draws page 1. The material and cutting calls therefore set their
 * foot texts only after that reset. ShowReportPage copies up to 27 table rows into the label grid,
 * padding and cutting each text by the layout. On the material list it also reformats quantities
 * and masses with the view's number format.
 */
#include "reports/report_views.h"

#include <algorithm>
#include <utility>

#include "ground/value_reader.h"
#include "reports/mass_texts.h"

namespace korvath {
namespace {

// How many characters a project or summary label keeps on screen; layouts with 0 show their texts
// whole.
constexpr int kProjectCut = 31;
constexpr int kSummaryCut = 27;
// Columns of the material list's page table, counted from 1 with the item number in column 1.
constexpr int kUnitsColumn = 7;
constexpr int kQuantityColumn = 6;
// The unit mass to the gram, the line's mass to ten grams (or the same in pounds).
constexpr std::pair<int, int> kMassColumns[] = {{8, 3}, {9, 2}};

// The first `count` characters; a character of several UTF-8 bytes is never split.
std::string cutText(std::string_view text, std::size_t count) {
  // A count of 0 is the layout's "not cut". Otherwise a character is counted at each lead byte
  // (any byte not of the form 10xxxxxx), and the text is cut just before the lead byte of
  // character count + 1, so the trailing bytes of the last kept character stay with it. With count
  // 2 and a text whose first character takes two bytes, followed by "nit", the cut falls at byte 3
  // and keeps two characters.
  if (count == 0) return std::string(text);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (characters == count) return std::string(text.substr(0, i));
      ++characters;
    }
  }
  return std::string(text);
}

// The table holds the texts whole: the files written from it carry full
// notes; only the labels on screen are cut.
template <typename... Texts>
std::array<std::string, kTableColumns> tableRow(std::size_t number, const Texts&... texts) {
  // Column 1 (index 0) carries the item number, and the texts fill columns 2 onward in argument
  // order through the comma fold, which runs left to right. Columns after the last text stay
  // empty; the project row passes seven texts, so its column 9 stays empty.
  std::array<std::string, kTableColumns> row{};
  row[0] = std::to_string(number);
  std::size_t column = 1;
  ((row[column++] = texts), ...);
  return row;
}

}  // namespace

// Built once, on the first call; views keep a pointer to the layout, and static storage keeps that
// pointer valid for the program's life.
const ViewLayout& projectLayout() {
  static const ViewLayout layout{{{"ITEM", 600, ColumnAlign::Centre},
                                  {"SUPPORT", 2000, ColumnAlign::Centre},
                                  {"SHORT DESCRIPTION", 3500, ColumnAlign::Left},
                                  {"L=", 1000, ColumnAlign::Right},
                                  {"H=", 1000, ColumnAlign::Right},
                                  {"L1=", 1000, ColumnAlign::Right},
                                  {"L2=", 1000, ColumnAlign::Right},
                                  {"CUSTOM NOTE", 3500, ColumnAlign::Left}},
                                 kProjectCut};
  return layout;
}

// The project columns plus QTY, with both text columns 500 twips narrower and labels cut to 27
// characters.
const ViewLayout& summaryLayout() {
  static const ViewLayout layout{{{"ITEM", 600, ColumnAlign::Centre},
                                  {"SUPPORT", 2000, ColumnAlign::Centre},
                                  {"SHORT DESC", 3000, ColumnAlign::Left},
                                  {"L=", 1000, ColumnAlign::Right},
                                  {"H=", 1000, ColumnAlign::Right},
                                  {"L1=", 1000, ColumnAlign::Right},
                                  {"L2=", 1000, ColumnAlign::Right},
                                  {"QTY", 1000, ColumnAlign::Right},
                                  {"CUSTOM NOTE", 3000, ColumnAlign::Left}},
                                 kSummaryCut};
  return layout;
}

const ViewLayout& materialsLayout() {
  // The two mass columns take their room from the two wide text columns before QTY.
  static const ViewLayout layout{{{"ITEM", 600, ColumnAlign::Centre},
                                  {"ID", 600, ColumnAlign::Centre},
                                  {"SIZE", 1970, ColumnAlign::Left},
                                  {"DESCRIPTION", 3000, ColumnAlign::Left},
                                  {"SPECIFICATION", 3600, ColumnAlign::Left},
                                  {"QTY", 1000, ColumnAlign::Right},
                                  {"UNITS", 900, ColumnAlign::Left},
                                  {"UNIT MASS", 1000, ColumnAlign::Right},
                                  {"MASS", 1100, ColumnAlign::Right}},
                                 0};
  return layout;
}

const ViewLayout& drawingListLayout() {
  static const ViewLayout layout{{{"ITEM", 600, ColumnAlign::Centre},
                                  {"SUPPORT", 2000, ColumnAlign::Centre},
                                  {"TITLE", 9000, ColumnAlign::Left}},
                                 0};
  return layout;
}

const ViewLayout& cuttingLayout() {
  static const ViewLayout layout{{{"ITEM", 600, ColumnAlign::Centre},
                                  {"SECTION", 2600, ColumnAlign::Left},
                                  {"ID", 600, ColumnAlign::Centre},
                                  {"BAR", 700, ColumnAlign::Right},
                                  {"STOCK", 1100, ColumnAlign::Right},
                                  {"POSITION", 1000, ColumnAlign::Right},
                                  {"LENGTH", 1100, ColumnAlign::Right},
                                  {"MARK", 5500, ColumnAlign::Left}},
                                 0};
  return layout;
}

// Each left edge is the previous left plus that column's width plus kColumnGap. For the drawing
// list (600, 2000, 9000) this gives 0, 612.5 and 2625.
std::vector<double> columnLefts(const ViewLayout& layout) {
  std::vector<double> lefts;
  double left = 0;
  for (const ViewColumn& column : layout.columns) {
    lefts.push_back(left);
    left += column.width + kColumnGap;
  }
  return lefts;
}

// For the drawing list the rules fall at 612.5, 2625 and 11625 (2625 + 9000). The guard keeps
// back() from being read on a layout without columns.
std::vector<double> verticalRules(const ViewLayout& layout) {
  std::vector<double> lefts = columnLefts(layout);
  if (lefts.empty()) return {};
  std::vector<double> rules(lefts.begin() + 1, lefts.end());
  rules.push_back(lefts.back() + layout.columns.back().width);
  return rules;
}

std::string PageTable::cell(int column, int row) const {
  // Columns come before rows here, both counted from 1; any index outside the table or outside
  // 1..9 gives an empty text instead of reaching row().
  if (row < 1 || row > rowCount() || column < 1 || column > kTableColumns) return {};
  return this->row(row)[static_cast<std::size_t>(column - 1)];
}

TableRow projectTableRow(std::size_t item, const ReportRow& r) {
  return tableRow(item, r.supportNumber, r.shortDescription, r.lengthL, r.lengthH, r.lengthL1, r.lengthL2,
                  r.customNote);
}

// Rows are numbered from 1 in list order and all held as texts, unlike tables whose rows are made
// on demand.
PageTable projectPageTable(const std::vector<ReportRow>& rows) {
  PageTable table;
  std::size_t number = 0;
  for (const ReportRow& r : rows) table.addRow(projectTableRow(++number, r));
  return table;
}

TableRow summaryTableRow(std::size_t item, const SummaryRow& r) {
  return tableRow(item, r.supportNumber, r.shortDescription, r.lengthL, r.lengthH, r.lengthL1, r.lengthL2, r.quantity,
                  r.customNote);
}

TableRow drawingListTableRow(std::size_t item, const DrawingListRow& r) {
  return tableRow(item, r.supportNumber, r.drawingTitle);
}

PageTable summaryPageTable(const std::vector<SummaryRow>& rows) {
  PageTable table;
  std::size_t number = 0;
  for (const SummaryRow& r : rows) table.addRow(summaryTableRow(++number, r));
  return table;
}

PageTable materialsPageTable(const std::vector<MaterialLine>& lines, const std::vector<MaterialMass>& masses) {
  PageTable table;
  std::size_t number = 0;
  for (const MaterialLine& l : lines) {
    // Masses are paired with lines by position: line k takes masses[k], read before the item
    // number is counted up, and a line past the end of masses takes a default MaterialMass.
    const MaterialMass mass = number < masses.size() ? masses[number] : MaterialMass{};
    table.addRow(tableRow(++number, l.materialId, l.size, l.description, l.materialGrade, l.quantity, l.units,
                          massCell(mass.unitMass), massCell(mass.mass)));
  }
  return table;
}

PageTable drawingListPageTable(const std::vector<DrawingListRow>& rows) {
  PageTable table;
  std::size_t number = 0;
  for (const DrawingListRow& r : rows) table.addRow(drawingListTableRow(++number, r));
  return table;
}

// Starts on the project kind and layout, so layout_ is never null, even before clear() or a first
// report.
ReportView::ReportView() : reportKind_(kProjectKind), layout_(&projectLayout()) {}

// Item numbers run on through all sections, while bar numbers restart at 1 in each section. A
// bar's pieces hold indices into the section's pieces, each giving a row at positions 1, 2 and so
// on, and the offcut follows as one more row: a bar of two pieces gives positions 1, 2 and 3, the
// last marked REMNANT or SCRAP.
PageTable cuttingPageTable(const CutPlan& plan) {
  PageTable table;
  std::size_t number = 0;
  for (const SectionCutPlan& section : plan.sections)
    for (std::size_t b = 0; b < section.bars.size(); ++b) {
      const PlannedBar& bar = section.bars[b];
      const auto add = [&](std::size_t position, double length, const std::string& mark) {
        table.addRow(tableRow(++number, section.section, section.materialId, std::to_string(b + 1),
                              lengthText(bar.stockLength), std::to_string(position), lengthText(length), mark));
      };
      for (std::size_t p = 0; p < bar.pieces.size(); ++p)
        add(p + 1, section.pieces[bar.pieces[p]].length, section.pieces[bar.pieces[p]].mark);
      add(bar.pieces.size() + 1, bar.offcut, bar.remnant ? "REMNANT" : "SCRAP");
    }
  return table;
}

void ReportView::show(std::string_view kind, const ViewLayout& layout, PageTable table) {
  reportKind_ = std::string(kind);
  layout_ = &layout;
  totalLine_.clear();
  massBanner_.clear();
  pageTable_ = std::move(table);
  // The labels are blanked here because ShowReportPage leaves rows past the last data row
  // untouched; the scroll bar returns to its defaults, enabled among them.
  for (auto& row : labels_) row.fill({});
  scrollBar_ = ScrollBarState{};
  ShowReportPage(1);
}

void ReportView::showProject(const std::vector<ReportRow>& rows) { show(kProjectKind, projectLayout(), projectPageTable(rows)); }
void ReportView::showSummary(const std::vector<SummaryRow>& rows) {
  show(kSummaryKind, summaryLayout(), summaryPageTable(rows));
}
void ReportView::showMaterials(const std::vector<MaterialLine>& lines, const TakeOff& takeOff) {
  show(kMaterialListKind, materialsLayout(), materialsPageTable(lines, takeOff.materials));
  totalLine_ = totalMassText(takeOff, numberFormat_);
  massBanner_ = unknownMassBanner(takeOff);
}
void ReportView::showDrawingList(const std::vector<DrawingListRow>& rows) {
  show(kDrawingListKind, drawingListLayout(), drawingListPageTable(rows));
}
void ReportView::showProjectTable(PageTable table) { show(kProjectKind, projectLayout(), std::move(table)); }
void ReportView::showSummaryTable(PageTable table) { show(kSummaryKind, summaryLayout(), std::move(table)); }
void ReportView::showMaterialsTable(PageTable table, const TakeOff& takeOff) {
  show(kMaterialListKind, materialsLayout(), std::move(table));
  totalLine_ = totalMassText(takeOff, numberFormat_);
  massBanner_ = unknownMassBanner(takeOff);
}
void ReportView::showDrawingListTable(PageTable table) { show(kDrawingListKind, drawingListLayout(), std::move(table)); }
void ReportView::clear() { show(kProjectKind, projectLayout(), PageTable()); }

// A section counts as a proven minimum when barsAboveBound() is 0 or below: 3 sections on 10 bars,
// one of them above its bound, give "3 sections on 10 bars (lengths in ...); proven minimum in 2
// of 3". The banner gives the count of unplanned pieces but quotes only the first problem's text.
void ReportView::showCutting(const CutPlan& plan, UnitSystem units) {
  show(kCuttingKind, cuttingLayout(), cuttingPageTable(plan));
  std::size_t bars = 0, proven = 0;
  for (const SectionCutPlan& section : plan.sections) {
    bars += section.bars.size();
    if (section.barsAboveBound() <= 0) ++proven;
  }
  totalLine_ = std::to_string(plan.sections.size()) + " sections on " + std::to_string(bars) + " bars (lengths in " +
               std::string(lengthUnitText(units)) + "); proven minimum in " + std::to_string(proven) + " of " +
               std::to_string(plan.sections.size());
  if (!plan.problems.empty())
    massBanner_ = std::to_string(plan.problems.size()) + (plan.problems.size() == 1 ? " piece is" : " pieces are") +
                  " not planned: " + plan.problems.front().text;
}

void ReportView::ShowReportPage(int first) {
  const int count = pageRowCount();
  // With 100 rows the maximum is 100 - 26 = 74, whose page shows rows 74 to 100. With 27 rows or
  // fewer the bar is turned off and the maximum falls to 1 or below; within this class only show's
  // reset turns it back on.
  if (count < kGridRows + 1) scrollBar_.enabled = false;
  scrollBar_.minimum = 1;
  scrollBar_.maximum = count - (kGridRows - 1);
  scrollBar_.value = first;
  const int columns = static_cast<int>(layout_->columns.size());
  // Label row i takes table row r, starting at first (at least 1) and stopping after 27 rows or at
  // the table's end. Each row is fetched once per page, so a table that makes its rows on demand
  // makes only the shown ones.
  for (int r = std::max(first, 1), i = 1; r <= count && i <= kGridRows; ++r, ++i) {
    auto& labelRow = labels_[static_cast<std::size_t>(i - 1)];
    const TableRow cells = pageTable_.row(r);
    const auto cell = [&](int column) -> const std::string& { return cells[static_cast<std::size_t>(column - 1)]; };
    for (int c = 1; c <= kTableColumns; ++c) {
      std::string& label = labelRow[static_cast<std::size_t>(c - 1)];
      label.clear();
      if (c > columns) continue;
      label += ' ';
      label += cutText(cell(c), layout_->cut);
      label += ' ';
    }
    // On the material list, the quantity is reformatted unless the units are "NUMBER". Each
    // non-empty mass replaces its padded label with the leading number shown to 3 decimals (unit
    // mass) or 2 (mass), plus a trailing blank.
    if (reportKind_ != kMaterialListKind) continue;
    if (cell(kUnitsColumn) != "NUMBER")
      labelRow[kQuantityColumn - 1] = FormatReportNumber(cell(kQuantityColumn), numberFormat_);
    for (const auto& [column, decimals] : kMassColumns) {
      const std::string& mass = cell(column);
      if (!mass.empty()) labelRow[column - 1] = FormatNumber(LeadingNumber(mass), decimals, numberFormat_) + " ";
    }
  }
}

const std::string& ReportView::label(int row, int column) const {
  // Out-of-range requests get a reference to a static empty string, which stays valid after
  // return.
  static const std::string empty;
  if (row < 1 || row > kGridRows || column < 1 || column > kTableColumns) return empty;
  return labels_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string steelAndUnitsBanner(SteelStandard steel, UnitSystem units) {
  // Any standard other than US or EU is named United Kingdom.
  std::string name = steel == SteelStandard::US ? "United States" : steel == SteelStandard::EU ? "European" : "United Kingdom";
  return "Steel Section Type = " + name + ", Dimension Units = " + std::string(unitSystemText(units));
}

}  // namespace korvath
