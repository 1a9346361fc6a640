/*
 * Builds the sample parts lists from the database row of one standard. partsLines wraps that row
 * in a ListBuilder and hands it to the line function of the series' support family. Those
 * functions read cells by column title and append PartsLine entries. variantLines then adds the
 * parts of the later variant letters. partsListContent renders the lines for one unit tree,
 * converting quantities and allowances and looking up each line's material standard in the static
 * materials table. masterMaterialsIndexContent writes that same table.
 */
#include "parts_lists.h"

#include <cmath>
#include <vector>

#include "database_rows.h"
#include "engineering_tables.h"
#include "series_columns.h"
#include "series_families.h"
#include "series_sizes.h"
#include "ground/number_text.h"

namespace korvath::datagen {
namespace {

using V = SampleValue;

// One line of the master materials index; quantityKind is the index's "LENGTH", "NUMBER" or "AREA"
// text, kept apart from the Unit a parts line carries.
struct Material {
  const char* id;
  const char* group;
  const char* quantityKind;
  // The material standard and grade as a drawing office abbreviates them:
  // the title block shows 25 characters.
  const char* standard;
};

// In the order material lines appear in every parts table and material list.
const std::vector<Material>& materials() {
  // Built on the first call and shared by materialStandardOf and masterMaterialsIndexContent, so
  // the index and the lookups read the same rows.
  static const std::vector<Material> list = {
      {"ST01", "STRUCTURAL SECTION", "LENGTH", "BS EN 10025-2 S275JR"},
      {"ST02", "EQUAL ANGLE", "LENGTH", "BS EN 10025-2 S275JR"},
      {"ST03", "FLAT BAR", "NUMBER", "BS EN 10025-2 S275JR"},
      {"PP01", "PIPE", "LENGTH", "ASTM A106 GRADE B SCH 40"},
      {"PL01", "PLATE", "NUMBER", "BS EN 10025-2 S275JR"},
      {"PL02", "STAINLESS STEEL SHEET", "AREA", "BS EN 10088-2 1.4404 2B"},
      {"PT01", "PTFE", "AREA", "PTFE 25% GLASS FILLED"},
      {"CB01", "INSULATING BLOCK", "NUMBER", "PUR FOAM 240 KG/M3"},
      {"LN01", "LINER", "NUMBER", "NEOPRENE 60 SHORE A"},
      {"UB01", "U-BOLT", "NUMBER", "BS EN ISO 898-1 4.6 HDG"},
      {"BT01", "BOLT", "NUMBER", "BS EN ISO 4014 8.8 HDG"},
      {"AB01", "ANCHOR BOLT", "NUMBER", "BS 7419 4.6 CAST IN"},
      {"NT01", "NUT", "NUMBER", "BS EN ISO 4032 8 HDG"},
      {"WS01", "WASHER", "NUMBER", "BS EN ISO 7089 HDG"},
      {"PN01", "PIN", "NUMBER", "BS EN 10083-2 C45 BZP"},
      {"GR01", "GROUT", "AREA", "NON-SHRINK GROUT"},
  };
  return list;
}

// Linear search by ID; an ID missing from the table gives an empty text, which partsListContent
// writes as an empty quoted field.
const char* materialStandardOf(const std::string& id) {
  for (const Material& m : materials())
    if (id == m.id) return m.standard;
  return "";
}

// Size text of parts made to suit the selected line, where the row holds no dimensions to write.
const SampleValue kSelectedSize = V::text("SELECTED SIZE");
// Nominal pipe size text passed to pipeWithWall, which looks up its outside diameter and schedule
// 40 wall.
const char* const kTrunnionPipe = "4";

// Metric text joins the three millimetre sizes; the inch text divides each by 25.4 first (254
// becomes 10) and writes the unit mark once at the end.
V plate(double length, double width, double thickness) {
  auto inch = [](double mm) { return inchFractionText(mm / 25.4); };
  return V::dual(millimetreText(length) + "x" + millimetreText(width) + "x" + millimetreText(thickness),
                 inch(length) + "x" + inch(width) + "x" + inch(thickness) + "in");
}
// The imperial text uses the thread's tabulated counterpart from boltSize and the length converted
// from millimetres, e.g. a 50 length is 50/25.4 = 1.97 before inchFractionText writes it.
V boltWithLength(const std::string& metric, double length) {
  const BoltSize& bolt = boltSize(metric);
  return V::dual(bolt.metric + "x" + millimetreText(length), bolt.inches + "x" + inchFractionText(length / 25.4) + "in");
}

// Reads one standard's database row by column title and collects the lines the family functions
// add; standards are numbered from 1, hence the index standard - 1.
class ListBuilder {
 public:
  ListBuilder(int series, int standard) : series_(series), row_(seriesDatabaseRows(series)[standard - 1]) {}
  // columnOf numbers columns from 1, so 1 is taken off to index the row; functions that may meet
  // an absent column ask has first.
  const SampleValue& cell(std::string_view title) const {
    return row_[static_cast<std::size_t>(columnOf(series_, title) - 1)];
  }
  double mm(std::string_view title) const { return cell(title).number(); }
  std::string text(std::string_view title) const { return cell(title).render(UnitSystem::Metric); }
  // True only when the series has the column and that standard's cell is not marked not
  // applicable.
  bool has(std::string_view title) const { return columnOf(series_, title) > 0 && !cell(title).isNotApplicable(); }

