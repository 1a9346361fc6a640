#include "dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>

namespace korvath::datagen {
namespace {

// Group codes right-aligned in three columns, values on their own line, CR LF.
class GroupStream {
 public:
  void pair(int code, std::string_view value) {
    char codeText[16];
    std::snprintf(codeText, sizeof codeText, "%3d", code);
    out_ += codeText;
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  void pair(int code, double value) { pair(code, number(value)); }
  void integer(int code, long long value) { pair(code, std::to_string(value)); }
  void handle(int code, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    pair(code, text);
  }
  std::string& text() { return out_; }

  static std::string number(double value) {
    if (std::fabs(value) < 0.0005) value = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
  }

 private:
  std::string out_;
};

const char* lineTypeName(DxfLineType type) {
  switch (type) {
    case DxfLineType::Center: return "CENTER";
    case DxfLineType::Dashed: return "DASHED";
    case DxfLineType::Continuous: break;
  }
  return "Continuous";
}

void checkValue(std::string_view value, std::string_view what) {
  bool bad = value.empty() || value.find(',') != std::string_view::npos ||
             value.find('"') != std::string_view::npos || value.front() == ' ' || value.back() == ' ' ||
             value.find_first_of("\r\n") != std::string_view::npos;
  if (bad) throw std::invalid_argument("unreadable " + std::string(what) + " value: [" + std::string(value) + "]");
}

// Handles of the fixed structure; entity handles follow them.
struct Handles {
  unsigned next = 1;
  unsigned take() { return next++; }
};

void writeEntityHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned owner,
                     std::string_view layer, DxfLineType type, int colour) {
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbEntity");
  g.pair(8, layer);
  g.pair(6, lineTypeName(type));
  g.integer(62, colour);
  // The long layout: one pair between the colour and the subclass marker.
  if (type != DxfLineType::Continuous) g.pair(48, 1.0);
}

void writeTableHead(GroupStream& g, std::string_view name, unsigned handle, int count) {
  g.pair(0, "TABLE");
  g.pair(2, name);
  g.handle(5, handle);
  g.pair(330, "0");
  g.pair(100, "AcDbSymbolTable");
  g.integer(70, count);
}

void writeRecordHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned owner,
                     std::string_view subclass) {
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbSymbolTableRecord");
  g.pair(100, subclass);
}

struct LineTypeDefinition {
  const char* name;
  const char* description;
  std::vector<double> pattern;  // dashes positive, gaps negative, in drawing units
};

const std::vector<LineTypeDefinition>& lineTypeDefinitions() {
  static const std::vector<LineTypeDefinition> list = {
      {"ByBlock", "", {}},
      {"ByLayer", "", {}},
      {"Continuous", "Solid line", {}},
      {"CENTER", "Center ____ _ ____ _ ____ _", {32.0, -6.0, 6.0, -6.0}},
      {"DASHED", "Dashed __ __ __ __ __", {12.0, -6.0}},
  };
  return list;
}

}  // namespace

double onGrid(double value) { return std::round(value * 8.0) / 8.0; }

void DxfDocument::addLine(DxfLine line) {
  line.x1 = onGrid(line.x1);
  line.y1 = onGrid(line.y1);
  line.x2 = onGrid(line.x2);
  line.y2 = onGrid(line.y2);
  lines_.push_back(std::move(line));
}

void DxfDocument::addArc(DxfArc arc) {
  arc.cx = onGrid(arc.cx);
  arc.cy = onGrid(arc.cy);
  arc.radius = onGrid(arc.radius);
  arc.startDegrees = std::round(arc.startDegrees * 1000.0) / 1000.0;
  arc.endDegrees = std::round(arc.endDegrees * 1000.0) / 1000.0;
  arcs_.push_back(std::move(arc));
}

void DxfDocument::addText(DxfText text) {
  text.x = onGrid(text.x);
  text.y = onGrid(text.y);
  text.alignX = onGrid(text.alignX);
  text.alignY = onGrid(text.alignY);
  texts_.push_back(std::move(text));
}

