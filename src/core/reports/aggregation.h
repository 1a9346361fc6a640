#pragma once
// The three project lists built from a report's rows: the summary of distinct
// supports with their quantities in sort-order-file order, the drawing list,
// and the material list merged from every row's parts list in master-index
// order. Every build starts from nothing; duplicates are found by hashing,
// with the same keep-or-drop decisions in the same order as a scan of every
// kept entry, and without a limit on the number of rows or entries.
#include <filesystem>
#include <functional>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "catalogue/support_list.h"
#include "data/reference_lists.h"
#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "parts/material_line.h"
#include "parts/report_parts.h"
#include "reports/report_file.h"
#include "reports/report_problems.h"

namespace korvath {

struct SummaryRow {
  std::string supportNumber;
  std::string lengthL;
  std::string lengthH;
  std::string lengthL1;
  std::string lengthL2;
  std::string customNote;
  std::string quantity;          // report rows equal to this one, a whole number
  std::string shortDescription;  // the series description

  bool operator==(const SummaryRow&) const = default;
};

struct DrawingListRow {
  std::string supportNumber;
  std::string drawingTitle;
  bool operator==(const DrawingListRow&) const = default;
};

// --- Summary ---
// Distinct rows in first-appearance order: equal in all seven fields is a
// duplicate; a row whose seven fields are all empty is dropped.
std::vector<SummaryRow> DetermineUniqueItems(const std::vector<ReportRow>& rows);
// Each distinct row's quantity: report rows equal in the six file fields.
void TotalUniqueItems(std::vector<SummaryRow>& unique, const std::vector<ReportRow>& rows);
// For each value of SortOrderFile.txt in order, the distinct rows of that
// drawing number; numbers not in the file are left out, numbers listed twice
// are placed twice. An unreadable file shows "An error has occured at Load
// Sort Order File" and places nothing.
std::vector<SummaryRow> SortInSortOrder(const std::vector<SummaryRow>& unique, const std::filesystem::path& baseFolder,
                                        UserInterface& ui);
// The support numbers of SortOrderFile.txt in file order. An unreadable file
// shows "An error has occured at Load Sort Order File" and gives nothing.
std::vector<std::string> LoadSortOrderFile(const std::filesystem::path& baseFolder, UserInterface& ui);
// The same without a message: nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadSortOrderFile(const std::filesystem::path& baseFolder);
// The summary before its texts: each distinct report row (the position of its
// first occurrence) with the number of rows equal to it, in summary order.
// The same rows and counts as DetermineUniqueItems, TotalUniqueItems and
// SortInSortOrder give (rows of one drawing number carry one description),
// in one pass that copies no texts.
struct SummaryPlace {
  std::size_t row = 0;
  std::int64_t count = 0;
  bool operator==(const SummaryPlace&) const = default;
};
// `going`, when given, is asked every few thousand rows; false stops the
// work (what it gives is then of no use).
std::vector<SummaryPlace> PlaceSummary(const std::vector<ReportRow>& rows, const std::vector<std::string>& sortOrder,
                                       const std::function<bool()>& going = {});

// The summary of report rows as places into them: the sort-order file and
// the short support list are read as BuildSummary reads them, and each
// summary row is made when asked for, so a report of a million rows is never
// held twice.
class PlacedSummary {
 public:
  PlacedSummary(const std::vector<ReportRow>& rows, SupportLists& lists, const std::filesystem::path& baseFolder,
                UserInterface& ui);
  std::size_t size() const { return places_.size(); }
  // Row i (from 0) as BuildSummary gives it.
  SummaryRow row(std::size_t i) const;