  void add(std::string id, SampleValue size, std::string description, double quantity, Unit unit) {
    lines.push_back({std::move(id), std::move(size), std::move(description), quantity, unit});
  }
  void addVariable(std::string id, SampleValue size, std::string description) {
    // A "VAR" line: no quantity of its own, counted as length, with a 50 mm cutting allowance.
    lines.push_back({std::move(id), std::move(size), std::move(description), 0, Unit::Length, true, 50});
  }
  // Writes three lines: the bolts, the same number of nuts and twice as many washers, so 4 bolts
  // give 4 nuts and 8 washers.
  void addBolts(const std::string& thread, double length, int count, bool anchor = false) {
    add(anchor ? "AB01" : "BT01", boltWithLength(thread, length), anchor ? "ANCHOR BOLT" : "HEX HEAD BOLT", count,
        Unit::Number);
    add("NT01", datagen::thread(thread), "HEX NUT", count, Unit::Number);
    add("WS01", datagen::thread(thread), "FLAT WASHER", 2.0 * count, Unit::Number);
  }
  // The thread of a bolts cell "4-M16".
  std::string boltThread(std::string_view title) const {
    // A cell "4-M16" gives "M16": the text after the first dash. With no dash, find gives npos,
    // npos + 1 wraps to 0 and the whole text is kept.
    std::string value = text(title);
    return value.substr(value.find('-') + 1);
  }
  // The bolt count is the number ahead of the dash, 4 in "4-M16".
  int boltCount(std::string_view title) const { return static_cast<int>(LeadingNumber(text(title))); }
  void basePlates(int count) {
    add("PL01", plate(mm("A"), mm("B"), mm("T")), count == 1 ? "BASE PLATE" : "BASE PLATES", count, Unit::Number);
  }

  // Public so partsLines can move the finished list out.
  std::vector<PartsLine> lines;

