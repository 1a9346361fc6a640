#pragma once
// The three project lists built from a report's rows: the summary of distinct
// supports with their quantities in sort-order-file order, the drawing list,
// and the material list merged from every row's parts list in master-index
// order. Every build starts from nothing; duplicates are found by hashing,
// with the same keep-or-drop decisions in the same order as a scan of every
// kept entry, and without a limit on the number of rows or entries.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/support_list.h"
#include "data/reference_lists.h"
#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "parts/material_line.h"
#include "parts/report_parts.h"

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
// All three, then the series descriptions from the short support list.
std::vector<SummaryRow> BuildSummary(const std::vector<ReportRow>& rows, SupportLists& lists,
                                     const std::filesystem::path& baseFolder, UserInterface& ui);

// --- Drawing list ---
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
// Every row's parts-list lines, in report order.
std::vector<MaterialLine> MakeRandumListing(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const std::filesystem::path& baseFolder, UnitSystem units,
                                            UserInterface& ui);
// One line per material (same ID, size and description), first appearance
// first; a line naming no material at all is dropped.
std::vector<MaterialLine> DetermineUniqueItemsMatList(const std::vector<MaterialLine>& raw);
// Sums the quantities, converts feet and square feet in the inch system,
// gives US section names with the US standard, and lifts totals below 0.01.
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
// The four steps; with the US standard the section equivalents are reread first.
std::vector<MaterialLine> BuildMaterialList(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const MaterialListSettings& settings, ReferenceLists& references,
                                            const std::filesystem::path& baseFolder, UserInterface& ui);

}  // namespace korvath
