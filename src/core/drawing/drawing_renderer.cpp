#include "drawing/drawing_renderer.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "ground/number_text.h"
#include "ground/value_reader.h"
#include "units/dimension_values.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

constexpr std::string_view kDegreeSign = "\xC2\xBA";  // U+00BA, the drawings' degree sign

// Drawings span a few thousand units: a value beyond this, or one that is no
// number at all, can only come from a damaged file and is not drawn.
constexpr double kFarthestDrawn = 1e7;
bool drawable(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value) || std::fabs(value) > kFarthestDrawn) return false;
  return true;
}

bool isHiddenColour(int colour) { return colour == 1 || colour == 6 || colour == 15 || colour == 16; }

bool drawsLine(const DxfLineRecord& line, LineTableKind kind, SurfaceKind surface) {
  if (surface != SurfaceKind::SupportSheet) return !isHiddenColour(line.colour);
  if (kind == LineTableKind::PickList) return line.x1 > 1;
  return !isHiddenColour(line.colour) && line.x1 > 200 && line.x1 < 2000;
}

std::string degreeSigns(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '*')
      out += kDegreeSign;
    else
      out += c;
  }
  return out;
}

// How each marker's value stands, from the drawing's value text of the same
// number ("DATA<k>" for the k-th marker): the export writes that text at the
// marker, so the sheet and the pages place the value as a CAD program shows it.
// Centred where the drawing says nothing.
std::vector<TextAlignment> valueAlignments(const DrawingTables& tables) {
  std::vector<TextAlignment> alignments;
  for (const DxfTextRecord& text : tables.texts) {
    if (!text.alignment || !text.text.starts_with("DATA")) continue;
    const std::string_view digits = std::string_view(text.text).substr(4);
    if (digits.empty() || digits.size() > 4 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    const auto k = static_cast<std::size_t>(wholeNumber(digits).value_or(0));
    if (alignments.size() < k) alignments.resize(k, TextAlignment::Centre);
    alignments[k - 1] = *text.alignment;
  }
  return alignments;
}

}  // namespace

double roundHalfEven(double value) { return std::nearbyint(value); }

void DrawLines(DrawingSurface& surface, const DrawingTables& tables, LineTableKind kind, const RenderContext& context) {
  const bool sheet = context.surface == SurfaceKind::SupportSheet;
  const std::vector<TextAlignment> alignments = valueAlignments(tables);
  std::size_t markers = 0;
  for (const DxfLineRecord& line : tables.lines) {
    if (context.surface == SurfaceKind::PrintPage) {
      surface.setFontName(context.quickViewReduced ? "Small Fonts" : "Verdana");
      surface.setFontSize(context.quickViewReduced ? 4 : 9);
    }
    if (drawsLine(line, kind, context.surface) && drawable({line.x1, line.y1, line.x2, line.y2})) {
      Rgb colour = kBlack;
      DashStyle dash = DashStyle::Solid;
      if (sheet) {
        colour = line.colour == kColourLightGrey ? kLightGrey : kNavy;
        if (line.lineType == LineType::Dashed) dash = DashStyle::Dot;
      } else {
        if (line.lineType == LineType::Dashed) dash = DashStyle::Dash;
        if (line.colour == kColourLightGrey) dash = DashStyle::DashDot;
      }
      surface.setDashStyle(dash);
      surface.drawLine(line.x1, line.y1, line.x2, line.y2, colour);
    }
    // The pick list's markers are ordinary lines: they name no value.
    if (line.colour == kColourMarker && !(sheet && kind == LineTableKind::PickList)) {
      const std::size_t k = markers++;
      PlaceDimensionValue(surface, line, context, k < alignments.size() ? alignments[k] : TextAlignment::Centre);
    }
    surface.setDashStyle(DashStyle::Solid);
    if (sheet) surface.setPenWidth(1);
  }
  if (context.surface == SurfaceKind::PrintPage) surface.setTextColour(kBlack);
}