 private:
  int series_;
  SampleRow row_;
};

// The section text is cut before " (" so only the name ahead of any bracketed text remains. Two
// guide angles of length A: A = 300 gives 0.6 m. Series 2 adds two stop lugs, later series four
// anchor lugs.
void pipeGuideLines(ListBuilder& list, int series) {
  std::string angle = list.text("SECTION");
  angle = angle.substr(0, angle.find(" ("));
  list.add("ST02", V::text(angle), "GUIDE ANGLE", 2 * list.mm("A") / 1000, Unit::Length);
  if (series >= 2)
    list.add("PL01", plate(list.mm("S"), list.mm("C"), list.mm("T")), series == 2 ? "STOP LUG" : "ANCHOR LUG",
             series == 2 ? 2 : 4, Unit::Number);
  list.addBolts(list.boltThread("BOLTS"), 50, 4);
}

// Series 14 onwards are clamped shoes. A shoe with a section cell is a tee cut from a beam;
// without one it is a base plate and two web plates.
void shoeLines(ListBuilder& list, int series) {
  const bool clamped = series >= 14;
  const double length = list.mm("A"), width = list.mm("B"), web = list.mm("T");
  if (list.has("SHOE SECTION")) {
    list.add("ST01", V::text(list.text("SHOE SECTION")), "SHOE TEE CUT FROM BEAM", length / 1000, Unit::Length);
  } else {
    list.add("PL01", plate(length, width, web), "SHOE BASE PLATE", 1, Unit::Number);
    list.add("PL01", kSelectedSize, "SHOE WEB PLATE", 2, Unit::Number);
  }
  const std::string angle = list.text("GUIDE SECTION");
  const double angleLength = list.mm("C") / 1000;
  // The series lists choose guide angles, line stop angles or anchor cleats, each angle of length
  // C.
  if (series == 5 || series == 9 || series == 11 || series == 15 || series == 17 || series == 19)
    list.add("ST02", V::text(angle), "GUIDE ANGLE", 2 * angleLength, Unit::Length);
  if (series == 6 || series == 12) list.add("ST02", V::text(angle), "LINE STOP ANGLE", 2 * angleLength, Unit::Length);
  if (series == 7 || series == 13) list.add("ST02", V::text(angle), "ANCHOR CLEAT", 4 * angleLength, Unit::Length);
  // The pad is 50 smaller than the shoe each way: A = 300, B = 200 gives 250 x 150 = 37500 mm²,
  // written as 0.0375 m².
  if (list.has("PAD"))
    list.add("PT01", V::text("3 THK"), "PTFE SLIDE PAD", (length - 50) * (width - 50) / 1e6, Unit::Area);
  if (list.has("BLOCK T")) list.add("CB01", kSelectedSize, "COLD BLOCK HALF", 2, Unit::Number);
  if (clamped) {
    list.add("ST03", kSelectedSize, "CLAMP STRAP", 2, Unit::Number);
    list.addBolts(list.boltThread("BOLTS"), 70, list.boltCount("BOLTS"));
  }
}

// The trunnion pipe is a "VAR" line, so its length comes from the support and the 50 allowance is
// added.
void trunnionLines(ListBuilder& list) {
  // The 150 square end plate takes a 4 inch pipe; a size "to suit" would have no mass to take off.
  list.addVariable("PP01", pipeWithWall(kTrunnionPipe), "TRUNNION PIPE");
  list.add("PL01", plate(150, 150, list.mm("E")), "END PLATE", 1, Unit::Number);
}

void trunnionFittingLines(ListBuilder& list, int series) {
  // Indexed by series - 21: series 21 is the base plate and series 27 the slide plate.
  static const char* const kNames[] = {"BASE PLATE",    "END PLATE",  "BEARING PLATE",     "GUIDE PLATE",
                                       "STOP PLATE",    "HOLD DOWN PLATE", "SLIDE PLATE"};
  list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), kNames[series - 21], 1, Unit::Number);
  if (list.has("SECTION")) {
    std::string angle = list.text("SECTION");
    angle = angle.substr(0, angle.find(" ("));
    list.add("ST02", V::text(angle), series == 24 ? "GUIDE ANGLE" : series == 25 ? "STOP ANGLE" : "HOLD DOWN ANGLE",
             2 * list.mm("C") / 1000, Unit::Length);
  }
  // A square pad 20 smaller than A: A = 220 gives 200² = 40000 mm², i.e. 0.04 m².
  if (list.has("PAD")) list.add("PT01", V::text("3 THK"), "PTFE SLIDE PAD", std::pow(list.mm("A") - 20, 2) / 1e6, Unit::Area);
  // Anchor bolts, 300 long, count from the bolts cell.
  if (list.has("BOLTS")) list.addBolts(list.boltThread("BOLTS"), 300, list.boltCount("BOLTS"), true);
}

