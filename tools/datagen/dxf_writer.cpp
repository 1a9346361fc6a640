/*
 * Turns a DxfDocument into the text of an ASCII DXF file by sending group-code and value pairs
 * through one GroupStream per part. toDxf checks layer names and text strings, works out the
 * drawing extents, and reserves handles 1 to 20 for the fixed structure: the symbol tables, the
 * two layout block records, and the dictionaries, layouts and multi-line style. It then writes the
 * tables, blocks, entities and objects into one stream, with each later record drawing its handle
 * from the same Handles counter as it is written. The header goes into a second stream written
 * last, because $HANDSEED needs the counter's final value, and that stream is placed in front. The
 * add and transform methods snap coordinates onto a 1/8 grid as entities arrive or move.
 */
#include "dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <tuple>

namespace korvath::datagen {
namespace {

// Group codes right-aligned in three columns, values on their own line, CR LF.
class GroupStream {
 public:
  // %3d right-aligns the code in three columns, so 8 becomes "  8" and 330 stays "330"; the
  // 16-byte buffer holds the widest int.
  void pair(int code, std::string_view value) {
    char codeText[16];
    std::snprintf(codeText, sizeof codeText, "%3d", code);
    out_ += codeText;
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  // Every real value goes through number(), so no double is written with more than three decimals.
  void pair(int code, double value) { pair(code, number(value)); }
  // A point as the codes code and code + 10, with code + 20 for its z.
  void point(int code, double x, double y) {
    pair(code, x);
    pair(code + 10, y);
  }
  void point(int code, double x, double y, double z) {
    point(code, x, y);
    pair(code + 20, z);
  }
  void integer(int code, long long value) { pair(code, std::to_string(value)); }
  // Handles are uppercase hexadecimal without leading zeros, so 26 becomes "1A". Owners (330) and
  // pointers (340, 350) use the same form, so they must match the handle written under 5.
  void handle(int code, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    pair(code, text);
  }
  std::string& text() { return out_; }

  // Values within 0.0005 of zero become 0.0 so they print as "0.0" and not "-0.000". %.3f rounds
  // to three decimals, and the loop then strips trailing zeros: 2.500 gives "2.5", 7.000 gives
  // "7.0", 0.125 is unchanged.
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

// Gives the record names written in the LTYPE table. Continuous, and any value the switch does not
// list, falls through to "Continuous".
const char* lineTypeName(DxfLineType type) {
  switch (type) {
    case DxfLineType::Center: return "CENTER";
    case DxfLineType::Dashed: return "DASHED";
    case DxfLineType::Continuous: break;
  }
  return "Continuous";
}

void checkValue(std::string_view value, std::string_view what) {
  // empty() is tested first, so front() and back() are never reached on an empty view. The thrown
  // message puts the value in brackets, which makes leading or trailing blanks visible.
  bool bad = value.empty() || value.find(',') != std::string_view::npos ||
             value.find('"') != std::string_view::npos || value.front() == ' ' || value.back() == ' ' ||
             value.find_first_of("\r\n") != std::string_view::npos;
  if (bad) throw std::invalid_argument("unreadable " + std::string(what) + " value: [" + std::string(value) + "]");
}

// Hands out handles in order: the fixed structure takes the first ones,
// records, blocks and entities the next ones as they are written.
struct Handles {
  // Numbering starts at 1, so handle 0 is never handed out and stays free for kNoOwner.
  unsigned next = 1;
  unsigned take() { return next++; }
};

struct LineTypeDefinition {
  const char* name;
  const char* description;
  std::vector<double> pattern;  // dashes positive, gaps negative, in drawing units
};

const std::vector<LineTypeDefinition>& lineTypeDefinitions() {
  // The list's order is the record order in the LTYPE table, and its size is that table's count.
  // Pattern lengths add up to 50 for CENTER (32+6+6+6) and 18 for DASHED.
  static const std::vector<LineTypeDefinition> list = {
      {"ByBlock", "", {}},
      {"ByLayer", "", {}},
      {"Continuous", "Solid line", {}},
      {"CENTER", "Center ____ _ ____ _ ____ _", {32.0, -6.0, 6.0, -6.0}},
      {"DASHED", "Dashed __ __ __ __ __", {12.0, -6.0}},
  };
  return list;
}

// The drawing's layers: "0" and every layer an entity names, in name order.
std::set<std::string> layerNames(const std::vector<DxfLine>& lines, const std::vector<DxfArc>& arcs,
                                 const std::vector<DxfText>& texts) {
  // Seeding with "0" means the layer table always has a record, even with no entities; names
  // repeated across lines, arcs and texts collapse into one.
  std::set<std::string> names = {"0"};
  for (const DxfLine& l : lines) names.insert(l.layer);
  for (const DxfArc& a : arcs) names.insert(a.layer);
  for (const DxfText& t : texts) names.insert(t.layer);
  return names;
}

// The rectangle round every entity (a text counts with its insertion point
// only); the origin alone when there is none.
Extents drawingExtents(const std::vector<DxfLine>& lines, const std::vector<DxfArc>& arcs,
                       const std::vector<DxfText>& texts) {
  Extents ext;
  for (const DxfLine& l : lines) {
    ext.add(l.x1, l.y1);
    ext.add(l.x2, l.y2);
  }
  for (const DxfArc& a : arcs) {
    // An arc counts with the bounding square of its whole circle, not only the swept part: centre
    // (10, 0) and radius 5 add (5, -5) and (15, 5).
    ext.add(a.cx - a.radius, a.cy - a.radius);
    ext.add(a.cx + a.radius, a.cy + a.radius);
  }
  for (const DxfText& t : texts) ext.add(t.x, t.y);
  // With no entities, min stays above max; adding the origin gives a zero-size rectangle at (0,
  // 0), so the header, viewport and layouts get finite numbers.
  if (ext.empty()) ext.add(0, 0);
  return ext;
}

// Owner handle of the objects that have none.
constexpr unsigned kNoOwner = 0;

// Handles of the fixed structure: the symbol tables, the two layout block
// records and the objects, taken before any other handle.
struct FixedHandles {
  // Filled by takeFixedHandles from a fresh counter, so these are handles 1 to 9.
  unsigned vportTable, ltypeTable, layerTable, styleTable, viewTable, ucsTable, appidTable, dimstyleTable,
      blockRecordTable;
  // Handles 10 and 11; the block records, the blocks and the layouts all point at them.
  unsigned modelRecord, paperRecord;
  // Handles 12 to 20, from rootDict to mlineStandard.
  unsigned rootDict, groupDict, layoutDict, mlineDict, plotStyleDict, plotStyleNormal, modelLayout, paperLayout,
      mlineStandard;
};

// Takes exactly 20 handles. It must run before any other take on the same counter, so the first
// record written afterwards gets 21 (hex 15).
FixedHandles takeFixedHandles(Handles& h) {
  FixedHandles f;
  // One statement each: the handles are numbered in this order.
  f.vportTable = h.take();
  f.ltypeTable = h.take();
  f.layerTable = h.take();
  f.styleTable = h.take();
  f.viewTable = h.take();
  f.ucsTable = h.take();
  f.appidTable = h.take();
  f.dimstyleTable = h.take();
  f.blockRecordTable = h.take();
  f.modelRecord = h.take();
  f.paperRecord = h.take();
  f.rootDict = h.take();
  f.groupDict = h.take();
  f.layoutDict = h.take();
  f.mlineDict = h.take();
  f.plotStyleDict = h.take();
  f.plotStyleNormal = h.take();
  f.modelLayout = h.take();
  f.paperLayout = h.take();
  f.mlineStandard = h.take();
  return f;
}

// Every section opens with 0/SECTION and 2/name and closes through endSection with 0/ENDSEC, so
// the two calls must stay paired.
void beginSection(GroupStream& g, std::string_view name) {
  g.pair(0, "SECTION");
  g.pair(2, name);
}

void endSection(GroupStream& g) { g.pair(0, "ENDSEC"); }

// ---- HEADER and CLASSES

// A header variable (9) and its value.
void headerText(GroupStream& g, std::string_view name, int code, std::string_view value) {
  g.pair(9, name);
  g.pair(code, value);
}

void headerInteger(GroupStream& g, std::string_view name, int code, long long value) {
  g.pair(9, name);
  g.integer(code, value);
}

void headerPoint(GroupStream& g, std::string_view name, double x, double y) {
  g.pair(9, name);
  g.point(10, x, y);
}

void headerPoint(GroupStream& g, std::string_view name, double x, double y, double z) {
  g.pair(9, name);
  g.point(10, x, y, z);
}

// handleSeed must be the first handle not yet used; it is written in hex like every other handle.
// The extents go out as $EXTMIN and $EXTMAX with z 0.
void writeHeaderSection(GroupStream& g, const Extents& ext, unsigned handleSeed) {
  beginSection(g, "HEADER");
  headerText(g, "$ACADVER", 1, "AC1015");
  headerInteger(g, "$ACADMAINTVER", 70, 6);
  headerText(g, "$DWGCODEPAGE", 3, "ANSI_1252");
  headerPoint(g, "$INSBASE", 0.0, 0.0, 0.0);
  headerPoint(g, "$EXTMIN", ext.minX, ext.minY, 0.0);
  headerPoint(g, "$EXTMAX", ext.maxX, ext.maxY, 0.0);
  headerPoint(g, "$LIMMIN", 0.0, -200.0);
  headerPoint(g, "$LIMMAX", 2240.0, 1400.0);
  // Written by hand because the value is a double, and the helpers take only text, integers or
  // points.
  g.pair(9, "$LTSCALE");
  g.pair(40, 1.0);
  headerText(g, "$TEXTSTYLE", 7, "Standard");
  headerText(g, "$CLAYER", 8, "0");
  headerText(g, "$CELTYPE", 6, "ByLayer");
  headerInteger(g, "$CECOLOR", 62, 256);
  headerText(g, "$DIMSTYLE", 2, "Standard");
  headerInteger(g, "$MEASUREMENT", 70, 1);
  g.pair(9, "$HANDSEED");
  g.handle(5, handleSeed);
  endSection(g);
}

// The CLASSES section is written with no entries.
void writeClassesSection(GroupStream& g) {
  beginSection(g, "CLASSES");
  endSection(g);
}

// ---- TABLES

void writeTableHead(GroupStream& g, std::string_view name, unsigned handle, int count) {
  // Every table is owned by no one (330 = 0). count must equal the number of records the caller
  // writes next.
  g.pair(0, "TABLE");
  g.pair(2, name);
  g.handle(5, handle);
  g.handle(330, kNoOwner);
  g.pair(100, "AcDbSymbolTable");
  g.integer(70, count);
}

void endTable(GroupStream& g) { g.pair(0, "ENDTAB"); }

// Each record carries two subclass markers, the generic one and then the kind-specific one passed
// in.
void writeRecordHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned owner,
                     std::string_view subclass) {
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbSymbolTableRecord");
  g.pair(100, subclass);
}

// The name (2) and the flags (70, none set) that table records and blocks start with.
void writeNameAndFlags(GroupStream& g, std::string_view name) {
  g.pair(2, name);
  g.integer(70, 0);
}

// The one viewport, centred on the drawing and tall enough to show it all.
void writeViewportTable(GroupStream& g, Handles& h, unsigned table, const Extents& ext) {
  // Count 1, matching the single *Active record that follows.
  writeTableHead(g, "VPORT", table, 1);
  writeRecordHead(g, "VPORT", h.take(), table, "AcDbViewportTableRecord");
  writeNameAndFlags(g, "*Active");
  g.point(10, 0.0, 0.0);
  g.point(11, 1.0, 1.0);
  // The view centre is the midpoint of the extents.
  g.point(12, (ext.minX + ext.maxX) / 2, (ext.minY + ext.maxY) / 2);
  g.point(13, 0.0, 0.0);
  g.point(14, 10.0, 10.0);
  g.point(15, 10.0, 10.0);
  g.point(16, 0.0, 0.0, 1.0);
  g.point(17, 0.0, 0.0, 0.0);
  // The view height is 1.1 times the drawing's height, but never under 100: extents from y -50 to
  // 250 give 330, while a drawing 20 high gets 100.
  g.pair(40, std::max(100.0, (ext.maxY - ext.minY) * 1.1));
  g.pair(41, 1.6);
  g.pair(42, 50.0);
  for (int code : {43, 44, 50, 51}) g.pair(code, 0.0);
  g.integer(71, 0);
  g.integer(72, 1000);
  g.integer(73, 1);
  g.integer(74, 3);
  for (int code : {75, 76, 77, 78, 281}) g.integer(code, 0);
  g.integer(65, 1);
  g.pair(146, 0.0);
  endTable(g);
}

void writeLineTypeTable(GroupStream& g, Handles& h, unsigned table) {
  // The count comes from the same list the loop walks, so it always matches the records written.
  writeTableHead(g, "LTYPE", table, static_cast<int>(lineTypeDefinitions().size()));
  for (const LineTypeDefinition& lt : lineTypeDefinitions()) {
    writeRecordHead(g, "LTYPE", h.take(), table, "AcDbLinetypeTableRecord");
    writeNameAndFlags(g, lt.name);
    g.pair(3, lt.description);
    g.integer(72, 65);
    g.integer(73, static_cast<int>(lt.pattern.size()));
    double total = 0;
    // The total pattern length is the sum of absolute element lengths, so gaps count too: CENTER
    // gives 50, DASHED 18, and the patternless types 0.
    for (double element : lt.pattern) total += std::fabs(element);
    g.pair(40, total);
    for (double element : lt.pattern) {
      g.pair(49, element);
      g.integer(74, 0);
    }
  }
  endTable(g);
}

// Every layer white, continuous, default line weight.
void writeLayerTable(GroupStream& g, Handles& h, unsigned table, const std::set<std::string>& layers) {
  // The count is the size of the set, layer "0" included.
  writeTableHead(g, "LAYER", table, static_cast<int>(layers.size()));
  for (const std::string& name : layers) {
    writeRecordHead(g, "LAYER", h.take(), table, "AcDbLayerTableRecord");
    writeNameAndFlags(g, name);
    g.integer(62, 7);
    g.pair(6, "Continuous");
    g.integer(370, -3);
    g.pair(390, "0");
  }
  endTable(g);
}

void writeTextStyleTable(GroupStream& g, Handles& h, unsigned table) {
  writeTableHead(g, "STYLE", table, 1);
  writeRecordHead(g, "STYLE", h.take(), table, "AcDbTextStyleTableRecord");
  writeNameAndFlags(g, "Standard");
  g.pair(40, 0.0);
  g.pair(41, 1.0);
  g.pair(50, 0.0);
  g.integer(71, 0);
  g.pair(42, 20.0);
  g.pair(3, "txt");
  g.pair(4, "");
  endTable(g);
}

void writeEmptyTable(GroupStream& g, std::string_view name, unsigned table) {
  writeTableHead(g, name, table, 0);
  endTable(g);
}

void writeAppIdTable(GroupStream& g, Handles& h, unsigned table) {
  writeTableHead(g, "APPID", table, 1);
  writeRecordHead(g, "APPID", h.take(), table, "AcDbRegAppTableRecord");
  writeNameAndFlags(g, "ACAD");
  endTable(g);
}

// The dimension style record carries its handle under 105, not 5.
void writeDimStyleTable(GroupStream& g, Handles& h, unsigned table) {
  writeTableHead(g, "DIMSTYLE", table, 1);
  // This table alone carries an extra subclass marker after its head, before its one record.
  g.pair(100, "AcDbDimStyleTable");
  g.pair(0, "DIMSTYLE");
  g.handle(105, h.take());
  g.handle(330, table);
  g.pair(100, "AcDbSymbolTableRecord");
  g.pair(100, "AcDbDimStyleTableRecord");
  writeNameAndFlags(g, "Standard");
  g.pair(41, 18.0);   // arrow size
  g.pair(140, 20.0);  // text height
  endTable(g);
}

// The block records use fixed handles, not take(). Each points to its layout through 340, and the
// OBJECTS section writes those layouts under the same handles, with this record as their last 330,
// so both sides must stay in step.
void writeBlockRecordTable(GroupStream& g, const FixedHandles& f) {
  writeTableHead(g, "BLOCK_RECORD", f.blockRecordTable, 2);
  // Both tuples deduce to tuple<unsigned, const char*, unsigned>, because the string literals
  // decay. Without that, the braced list could not form one initializer_list.
  for (auto [record, name, layout] : {std::tuple{f.modelRecord, "*Model_Space", f.modelLayout},
                                      std::tuple{f.paperRecord, "*Paper_Space", f.paperLayout}}) {
    writeRecordHead(g, "BLOCK_RECORD", record, f.blockRecordTable, "AcDbBlockTableRecord");
    g.pair(2, name);
    g.handle(340, layout);
  }
  endTable(g);
}

// Record handles are taken in table order. The viewport record gets 21, the five line types 22 to
// 26, and the layers start at 27 in name order.
void writeTablesSection(GroupStream& g, Handles& h, const FixedHandles& f, const std::set<std::string>& layers,
                        const Extents& ext) {
  beginSection(g, "TABLES");
  writeViewportTable(g, h, f.vportTable, ext);
  writeLineTypeTable(g, h, f.ltypeTable);
  writeLayerTable(g, h, f.layerTable, layers);
  writeTextStyleTable(g, h, f.styleTable);
  writeEmptyTable(g, "VIEW", f.viewTable);
  writeEmptyTable(g, "UCS", f.ucsTable);
  writeAppIdTable(g, h, f.appidTable);
  writeDimStyleTable(g, h, f.dimstyleTable);
  writeBlockRecordTable(g, f);
  endSection(g);
}

// ---- BLOCKS

// The pairs BLOCK and ENDBLK share; paper space entities carry the flag 67.
void writeBlockEntityHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned record, bool paper) {
  // Block entities always sit on layer "0"; only the paper space pair gets 67 = 1.
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, record);
  g.pair(100, "AcDbEntity");
  if (paper) g.integer(67, 1);
  g.pair(8, "0");
}

// Takes two handles, BLOCK first and ENDBLK second, both owned by the given record, with no
// entities between them.
void writeEmptyBlock(GroupStream& g, Handles& h, unsigned record, std::string_view name, bool paper) {
  writeBlockEntityHead(g, "BLOCK", h.take(), record, paper);
  g.pair(100, "AcDbBlockBegin");
  writeNameAndFlags(g, name);
  g.point(10, 0.0, 0.0, 0.0);
  g.pair(3, name);
  g.pair(1, "");
  writeBlockEntityHead(g, "ENDBLK", h.take(), record, paper);
  g.pair(100, "AcDbBlockEnd");
}

// The two layout blocks, empty.
void writeBlocksSection(GroupStream& g, Handles& h, const FixedHandles& f) {
  // These four handles come right after the last table record, so the entity handles follow them.
  beginSection(g, "BLOCKS");
  writeEmptyBlock(g, h, f.modelRecord, "*Model_Space", false);
  writeEmptyBlock(g, h, f.paperRecord, "*Paper_Space", true);
  endSection(g);
}

// ---- ENTITIES

void writeEntityHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned owner,
                     std::string_view layer, DxfLineType type, int colour) {
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbEntity");
  g.pair(8, layer);
  // The line type is written by name even when continuous; the long-layout choice below only adds
  // the 48 pair.
  g.pair(6, lineTypeName(type));
  g.integer(62, colour);
  // The long layout: one pair between the colour and the subclass marker.
  if (type != DxfLineType::Continuous) g.pair(48, 1.0);
}