void PlaceDimensionValue(DrawingSurface& surface, const DxfLineRecord& marker, const RenderContext& context,
                         TextAlignment alignment) {
  const CurrentSupport& support = *context.support;
  const std::string cell = DimensionText(support, MarkerColumn(marker.x1, marker.x2));
  const bool sheet = context.surface == SurfaceKind::SupportSheet;
  const std::string value = sheet ? InchMarksForSheet(cell, support.unitSystem)
                                  : InchMarksForPage(SubstituteChosenLengths(cell, support), support.unitSystem);

  const double h = surface.measureText(value).height;
  const double cx = roundHalfEven(marker.x1);
  const double cy = roundHalfEven(marker.y1 - 20 + 0.85 * h);
  surface.setTextColour(sheet ? kNavy : kBlack);
  // A page's gauge measures in a font of its own: a value that ends or is
  // centred at its marker needs the width it will have on the page, as a CAD
  // program gives a DXF text the width of the font it draws it in.
  const std::string_view shown = trimBlanks(value);
  const double w = sheet ? surface.measureText(shown).width : surface.measurePrintedText(shown).width;
  const double left = alignment == TextAlignment::Left ? cx : alignment == TextAlignment::Right ? cx - w : cx - w / 2;
  surface.setPoint(left, cy + 4, kWhite);
  surface.printText(value);
}

void DrawArcs(DrawingSurface& surface, const DrawingTables& tables, const RenderContext& context) {
  for (const DxfArcRecord& arc : tables.arcs) {
    bool drawn = false;
    Rgb colour = kBlack;
    DashStyle dash = DashStyle::Solid;
    double aspect = 1.0;
    switch (context.surface) {
      case SurfaceKind::SupportSheet:
        drawn = arc.centreX > 0;
        colour = arc.colour == kColourLightGrey ? kLightGrey : kNavy;
        if (arc.lineType == LineType::Dashed) dash = DashStyle::Dot;
        aspect = context.circleAspect;
        break;
      case SurfaceKind::QuickViewPage:
      case SurfaceKind::PrintPage:
        drawn = context.surface == SurfaceKind::QuickViewPage ? arc.centreX > 1
                                                              : (arc.colour == kColourLightGrey || arc.centreX > 0);
        if (arc.lineType == LineType::Dashed) dash = DashStyle::Dot;
        if (arc.lineType == LineType::Centre) dash = DashStyle::DashDot;
        break;
    }
    // Angles beyond a few turns say nothing more than their remainder does.
    if (drawn && drawable({arc.centreX, arc.centreY, arc.radius}) && std::isfinite(arc.startAngle) &&
        std::isfinite(arc.endAngle)) {
      surface.setDashStyle(dash);
      surface.drawArc(arc.centreX, roundHalfEven(arc.centreY), arc.radius, colour, arc.startAngle, arc.endAngle,
                      aspect);
    }
    surface.setDashStyle(DashStyle::Solid);
  }
}

std::string drawingTextFor(std::string_view text, const RenderContext& context) {
  switch (context.surface) {
    case SurfaceKind::SupportSheet:
      return text == "0" ? std::string("N/A") : degreeSigns(text);
    case SurfaceKind::QuickViewPage: {
      const CurrentSupport& support = *context.support;
      std::string field = TitleBlockField(degreeSigns(text), support, *context.material, context.dateTime);
      return InchMarksForText(trimBlanks(field), support.unitSystem, support.steelStandard,
                              context.partsListEquivalents);
    }
    case SurfaceKind::PrintPage:
      return TitleBlockField(degreeSigns(text), *context.support, *context.material, context.dateTime);
  }
  return std::string(text);
}

void DrawTexts(DrawingSurface& surface, const DrawingTables& tables, const RenderContext& context) {
  const bool sheet = context.surface == SurfaceKind::SupportSheet;
  for (const DxfTextRecord& record : tables.texts) {
    // The insertion point is the text's baseline corner; the surface prints from the top left.
    surface.setCurrentPosition(record.x + 2.3, record.y + 25);
    surface.setTextColour(sheet ? kNavy : kBlack);
    surface.printText(drawingTextFor(record.text, context));
    surface.setBold(sheet);
    surface.setTextColour(kBlack);
  }
}

}  // namespace korvath
