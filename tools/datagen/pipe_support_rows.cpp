// Database rows of the supports that sit on, round or against the pipe:
// guides, shoes, trunnions, U-bolts, clamps, pads and lugs. Every dimension
// grows with the pipe's outside diameter in the steps a fabricator would use.
#include <cmath>

#include "database_rows.h"
#include "engineering_tables.h"
#include "series_sizes.h"

namespace korvath::datagen {
namespace {

using V = SampleValue;

// Rounds up to the next whole multiple of step: roundUp(319.1, 10) is ceil(31.91) × 10 = 320,
// while a value already on a step, such as 320, stays 320. A step of zero cannot be used.
double roundUp(double value, double step) { return std::ceil(value / step) * step; }

// Guide and stop angles for a pipe of the given nominal size.
std::string guideAngle(double nps) {
  // The angle chosen here also feeds the shoe, trunnion fitting, hold-down and vessel guide rows,
  // and its text is looked up through steelSection wherever a mass needs the angle's kgPerMetre.
  return byBand<std::string>(nps, {{3, "50x50x6 RSA"},
                                   {6, "75x75x8 RSA"},
                                   {12, "90x90x8 RSA"},
                                   {20, "100x100x10 RSA"},
                                   {36, "120x120x12 RSA"}});
}
// Weld leg, plate thickness and anchor bolt are shared helpers: weldLeg feeds the guide, shoe and
// trunnion fitting rows, so a band changed here changes every row that calls it.
double weldLeg(double nps) { return byBand<double>(nps, {{4, 6}, {12, 8}, {36, 10}}); }
double plateThickness(double nps) { return byBand<double>(nps, {{4, 10}, {10, 12}, {18, 15}, {24, 20}, {36, 25}}); }
// The bolt text is also passed to boltSize by the trunnion fitting and hold-down rows, to size
// their holes.
std::string anchorBolt(double nps) { return byBand<std::string>(nps, {{4, "M16"}, {12, "M20"}, {36, "M24"}}); }
// Insulation thickness of cold lines, which the insulating block matches.

}  // namespace

// Unlike the helpers above, this lies outside the anonymous namespace, so it has external linkage.
// shoeRow uses it as the cold block thickness, which also shortens the shoe's web.
double insulation(double nps) { return byBand<double>(nps, {{4, 50}, {10, 75}, {20, 100}, {36, 125}}); }

SampleRow pipeGuideRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const std::string angle = guideAngle(pipe.inches);
  const SteelSection& section = steelSection(angle);
  // A is the angle length. The gap of 3 mm sits on each side of the pipe.
  const double a = byBand<double>(pipe.inches, {{4, 150}, {12, 200}, {24, 300}, {36, 400}});
  const double gap = 3;
  const double lugWidth = byBand<double>(pipe.inches, {{4, 50}, {12, 75}, {24, 100}, {36, 150}});
  const double lugThickness = plateThickness(pipe.inches);
  // Mass is two angles of length A, with A in millimetres turned into metres for kgPerMetre, plus
  // two lug plates S wide, as deep as the angle section and T thick.
  const double mass = 2 * section.kgPerMetre * a / 1000 + 2 * plateMass(lugWidth, section.depthMm, lugThickness);
  return RowBuilder(series, standard)
      .set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(a))
      .set("B", V::length(std::round(pipe.odMm + 2 * gap)))
      .set("C", V::length(section.depthMm))
      .set("G", V::length(gap))
      .set("SECTION", V::text(angle + " (TYP)"))
      .set("S", V::length(lugWidth))
      .set("T", V::length(lugThickness))
      .set("W", V::length(weldLeg(pipe.inches)))
      .set("WEIGHT", V::mass(mass))
      .set("NB", V::text(pipe.nps))
      .set("BOLTS", bolts(2, anchorBolt(pipe.inches)))
      .take();
}

