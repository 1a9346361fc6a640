#pragma once
// A cutting plan: the pieces of every section planned on its stock bars,
// and what could not be planned. Lengths are in the unit system's length
// unit (millimetres or inches); the kerf and trims are those of
// cutting_stock.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cutting/stock_list.h"
#include "ground/unit_system.h"

namespace korvath {

struct PieceToCut {
  std::string materialId;
  std::string section;  // the size: what the pieces of one plan share
  double length = 0;
  std::string mark;    // what the shop writes on the piece
  std::string source;  // where it came from, for a problem line ("line 7")
  bool operator==(const PieceToCut&) const = default;
};

struct CutProblem {
  std::string source;
  std::string text;
  bool operator==(const CutProblem&) const = default;
};

struct PlannedBar {
  double stockLength = 0;
  std::vector<std::size_t> pieces;  // into the section's pieces, in cutting order
  double offcut = 0;
  bool remnant = false;  // the offcut is kept (as long as the shortest remnant or longer)
};

struct SectionCutPlan {
  std::string materialId;
  std::string section;
  StockRule stock;
  std::vector<PieceToCut> pieces;
  std::vector<PlannedBar> bars;
  double lowerBound = 0;
  std::int64_t boundBars = 0;

  std::int64_t barsAboveBound() const { return static_cast<std::int64_t>(bars.size()) - boundBars; }
  // Where the piece starts on its bar: after the trim and the pieces before it with their kerfs.
  double piecePosition(const PlannedBar& bar, std::size_t place) const;
};

struct CutPlan {
  std::vector<SectionCutPlan> sections;  // in the order their first pieces came
  std::vector<CutProblem> problems;
};

// The stock rule of a material, nothing when it has none.
using StockLookup = std::function<std::optional<StockRule>(const std::string& materialId, const std::string& section)>;

// Plans every section of the pieces. A section without stock, and a piece
// longer than every bar of its section can hold, are problems and are not cut.
CutPlan PlanCuts(const std::vector<PieceToCut>& pieces, const StockLookup& stockFor);

// The figures of a section's summary.
struct SectionSummary {
  std::size_t pieces = 0;
  double pieceLength = 0;
  std::vector<std::pair<double, std::size_t>> barsByStock;  // stock length and how many, longest first
  double stockBought = 0;
  double lowerBound = 0;
  std::int64_t boundBars = 0;
  std::int64_t barsAboveBound = 0;
  double wastePercent = 0;  // kerfs, trims and scrap over the stock bought
  std::size_t remnants = 0;
  double remnantLength = 0;
};
SectionSummary summariseSection(const SectionCutPlan& plan);

// "proven minimum", "1 bar above the lower bound", "2 bars above the lower bound".
std::string boundResultText(std::int64_t barsAboveBound);
// "3 x 12000 + 1 x 6000"
std::string barsByStockText(const SectionSummary& summary);

// The summary as a table: a title row, then one row a section.
std::vector<std::vector<std::string>> summaryTable(const CutPlan& plan);

// CutPlan.csv: a title row, then a row for each piece cut (BAR, SECTION, ID,
// STOCK LENGTH, POSITION, LENGTH, MARK) and for each bar's offcut (MARK
// "REMNANT" or "SCRAP"), texts quoted and numbers bare, lines ending CR LF.
std::string cutPlanCsv(const CutPlan& plan);

// A length as the plan writes it: plain digits, at most three decimals.
std::string lengthText(double length);
// "mm" or "in"
std::string_view lengthUnitText(UnitSystem units);

}  // namespace korvath
