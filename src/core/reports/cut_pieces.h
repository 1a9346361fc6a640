#pragma once
// The pieces a project's steel is cut into: for every support drawn, each
// linear member line of its parts list (MTRS or FT) is one piece, at the
// length its drawing is made with, as many times as the support is wanted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cutting/cut_plan.h"
#include "cutting/stock_list.h"
#include "ground/report_row.h"
#include "ground/unit_system.h"
#include "parts/report_parts.h"
#include "reports/aggregation.h"

namespace korvath {

// A support that was drawn: its row, how many of it, and the drawing's number.
struct DrawnSupport {
  std::string item;  // the row of the project's list, for the mark
  std::string supportNumber;
  SupportLengths written;
  std::int64_t quantity = 0;
  std::string drawingNumber;
};

// The pieces, marked "<parts-list item> / <support number> / <drawing number>",
// each naming the item it comes from for a problem line. A "VAR" line is as
// long as the drawing's member length total and its allowance; any other line
// as its quantity (metres or feet) in millimetres or inches; "SELECTED SIZE"
// is the standard's own size.
std::vector<PieceToCut> CutPiecesOf(const std::vector<DrawnSupport>& supports, const PathFinder& pathFinder,
                                    const std::filesystem::path& baseFolder, UnitSystem units,
                                    DrawnLengthsPort* drawnLengths);

// The project's plan: its pieces on the stock of StockLengths.csv.
CutPlan PlanProjectCuts(const std::vector<DrawnSupport>& supports, const PathFinder& pathFinder,
                        const std::filesystem::path& baseFolder, UnitSystem units, DrawnLengthsPort* drawnLengths,
                        UserInterface& ui);

// A parts-list line counted in length (MTRS or FT).
bool isLinearMaterial(const MaterialLine& line);

}  // namespace korvath
