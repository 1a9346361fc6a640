/*
 * Turns drawn supports into the pieces of steel to be cut, then plans those pieces on stock
 * lengths. CutPiecesOf reads each support's parts list and keeps only the lines measured in MTRS
 * or FT. For each such line it makes one piece per wanted support, its length taken either from
 * the drawn member lengths or from the line's quantity scaled to millimetres or inches.
 * PlanProjectCuts loads the stock list and hands those pieces to PlanCuts, with a rule lookup by
 * material id and section.
 */
#include "reports/cut_pieces.h"

#include "catalogue/series_lengths.h"
#include "ground/value_reader.h"
#include "parts/selected_sizes.h"
#include "parts/variable_length.h"

namespace korvath {

// Blanks are trimmed so padded units still match; the comparison is exact, so any other text,
// lowercase included, is not linear.
bool isLinearMaterial(const MaterialLine& line) {
  const std::string_view units = trimBlanks(line.units);
  return units == "MTRS" || units == "FT";
}

std::vector<PieceToCut> CutPiecesOf(const std::vector<DrawnSupport>& supports, const PathFinder& pathFinder,
                                    const std::filesystem::path& baseFolder, UnitSystem units,
                                    DrawnLengthsPort* drawnLengths) {
  ReportPartsReader reader(pathFinder, baseFolder, units);
  SelectedSizes selectedSizes(baseFolder, units);
  // A quantity of 2.5 MTRS becomes 2500 in the metric system; 3 FT becomes 36 in the inch system.
  const double perQuantity = units == UnitSystem::Metric ? 1000.0 : 12.0;  // metres or feet to the length unit
  std::vector<PieceToCut> pieces;
  for (const DrawnSupport& support : supports) {
    const PartsListLines* list = reader.listFor(support.supportNumber);
    // A support without a parts list, or wanted zero or fewer times, gives no pieces.
    if (!list || support.quantity <= 0) continue;
    // When a port is given, the lengths the drawing is actually made with replace the lengths
    // written in the report.
    const SupportLengths drawn =
        drawnLengths ? drawnLengths->drawnLengths(support.supportNumber, support.written) : support.written;
    for (const MaterialLine& line : list->lines) {
      if (!isLinearMaterial(line)) continue;
      PieceToCut piece;
      piece.materialId = std::string(trimBlanks(line.materialId));
      piece.section = std::string(trimBlanks(line.size));
      // The selected-size marker takes the size chosen for this support; when none is chosen the
      // section keeps the marker text.
      if (piece.section == kSelectedSize)
        if (std::optional<std::string> size = selectedSizes.of(support.supportNumber)) piece.section = *size;
      // A variable line is the drawn member total plus the number at the start of its allowance,
      // e.g. a total of 1200 and an allowance of "50" give 1250.
      piece.length = isVariableQuantity(line.quantity)
                         ? MemberLengthTotal(support.supportNumber, drawn.l, drawn.h, drawn.l1, drawn.l2) +
                               LeadingNumber(line.lengthAllowance)
                         : LeadingNumber(line.quantity) * perQuantity;
      piece.mark = std::string(trimBlanks(line.item)) + " / " + support.supportNumber;
      if (!support.drawingNumber.empty()) piece.mark += " / " + support.drawingNumber;
      piece.source = "item " + support.item + " " + support.supportNumber;
      // Every copy is the same piece, so a support wanted 3 times adds three identical entries for
      // this line.
      for (std::int64_t n = 0; n < support.quantity; ++n) pieces.push_back(piece);
    }
  }
  return pieces;
}

CutPlan PlanProjectCuts(const std::vector<DrawnSupport>& supports, const PathFinder& pathFinder,
                        const std::filesystem::path& baseFolder, UnitSystem units, DrawnLengthsPort* drawnLengths,
                        UserInterface& ui) {
  const StockList stock = LoadStockLengths(baseFolder, ui);
  // The lookup reads the loaded stock for the project's unit system by material id and section.
  return PlanCuts(CutPiecesOf(supports, pathFinder, baseFolder, units, drawnLengths),
                  [&](const std::string& id, const std::string& section) { return stock.ruleFor(units, id, section); });
}

}  // namespace korvath
