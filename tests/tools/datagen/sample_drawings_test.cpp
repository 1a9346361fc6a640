// The bundled drawings as the program's own reader sees them: every file the
// catalogue needs is there and reads within the reader's limits, markers name
// real database columns, the export placeholders match the border and stay
// out of sight, pick lists are never taken for empty, and ezdxf reads exactly
// the same entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "drawing/dxf_reader.h"
#include "sample_tree_reader.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// The tree the build generated (the shared helper is compiled without the
// location, so the test takes it from its own definition).
fs::path sampleData() { return KORVATH_SAMPLE_DATA; }

struct Rect {
  double left, bottom, right, top;
  bool overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Everything any surface can show: the sheet at the widest (3:1) and the
// tallest (1:2) window shape, which contain the frames of every shape in
// between, and the print page (which reaches lower than the quick view).
const Rect kVisible[] = {
    {-1280, -200, 3520, 1400},
    {0, -1640, 2240, 2840},
    {39.756, -1247.583, 2122.417, 2139.756},
};

// A text's box on a surface: its top left corner at (x + 2.3, y + 25), sized
// generously for the largest font any surface uses.
Rect textBox(const DxfTextRecord& t) {
  return {t.x + 2.3, t.y + 25 - 45, t.x + 2.3 + 30.0 * static_cast<double>(t.text.size()), t.y + 25};
}

DrawingFileReading readDrawing(const fs::path& path) {
  auto bytes = readWholeFile(path, FileKind::Report);
  EXPECT_TRUE(bytes.has_value()) << path;
  return readDrawingFile(bytes.value_or(""));
}

fs::path unitTree(bool metric) { return sampleData() / (metric ? "DATA_Metric" : "DATA_Inches"); }

struct Folder {
  std::string seriesCode, drawingName;
  std::set<char> letters;
};

std::vector<Folder> catalogueFolders() {
  std::map<std::pair<std::string, std::string>, Folder> folders;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    Folder& f = folders[{row.seriesCode(), row.drawingName}];
    f.seriesCode = row.seriesCode();
    f.drawingName = row.drawingName;
    f.letters.insert(row.letter);
  }
  std::vector<Folder> list;
  for (auto& [key, f] : folders) list.push_back(f);
  return list;
}

// Column count of a series database: its first field.
int databaseColumnCount(bool metric, const std::string& seriesCode) {
  fs::path path = unitTree(metric) / seriesCode / (seriesCode + "-01") / (seriesCode + "-01.csv");
  auto bytes = readWholeFile(path, FileKind::Report);
  if (!bytes) return -1;
  ValueReader reader(*bytes);
  auto first = reader.next();
  return first ? static_cast<int>(std::lround(LeadingNumber(*first))) : -1;
}


bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

int markerColumn(const DxfLineRecord& l) { return static_cast<int>(std::nearbyint(std::fabs(l.x2 - l.x1))); }

// The cells of a series database by standard code (first cell of each row).
std::map<std::string, std::vector<std::string>> databaseRows(bool metric, const std::string& seriesCode,
                                                             const std::string& databaseName) {
  std::map<std::string, std::vector<std::string>> rows;
  auto bytes = readWholeFile(unitTree(metric) / seriesCode / databaseName / (databaseName + ".csv"), FileKind::Report);
  if (!bytes) return rows;
  ValueReader reader(*bytes);
  std::vector<std::string> row;
  while (auto value = reader.next()) {
    row.emplace_back(trimBlanks(*value));
    if (reader.lastEndedLine()) {
      if (!row.empty() && startsWith(row.front(), seriesCode + "-")) rows[row.front()] = row;
      row.clear();
    }
  }
  return rows;
}

// The border as the reader sees it.
struct BorderCounts {
  std::size_t lines = 0, texts = 0;
  std::vector<std::string> textList;
};

BorderCounts readBorder() {
  DrawingFileReading border = readDrawing(sampleData() / "GENSETS" / "ActiveBorder.dxf");
  BorderCounts counts;
  for (const DxfLineRecord& l : border.tables.lines)
    if (l.x1 > 0) ++counts.lines;
  counts.texts = border.tables.texts.size();
  for (const DxfTextRecord& t : border.tables.texts) counts.textList.push_back(t.text);
  return counts;
}

TEST(SampleDrawings, EveryDrawingTheCatalogueNamesExistsInBothTrees) {
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    for (bool metric : {true, false}) {
      fs::path folder = unitTree(metric) / row.seriesCode() / row.drawingName;
      EXPECT_TRUE(fs::is_regular_file(folder / (row.drawingName + "-" + row.letter + ".dxf"))) << row.drawingNumber;
      EXPECT_TRUE(fs::is_regular_file(folder / (row.drawingName + ".dxf"))) << row.drawingNumber;
    }
  }
}