SampleRow shoeRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  // Shoe heights are nominal: 100 mm is a 4 inch shoe, as the inch titles say.
  const int height = shoeHeight(series, standard);
  // The series picks the variant. Series 10 to 13, 18 and 19 are cold and sit on an insulating
  // block. Series 14 and up are clamped. Series 8, 9, 16 and 17 get a pad. Series 18 and 19 are
  // both cold and clamped.
  const bool cold = (series >= 10 && series <= 13) || series == 18 || series == 19;
  const bool clamped = series >= 14;
  const bool pad = series == 8 || series == 9 || series == 16 || series == 17;

  const double length = byBand<double>(nps, {{6, 300}, {16, 450}, {36, 600}});
  const double width = byBand<double>(nps, {{4, 150}, {8, 200}, {14, 250}, {24, 300}, {36, 400}});
  const double web = byBand<double>(nps, {{8, 10}, {16, 12}, {24, 15}, {36, 20}});
  const std::string angle = guideAngle(nps);
  const double guideLength = byBand<double>(nps, {{6, 150}, {16, 200}, {36, 250}});
  // Small welded shoes are tees cut from a beam; larger ones are fabricated.
  std::string tee = "N/A";
  // A cut tee is named only for welded, uninsulated shoes up to 8 inch. The height picks the beam,
  // and any height other than 100 or 150 gets the deepest section; all other shoes keep "N/A".
  if (!clamped && !cold && nps <= 8)
    tee = height == 100 ? "203x133x25 UB" : height == 150 ? "305x165x40 UB" : "406x178x54 UB";

  // The block takes up part of the shoe height, so the web plate gets what remains. A height of
  // 150, a 75 block and a 10 web give 150 − 75 − 10 = 65.
  const double block = cold ? insulation(nps) : 0;
  const double webHeight = height - block - web;
  // Mass is a base plate A × B and a web plate A × web height, both T thick, plus two guide angles
  // of length C in metres. Straps are added below for clamped shoes.
  double mass = plateMass(length, width, web) + plateMass(length, webHeight, web) +
                2 * steelSection(angle).kgPerMetre * guideLength / 1000;
  RowBuilder row(series, standard);
  row.set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("H", V::dual(std::to_string(height), std::to_string(height / 25) + "in"))
      .set("A", V::length(length))
      .set("B", V::length(width))
      .set("T", V::length(web))
      .set("TB", V::length(web))
      .set("SHOE SECTION", V::text(tee))
      .set("GUIDE SECTION", V::text(angle))
      .set("C", V::length(guideLength))
      .set("G", V::length(3))
      .set("NB", V::text(pipe.nps))
      .set("W", V::length(weldLeg(nps)));
  if (cold) {
    // The block is 100 mm longer than the shoe.
    row.set("BLOCK T", V::length(block)).set("BLOCK L", V::length(length + 100));
  }
  if (pad) {
    // The pad is 50 mm shorter and narrower than the base: a 300 × 200 base gives a 250 × 150 pad.
    row.set("PAD", V::size(length - 50, width - 50)).set("PAD T", V::length(3));
  }
  // Clamped shoes get four bolts and a flat strap. The mass adds two straps, each taken as 1.7
  // times the outside diameter long.
  if (clamped) {
    const std::string bolt = byBand<std::string>(nps, {{6, "M12"}, {14, "M16"}, {24, "M20"}, {36, "M24"}});
    const double strapWidth = byBand<double>(nps, {{6, 50}, {14, 65}, {36, 75}});
    const double strapThickness = byBand<double>(nps, {{6, 6}, {14, 8}, {36, 10}});
    row.set("BOLTS", bolts(4, bolt)).set("CLAMP", V::size(strapWidth, strapThickness, "FLAT"));
    mass += 2 * plateMass(strapWidth, pipe.odMm * 1.7, strapThickness);
  }
  // WEIGHT is set last so that the strap mass of clamped shoes is included.
  return row.set("WEIGHT", V::mass(mass)).take();
}

// Every size gets the same fixed values here; the standard only identifies the row, and no pipe
// size is looked up.
SampleRow trunnionRow(int series, int standard) {
  return RowBuilder(series, standard)
      .set("L MAX", V::maximum("L", 600))
      .set("TRUNNION PIPE", V::text("SCH 40"))
      .set("W", V::length(6))
      .set("E", V::length(10))
      .set("VENT", V::length(6))
      .set("C", V::length(25))
      .take();
}