void uBoltLines(ListBuilder& list, int series) {
  const std::string rod = list.text("ROD");
  list.add("UB01", kSelectedSize, "U-BOLT", 1, Unit::Number);
  // Nuts and washers take the rod thread of the U-bolt, four of each.
  list.add("NT01", thread(rod), "HEX NUT", 4, Unit::Number);
  list.add("WS01", thread(rod), "FLAT WASHER", 4, Unit::Number);
  // Only series 30 onwards add the PTFE sleeve.
  if (series >= 30) list.add("PT01", kSelectedSize, "PTFE SLEEVE", 1, Unit::Number);
}

void clampLines(ListBuilder& list, int series) {
  list.add("ST03", kSelectedSize, "CLAMP STRAP", 2, Unit::Number);
  // Plate C long, A + 50 wide and 10 thick.
  list.add("PL01", plate(list.mm("C"), list.mm("A") + 50, 10), "CLAMP BASE PLATE", 1, Unit::Number);
  // Series 32 has no liner, series 33 an isolation strip, the others an elastomer pad.
  if (series != 32) list.add("LN01", kSelectedSize, series == 33 ? "ISOLATION STRIP" : "ELASTOMER PAD", 2, Unit::Number);
  list.addBolts(list.boltThread("BOLTS"), 80, list.boltCount("BOLTS"));
}

// A frame's variant A stands on legs (or hangs from hangers) welded to the
// steel, so it needs no bolts; the other variants are bolted or anchored, as
// are frames on plinths whatever their variant. The drawings' notes say so.
bool framesWelded(int series, char letter) {
  return familyOf(series) == SupportFamily::Frame && series != 45 && letter == 'A';
}

// Supports built of members with open lengths: the first line is the main
// member, its quantity "VAR" and a cutting allowance.
void steelworkLines(ListBuilder& list, int series, char letter) {
  // A post, when the row has one, takes the place of the main member.
  const bool post = list.has("POST");
  list.addVariable("ST01", V::text(list.text(post ? "POST" : "MEMBER")), post ? "POST" : "MAIN MEMBER");
  if (list.has("ARM")) list.addVariable("ST01", V::text(list.text("ARM")), "CROSS ARM");
  if (list.has("SECOND MEMBER") && list.text("SECOND MEMBER") != list.text("MEMBER")) {
    // A brace is taken as the diagonal of a square of side C: C = 500 gives 500 x 1.414 / 1000 =
    // 0.707 m. Otherwise a differing second member is a leg of open length.
    const bool brace = list.has("C") && (series == 35 || series == 37 || series >= 56);
    if (brace)
      list.add("ST02", V::text(list.text("SECOND MEMBER")), "BRACE", list.mm("C") * 1.414 / 1000, Unit::Length);
    else
      list.addVariable("ST01", V::text(list.text("SECOND MEMBER")), "LEG");
  }
  // A cleated support is bolted through its cleats and returns here, so it gets no base plate,
  // shell pad, cap, U-bolt or grout line; the bolt count is doubled.
  if (list.has("CLEAT")) {
    list.add("ST02", V::text(list.text("CLEAT")), "END CLEAT", 4 * list.mm("A") / 1000, Unit::Length);
    list.addBolts(list.boltThread("BOLTS"), 50, 2 * list.boltCount("BOLTS"));
    return;
  }
  if (list.has("BOLTS")) {
    // Frames get two base plates and bolts for each; the bolts are anchor bolts from series 43 on.
    const int plates = familyOf(series) == SupportFamily::Frame ? 2 : 1;
    list.basePlates(plates);
    if (!framesWelded(series, letter))
      list.addBolts(list.boltThread("BOLTS"), 350, plates * list.boltCount("BOLTS"), series == 45 || series >= 43);
  } else {
    // Without a bolts column the support is welded to a shell pad of sizes A, B, T.
    list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), "SHELL PAD", 1, Unit::Number);
  }
  if (list.has("CAP")) list.add("PL01", plate(list.mm("CAP"), list.mm("CAP"), 10), "CAP PLATE", 1, Unit::Number);
  if (list.has("U-BOLT")) list.add("UB01", thread(list.text("U-BOLT")), "U-BOLT TO SUIT LINE", 1, Unit::Number);
  // Grout area is 2 P², so P = 400 gives 0.32 m².
  if (list.has("GROUT"))
    list.add("GR01", V::text("25 THK"), "GROUT UNDER BASE PLATE", 2 * list.mm("P") * list.mm("P") / 1e6, Unit::Area);
}