void writeLine(GroupStream& g, unsigned handle, unsigned owner, const DxfLine& l) {
  writeEntityHead(g, "LINE", handle, owner, l.layer, l.type, l.colour);
  g.pair(100, "AcDbLine");
  g.point(10, l.x1, l.y1, 0.0);
  g.point(11, l.x2, l.y2, 0.0);
}

// The arc carries the circle subclass (centre, radius) before its own subclass with the angles,
// which addArc has already rounded.
void writeArc(GroupStream& g, unsigned handle, unsigned owner, const DxfArc& a) {
  writeEntityHead(g, "ARC", handle, owner, a.layer, a.type, a.colour);
  g.pair(100, "AcDbCircle");
  g.point(10, a.cx, a.cy, 0.0);
  g.pair(40, a.radius);
  g.pair(100, "AcDbArc");
  g.pair(50, a.startDegrees);
  g.pair(51, a.endDegrees);
}

void writeText(GroupStream& g, unsigned handle, unsigned owner, const DxfText& t) {
  // Texts are always passed Continuous, so they never get the 48 pair and always take the short
  // layout.
  writeEntityHead(g, "TEXT", handle, owner, t.layer, DxfLineType::Continuous, t.colour);
  g.pair(100, "AcDbText");
  g.point(10, t.x, t.y, 0.0);
  g.pair(40, t.height);
  g.pair(1, t.text);
  // BorderField texts get the style name and then the 11/21/31 point. DimensionValue texts put 72
  // between them, which is where the extra pair comes from.
  if (t.alignment != DxfTextAlignment::None) {
    g.pair(7, "Standard");
    // The enum's values are written as they are: Left 0, Centre 1, Right 2.
    if (t.alignment == DxfTextAlignment::DimensionValue) g.integer(72, static_cast<int>(t.justify));
    g.point(11, t.alignX, t.alignY, 0.0);
  }
  g.pair(100, "AcDbText");
  if (t.alignment == DxfTextAlignment::DimensionValue) g.integer(73, 3);  // hanging from its point
}