TEST(SampleDrawings, BorderCarriesEveryFieldTheTitleBlockFills) {
  BorderCounts border = readBorder();
  std::vector<std::string> wanted = {"TITLE", "SUPPORT_NO", "DRAWING_NO", "NUMBER_OFF", "DATE/TIME", "CUSTOM_NOTE"};
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 7; ++c) wanted.push_back("MAT" + std::to_string(r) + "_" + std::to_string(c));
  for (const std::string& field : wanted)
    EXPECT_EQ(std::count(border.textList.begin(), border.textList.end(), field), 1) << field;

  // The whole border lies on the quick-view page, the smaller of the two pages.
  DrawingFileReading reading = readDrawing(sampleData() / "GENSETS" / "ActiveBorder.dxf");
  const Rect page{39.756, -847.583, 2122.417, 2139.756};
  for (const DxfLineRecord& l : reading.tables.lines) {
    EXPECT_GT(l.x1, 0);
    for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
      EXPECT_TRUE(x > page.left && x < page.right && y > page.bottom && y < page.top) << x << "," << y;
    }
  }
  EXPECT_TRUE(reading.tables.arcs.empty()) << "the quick view draws no border arcs";
}

TEST(SampleDrawings, MainDrawingsKeepTheReadersRulesAndTheExportsPlaceholders) {
  const BorderCounts border = readBorder();
  ASSERT_GT(border.lines, 0u);
  ASSERT_GT(border.texts, 0u);
  const Rect drawingArea{200, -100, 1911, 1180};  // clear of the list, the heading, the variant column
  // The standards list and the filter box cover the sheet left of about x = 260:
  // texts and the markers' values (centred on their first end) start right of it.
  const double annotationLeft = 300;
  std::size_t checked = 0, expected = 0;
  for (const Folder& folder : catalogueFolders()) expected += 2 * folder.letters.size();
  for (const Folder& folder : catalogueFolders()) {
    for (bool metric : {true, false}) {
      const int columns = databaseColumnCount(metric, folder.seriesCode);
      EXPECT_GT(columns, 1) << "database of " << folder.seriesCode;
      for (char letter : folder.letters) {
        fs::path path = unitTree(metric) / folder.seriesCode / folder.drawingName /
                        (folder.drawingName + "-" + letter + ".dxf");
        SCOPED_TRACE(path.string());
        DrawingFileReading reading = readDrawing(path);
        ASSERT_EQ(reading.capture, DxfCaptureResult::Captured);
        ASSERT_FALSE(reading.tableFull);
        const DrawingTables& t = reading.tables;

        std::set<int> placeholderLengths;
        std::size_t markers = 0, placeholders = 0, visible = 0;
        for (const DxfLineRecord& l : t.lines) {
          if (l.x1 > -201 && l.x1 < -199) {
            ++placeholders;
            EXPECT_EQ(l.colour, kColourNotDrawn);
            placeholderLengths.insert(static_cast<int>(std::lround(l.x2 - l.x1)));
            continue;
          }
          if (l.colour == kColourMarker) {
            ++markers;
            int c = markerColumn(l);
            EXPECT_GE(c, 2) << "a marker names the standard-code column or none";
            EXPECT_LE(c, columns);
            EXPECT_EQ(l.y1, l.y2);
            EXPECT_GE(l.x1, annotationLeft) << "value under the standards list";
          } else {
            ++visible;
            EXPECT_NE(l.colour, kColourNotDrawn);
          }
          for (double x : {l.x1, l.x2}) EXPECT_TRUE(x > drawingArea.left && x < drawingArea.right) << x;
          for (double y : {l.y1, l.y2}) EXPECT_TRUE(y > drawingArea.bottom && y < drawingArea.top) << y;
        }
        EXPECT_GT(visible, 20u);
        EXPECT_GE(markers, 3u);
        EXPECT_LE(markers, 20u) << "the export fills DATA1 to DATA20 only";
        EXPECT_EQ(placeholders, border.lines);
        EXPECT_EQ(placeholderLengths.size(), border.lines);
        if (!placeholderLengths.empty()) {
          EXPECT_EQ(*placeholderLengths.begin(), 1);
          EXPECT_EQ(*placeholderLengths.rbegin(), static_cast<int>(border.lines));
        }
        for (const DxfArcRecord& a : t.arcs) {
          EXPECT_GT(a.centreX - a.radius, drawingArea.left);
          EXPECT_LT(a.centreX + a.radius, drawingArea.right);
        }

        std::set<std::string> borderData, data;
        for (const DxfTextRecord& text : t.texts) {
          bool placeholder = startsWith(text.text, "BORDERDATA") || startsWith(text.text, "DATA");
          if (placeholder) {
            (startsWith(text.text, "BORDERDATA") ? borderData : data).insert(text.text);
            for (const Rect& area : kVisible) EXPECT_FALSE(textBox(text).overlaps(area)) << text.text;
            continue;
          }
          EXPECT_TRUE(text.x > drawingArea.left && text.x < drawingArea.right && text.y > drawingArea.bottom &&
                      text.y < drawingArea.top)
              << text.text;
          EXPECT_GE(text.x, annotationLeft) << text.text << " under the standards list";
          EXPECT_NE(text.text, "0");
          for (char ch : text.text) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << text.text;
          for (const char* field : {"TITLE", "SUPPORT_NO", "DRAWING_NO", "NUMBER_OFF", "DATE/TIME", "CUSTOM_NOTE"})
            EXPECT_EQ(text.text.find(field), std::string::npos) << text.text;
        }
        // Every drawing shows at least two views, each titled and underlined:
        // a line starting under the title's first letter, just below it.
        std::size_t viewTitles = 0;
        for (const DxfTextRecord& text : t.texts) {
          const bool underlined = std::any_of(t.lines.begin(), t.lines.end(), [&](const DxfLineRecord& l) {
            return l.colour != kColourMarker && l.y1 == l.y2 && std::abs(l.x1 - text.x) < 1 && text.y > l.y1 &&
                   text.y - l.y1 < 12 && l.x2 - l.x1 > 30;
          });
          if (underlined) ++viewTitles;
        }
        EXPECT_GE(viewTitles, 2u) << "views titled";
        EXPECT_EQ(borderData.size(), border.texts);
        for (std::size_t n = 1; n <= border.texts; ++n) EXPECT_TRUE(borderData.count("BORDERDATA" + std::to_string(n)));
        EXPECT_EQ(data.size(), markers);
        for (std::size_t k = 1; k <= markers; ++k) EXPECT_TRUE(data.count("DATA" + std::to_string(k)));
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, expected);
}

// A value that no standard of a drawing gives ("N/A" or "0" everywhere) only
// puts a meaningless label on the sheet.
TEST(SampleDrawings, EveryValueADrawingShowsIsGivenForOneOfItsStandards) {
  struct Use {
    std::string databaseName;
    std::set<std::string> standards;
  };
  std::map<std::tuple<std::string, std::string, char>, Use> uses;
  for (const CatalogueRow& row : Catalogue::instance().rows()) {
    Use& use = uses[{row.seriesCode(), row.drawingName, row.letter}];
    use.databaseName = row.databaseName;
    use.standards.insert(row.standardCode());
  }
  for (bool metric : {true, false}) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> databases;
    for (const auto& [key, use] : uses) {
      const auto& [seriesCode, drawingName, letter] = key;
      if (!databases.count(seriesCode)) databases[seriesCode] = databaseRows(metric, seriesCode, use.databaseName);
      const auto& rows = databases[seriesCode];
      ASSERT_FALSE(rows.empty()) << seriesCode;
      fs::path path = unitTree(metric) / seriesCode / drawingName / (drawingName + "-" + letter + ".dxf");
      SCOPED_TRACE(path.string());
      for (const DxfLineRecord& l : readDrawing(path).tables.lines) {
        if (l.colour != kColourMarker) continue;
        const auto column = static_cast<std::size_t>(markerColumn(l));
        const bool given = std::any_of(use.standards.begin(), use.standards.end(), [&](const std::string& code) {
          auto row = rows.find(code);
          if (row == rows.end() || column > row->second.size()) return false;
          const std::string& cell = row->second[column - 1];
          return !cell.empty() && cell != "N/A" && cell != "0";
        });
        EXPECT_TRUE(given) << "column " << column << " is empty for every standard of the drawing";
      }
    }
  }
}

TEST(SampleDrawings, PickListsDrawInTheVariantCellsAndAreNeverTakenForEmpty) {
  const double cellTop[] = {1321, 1087, 854, 621, 388, 154};
  const double cellBottom[] = {1087, 854, 621, 388, 154, -78};
  for (const Folder& folder : catalogueFolders()) {
    for (bool metric : {true, false}) {
      fs::path path = unitTree(metric) / folder.seriesCode / folder.drawingName / (folder.drawingName + ".dxf");
      SCOPED_TRACE(path.string());
      DrawingFileReading reading = readDrawing(path);
      ASSERT_EQ(reading.capture, DxfCaptureResult::Captured);
      EXPECT_NE(reading.itemCount, 381u) << "exactly 381 items make the sheet skip the pick list";
      const double top = cellTop[*folder.letters.begin() - 'A'];
      const double bottom = cellBottom[*folder.letters.rbegin() - 'A'];
      for (const DxfLineRecord& l : reading.tables.lines) {
        EXPECT_NE(l.colour, kColourMarker);
        for (double x : {l.x1, l.x2}) EXPECT_TRUE(x >= 1911 && x <= 2235) << x;
        for (double y : {l.y1, l.y2}) EXPECT_TRUE(y >= bottom && y <= top) << y;
      }
      for (const DxfArcRecord& a : reading.tables.arcs) EXPECT_GT(a.centreX - a.radius, 1911);
      // Every cell framed on all four sides: the right edge too, which the
      // sheet shows wherever it reaches past the column.
      for (char letter : folder.letters) {
        const double cellTopY = cellTop[letter - 'A'], cellBottomY = cellBottom[letter - 'A'];
        for (double edge : {1911.0, 2235.0})
          EXPECT_TRUE(std::any_of(reading.tables.lines.begin(), reading.tables.lines.end(), [&](const DxfLineRecord& l) {
            return l.x1 == edge && l.x2 == edge && std::min(l.y1, l.y2) == cellBottomY && std::max(l.y1, l.y2) == cellTopY;
          })) << letter << " has no edge at x " << edge;
      }
      std::set<std::string> labels;
      for (const DxfTextRecord& t : reading.tables.texts) labels.insert(t.text);
      for (char letter : folder.letters) EXPECT_TRUE(labels.count(std::string("TYPE ") + letter)) << letter;
    }
  }
}

// Writes the reader's records of every DXF file under the folder for the
// ezdxf comparison: "FILE path", then L, A and T records, tab separated.
void writeReaderView(const fs::path& data, const fs::path& out) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file() && entry.path().extension() == ".dxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::ofstream view(out);
  view.precision(17);
  auto code = [](LineType t) { return t == LineType::Continuous ? "0" : t == LineType::Dashed ? "2" : "3"; };
  for (const fs::path& file : files) {
    DrawingFileReading r = readDrawing(file);
    view << "FILE\t" << fs::relative(file, data).generic_string() << "\n";
    for (const DxfLineRecord& l : r.tables.lines)
      view << "L\t" << code(l.lineType) << "\t" << l.x1 << "\t" << l.y1 << "\t" << l.x2 << "\t" << l.y2 << "\t"
           << l.colour << "\n";
    for (const DxfArcRecord& a : r.tables.arcs)
      view << "A\t" << code(a.lineType) << "\t" << a.centreX << "\t" << a.centreY << "\t" << a.radius << "\t"
           << a.colour << "\t" << a.startAngle << "\t" << a.endAngle << "\n";
    for (const DxfTextRecord& t : r.tables.texts) view << "T\t" << t.x << "\t" << t.y << "\t" << t.text << "\n";
  }
}

