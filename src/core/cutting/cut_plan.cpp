/*
 * Turns a flat list of pieces into cutting plans, one per material id and section pair, and then
 * renders those plans as a summary table and a CSV. PlanCuts looks up each pair's stock once and
 * records a problem for a pair with no stock, for a non-positive length and for a piece too long
 * for the bar. It then hands each section that kept pieces to the solver in integer ticks. Each
 * bar's piece numbers are indices into its own section's pieces. The summaries, the table and the
 * CSV all read plans that PlanCuts has already filled.
 */
#include "cutting/cut_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "cutting/cutting_stock.h"
#include "ground/csv_fields.h"
#include "ground/decimal_numbers.h"

namespace korvath {
namespace {

// The solver works in whole ticks of a thousandth of a length unit, so 2437.5 becomes 2437500 and
// sums of lengths and kerfs add up exactly.
constexpr double kTicksPerUnit = 1000.0;

// Rounds to the nearest tick, so 12.3456 becomes 12346 ticks and a length below half a tick
// becomes 0.
Ticks ticksOf(double length) { return static_cast<Ticks>(std::llround(length * kTicksPerUnit)); }
double unitsOf(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerUnit; }

// A text field of the plan, written as the program's other lists write theirs.
std::string csvText(std::string_view text) {
  std::string out;
  // Quotes the field always, so every text column is quoted even when it needs no quoting.
  appendCsvField(out, text, CsvQuoting::Always);
  return out;
}

// Job pieces are pushed in the same order as plan.pieces, so the solver's piece indices can be
// copied into each bar unchanged.
void planSection(SectionCutPlan& plan) {
  CuttingJob job;
  for (const PieceToCut& piece : plan.pieces) job.pieces.push_back(ticksOf(piece.length));
  for (double length : plan.stock.lengths) job.stock.push_back(ticksOf(length));
  job.kerf = ticksOf(plan.stock.kerf);
  job.trim = ticksOf(plan.stock.trim);
  const CuttingSolution solution = SolveCuttingStock(job);
  const Ticks keepable = ticksOf(plan.stock.shortestRemnant);
  for (const CutBarPlan& bar : solution.bars) {
    PlannedBar planned;
    planned.stockLength = unitsOf(bar.stock);
    planned.pieces = bar.pieces;
    planned.offcut = unitsOf(bar.offcut);
    // A zero offcut is never a remnant. Otherwise the test runs in ticks: with a shortest remnant
    // of 500, an offcut of 499.999 (499999 ticks) is scrap.
    planned.remnant = bar.offcut > 0 && bar.offcut >= keepable;
    plan.bars.push_back(std::move(planned));
  }
  plan.lowerBound = solution.lowerBound;
  plan.boundBars = solution.boundBars;
}

}  // namespace

std::string lengthText(double length) { return plainNumber(std::round(length * kTicksPerUnit) / kTicksPerUnit); }

std::string_view lengthUnitText(UnitSystem units) { return units == UnitSystem::Metric ? "mm" : "in"; }

// Sums in ticks: trim, then length plus kerf for each earlier piece. With trim 5, kerf 3 and
// pieces of 1000 and 2000, place 2 gives 5 + 1003 + 2003 = 3011. A place past the bar's last piece
// stops at the end of the bar's pieces.
double SectionCutPlan::piecePosition(const PlannedBar& bar, std::size_t place) const {
  Ticks at = ticksOf(stock.trim);
  for (std::size_t i = 0; i < place && i < bar.pieces.size(); ++i)
    at += ticksOf(pieces[bar.pieces[i]].length) + ticksOf(stock.kerf);
  return unitsOf(at);
}

CutPlan PlanCuts(const std::vector<PieceToCut>& pieces, const StockLookup& stockFor) {
  CutPlan plan;
  // An empty optional marks a pair that was looked up and found without stock, so its later pieces
  // are skipped without another lookup or another problem line.
  std::map<std::pair<std::string, std::string>, std::optional<std::size_t>> sectionOf;
  for (const PieceToCut& piece : pieces) {
    const auto key = std::make_pair(piece.materialId, piece.section);
    // Only the first piece of a pair inserts an entry, so stockFor runs once for each pair.
    auto [at, added] = sectionOf.try_emplace(key);
    if (added) {
      if (std::optional<StockRule> rule = stockFor(piece.materialId, piece.section)) {
        at->second = plan.sections.size();
        plan.sections.push_back({piece.materialId, piece.section, *rule, {}, {}, 0, 0});
      } else {
        plan.problems.push_back({piece.source, "no stock is given for " +
                                                   (piece.materialId.empty() ? std::string() : piece.materialId + " ") +
                                                   piece.section + ": its pieces are not planned"});
      }
    }
    if (!at->second) continue;
    SectionCutPlan& section = plan.sections[*at->second];
    // A piece passes only if its length plus one kerf fits in the usable length of the last listed
    // stock length. This matches the solver's weight of length plus kerf for each piece.
    const Ticks longest = ticksOf(section.stock.lengths.back());
    const Ticks room = usableLength(longest, ticksOf(section.stock.trim));
    // The negated comparison also rejects NaN. The tick test rejects positive lengths too small to
    // survive rounding, such as 0.0004.
    if (!(piece.length > 0) || ticksOf(piece.length) <= 0) {
      plan.problems.push_back({piece.source, "the length " + lengthText(piece.length) + " of a piece of " +
                                                 piece.section + " is not a positive length"});
      continue;
    }
    // The message gives the longest piece that would fit, which is the room less one kerf.
    if (ticksOf(piece.length) + ticksOf(section.stock.kerf) > room) {
      plan.problems.push_back({piece.source, "a piece of " + piece.section + " " + lengthText(piece.length) +
                                                 " long is longer than every stock length can give (" +
                                                 lengthText(unitsOf(room - ticksOf(section.stock.kerf))) +
                                                 " from a bar of " + lengthText(section.stock.lengths.back()) +
                                                 "): it is not planned"});
      continue;
    }
    section.pieces.push_back(piece);
  }
  // Drops sections whose pieces were all rejected; the rest keep first-seen order. The indices
  // stored in sectionOf go stale here but are not read again.
  std::erase_if(plan.sections, [](const SectionCutPlan& section) { return section.pieces.empty(); });
  for (SectionCutPlan& section : plan.sections) planSection(section);
  return plan;
}

// Waste is stock bought less piece lengths and kept remnants, which leaves kerfs, trims and scrap.
// Two 6000 bars holding 10000 of pieces with a 1500 remnant give 500 / 12000, about 4.2 %. With no
// bars the waste stays 0.
SectionSummary summariseSection(const SectionCutPlan& plan) {
  SectionSummary summary;
  summary.pieces = plan.pieces.size();
  Ticks pieceTicks = 0, stockTicks = 0, remnantTicks = 0;
  for (const PieceToCut& piece : plan.pieces) pieceTicks += ticksOf(piece.length);
  // Sorted descending, so barsByStock lists the longest stock first.
  std::map<Ticks, std::size_t, std::greater<>> byStock;
  for (const PlannedBar& bar : plan.bars) {
    stockTicks += ticksOf(bar.stockLength);
    ++byStock[ticksOf(bar.stockLength)];
    if (bar.remnant) {
      ++summary.remnants;
      remnantTicks += ticksOf(bar.offcut);
    }
  }
  for (const auto& [length, count] : byStock) summary.barsByStock.emplace_back(unitsOf(length), count);
  summary.pieceLength = unitsOf(pieceTicks);
  summary.stockBought = unitsOf(stockTicks);
  summary.remnantLength = unitsOf(remnantTicks);
  summary.lowerBound = plan.lowerBound;
  summary.boundBars = plan.boundBars;
  summary.barsAboveBound = plan.barsAboveBound();
  if (stockTicks > 0)
    summary.wastePercent =
        100.0 * static_cast<double>(stockTicks - pieceTicks - remnantTicks) / static_cast<double>(stockTicks);
  return summary;
}

std::string boundResultText(std::int64_t barsAboveBound) {
  // A count at or below the bound reads as proven, so a negative count does not print.
  if (barsAboveBound <= 0) return "proven minimum";
  return std::to_string(barsAboveBound) + (barsAboveBound == 1 ? " bar" : " bars") + " above the lower bound";
}

std::string barsByStockText(const SectionSummary& summary) {
  std::string text;
  for (const auto& [length, count] : summary.barsByStock) {
    if (!text.empty()) text += " + ";
    text += std::to_string(count) + " x " + lengthText(length);
  }
  return text;
}

// The lower bound is shown to two decimals and the waste to one, next to the bound rounded up to
// whole bars.
std::vector<std::vector<std::string>> summaryTable(const CutPlan& plan) {
  std::vector<std::vector<std::string>> table{{"SECTION", "ID", "PIECES", "PIECE LENGTH", "BARS", "STOCK BOUGHT",
                                               "LOWER BOUND", "RESULT", "WASTE %", "REMNANTS KEPT"}};
  for (const SectionCutPlan& section : plan.sections) {
    const SectionSummary summary = summariseSection(section);
    table.push_back({section.section, section.materialId, std::to_string(summary.pieces),
                     lengthText(summary.pieceLength), barsByStockText(summary), lengthText(summary.stockBought),
                     plainNumber(std::round(summary.lowerBound * 100) / 100) + " (" +
                         std::to_string(summary.boundBars) + (summary.boundBars == 1 ? " bar)" : " bars)"),
                     boundResultText(summary.barsAboveBound), plainNumber(std::round(summary.wastePercent * 10) / 10),
                     std::to_string(summary.remnants) + " (" + lengthText(summary.remnantLength) + ")"});
  }
  return table;
}

// Bars are numbered from 1 again in each section. POSITION is the piece's place on its bar,
// counted from 1, and not its distance along the bar.
std::string cutPlanCsv(const CutPlan& plan) {
  std::string out = "\"BAR\",\"SECTION\",\"ID\",\"STOCK LENGTH\",\"POSITION\",\"LENGTH\",\"MARK\"\r\n";
  for (const SectionCutPlan& section : plan.sections) {
    for (std::size_t b = 0; b < section.bars.size(); ++b) {
      const PlannedBar& bar = section.bars[b];
      const std::string head = std::to_string(b + 1) + "," + csvText(section.section) + "," +
                               csvText(section.materialId) + "," + lengthText(bar.stockLength) + ",";
      for (std::size_t p = 0; p < bar.pieces.size(); ++p) {
        const PieceToCut& piece = section.pieces[bar.pieces[p]];
        out += head + std::to_string(p + 1) + "," + lengthText(piece.length) + "," + csvText(piece.mark) + "\r\n";
      }
      // Each bar ends with one offcut row numbered after its last piece, written even when the
      // offcut is 0.
      out += head + std::to_string(bar.pieces.size() + 1) + "," + lengthText(bar.offcut) + "," +
             csvText(bar.remnant ? "REMNANT" : "SCRAP") + "\r\n";
    }
  }
  return out;
}

}  // namespace korvath