// Lines, then arcs, then texts, all in model space.
void writeEntitiesSection(GroupStream& g, Handles& h, unsigned modelRecord, const std::vector<DxfLine>& lines,
                          const std::vector<DxfArc>& arcs, const std::vector<DxfText>& texts) {
  // Entity handles continue from the blocks. Every entity is owned by the model space block
  // record, so none of them lands in paper space.
  beginSection(g, "ENTITIES");
  for (const DxfLine& l : lines) writeLine(g, h.take(), modelRecord, l);
  for (const DxfArc& a : arcs) writeArc(g, h.take(), modelRecord, a);
  for (const DxfText& t : texts) writeText(g, h.take(), modelRecord, t);
  endSection(g);
}

// ---- OBJECTS

void writeDictionaryHead(GroupStream& g, std::string_view kind, unsigned handle, unsigned owner) {
  g.pair(0, kind);
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbDictionary");
  g.integer(281, 1);
}

// The entry's name goes under 3 and the object it points to under 350, in hex.
void writeDictionaryEntry(GroupStream& g, std::string_view name, unsigned object) {
  g.pair(3, name);
  g.handle(350, object);
}

// The root dictionary with groups, layouts, multi-line styles and plot styles.
void writeDictionaries(GroupStream& g, const FixedHandles& f) {
  // The root dictionary has no owner, and the four below it are owned by the root. The entries
  // point at fixed handles of objects written later in this section.
  writeDictionaryHead(g, "DICTIONARY", f.rootDict, kNoOwner);
  writeDictionaryEntry(g, "ACAD_GROUP", f.groupDict);
  writeDictionaryEntry(g, "ACAD_LAYOUT", f.layoutDict);
  writeDictionaryEntry(g, "ACAD_MLINESTYLE", f.mlineDict);
  writeDictionaryEntry(g, "ACAD_PLOTSTYLENAME", f.plotStyleDict);

  // The group dictionary is written with no entries.
  writeDictionaryHead(g, "DICTIONARY", f.groupDict, f.rootDict);

  writeDictionaryHead(g, "DICTIONARY", f.layoutDict, f.rootDict);
  writeDictionaryEntry(g, "Layout1", f.paperLayout);
  writeDictionaryEntry(g, "Model", f.modelLayout);

  writeDictionaryHead(g, "DICTIONARY", f.mlineDict, f.rootDict);
  writeDictionaryEntry(g, "Standard", f.mlineStandard);

  // The plot style dictionary names Normal both as an entry and as its default (340), and both
  // point at the placeholder written next.
  writeDictionaryHead(g, "ACDBDICTIONARYWDFLT", f.plotStyleDict, f.rootDict);
  writeDictionaryEntry(g, "Normal", f.plotStyleNormal);
  g.pair(100, "AcDbDictionaryWithDefault");
  g.handle(340, f.plotStyleNormal);

  // The placeholder carries only its handle and its owner.
  g.pair(0, "ACDBPLACEHOLDER");
  g.handle(5, f.plotStyleNormal);
  g.handle(330, f.plotStyleDict);
}