TEST(SampleDrawings, EzdxfReadsExactlyTheEntitiesTheReaderSees) {
  testing::ScratchFolder scratch;
  fs::path view = scratch.path() / "reader-view.txt";
  writeReaderView(sampleData(), view);
  std::string command = "/usr/bin/python3 '" KORVATH_SOURCE_DIR "/tests/scripts/check_sample_dxf.py' compare '" +
                        sampleData().string() + "' '" + view.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// One more run of the generator must reproduce the build's whole tree byte
// for byte: every file, drawings, databases, lists and settings alike.
TEST(SampleDrawings, GeneratorWritesTheSameBytesEveryTime) {
  testing::ScratchFolder again;
  const std::string generator = KORVATH_BINARY_DIR "/tools/korvath-datagen";
  ASSERT_EQ(std::system((generator + " '" + (again.path() / "DATA").string() + "'").c_str()), 0);
  const auto written = sample::filesUnder(again.path() / "DATA");
  const auto built = sample::filesUnder(sampleData());
  EXPECT_GT(written.size(), 1677u * 2);
  for (const auto& [path, bytes] : written) {
    const auto original = built.find(path);
    ASSERT_NE(original, built.end()) << path << " is not in the build's tree";
    EXPECT_TRUE(original->second == bytes) << path;
  }
  for (const auto& [path, bytes] : built) EXPECT_TRUE(written.contains(path)) << path << " was not written again";
}

}  // namespace
}  // namespace korvath
