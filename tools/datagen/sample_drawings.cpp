// The bundled drawings: a main drawing per variant and a pick list per
// drawing folder in both unit trees, and the common page border.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/unit_system.h"
#include "drawing_border.h"
#include "drawing_canvas.h"
#include "database_rows.h"
#include "drawing_pick_list.h"
#include "engineering_tables.h"
#include "generator.h"
#include "series_columns.h"
#include "tree_paths.h"

#include <cstdio>

namespace korvath::datagen {
namespace {

// One drawing folder as the catalogue uses it: a folder inside a series
// folder (a borrowed folder lies inside the borrowing series' folder).
struct DrawingFolder {
  std::string seriesCode;
  std::string drawingName;
  int series = 0;
  std::set<char> letters;
  int variantCount = 1;
};

std::vector<DrawingFolder> drawingFolders() {
  std::map<std::pair<std::string, std::string>, DrawingFolder> folders;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    DrawingFolder& folder = folders[{row.seriesCode(), row.drawingName}];
    folder.seriesCode = row.seriesCode();
    folder.drawingName = row.drawingName;
    folder.series = row.series;
    folder.letters.insert(row.letter);
    folder.variantCount = std::max(folder.variantCount, row.variantCount);
  }
  std::vector<DrawingFolder> list;
  for (auto& [key, folder] : folders) list.push_back(std::move(folder));
  return list;
}

// The sheet's drawing area: right of the standards list, below the heading
// and title, left of the variant column, above the sheet's lowest edge.
constexpr double kAreaLeft = 216, kAreaRight = 1895, kAreaBottom = -85, kAreaTop = 1165;
// The standards list and its filter box cover the sheet left of about x = 260:
// texts and dimension values start clear of them.
constexpr double kAnnotationLeft = 300;

// Shrinks and moves a drawing that strays out of the drawing area back into
// it, keeping its proportions (markers keep their lengths, texts their size).
void fitIntoDrawingArea(DxfDocument& doc, int series) {
  double lineMinX = 1e9, textMinX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  auto addY = [&](double y) {
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  auto addLine = [&](double x, double y) {
    lineMinX = std::min(lineMinX, x);
    maxX = std::max(maxX, x);
    addY(y);
  };
  auto addText = [&](double x1, double x2, double y1, double y2) {
    textMinX = std::min(textMinX, x1);
    maxX = std::max(maxX, x2);
    addY(y1);
    addY(y2);
  };
  const std::vector<std::string>& titles = seriesColumnTitles(series);
  for (const DxfLine& l : doc.lines()) {
    if (l.colour == dxf_colour::kMarker) {
      // The value starts, ends or is centred at the marker's first end.
      const auto column = static_cast<std::size_t>(std::lround(l.x2 - l.x1));
      const double half = column >= 1 && column <= titles.size() ? valueHalfWidth(series, titles[column - 1]) : 40;
      const double left = l.valueJustify == DxfJustify::Left    ? l.x1
                          : l.valueJustify == DxfJustify::Right ? l.x1 - 2 * half
                                                                : l.x1 - half;
      addText(left, left + 2 * half, l.y1 - 22, l.y1 + 17);
    } else {
      addLine(l.x1, l.y1);
      addLine(l.x2, l.y2);
    }
  }
  for (const DxfArc& a : doc.arcs()) {
    addLine(a.cx - a.radius, a.cy - a.radius);
    addLine(a.cx + a.radius, a.cy + a.radius);
  }
  for (const DxfText& t : doc.texts())
    addText(t.x, t.x + kSheetEm * textEms(t.text), t.y - 10, t.y + 25);
  const bool fits = lineMinX >= kAreaLeft && textMinX >= kAnnotationLeft && maxX <= kAreaRight &&
                    minY >= kAreaBottom && maxY <= kAreaTop;
  if (fits) return;
  const double scale = std::min({1.0, (kAreaRight - kAreaLeft) / (maxX - lineMinX),
                                 (kAreaRight - kAnnotationLeft) / (maxX - textMinX),
                                 (kAreaTop - kAreaBottom) / (maxY - minY)});
  // Keep the drawing where it is as far as the area allows.
  const double lowX = std::max(kAreaLeft - scale * lineMinX, kAnnotationLeft - scale * textMinX);
  const double highX = kAreaRight - scale * maxX;
  const double x0 = std::clamp(0.0, lowX, std::max(lowX, highX));
  const double y0 = std::clamp(0.0, kAreaBottom - scale * minY, std::max(kAreaBottom - scale * minY, kAreaTop - scale * maxY));
  doc.transform(scale, x0, y0);
}

const std::vector<SampleRow>& databaseRows(int series) {
  static std::map<int, std::vector<SampleRow>> known;
  auto found = known.find(series);
  if (found == known.end()) found = known.emplace(series, seriesDatabaseRows(series)).first;
  return found->second;
}

// The widest value each column shows on this drawing: over the standards the
// drawing serves, in its unit tree, with UK or US section names.
ValueExtents drawingValues(const DrawingRequest& request) {
  std::set<std::string> standards;
  for (const CatalogueRow& row : Catalogue::instance().rows())
    if (row.series == request.series && row.drawingName == request.drawingName && row.letter == request.letter)
      standards.insert(row.standardCode());
  const UnitSystem units = request.metric ? UnitSystem::Metric : UnitSystem::Inches;
  auto extents = std::make_shared<std::map<int, ValueExtent>>();
  auto add = [&](int column, const std::string& text) {
    ValueExtent& e = (*extents)[column];
    e.ems = std::max(e.ems, textEms(text));
  };
  for (const SampleRow& row : databaseRows(request.series)) {
    if (row.empty() || !standards.contains(row[0].render(UnitSystem::Metric))) continue;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string text = row[c].render(units);
      const int column = static_cast<int>(c + 1);
      add(column, text);
      for (const SteelSection& section : steelSections())
        if (const std::size_t at = text.find(section.uk); at != std::string::npos)
          add(column, text.substr(0, at) + section.us + "\"" + text.substr(at + section.uk.size()));
    }
  }
  return [extents](int column) {
    const auto found = extents->find(column);
    return found != extents->end() ? found->second : ValueExtent{3};
  };
}

std::string mainDrawingDxf(const DrawingRequest& request) {
  DxfDocument doc;
  Canvas canvas(doc, request, false);
  familyDrawingFor(request.layoutSeries)(canvas);
  fitIntoDrawingArea(doc, request.series);
  layOutAnnotations(doc, canvas.annotations(), drawingValues(request));
  addExportPlaceholders(doc);
  return doc.toDxf();
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  ec = writeFileReplacing(path, bytes);
  if (ec) std::fprintf(stderr, "korvath-datagen: cannot write %s: %s\n", path.string().c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

bool writeSampleDrawings(const std::filesystem::path& baseFolder) {
  try {
    if (!writeFile(gensetsFile(baseFolder, GensetsFile::ActiveBorder), pageBorderDxf())) return false;
    for (const DrawingFolder& folder : drawingFolders()) {
      for (bool metric : {true, false}) {
        DrawingRequest request;
        request.drawingName = folder.drawingName;
        request.series = folder.series;
        // A borrowed folder keeps the drawing of the series it comes from.
        request.layoutSeries = std::stoi(folder.drawingName.substr(3, 2));
        request.variantCount = folder.variantCount;
        request.metric = metric;
        const UnitSystem units = metric ? UnitSystem::Metric : UnitSystem::Inches;
        for (char letter : folder.letters) {
          request.letter = letter;
          const std::filesystem::path drawing = requiredPath(
              mainDrawingFile(baseFolder, units, folder.seriesCode, folder.drawingName, std::string(1, letter)),
              folder.drawingName);
          if (!writeFile(drawing, mainDrawingDxf(request))) return false;
        }
        std::vector<char> letters(folder.letters.begin(), folder.letters.end());
        const std::filesystem::path pickList =
            requiredPath(pickListFile(baseFolder, units, folder.seriesCode, folder.drawingName), folder.drawingName);
        if (!writeFile(pickList, pickListDxf(request, letters))) return false;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvath-datagen: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace korvath::datagen