// Plot settings of an A4 sheet without a plotter.
void writePlotSettings(GroupStream& g, bool model) {
  g.pair(100, "AcDbPlotSettings");
  g.pair(1, "");
  g.pair(2, "none_device");
  g.pair(4, "ISO_A4_(210.00_x_297.00_MM)");
  g.pair(6, "");
  // 40 to 43 all get 7.5, and 44/45 the sheet size 210 by 297 named under 4.
  for (int code : {40, 41, 42, 43}) g.pair(code, 7.5);
  g.pair(44, 210.0);
  g.pair(45, 297.0);
  for (int code : {46, 47, 48, 49, 140, 141}) g.pair(code, 0.0);
  g.pair(142, 1.0);
  g.pair(143, 1.0);
  g.integer(70, model ? 1024 : 0);
  g.integer(72, 1);
  g.integer(73, 0);
  g.integer(74, 5);
  g.pair(7, "");
  g.integer(75, 16);
  g.pair(147, 1.0);
  g.pair(148, 0.0);
  g.pair(149, 0.0);
}

// A layout whose extents are the drawing's; tab 0 is the model layout.
void writeLayout(GroupStream& g, unsigned layout, unsigned owner, unsigned record, std::string_view name, int tab,
                 const Extents& ext) {
  // 330 appears twice in a layout: first its owner, the layout dictionary, and last the block
  // record it belongs to.
  g.pair(0, "LAYOUT");
  g.handle(5, layout);
  g.handle(330, owner);
  // Tab 0 picks the model plot settings, which is why the model layout must be passed tab 0.
  writePlotSettings(g, tab == 0);
  g.pair(100, "AcDbLayout");
  g.pair(1, name);
  g.integer(70, 1);
  g.integer(71, tab);
  g.point(10, 0.0, 0.0);
  g.point(11, 2240.0, 1600.0);
  g.point(12, 0.0, 0.0, 0.0);
  g.point(14, ext.minX, ext.minY, 0.0);
  g.point(15, ext.maxX, ext.maxY, 0.0);
  g.pair(146, 0.0);
  g.point(13, 0.0, 0.0, 0.0);
  g.point(16, 1.0, 0.0, 0.0);
  g.point(17, 0.0, 1.0, 0.0);
  g.integer(76, 1);
  g.handle(330, record);
}