SampleRow trunnionFittingRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  // The plate is square: the outside diameter plus 100, rounded up to 10. An OD of 219.1 gives
  // roundUp(319.1, 10) = 320, and series 23 then narrows B to 320 / 2 + 50 = 210.
  const double side = roundUp(pipe.odMm + 100, 10);
  const double thickness = plateThickness(nps);
  const std::string angle = guideAngle(nps);
  const std::string bolt = anchorBolt(nps);
  RowBuilder row(series, standard);
  row.set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(side))
      .set("B", V::length(series == 23 ? side / 2 + 50 : side))
      .set("T", V::length(thickness))
      .set("W", V::length(weldLeg(nps)))
      .set("NB", V::text(pipe.nps));
  double mass = plateMass(side, side, thickness);
  // Series 24 to 26 add two angles as long as the plate. Only series 24 marks the section TYP and
  // sets the 3 mm gap G.
  if (series >= 24 && series <= 26) {
    row.set("C", V::length(side)).set("SECTION", V::text(angle + (series == 24 ? " (TYP)" : "")));
    mass += 2 * steelSection(angle).kgPerMetre * side / 1000;
    if (series == 24) row.set("G", V::length(3));
  }
  // Series 21 and 26 are bolted down with four anchor bolts, in holes 2 mm over the bolt diameter.
  if (series == 21 || series == 26) {
    row.set("BOLTS", bolts(4, bolt)).set("HOLE", V::length(boltSize(bolt).diameterMm + 2));
  }
  // Series 27 gets a pad 20 mm smaller than the plate each way.
  if (series == 27) row.set("PAD", V::size(side - 20, side - 20)).set("PAD T", V::length(3));
  return row.set("WEIGHT", V::mass(mass)).take();
}

SampleRow uBoltRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  const std::string rod = byBand<std::string>(nps, {{2, "M10"}, {3, "M12"}, {6, "M16"}, {12, "M20"}, {24, "M24"}});
  const double d = boltSize(rod).diameterMm;
  // Series 28 and 30 grip the pipe with no gap. Series 30 and 31 carry a 3 mm liner, which adds
  // twice its thickness to both the centres and the inside width.
  const bool gripped = series == 28 || series == 30;
  const bool lined = series == 30 || series == 31;
  const double liner = lined ? 3 : 0;
  const double gap = gripped ? 0 : 3;
  // A, the rod centres, is the OD plus one rod diameter plus both liners; B, the inside width,
  // adds the gap instead of the rod. An OD of 114.3 with a 16 mm rod, no liner and a 3 mm gap
  // gives A = round(130.3) = 130 and B = round(117.3) = 117.
  const double centres = std::round(pipe.odMm + d + 2 * liner);
  const double inside = std::round(pipe.odMm + 2 * liner + gap);
  const double threadLength = byBand<double>(nps, {{2, 50}, {6, 65}, {12, 75}, {24, 100}});
  // Developed length: two legs, the half circle over the crown.
  const double developed = 2 * (inside - centres / 2 + threadLength + 25) + 3.14159 * centres / 2;
  // Rod mass per metre comes from its cross-section: π d²/4 in mm² times 7.85e-3 gives kg per
  // metre for steel of 7850 kg/m³. WEIGHT then multiplies this by the developed length in metres.
  const double massPerMetre = 3.14159 * d * d / 4 * 7.85e-3;
  RowBuilder row(series, standard);
  row.set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("ROD", thread(rod))
      .set("A", V::length(centres))
      .set("B", V::length(inside))
      .set("C", V::length(threadLength))
      .set("HOLE", V::length(d + 2))
      .set("F", V::length(roundUp(centres + 3 * d, 10)))
      .set("G", V::length(gap))
      .set("WEIGHT", V::mass(massPerMetre * developed / 1000))
      .set("NB", V::text(pipe.nps));
  // LINER is written only for lined bolts; unlined rows leave that column unset.
  if (lined) row.set("LINER", V::length(liner));
  return row.take();
}

