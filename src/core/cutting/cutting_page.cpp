/*
 * Draws a section's cutting plan onto a drawing surface, one page for each group of
 * kBarsPerCuttingPage bars. Every page carries a heading, the summary line and a note on kerf,
 * trim and remnant rules. Below these, each bar on the page is drawn as a strip. Strips share one
 * scale, set by the longest bar in the section, so bars compare across pages. Pieces sit where
 * piecePosition puts them, and the offcut ends where the far trim begins. Text width is estimated
 * from the character count, and labels that do not fit are shortened by fitted.
 */
#include "cutting/cutting_page.h"

#include <algorithm>
#include <cmath>

#include "ground/decimal_numbers.h"

namespace korvath {
namespace {

constexpr double kMargin = 12;
constexpr double kStripLeft = 42;
constexpr double kStripHeight = 7;
constexpr double kBarPitch = 13.5;
constexpr Rgb kPieceFill{214, 222, 235};
constexpr Rgb kRemnantFill{225, 240, 220};
constexpr Rgb kScrapFill{240, 226, 220};
// One point is 25.4 / 72, about 0.353 mm.
constexpr double kPointInMillimetres = 25.4 / 72;

// A text's width in millimetres, near enough to decide whether it fits: the
// surface measures in a fixed font of its own.
double textWidth(const std::string& text, double points) {
  // Allows 0.58 of the font size for each character: 10 characters at 7 pt come to about 14.3 mm.
  return static_cast<double>(text.size()) * 0.58 * points * kPointInMillimetres;
}

// Sets every text attribute before each print, so no earlier call can leave a different font,
// weight or colour behind.
void text(DrawingSurface& surface, double x, double top, const std::string& words, double points, bool bold) {
  surface.setFontName("Verdana");
  surface.setFontSize(points);
  surface.setBold(bold);
  surface.setTextColour(kBlack);
  surface.setCurrentPosition(x, top);
  surface.printText(words);
}

// The text cut to fit a width, with ".." when cut; empty when nothing fits.
std::string fitted(const std::string& words, double width, double points) {
  // With 7 pt text and a 10 mm width, each character takes about 1.43 mm, so room is 6 and the
  // result is 4 characters plus "..". Fewer than 4 characters of room gives nothing, since ".."
  // would leave almost no text.
  if (textWidth(words, points) <= width) return words;
  const double each = 0.58 * points * kPointInMillimetres;
  const auto room = static_cast<std::size_t>(std::max(0.0, width / each));
  return room < 4 ? std::string() : words.substr(0, room - 2) + "..";
}

// Fills first and outlines after, so the border is not painted over.
void box(DrawingSurface& surface, double left, double top, double right, double bottom, Rgb fill) {
  surface.fillRect(left, top, right, bottom, fill);
  surface.setPenWidth(1);
  surface.drawLine(left, top, right, top, kBlack);
  surface.drawLine(right, top, right, bottom, kBlack);
  surface.drawLine(right, bottom, left, bottom, kBlack);
  surface.drawLine(left, bottom, left, top, kBlack);
}

}  // namespace

std::size_t cuttingPagesOf(const SectionCutPlan& section) {
  // A section with no bars still gets one page; 25 bars take 3.
  return std::max<std::size_t>(1, (section.bars.size() + kBarsPerCuttingPage - 1) / kBarsPerCuttingPage);
}

std::string sectionSummaryText(const SectionCutPlan& section, UnitSystem units) {
  const SectionSummary summary = summariseSection(section);
  const std::string unit(lengthUnitText(units));
  return std::to_string(summary.pieces) + (summary.pieces == 1 ? " piece, " : " pieces, ") + lengthText(summary.pieceLength) + " " + unit + "; bars " +
         barsByStockText(summary) + "; lower bound " + plainNumber(std::round(summary.lowerBound * 100) / 100) +
         " (" + std::to_string(summary.boundBars) + "): " + boundResultText(summary.barsAboveBound) + "; waste " +
         plainNumber(std::round(summary.wastePercent * 10) / 10) + " %; remnants kept " +
         std::to_string(summary.remnants) + " (" + lengthText(summary.remnantLength) + " " + unit + ")";
}

void ComposeCuttingPage(DrawingSurface& surface, const SectionCutPlan& section, UnitSystem units, std::size_t page) {
  surface.setFrame({0, kCuttingPageHeight, kCuttingPageWidth, 0});
  surface.setDashStyle(DashStyle::Solid);
  const std::size_t pages = cuttingPagesOf(section);
  std::string heading = "CUTTING PLAN: " + section.section + (section.materialId.empty() ? "" : " (" + section.materialId + ")");
  if (pages > 1) heading += "  (" + std::to_string(page + 1) + "/" + std::to_string(pages) + ")";
  // Layout runs downward from the top margin, with each line lowering top by its own spacing.
  double top = kCuttingPageHeight - kMargin;
  text(surface, kMargin, top, heading, 14, true);
  top -= 8;
  text(surface, kMargin, top, sectionSummaryText(section, units), 8, false);
  top -= 5;
  const std::string unit(lengthUnitText(units));
  text(surface, kMargin, top,
       "Lengths in " + unit + "; each piece is followed by a kerf of " + lengthText(section.stock.kerf) +
           ", each bar trimmed " + lengthText(section.stock.trim) + " at both ends; offcuts of " +
           lengthText(section.stock.shortestRemnant) + " or more are kept as remnants.",
       7, false);
  top -= 9;

  double longest = 0;
  for (const PlannedBar& bar : section.bars) longest = std::max(longest, bar.stockLength);
  // With no bars, or no positive length, only the heading text is drawn; this also keeps the scale
  // from dividing by zero.
  if (!(longest > 0)) return;
  const double stripWidth = kCuttingPageWidth - kMargin - kStripLeft;
  // The strip is 297 - 12 - 42 = 243 mm wide. With 12000 as the longest bar, the scale is 0.02025
  // mm per unit and a 6000 bar draws 121.5 mm long.
  const double scale = stripWidth / longest;
  // A page number past the last page gives an empty range and draws no bars.
  const std::size_t first = page * kBarsPerCuttingPage;
  const std::size_t last = std::min(section.bars.size(), first + kBarsPerCuttingPage);
  for (std::size_t b = first; b < last; ++b) {
    const PlannedBar& bar = section.bars[b];
    text(surface, kMargin, top, "BAR " + std::to_string(b + 1), 8, true);
    text(surface, kMargin, top - 3.6, lengthText(bar.stockLength) + " " + unit, 7, false);
    const double stripTop = top;
    const double stripBottom = top - kStripHeight;
    // The whole bar first, so that trims and kerfs show as its bare colour between the pieces.
    box(surface, kStripLeft, stripTop, kStripLeft + bar.stockLength * scale, stripBottom, kWhite);
    for (std::size_t p = 0; p < bar.pieces.size(); ++p) {
      const PieceToCut& piece = section.pieces[bar.pieces[p]];
      const double left = kStripLeft + section.piecePosition(bar, p) * scale;
      const double right = left + piece.length * scale;
      box(surface, left, stripTop, right, stripBottom, kPieceFill);
      const std::string length = fitted(lengthText(piece.length), right - left - 1, 7);
      text(surface, left + 0.6, stripTop - 0.8, length, 7, true);
      text(surface, left + 0.6, stripBottom - 0.4, fitted(piece.mark, right - left - 1, 5.5), 5.5, false);
    }
    // Ending the offcut box where the far trim starts leaves both trims in the bar's bare white.
    if (bar.offcut > 0) {
      const double right = kStripLeft + (bar.stockLength - section.stock.trim) * scale;
      const double left = right - bar.offcut * scale;
      box(surface, left, stripTop, right, stripBottom, bar.remnant ? kRemnantFill : kScrapFill);
      const std::string label = (bar.remnant ? "REMNANT " : "SCRAP ") + lengthText(bar.offcut);
      text(surface, left + 0.6, stripTop - 0.8, fitted(label, right - left - 1, 6), 6, false);
    }
    // Twelve bars at 13.5 mm take 162 mm below the header.
    top -= kBarPitch;
  }
}

}  // namespace korvath
