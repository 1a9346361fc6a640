// The bundled drawings: a main drawing per variant and a pick list per
// drawing folder in both unit trees, and the common page border.
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "data/file_io.h"
#include "drawing_border.h"
#include "drawing_canvas.h"
#include "drawing_pick_list.h"
#include "generator.h"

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

std::string mainDrawingDxf(const DrawingRequest& request) {
  DxfDocument doc;
  Canvas canvas(doc, request, false);
  familyDrawingFor(request.layoutSeries)(canvas);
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

bool writeSampleDrawings(const std::filesystem::path& dataFolder) {
  try {
    if (!writeFile(dataFolder / "GENSETS" / "ActiveBorder.dxf", pageBorderDxf())) return false;
    for (const DrawingFolder& folder : drawingFolders()) {
      for (bool metric : {true, false}) {
        DrawingRequest request;
        request.drawingName = folder.drawingName;
        request.series = folder.series;
        // A borrowed folder keeps the column layout of the series it comes from.
        request.layoutSeries = std::stoi(folder.drawingName.substr(3, 2));
        request.variantCount = folder.variantCount;
        request.metric = metric;
        const std::filesystem::path place =
            dataFolder / (metric ? "DATA_Metric" : "DATA_Inches") / folder.seriesCode / folder.drawingName;
        for (char letter : folder.letters) {
          request.letter = letter;
          if (!writeFile(place / (folder.drawingName + "-" + letter + ".dxf"), mainDrawingDxf(request))) return false;
        }
        std::vector<char> letters(folder.letters.begin(), folder.letters.end());
        if (!writeFile(place / (folder.drawingName + ".dxf"), pickListDxf(request, letters))) return false;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvath-datagen: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace korvath::datagen