 private:
  const std::vector<ReportRow>& rows_;
  std::vector<SummaryPlace> places_;
  SeriesDescriptions descriptions_;
};

// All three, then the series descriptions from the short support list.
std::vector<SummaryRow> BuildSummary(const std::vector<ReportRow>& rows, SupportLists& lists,
                                     const std::filesystem::path& baseFolder, UserInterface& ui);

// --- Drawing list ---
// The title of each standard code (first eight characters of a support-list
// entry), the last entry winning.
class DrawingTitles {
 public:
  DrawingTitles() = default;
  explicit DrawingTitles(const SupportLists& lists);
  // As BuildDrawingList reads them: the counter reread into
  // outputDrawingNumber, then the support list.
  static DrawingTitles load(SupportLists& lists, std::string& outputDrawingNumber,
                            const std::filesystem::path& baseFolder, UserInterface& ui);
  // The title for a drawing number's standard; empty when none.
  std::string find(std::string_view supportNumber) const;

 private:
  std::unordered_map<std::string, std::string> titles_;
};

// Rereads the drawing-number counter into outputDrawingNumber and the support
// list; each summary row's title is the description of the last entry of its
// standard code.
std::vector<DrawingListRow> BuildDrawingList(const std::vector<SummaryRow>& summary, SupportLists& lists,
                                             std::string& outputDrawingNumber,
                                             const std::filesystem::path& baseFolder, UserInterface& ui);

// --- Material list ---
struct MaterialListSettings {
  UnitSystem units = UnitSystem::Metric;
  SteelStandard steel = SteelStandard::UK;
};

// The lengths a support is drawn with when a report row gives `written`: the
// lengths its standard leaves open take the row's values (the standard's
// maximum where the row leaves one empty), the others none. The application
// layer, which sets standards up, answers this; without it a row's lengths
// count as written.
class DrawnLengthsPort {
 public:
  virtual ~DrawnLengthsPort() = default;
  virtual SupportLengths drawnLengths(const std::string& supportNumber, const SupportLengths& written) = 0;
  // The lengths of `written` above the standard's maxima, as the project tool
  // names them ("L 2600 ABOVE MAXIMUM 1500"); empty when there are none.
  virtual std::string lengthsAboveMaximum(const std::string&, const SupportLengths&) { return {}; }
};

// What a material list may use beyond the rows and the data tree.
struct MaterialListSources {
  DrawnLengthsPort* drawnLengths = nullptr;
  ReportProblems* problems = nullptr;  // receives the materials the master index does not hold
};
// Every row's parts-list lines, in report order.
std::vector<MaterialLine> MakeRandumListing(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const std::filesystem::path& baseFolder, UnitSystem units,
                                            UserInterface& ui);
// One line per material (same ID, size and description), first appearance
// first; a line naming no material at all is dropped.
std::vector<MaterialLine> DetermineUniqueItemsMatList(const std::vector<MaterialLine>& raw);
// Sums the quantities exactly (decimal, no binary noise), gives US section
// names with the US standard, and lifts totals below 0.01. In the inch
// system the lists already hold feet and square feet: FT and SQ FT totals
// are written as summed, after one blank.
void TotalUniqueItemsMatList(std::vector<MaterialLine>& unique, const std::vector<MaterialLine>& raw,
                             const MaterialListSettings& settings, const ReferenceLists& references);
// A size as the material list shows it under the US standard: a UK section
// name of the equivalents list becomes its US name (with an inch mark unless
// it starts "W", "HP" or "MC"), each entry applied to the result of those before.
std::string UsSectionName(const std::string& size, const ReferenceLists& references);
// The lines in master-index order with the index's material standard; lines
// whose ID is not in the index are left out.
std::vector<MaterialLine> SortInMasterMaterialsIndex(const std::vector<MaterialLine>& unique,
                                                     const std::filesystem::path& baseFolder, UserInterface& ui);
// The four steps; with the US standard the section equivalents are reread
// first. Rows of the same drawing drawn with the same lengths are gathered
// first, so every distinct support's parts list is worked once, whatever the
// number of rows; each "VAR" line takes the quantity its drawing's material
// table gives.
std::vector<MaterialLine> BuildMaterialList(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const MaterialListSettings& settings, ReferenceLists& references,
                                            const std::filesystem::path& baseFolder, UserInterface& ui,
                                            const MaterialListSources& sources = {});

}  // namespace korvath