SampleRow clampRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  const double strapWidth = byBand<double>(nps, {{3, 50}, {8, 60}, {16, 75}, {24, 100}});
  const double strap = byBand<double>(nps, {{3, 6}, {8, 8}, {16, 10}, {24, 12}});
  const std::string bolt = byBand<std::string>(nps, {{4, "M12"}, {10, "M16"}, {24, "M20"}});
  const double d = boltSize(bolt).diameterMm;
  // Bolt centres clear the pipe by one bolt diameter and 10 mm each side, rounded up to 5. An OD
  // of 168.3 with 16 mm bolts gives roundUp(220.3, 5) = 225, and the base plate C is 60 longer, at
  // 285.
  const double centres = roundUp(pipe.odMm + 2 * d + 20, 5);
  const double base = centres + 60;
  RowBuilder row(series, standard);
  row.set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(strapWidth))
      .set("T", V::length(strap))
      .set("B", V::length(centres))
      .set("BOLTS", bolts(series == 48 ? 4 : 2, bolt))
      .set("H", V::length(std::round(pipe.odMm / 2 + strap + 10)))
      .set("C", V::length(base))
      .set("W", V::length(6))
      .set("WEIGHT", V::mass(plateMass(strapWidth, pipe.odMm * 1.8 + 80, strap) + plateMass(base, strapWidth + 50, 10)))
      .set("NB", V::text(pipe.nps));
  // Stainless lines are isolated from carbon steel; compressor lines sit on an elastomer pad.
  if (series == 33) row.set("LINER", V::length(3));
  // Series 48's liner is 6 mm, twice that of series 33. Any other series gets no LINER value.
  if (series == 48) row.set("LINER", V::length(6));
  return row.take();
}

SampleRow slideAssemblyRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  // There are two plates of the same thickness T: the upper A × B and a lower one 100 larger each
  // way, given as C and D. WEIGHT sums both.
  const double a = byBand<double>(nps, {{6, 250}, {16, 400}, {36, 550}});
  const double b = byBand<double>(nps, {{4, 100}, {8, 150}, {14, 200}, {24, 250}, {36, 350}});
  const double t = byBand<double>(nps, {{8, 10}, {24, 12}, {36, 16}});
  return RowBuilder(series, standard)
      .set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(a))
      .set("B", V::length(b))
      .set("C", V::length(a + 100))
      .set("D", V::length(b + 100))
      .set("T", V::length(t))
      .set("PTFE", V::length(3))
      .set("W", V::length(6))
      .set("SS", V::length(2))
      .set("WEIGHT", V::mass(plateMass(a, b, t) + plateMass(a + 100, b + 100, t)))
      .set("NB", V::text(pipe.nps))
      .take();
}

// Weight counts only the two guide angles of length A. The hole is 2 mm over the anchor bolt's
// diameter.
SampleRow shoeHoldDownRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  const std::string angle = guideAngle(nps);
  const double length = byBand<double>(nps, {{6, 300}, {16, 450}, {36, 600}});
  const std::string bolt = anchorBolt(nps);
  return RowBuilder(series, standard)
      .set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(length))
      .set("SECTION", V::text(angle))
      .set("G", V::length(3))
      .set("C", V::length(5))
      .set("BOLTS", bolts(2, bolt))
      .set("HOLE", V::length(boltSize(bolt).diameterMm + 2))
      .set("W", V::length(6))
      .set("H", V::length(150))
      .set("WEIGHT", V::mass(2 * steelSection(angle).kgPerMetre * length / 1000))
      .set("NB", V::text(pipe.nps))
      .take();
}

SampleRow reinforcingPadRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  const double length = byBand<double>(nps, {{6, 400}, {16, 550}, {36, 700}});
  // πD/3 is a third of the circumference, the arc of the wrap: an OD of 219.1 gives 229.4, rounded
  // up to 230. R is half the OD.
  const double width = roundUp(3.14159 * pipe.odMm / 3, 10);  // a 120 degree wrap
  const double t = byBand<double>(nps, {{4, 6}, {10, 8}, {20, 10}, {36, 12}});
  return RowBuilder(series, standard)
      .set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(length))
      .set("B", V::length(width))
      .set("T", V::length(t))
      .set("W", V::length(t))
      .set("HOLE", V::dual("M6", "1/8 NPT"))
      .set("R", V::length(pipe.odMm / 2))
      .set("WEIGHT", V::mass(plateMass(length, width, t)))
      .set("ANGLE", V::text("120"))
      .set("C", V::length(25))
      .set("NB", V::text(pipe.nps))
      .take();
}