// The standard multi-line style: two elements half a unit either side.
void writeMlineStyle(GroupStream& g, unsigned handle, unsigned owner) {
  g.pair(0, "MLINESTYLE");
  g.handle(5, handle);
  g.handle(330, owner);
  g.pair(100, "AcDbMlineStyle");
  writeNameAndFlags(g, "Standard");
  g.pair(3, "");
  g.integer(62, 256);
  g.pair(51, 90.0);
  g.pair(52, 90.0);
  g.integer(71, 2);
  // Two offsets, matching the element count 2 written just above; each element repeats the
  // by-layer colour and line type.
  for (double offset : {0.5, -0.5}) {
    g.pair(49, offset);
    g.integer(62, 256);
    g.pair(6, "BYLAYER");
  }
}

// The objects use only fixed handles and take none, which is why this section gets no Handles; its
// handles are therefore the same whatever the entities.
void writeObjectsSection(GroupStream& g, const FixedHandles& f, const Extents& ext) {
  beginSection(g, "OBJECTS");
  writeDictionaries(g, f);
  writeLayout(g, f.modelLayout, f.layoutDict, f.modelRecord, "Model", 0, ext);
  writeLayout(g, f.paperLayout, f.layoutDict, f.paperRecord, "Layout1", 1, ext);
  writeMlineStyle(g, f.mlineStandard, f.mlineDict);
  endSection(g);
}

}  // namespace