void reliefValveLines(ListBuilder& list, int series) {
  // Series 50 takes the arm on the diagonal, length A x 1.414.
  const double length = list.mm("A") * (series == 50 ? 1.414 : 1.0);
  list.add("ST02", V::text(list.text("SECTION")), "BRACKET ARM", length / 1000, Unit::Length);
  list.add("PL01", plate(200, 150, list.mm("T")), "BRACKET PLATE", 1, Unit::Number);
  list.add("UB01", kSelectedSize, "U-BOLT", 2, Unit::Number);
  // Eight nuts for the two U-bolts.
  list.add("NT01", thread(list.text("U-BOLT")), "HEX NUT", 8, Unit::Number);
}

void padAndLugLines(ListBuilder& list, SupportFamily family) {
  // The default branch takes the shear lug, its count from the number leading the QTY cell.
  switch (family) {
    case SupportFamily::SlidePadAssembly:
      list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), "UPPER SLIDE PLATE", 1, Unit::Number);
      list.add("PL01", plate(list.mm("C"), list.mm("D"), list.mm("T")), "LOWER SLIDE PLATE", 1, Unit::Number);
      list.add("PT01", V::text("3 THK"), "PTFE SLIDE PAD", list.mm("A") * list.mm("B") / 1e6, Unit::Area);
      list.add("PL02", V::text("2 THK"), "STAINLESS SLIDE FACE", list.mm("C") * list.mm("D") / 1e6, Unit::Area);
      break;
    case SupportFamily::ShoeHoldDown:
      list.add("ST02", V::text(list.text("SECTION")), "HOLD DOWN ANGLE", 2 * list.mm("A") / 1000, Unit::Length);
      list.addBolts(list.boltThread("BOLTS"), 50, 2 * list.boltCount("BOLTS"));
      break;
    case SupportFamily::ReinforcingPad:
      list.add("PL01", kSelectedSize, "REINFORCING PAD " + list.text("T") + " THK", 1, Unit::Number);
      break;
    case SupportFamily::VesselGuide:
      list.addVariable("ST01", V::text("100x50x10 PFC"), "BRACKET");
      list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), "BRACKET PLATE", 1, Unit::Number);
      list.add("ST02", V::text(list.text("SECTION")), "GUIDE ANGLE", 2 * list.mm("C") / 1000, Unit::Length);
      list.addBolts(list.boltThread("BOLTS"), 50, list.boltCount("BOLTS"));
      break;
    case SupportFamily::HangerLug:
      list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), "HANGER LUG", 1, Unit::Number);
      list.add("PN01", V::length(list.mm("PIN")), "CLEVIS PIN", 1, Unit::Number);
      break;
    default:  // SupportFamily::ShearLug
      list.add("PL01", plate(list.mm("A"), list.mm("B"), list.mm("T")), "SHEAR LUG", LeadingNumber(list.text("QTY")),
               Unit::Number);
      break;
  }
}

// Parts the later variant letters add to the list of variant A.
void variantLines(ListBuilder& list, char letter) {
  // Cumulative: letter D gets the B, C and D lines, letter A none.
  if (letter >= 'B') list.add("PL01", plate(100, 100, 10), "GUSSET PLATE", 2, Unit::Number);
  if (letter >= 'C') list.add("PL01", plate(150, 150, 3), "SHIM PLATE", 2, Unit::Number);
  if (letter >= 'D') list.add("PL01", plate(150, 75, 10), "STIFFENER PLATE", 4, Unit::Number);
  if (letter >= 'E') list.add("PL01", plate(200, 200, 12), "CAP PLATE", 1, Unit::Number);
  if (letter >= 'F') list.add("ST02", V::text("60x60x6 RSA"), "BRACING ANGLE", 1.0, Unit::Length);
}