SampleRow vesselGuideRow(int series, int standard) {
  const PipeSize& pipe = pipeSize(standardPipeSize(series, standard));
  const double nps = pipe.inches;
  const std::string angle = guideAngle(nps);
  // Plate and bracket lengths have bands only up to 8 inch. B is always 50 less than A.
  const double plate = byBand<double>(nps, {{2, 200}, {4, 250}, {8, 300}});
  const double bracket = byBand<double>(nps, {{2, 300}, {4, 450}, {8, 600}});
  return RowBuilder(series, standard)
      .set("NB DWG", V::nominalBore(pipe.nps))
      .set("OD", outsideDiameter(pipe.nps))
      .set("A", V::length(plate))
      .set("B", V::length(plate - 50))
      .set("T", V::length(12))
      .set("W", V::length(6))
      .set("SECTION", V::text(angle))
      .set("G", V::length(3))
      .set("BOLTS", bolts(2, "M16"))
      .set("C", V::length(150))
      .set("WEIGHT", V::mass(plateMass(plate, plate - 50, 12) + 2 * steelSection(angle).kgPerMetre * 0.15 +
                             steelSection("100x50x10 PFC").kgPerMetre * bracket / 1000))
      .set("NB", V::text(pipe.nps))
      .set("L MAX", V::maximum("L", bracket))
      .take();
}

SampleRow hangerLugRow(int series, int standard) {
  const std::string rod = hangerLugThread(standard);
  const double d = boltSize(rod).diameterMm;
  // Rated rod loads in kilograms, thread root area at a working stress.
  static const double kLoads[] = {500, 950, 1500, 2150, 3450, 5050, 6950};
  // kLoads has seven entries, so standard must run from 1 to 7: standard 1 reads 500 and standard
  // 7 reads 6950.
  const double load = kLoads[standard - 1];
  // Sizes scale with the rod diameter d. For d = 20, T = roundUp(16, 2) = 16, HOLE = 23, A =
  // roundUp(120, 10) = 120 (150 for series 61, which adds 30), B = roundUp(80, 5) = 80 and R =
  // roundUp(34.5, 5) = 35.
  const double thickness = roundUp(d * 0.8, 2);
  const double hole = d + 3;
  const double length = roundUp(d * 6 + (series == 61 ? 30 : 0), 10);
  const double height = roundUp(d * 4, 5);
  return RowBuilder(series, standard)
      .set("MAX LOAD", V::mass(load))
      .set("ROD", thread(rod))
      .set("A", V::length(length))
      .set("B", V::length(height))
      .set("T", V::length(thickness))
      .set("HOLE", V::length(hole))
      .set("R", V::length(roundUp(hole * 1.5, 5)))
      .set("W", V::length(std::min(thickness, 12.0)))
      .set("PIN", V::length(d))
      .set("WEIGHT", V::mass(plateMass(length, height, thickness)))
      .take();
}

SampleRow shearLugRow(int series, int standard) {
  const std::string size = standardPipeSize(series, standard);
  // Only standard 1 gets the small lug pair. Every other standard gets four large lugs. The size
  // stays text and is not looked up as a pipe size.
  const bool small = standard == 1;
  const double a = small ? 100 : 150, b = small ? 50 : 75, t = small ? 10 : 12;
  const int count = small ? 2 : 4;
  return RowBuilder(series, standard)
      .set("LINE SIZE", V::nominalBore(size))
      .set("A", V::length(a))
      .set("B", V::length(b))
      .set("T", V::length(t))
      .set("W", V::length(small ? 6 : 8))
      .set("C", V::length(3))
      .set("QTY", V::text(std::to_string(count)))
      .set("WEIGHT", V::mass(count * plateMass(a, b, t)))
      .take();
}

}  // namespace korvath::datagen