// Rounds to the nearest multiple of 0.125: 1.06 gives 8.48, then 8, then 1.0; 1.07 gives 8.56,
// then 9, then 1.125. Halves round away from zero, so -0.0625 becomes -0.125. Multiples of 1/8
// print exactly with three decimals.
double onGrid(double value) { return std::round(value * 8.0) / 8.0; }

// Only the endpoints are snapped; layer, line type, colour and justification are kept as given.
void DxfDocument::addLine(DxfLine line) {
  line.x1 = onGrid(line.x1);
  line.y1 = onGrid(line.y1);
  line.x2 = onGrid(line.x2);
  line.y2 = onGrid(line.y2);
  lines_.push_back(std::move(line));
}

// Centre and radius go onto the grid, and angles round to 1/1000 degree: 12.3456 gives 12345.6,
// then 12346, then 12.346.
void DxfDocument::addArc(DxfArc arc) {
  arc.cx = onGrid(arc.cx);
  arc.cy = onGrid(arc.cy);
  arc.radius = onGrid(arc.radius);
  arc.startDegrees = std::round(arc.startDegrees * 1000.0) / 1000.0;
  arc.endDegrees = std::round(arc.endDegrees * 1000.0) / 1000.0;
  arcs_.push_back(std::move(arc));
}