void DxfDocument::transform(double scale, double x0, double y0) {
  for (DxfLine& l : lines_) {
    double length = l.x2 - l.x1;
    bool marker = l.colour == dxf_colour::kMarker;
    l.x1 = onGrid(x0 + scale * l.x1);
    l.y1 = onGrid(y0 + scale * l.y1);
    l.x2 = marker ? l.x1 + length : onGrid(x0 + scale * l.x2);
    l.y2 = marker ? l.y1 : onGrid(y0 + scale * l.y2);
  }
  for (DxfArc& a : arcs_) {
    a.cx = onGrid(x0 + scale * a.cx);
    a.cy = onGrid(y0 + scale * a.cy);
    a.radius = onGrid(scale * a.radius);
  }
  for (DxfText& t : texts_) {
    t.x = onGrid(x0 + scale * t.x);
    t.y = onGrid(y0 + scale * t.y);
    t.alignX = onGrid(x0 + scale * t.alignX);
    t.alignY = onGrid(y0 + scale * t.alignY);
  }
}

std::string DxfDocument::toDxf() const {
  // Layers: "0" and every layer an entity names, in name order.
  std::set<std::string> layerNames = {"0"};
  for (const DxfLine& l : lines_) layerNames.insert(l.layer);
  for (const DxfArc& a : arcs_) layerNames.insert(a.layer);
  for (const DxfText& t : texts_) layerNames.insert(t.layer);
  for (const std::string& name : layerNames) checkValue(name, "layer");
  for (const DxfText& t : texts_) checkValue(t.text, "text");

  Extents ext;
  for (const DxfLine& l : lines_) {
    ext.add(l.x1, l.y1);
    ext.add(l.x2, l.y2);
  }
  for (const DxfArc& a : arcs_) {
    ext.add(a.cx - a.radius, a.cy - a.radius);
    ext.add(a.cx + a.radius, a.cy + a.radius);
  }
  for (const DxfText& t : texts_) ext.add(t.x, t.y);
  if (ext.empty()) ext.add(0, 0);

  // Fixed structure handles.
  Handles h;
  const unsigned vportTable = h.take(), ltypeTable = h.take(), layerTable = h.take(), styleTable = h.take(),
                 viewTable = h.take(), ucsTable = h.take(), appidTable = h.take(), dimstyleTable = h.take(),
                 blockRecordTable = h.take();
  const unsigned modelRecord = h.take(), paperRecord = h.take();
  const unsigned rootDict = h.take(), groupDict = h.take(), layoutDict = h.take(), mlineDict = h.take(),
                 plotStyleDict = h.take(), plotStyleNormal = h.take(), modelLayout = h.take(),
                 paperLayout = h.take(), mlineStandard = h.take();

  GroupStream body;  // everything after the header; the header needs the final handle seed
  // TABLES
  body.pair(0, "SECTION");
  body.pair(2, "TABLES");

  writeTableHead(body, "VPORT", vportTable, 1);
  writeRecordHead(body, "VPORT", h.take(), vportTable, "AcDbViewportTableRecord");
  body.pair(2, "*Active");
  body.integer(70, 0);
  body.pair(10, 0.0);
  body.pair(20, 0.0);
  body.pair(11, 1.0);
  body.pair(21, 1.0);
  body.pair(12, (ext.minX + ext.maxX) / 2);
  body.pair(22, (ext.minY + ext.maxY) / 2);
  body.pair(13, 0.0);
  body.pair(23, 0.0);
  body.pair(14, 10.0);
  body.pair(24, 10.0);
  body.pair(15, 10.0);
  body.pair(25, 10.0);
  body.pair(16, 0.0);
  body.pair(26, 0.0);
  body.pair(36, 1.0);
  body.pair(17, 0.0);
  body.pair(27, 0.0);
  body.pair(37, 0.0);
  body.pair(40, std::max(100.0, (ext.maxY - ext.minY) * 1.1));
  body.pair(41, 1.6);
  body.pair(42, 50.0);
  body.pair(43, 0.0);
  body.pair(44, 0.0);
  body.pair(50, 0.0);
  body.pair(51, 0.0);
  body.integer(71, 0);
  body.integer(72, 1000);
  body.integer(73, 1);
  body.integer(74, 3);
  body.integer(75, 0);
  body.integer(76, 0);
  body.integer(77, 0);
  body.integer(78, 0);
  body.integer(281, 0);
  body.integer(65, 1);
  body.pair(146, 0.0);
  body.pair(0, "ENDTAB");

  writeTableHead(body, "LTYPE", ltypeTable, static_cast<int>(lineTypeDefinitions().size()));
  for (const LineTypeDefinition& lt : lineTypeDefinitions()) {
    writeRecordHead(body, "LTYPE", h.take(), ltypeTable, "AcDbLinetypeTableRecord");
    body.pair(2, lt.name);
    body.integer(70, 0);
    body.pair(3, lt.description);
    body.integer(72, 65);
    body.integer(73, static_cast<int>(lt.pattern.size()));
    double total = 0;
    for (double element : lt.pattern) total += std::fabs(element);
    body.pair(40, total);
    for (double element : lt.pattern) {
      body.pair(49, element);
      body.integer(74, 0);
    }
  }
  body.pair(0, "ENDTAB");

  writeTableHead(body, "LAYER", layerTable, static_cast<int>(layerNames.size()));
  for (const std::string& name : layerNames) {
    writeRecordHead(body, "LAYER", h.take(), layerTable, "AcDbLayerTableRecord");
    body.pair(2, name);
    body.integer(70, 0);
    body.integer(62, 7);
    body.pair(6, "Continuous");
    body.integer(370, -3);
    body.pair(390, "0");
  }
  body.pair(0, "ENDTAB");

  writeTableHead(body, "STYLE", styleTable, 1);
  writeRecordHead(body, "STYLE", h.take(), styleTable, "AcDbTextStyleTableRecord");
  body.pair(2, "Standard");
  body.integer(70, 0);
  body.pair(40, 0.0);
  body.pair(41, 1.0);
  body.pair(50, 0.0);
  body.integer(71, 0);
  body.pair(42, 20.0);
  body.pair(3, "txt");
  body.pair(4, "");
  body.pair(0, "ENDTAB");

  writeTableHead(body, "VIEW", viewTable, 0);
  body.pair(0, "ENDTAB");
  writeTableHead(body, "UCS", ucsTable, 0);
  body.pair(0, "ENDTAB");

  writeTableHead(body, "APPID", appidTable, 1);
  writeRecordHead(body, "APPID", h.take(), appidTable, "AcDbRegAppTableRecord");
  body.pair(2, "ACAD");
  body.integer(70, 0);
  body.pair(0, "ENDTAB");

  writeTableHead(body, "DIMSTYLE", dimstyleTable, 1);
  body.pair(100, "AcDbDimStyleTable");
  body.pair(0, "DIMSTYLE");
  body.handle(105, h.take());
  body.handle(330, dimstyleTable);
  body.pair(100, "AcDbSymbolTableRecord");
  body.pair(100, "AcDbDimStyleTableRecord");
  body.pair(2, "Standard");
  body.integer(70, 0);
  body.pair(41, 18.0);  // arrow size
  body.pair(140, 20.0);  // text height
  body.pair(0, "ENDTAB");

  writeTableHead(body, "BLOCK_RECORD", blockRecordTable, 2);
  writeRecordHead(body, "BLOCK_RECORD", modelRecord, blockRecordTable, "AcDbBlockTableRecord");
  body.pair(2, "*Model_Space");
  body.handle(340, modelLayout);
  writeRecordHead(body, "BLOCK_RECORD", paperRecord, blockRecordTable, "AcDbBlockTableRecord");
  body.pair(2, "*Paper_Space");
  body.handle(340, paperLayout);
  body.pair(0, "ENDTAB");
  body.pair(0, "ENDSEC");

  // BLOCKS: the two layout blocks, empty.
  body.pair(0, "SECTION");
  body.pair(2, "BLOCKS");
  for (auto [record, name, paper] : {std::tuple{modelRecord, "*Model_Space", false},
                                     std::tuple{paperRecord, "*Paper_Space", true}}) {
    body.pair(0, "BLOCK");
    body.handle(5, h.take());
    body.handle(330, record);
    body.pair(100, "AcDbEntity");
    if (paper) body.integer(67, 1);
    body.pair(8, "0");
    body.pair(100, "AcDbBlockBegin");
    body.pair(2, name);
    body.integer(70, 0);
    body.pair(10, 0.0);
    body.pair(20, 0.0);
    body.pair(30, 0.0);
    body.pair(3, name);
    body.pair(1, "");
    body.pair(0, "ENDBLK");
    body.handle(5, h.take());
    body.handle(330, record);
    body.pair(100, "AcDbEntity");
    if (paper) body.integer(67, 1);
    body.pair(8, "0");
    body.pair(100, "AcDbBlockEnd");
  }
  body.pair(0, "ENDSEC");

  // ENTITIES
  body.pair(0, "SECTION");
  body.pair(2, "ENTITIES");
  for (const DxfLine& l : lines_) {
    writeEntityHead(body, "LINE", h.take(), modelRecord, l.layer, l.type, l.colour);
    body.pair(100, "AcDbLine");
    body.pair(10, l.x1);
    body.pair(20, l.y1);
    body.pair(30, 0.0);
    body.pair(11, l.x2);
    body.pair(21, l.y2);
    body.pair(31, 0.0);
  }
  for (const DxfArc& a : arcs_) {
    writeEntityHead(body, "ARC", h.take(), modelRecord, a.layer, a.type, a.colour);
    body.pair(100, "AcDbCircle");
    body.pair(10, a.cx);
    body.pair(20, a.cy);
    body.pair(30, 0.0);
    body.pair(40, a.radius);
    body.pair(100, "AcDbArc");
    body.pair(50, a.startDegrees);
    body.pair(51, a.endDegrees);
  }
  for (const DxfText& t : texts_) {
    writeEntityHead(body, "TEXT", h.take(), modelRecord, t.layer, DxfLineType::Continuous, t.colour);
    body.pair(100, "AcDbText");
    body.pair(10, t.x);
    body.pair(20, t.y);
    body.pair(30, 0.0);
    body.pair(40, t.height);
    body.pair(1, t.text);
    if (t.alignment == DxfTextAlignment::BorderField) {
      body.pair(7, "Standard");
      body.pair(11, t.alignX);
      body.pair(21, t.alignY);
      body.pair(31, 0.0);
    } else if (t.alignment == DxfTextAlignment::DimensionValue) {
      body.pair(7, "Standard");
      body.integer(72, 1);  // centred on the alignment point ...
      body.pair(11, t.alignX);
      body.pair(21, t.alignY);
      body.pair(31, 0.0);
    }
    body.pair(100, "AcDbText");
    if (t.alignment == DxfTextAlignment::DimensionValue) body.integer(73, 3);  // ... hanging from it
  }
  body.pair(0, "ENDSEC");

  // OBJECTS: the root dictionary with groups, layouts, multi-line styles and plot styles.
  body.pair(0, "SECTION");
  body.pair(2, "OBJECTS");
  body.pair(0, "DICTIONARY");
  body.handle(5, rootDict);
  body.pair(330, "0");
  body.pair(100, "AcDbDictionary");
  body.integer(281, 1);
  body.pair(3, "ACAD_GROUP");
  body.handle(350, groupDict);
  body.pair(3, "ACAD_LAYOUT");
  body.handle(350, layoutDict);
  body.pair(3, "ACAD_MLINESTYLE");
  body.handle(350, mlineDict);
  body.pair(3, "ACAD_PLOTSTYLENAME");
  body.handle(350, plotStyleDict);

  body.pair(0, "DICTIONARY");
  body.handle(5, groupDict);
  body.handle(330, rootDict);
  body.pair(100, "AcDbDictionary");
  body.integer(281, 1);

  body.pair(0, "DICTIONARY");
  body.handle(5, layoutDict);
  body.handle(330, rootDict);
  body.pair(100, "AcDbDictionary");
  body.integer(281, 1);
  body.pair(3, "Layout1");
  body.handle(350, paperLayout);
  body.pair(3, "Model");
  body.handle(350, modelLayout);

  body.pair(0, "DICTIONARY");
  body.handle(5, mlineDict);
  body.handle(330, rootDict);
  body.pair(100, "AcDbDictionary");
  body.integer(281, 1);
  body.pair(3, "Standard");
  body.handle(350, mlineStandard);

  body.pair(0, "ACDBDICTIONARYWDFLT");
  body.handle(5, plotStyleDict);
  body.handle(330, rootDict);
  body.pair(100, "AcDbDictionary");
  body.integer(281, 1);
  body.pair(3, "Normal");
  body.handle(350, plotStyleNormal);
  body.pair(100, "AcDbDictionaryWithDefault");
  body.handle(340, plotStyleNormal);

  body.pair(0, "ACDBPLACEHOLDER");
  body.handle(5, plotStyleNormal);
  body.handle(330, plotStyleDict);

  for (auto [layout, record, name, tab] : {std::tuple{modelLayout, modelRecord, "Model", 0},
                                           std::tuple{paperLayout, paperRecord, "Layout1", 1}}) {
    body.pair(0, "LAYOUT");
    body.handle(5, layout);
    body.handle(330, layoutDict);
    body.pair(100, "AcDbPlotSettings");
    body.pair(1, "");
    body.pair(2, "none_device");
    body.pair(4, "ISO_A4_(210.00_x_297.00_MM)");
    body.pair(6, "");
    for (int code : {40, 41, 42, 43}) body.pair(code, 7.5);
    body.pair(44, 210.0);
    body.pair(45, 297.0);
    for (int code : {46, 47, 48, 49, 140, 141}) body.pair(code, 0.0);
    body.pair(142, 1.0);
    body.pair(143, 1.0);
    body.integer(70, tab == 0 ? 1024 : 0);
    body.integer(72, 1);
    body.integer(73, 0);
    body.integer(74, 5);
    body.pair(7, "");
    body.integer(75, 16);
    body.pair(147, 1.0);
    body.pair(148, 0.0);
    body.pair(149, 0.0);
    body.pair(100, "AcDbLayout");
    body.pair(1, name);
    body.integer(70, 1);
    body.integer(71, tab);
    body.pair(10, 0.0);
    body.pair(20, 0.0);
    body.pair(11, 2240.0);
    body.pair(21, 1600.0);
    body.pair(12, 0.0);
    body.pair(22, 0.0);
    body.pair(32, 0.0);
    body.pair(14, ext.minX);
    body.pair(24, ext.minY);
    body.pair(34, 0.0);
    body.pair(15, ext.maxX);
    body.pair(25, ext.maxY);
    body.pair(35, 0.0);
    body.pair(146, 0.0);
    body.pair(13, 0.0);
    body.pair(23, 0.0);
    body.pair(33, 0.0);
    body.pair(16, 1.0);
    body.pair(26, 0.0);
    body.pair(36, 0.0);
    body.pair(17, 0.0);
    body.pair(27, 1.0);
    body.pair(37, 0.0);
    body.integer(76, 1);
    body.handle(330, record);
  }

  body.pair(0, "MLINESTYLE");
  body.handle(5, mlineStandard);
  body.handle(330, mlineDict);
  body.pair(100, "AcDbMlineStyle");
  body.pair(2, "Standard");
  body.integer(70, 0);
  body.pair(3, "");
  body.integer(62, 256);
  body.pair(51, 90.0);
  body.pair(52, 90.0);
  body.integer(71, 2);
  body.pair(49, 0.5);
  body.integer(62, 256);
  body.pair(6, "BYLAYER");
  body.pair(49, -0.5);
  body.integer(62, 256);
  body.pair(6, "BYLAYER");
  body.pair(0, "ENDSEC");
  body.pair(0, "EOF");

  GroupStream head;
  head.pair(0, "SECTION");
  head.pair(2, "HEADER");
  head.pair(9, "$ACADVER");
  head.pair(1, "AC1015");
  head.pair(9, "$ACADMAINTVER");
  head.integer(70, 6);
  head.pair(9, "$DWGCODEPAGE");
  head.pair(3, "ANSI_1252");
  head.pair(9, "$INSBASE");
  head.pair(10, 0.0);
  head.pair(20, 0.0);
  head.pair(30, 0.0);
  head.pair(9, "$EXTMIN");
  head.pair(10, ext.minX);
  head.pair(20, ext.minY);
  head.pair(30, 0.0);
  head.pair(9, "$EXTMAX");
  head.pair(10, ext.maxX);
  head.pair(20, ext.maxY);
  head.pair(30, 0.0);
  head.pair(9, "$LIMMIN");
  head.pair(10, 0.0);
  head.pair(20, -200.0);
  head.pair(9, "$LIMMAX");
  head.pair(10, 2240.0);
  head.pair(20, 1400.0);
  head.pair(9, "$LTSCALE");
  head.pair(40, 1.0);
  head.pair(9, "$TEXTSTYLE");
  head.pair(7, "Standard");
  head.pair(9, "$CLAYER");
  head.pair(8, "0");
  head.pair(9, "$CELTYPE");
  head.pair(6, "ByLayer");
  head.pair(9, "$CECOLOR");
  head.integer(62, 256);
  head.pair(9, "$DIMSTYLE");
  head.pair(2, "Standard");
  head.pair(9, "$MEASUREMENT");
  head.integer(70, 1);
  head.pair(9, "$HANDSEED");
  head.handle(5, h.next);
  head.pair(0, "ENDSEC");
  head.pair(0, "SECTION");
  head.pair(2, "CLASSES");
  head.pair(0, "ENDSEC");

  return head.text() + body.text();
}

}  // namespace korvath::datagen