// Wraps the text as it stands; a quote mark inside it is not escaped.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Lengths are metres with three places, or feet (÷ 0.3048) with two: 0.6 m is 1.9685 ft. Areas
// divide by 0.3048²: 0.0375 m² is 0.4036 sq ft.
std::string quantityText(const PartsLine& line, UnitSystem units) {
  if (line.variable) return quoted("VAR");
  switch (line.unit) {
    case Unit::Number:
      return plainNumber(line.quantity, 0);
    case Unit::Length:
      return units == UnitSystem::Metric ? plainNumber(line.quantity, 3) : plainNumber(line.quantity / 0.3048, 2);
    case Unit::Area:
      return units == UnitSystem::Metric ? plainNumber(line.quantity, 3)
                                         : plainNumber(line.quantity / (0.3048 * 0.3048), 2);
  }
  // Reached only by a Unit value outside the three named ones.
  return "0";
}

std::string unitText(Unit unit, UnitSystem units) {
  const bool metric = units == UnitSystem::Metric;
  switch (unit) {
    case Unit::Number: return "NUMBER";
    case Unit::Length: return metric ? "MTRS" : "FT";
    case Unit::Area: return metric ? "SQ MTRS" : "SQ FT";
  }
  return "NUMBER";
}

}  // namespace

// The family lines come first and the variant lines after them, so variant parts always end the
// list.
std::vector<PartsLine> partsLines(int series, int standard, char letter) {
  ListBuilder list(series, standard);
  switch (const SupportFamily family = familyOf(series)) {
    case SupportFamily::PipeGuide: pipeGuideLines(list, series); break;
    case SupportFamily::Shoe: shoeLines(list, series); break;
    case SupportFamily::Trunnion: trunnionLines(list); break;
    case SupportFamily::TrunnionFitting: trunnionFittingLines(list, series); break;
    case SupportFamily::UBolt: uBoltLines(list, series); break;
    case SupportFamily::Clamp: clampLines(list, series); break;
    case SupportFamily::Cantilever:
    case SupportFamily::Frame:
    case SupportFamily::Trimmer:
    case SupportFamily::TeePost:
    case SupportFamily::ColumnSupport:
    case SupportFamily::VesselCantilever:
    case SupportFamily::VesselBracedCantilever: steelworkLines(list, series, letter); break;
    case SupportFamily::ReliefValveBracket: reliefValveLines(list, series); break;
    case SupportFamily::SlidePadAssembly:
    case SupportFamily::ShoeHoldDown:
    case SupportFamily::ReinforcingPad:
    case SupportFamily::VesselGuide:
    case SupportFamily::HangerLug:
    case SupportFamily::ShearLug: padAndLugLines(list, family); break;
  }
  variantLines(list, letter);
  return std::move(list.lines);
}

std::string partsListContent(int series, int standard, char letter, UnitSystem units) {
  // Title line of the eight columns; every line after it is written with CRLF like the title.
  std::string out = "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"MATERIAL STANDARD\",\"QTY\",\"UNITS\",\"ALLOWANCE\"\r\n";
  int item = 0;
  // Item numbers run from 1 in the order partsLines returns.
  for (const PartsLine& line : partsLines(series, standard, letter)) {
    // The inch tree writes the allowance in whole inches: 50 mm / 25.4 = 1.97, rounded to 2.
    const double allowance = units == UnitSystem::Metric ? line.allowance : std::round(line.allowance / 25.4);
    out += std::to_string(++item) + "," + quoted(line.id) + "," + quoted(line.size.render(units)) + "," +
           quoted(line.description) + "," + quoted(materialStandardOf(line.id)) + "," + quantityText(line, units) + "," +
           quoted(unitText(line.unit, units)) + "," + plainNumber(allowance, 0) + "\r\n";
  }
  return out;
}

// One line per material, in table order, ID first.
std::string masterMaterialsIndexContent() {
  std::string out;
  for (const Material& m : materials())
    out += quoted(m.id) + "," + quoted(m.group) + "," + quoted(m.quantityKind) + "," + quoted(m.standard) + "\r\n";
  return out;
}

}  // namespace korvath::datagen