// Both points are snapped even when the alignment is None; the height is left as given.
void DxfDocument::addText(DxfText text) {
  text.x = onGrid(text.x);
  text.y = onGrid(text.y);
  text.alignX = onGrid(text.alignX);
  text.alignY = onGrid(text.alignY);
  texts_.push_back(std::move(text));
}

// Markers keep their first end's mapped position, stay horizontal and keep their old x length. A
// marker from (0, 0) to (40, 3), with scale 2 and x0 100, ends at (140, y1), not (180, ...).
void DxfDocument::transform(double scale, double x0, double y0) {
  for (DxfLine& l : lines_) {
    // The length is read before x1 is overwritten, and it is measured in the old units on purpose.
    double length = l.x2 - l.x1;
    bool marker = l.colour == dxf_colour::kMarker;
    l.x1 = onGrid(x0 + scale * l.x1);
    l.y1 = onGrid(y0 + scale * l.y1);
    // The marker's second end is not snapped again; it is the snapped x1 plus the old length.
    l.x2 = marker ? l.x1 + length : onGrid(x0 + scale * l.x2);
    l.y2 = marker ? l.y1 : onGrid(y0 + scale * l.y2);
  }
  for (DxfArc& a : arcs_) {
    a.cx = onGrid(x0 + scale * a.cx);
    a.cy = onGrid(y0 + scale * a.cy);
    // The radius is only scaled, because an offset does not change a size.
    a.radius = onGrid(scale * a.radius);
  }
  // Only the insertion point is mapped. moveTextTo keeps the alignment point's offset, so texts
  // neither grow nor shrink.
  for (DxfText& t : texts_) moveTextTo(t, x0 + scale * t.x, y0 + scale * t.y);
}

void moveTextTo(DxfText& text, double x, double y) {
  // The offset must be taken before x and y are overwritten. Example: insertion (10, 10),
  // alignment (30, 10), moved to (100.04, 50), gives insertion (100, 50) and alignment (120, 50).
  const double toAlignX = text.alignX - text.x, toAlignY = text.alignY - text.y;
  text.x = onGrid(x);
  text.y = onGrid(y);
  // With no alignment, alignX and alignY are left exactly as they were.
  if (text.alignment == DxfTextAlignment::None) return;
  text.alignX = onGrid(text.x + toAlignX);
  text.alignY = onGrid(text.y + toAlignY);
}

std::string DxfDocument::toDxf() const {
  // Checks run on the collapsed layer set, layer "0" included, and on every text. A bad value
  // throws before any output is built.
  const std::set<std::string> layers = layerNames(lines_, arcs_, texts_);
  for (const std::string& name : layers) checkValue(name, "layer");
  for (const DxfText& t : texts_) checkValue(t.text, "text");
  const Extents ext = drawingExtents(lines_, arcs_, texts_);

  Handles h;
  const FixedHandles fixed = takeFixedHandles(h);
  GroupStream body;  // everything after the header; the header needs the final handle seed
  writeTablesSection(body, h, fixed, layers, ext);
  writeBlocksSection(body, h, fixed);
  writeEntitiesSection(body, h, fixed.modelRecord, lines_, arcs_, texts_);
  writeObjectsSection(body, fixed, ext);
  body.pair(0, "EOF");

  GroupStream head;
  // h.next is the first unused handle. With no entities and only layer "0" the records take 21 to
  // 30, the blocks 31 to 34, so the seed is 35, written "23".
  writeHeaderSection(head, ext, h.next);
  writeClassesSection(head);
  // Header and classes come first, then the body, which already ends with EOF.
  return head.text() + body.text();
}

}  // namespace korvath::datagen
