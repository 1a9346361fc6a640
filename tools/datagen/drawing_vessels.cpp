// Attachments welded to pipes and vessels: relief valve brackets, reinforcing
// pads, vessel cantilevers, vertical line guides, hanger lugs and shear lugs.
#include <cmath>
#include <numbers>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

// Returns the point at r from c, at an angle in degrees measured from +x toward +y. In these
// drawings 270 points at the pipe's underside.
Pt polar(Pt c, double r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
}

// A vessel shell seen in elevation: its wall as a vertical band, hatched.
void shellWall(Canvas& c, double x, double y1, double y2) {
  // The wall is a 30-thick band to the left of x, hatched at spacing 24, with its label 12 above
  // the top.
  c.rect(x - 30, y1, x, y2);
  c.hatch(x - 30, y1, x, y2, 24);
  c.note(x - 30, y2 + 12, "VESSEL");
}

}  // namespace

// Series 50 adds a diagonal brace under the arm.
void drawReliefValveBracket(Canvas& c) {
  const bool diagonal = c.request().layoutSeries == 50;
  const double hx = 600, hy = 430, hr = 120;          // the header in section
  const double riserR = 40, valveBottom = 690, valveTop = 850;
  const double outletY = 770, outletR = 50, outletEnd = 1280;
  // The angle's top is the outlet pipe's underside (770 - 50 = 720), so the outlet rests on it.
  // Its leg hangs 70 lower, to 650.
  const double armTop = outletY - outletR, armBottom = armTop - 70;
  // The upright plate starts at the header's right side (600 + 120 = 720).
  const double plateX = hx + hr, armEnd = 1200, ubolt1 = 900, ubolt2 = 1100;

  // Elevation: header, riser, valve and the outlet line resting on the bracket.
  c.pipeSection({hx, hy}, hr);
  // The riser walls stop where they meet the header circle: 430 + sqrt(120² - 40²) ≈ 430 + 113.1 =
  // 543.1.
  const double riserFoot = hy + std::sqrt(hr * hr - riserR * riserR);
  c.outline({hx - riserR, riserFoot}, {hx - riserR, valveBottom});
  c.outline({hx + riserR, riserFoot}, {hx + riserR, valveBottom});
  c.rect(hx - 80, valveBottom, hx + 80, valveTop);
  c.rect(hx - 30, valveTop, hx + 30, valveTop + 70);
  c.rect(hx - 45, valveTop + 70, hx + 45, valveTop + 90);
  c.centre({hx, riserFoot - 20}, {hx, valveTop + 110});
  // The outlet starts at the valve body's right face, hx + 80.
  c.outline({hx + 80, outletY + outletR}, {outletEnd, outletY + outletR});
  c.outline({hx + 80, outletY - outletR}, {outletEnd, outletY - outletR});
  c.centre({hx + 60, outletY}, {outletEnd + 20, outletY});
  c.breakS({outletEnd, outletY}, outletR, false);
  // The bracket: an upright plate welded to the header and an angle under the outlet.
  c.rect(plateX, hy, plateX + 20, armTop);
  c.rect(plateX + 20, armBottom, armEnd, armTop);
  c.outline({plateX + 20, armTop - 10}, {armEnd, armTop - 10});
  if (diagonal) {
    // The brace band's two edges start 50 apart on the plate. They meet the arm underside either
    // side of x 840. Here shift is 22 × 240 / 220 = 24, so the ends fall at 816 and 864.
    const double shift = 22 * (ubolt1 - 60 - hx) / (armBottom - hy);
    c.outline({plateX + 20, hy + 40}, {ubolt1 - 60 - shift, armBottom});
    c.outline({plateX + 20, hy - 10}, {ubolt1 - 60 + shift, armBottom});
  }
  for (double x : {ubolt1, ubolt2}) {
    // Each U-bolt in elevation is a 16-wide rod. It runs from 16 below the arm to 16 above the
    // outlet, with its nut under the arm.
    c.rect(x - 8, armBottom - 16, x + 8, outletY + outletR + 16);
    c.nut({x, armBottom - 8}, 30, 14);
  }

  // End view of the outlet on the angle, held by a U-bolt.
  const double ex = 1620;
  c.pipeSection({ex, outletY}, outletR);
  // The angle is drawn 220 across, centred on the outlet, with its top at armTop.
  c.angleSection({ex - 110, armTop}, 220, -70, 10);
  // The crown arcs at 54 and 68 enclose the 14-wide legs, which are centred at outletR + 11 = 61.
  c.arc({ex, outletY}, outletR + 4, 0, 180);
  c.arc({ex, outletY}, outletR + 18, 0, 180);
  for (double side : {-1.0, 1.0}) {
    const double x = ex + side * (outletR + 11);
    c.outline({x - 7, outletY}, {x - 7, armBottom - 20});
    c.outline({x + 7, outletY}, {x + 7, armBottom - 20});
    // The nut sits 8 below the angle's 10-thick leg.
    c.nut({x, armTop - 10 - 8}, 26, 14);
  }

  c.dimH(plateX, armEnd, armBottom, armBottom - 90, "A");
  // B is the rise from the header's centre to the outlet's centre.
  c.dimV(hy, outletY, hx - hr, hx - 160, "B", true, hx - 80);
  c.dimH(ubolt1, ubolt2, outletY + outletR + 16, outletY + 180, "C");
  c.leaderValue({armEnd - 50, armTop - 35}, {armEnd + 10, armBottom - 40}, "SECTION");
  c.leaderValue({plateX + 20, hy + 150}, {plateX + 90, hy + 80}, "T");
  c.leaderValue({plateX + 2, hy + 8}, {plateX + 90, hy - 70}, "W");
  c.leaderValue({hx - riserR, valveBottom - 60}, {hx - 120, valveBottom - 20}, "INLET");
  c.leader({hx + hr * 0.707, hy - hr * 0.707}, {hx + 150, hy - 190}, "HEADER");
  c.leaderValue({outletEnd - 40, outletY + outletR}, {outletEnd, outletY + 120}, "OUTLET");
  c.leader({hx + 45, valveTop + 80}, {hx + 120, valveTop + 170}, "RELIEF VALVE");
  c.dimH(ex - outletR, ex + outletR, outletY, outletY + 150, "OD");
  c.leaderValue({ex + (outletR + 18) * 0.707, outletY + (outletR + 18) * 0.707}, {ex + 100, outletY + 230}, "U-BOLT");
  c.viewLabel(hx + 150, 1120, "ELEVATION");
  c.viewLabel(ex - 80, 1120, "END VIEW");
  std::vector<std::string> lines = {unitNote(c), "BRACKET WELDED TO HEADER ALL ROUND."};
  if (diagonal) lines.push_back("DIAGONAL BRACE WELDED TO PLATE AND ANGLE.");
  lines.push_back("OUTLET PIPE FREE TO EXPAND IN THE U-BOLTS.");
  c.notes(ex - 280, 300, lines);
}

// Letter B wraps the pad 180 degrees. Every other letter wraps it 120 degrees.
void drawReinforcingPad(Canvas& c) {
  const char v = c.request().letter;
  const double ex = 700, ey = 760, r = 180, t = 16;
  const double wrap = v == 'B' ? 180 : 120;  // degrees round the underside
  c.pipeSection({ex, ey}, r);
  // The wrap is centred on 270, the underside. A wrap of 120 spans 210 to 330 and a wrap of 180
  // spans 180 to 360.
  const double a0 = 270 - wrap / 2, a1 = 270 + wrap / 2;
  c.arc({ex, ey}, r + t, a0, a1);
  c.outline(polar({ex, ey}, r, a0), polar({ex, ey}, r + t, a0));
  c.outline(polar({ex, ey}, r, a1), polar({ex, ey}, r + t, a1));

  // Side elevation with the pad and its tell-tale hole.
  const double sx = 1350, half = 230;
  c.pipeElevation(sx - 330, sx + 330, ey, r);
  c.rect(sx - half, ey - r - t, sx + half, ey - r);
  c.hiddenRect(sx - half, ey - r * std::sin((wrap / 2) * std::numbers::pi / 180), sx + half, ey - r);
  // The tell-tale hole is marked 60 in from the pad's right end, at mid thickness.
  c.circle({sx + half - 60, ey - r - t / 2}, 6);

  // The pad rolled out flat: length along the pipe by developed width.
  const double devBottom = 180, devTop = v == 'B' ? 380 : 330, holeX = sx + half - 60;
  c.rect(sx - half, devBottom, sx + half, devTop);
  c.circle({holeX, (devBottom + devTop) / 2}, 8);
  c.centreCross({holeX, (devBottom + devTop) / 2}, 8);
  c.centre({sx - half - 20, (devBottom + devTop) / 2}, {sx + half + 20, (devBottom + devTop) / 2});

  c.dimH(ex - r, ex + r, ey, ey + r + 70, "OD");
  c.leaderValue(polar({ex, ey}, r * 0.88, 135), {ex - r - 60, ey + r + 40}, "NB DWG");
  c.leaderValue(polar({ex, ey}, r + t / 2, a1 - 10), {ex + r + 80, ey - r - 60}, "T");
  c.leaderValue(polar({ex, ey}, r + t, a0 + 5), {ex - r - 40, ey - r - 60}, "W");
  c.leaderValue(polar({ex, ey}, r, 20), {ex + r + 60, ey + r + 40}, "R");
  // The ANGLE leader starts on the pad's outer face at the very bottom of the pipe.
  c.leaderValue(polar({ex, ey}, r + t, 270), {ex + 60, ey - r - 190}, "ANGLE");
  c.leaderValue({sx + half - 56, ey - r - t}, {sx + half + 30, ey - r - 90}, "HOLE");
  c.dimH(sx - half, sx + half, devBottom, devBottom - 70, "A");
  c.dimV(devBottom, devTop, sx + half, sx + half + 60, "B", false);
  c.dimH(holeX, sx + half, devTop, devTop + 50, "C");
  c.viewLabel(ex - 70, 1120, "END VIEW");
  c.viewLabel(sx - 120, 1120, "SIDE ELEVATION");
  c.viewLabel(sx - half, devTop + 40, "DEVELOPED PAD");
  c.notes(320, 300, {unitNote(c), v == 'B' ? "PAD WRAPPED HALF ROUND THE PIPE." : "PAD CENTRED ON THE PIPE BOTTOM.",
                     "TELL-TALE HOLE TAPPED. PLUG AFTER TEST.", "PAD MATERIAL TO MATCH PIPE."});
}

// A vessel shell seen in plan near x: a slightly bowed wall, 30 thick.
void shellPlan(Canvas& c, double x, double yc, double halfHeight) {
  // There are 11 points from yc - halfHeight to yc + halfHeight, in steps of halfHeight / 5. The
  // wall bows left by (y - yc)² / 3200. With halfHeight 280 the ends sit 24.5 left of x.
  std::vector<Pt> outer, inner;
  for (int i = 0; i <= 10; ++i) {
    const double y = yc - halfHeight + halfHeight * i / 5.0, bow = (y - yc) * (y - yc) / 3200;
    outer.push_back({x - bow, y});
    inner.push_back({x - 30 - bow, y});
  }
  c.polyline(outer);
  c.polyline(inner);
}

// Series 56 and 57 are braced, and series 55 and 57 have two members.
void drawVesselCantilever(Canvas& c) {
  const int s = c.request().layoutSeries;
  // Series 58 shows the double cantilever PS-55-05 braced; its database row
  // names no brace section or distance, so that brace carries no values.
  const bool borrowedBraced = c.request().drawingName == "PS-55-05" && c.request().series == 58;
  const bool braced = s == 56 || s == 57 || borrowedBraced;
  const bool doubled = s == 55 || s == 57;
  const double wallX = 480, padT = 20, beamTop = 800, depth = 90, tip = 1100, pipeR = 70;
  // With these values the beam spans 710 to 800. The pad is 250 tall, from 630 to 880. The brace's
  // lower pad is centred at 350.
  const double beamBottom = beamTop - depth, padTop = beamTop + 80, padBottom = beamBottom - 80;
  const double drop = 360, braceLength = 480, lowerY = beamBottom - drop;
  // The pipe sits on the beam's top 90 short of the tip, so its top is at 800 + 140 = 940.
  const double pipeX = tip - 90, pipeTop = beamTop + 2 * pipeR;

  // Elevation: the shell wall, the pad, the cantilever and the pipe at its tip.
  shellWall(c, wallX, 250, 1060);
  c.rect(wallX, padBottom, wallX + padT, padTop);
  c.beamElevation(wallX + padT, tip, beamTop, depth);
  c.pipeSection({pipeX, beamTop + pipeR}, pipeR);
  if (braced) {
    // The brace's own shell pad is 120 tall, centred on lowerY.
    c.rect(wallX, lowerY - 60, wallX + padT, lowerY + 60);
    // The brace: a band 50 deep from the lower pad up to the cantilever's underside.
    const double shift = 25 * braceLength / drop;
    c.outline({wallX + padT, lowerY + 25}, {wallX + padT + braceLength - shift, beamBottom});
    c.outline({wallX + padT, lowerY - 25}, {wallX + padT + braceLength + shift, beamBottom});
    c.centre({wallX + padT, lowerY}, {wallX + padT + braceLength, beamBottom});
  }

  // Plan: one or two members from the shell.
  const double planX = 1420, planY = 480, memberEnd = 1820;
  shellPlan(c, planX, planY, 280);
  // Two members sit at ±110 from the plan centre. A single member sits on it.
  const std::vector<double> offsets = doubled ? std::vector<double>{-110, 110} : std::vector<double>{0};
  for (double off : offsets) {
    c.rect(planX, planY + off - 60, planX + padT, planY + off + 60);
    c.rect(planX + padT, planY + off - 25, memberEnd, planY + off + 25);
    c.centre({planX + padT - 10, planY + off}, {memberEnd + 20, planY + off});
  }
  // The pipe's axis is 90 short of the member end, the same offset as pipeX = tip - 90 in
  // elevation.
  c.centre({memberEnd - 90, planY - 230}, {memberEnd - 90, planY + 230});  // the pipe's axis

  // Elevation dimensions.
  c.dimH(wallX, pipeX, padTop, 1040, "L MAX", pipeTop);
  c.dimV(padBottom, padTop, wallX - 30, wallX - 60, "A");
  c.loadLine({pipeX, pipeTop + 75}, {pipeX, pipeTop + 8});
  c.leaderValue({pipeX, pipeTop + 8}, {pipeX - 20, pipeTop + 40}, "SWL");
  c.leaderValue({wallX + padT, padTop - 10}, {wallX + 80, padTop + 70}, "T");
  c.leaderValue({wallX + padT + 2, beamBottom - 2}, {wallX + 100, beamBottom - 90}, "W");
  c.leaderValue({wallX + 360, beamBottom + 10}, {wallX + 420, beamBottom - 110}, "MEMBER");
  if (braced && !borrowedBraced) {
    c.leaderValue({wallX + padT + 240, lowerY + 190}, {wallX + 330, lowerY + 90}, "SECOND MEMBER");
    c.dimH(wallX, wallX + padT + braceLength, lowerY - 60, lowerY - 120, "C", beamBottom);
    if (s == 56 || s == 57) c.dimV(lowerY, beamBottom, wallX + padT, tip - 50, "H MAX", true, tip);
  }
  // Plan dimensions.
  const double top = planY + offsets.back();
  c.dimV(top - 60, top + 60, planX - 10, planX - 60, "B");
  c.viewLabel(wallX + 150, 1120, "ELEVATION");
  c.viewLabel(planX + 120, planY + 300, "PLAN");
  std::vector<std::string> lines = {unitNote(c), "SHELL PADS WELDED BY VESSEL FABRICATOR.",
                                    "CANTILEVER WELDED TO PAD ALL ROUND."};
  if (braced) lines.push_back("BRACE WELDED TO ITS OWN SHELL PAD.");
  if (doubled) lines.push_back("TWO MEMBERS AS SHOWN IN PLAN.");
  c.notes(320, braced ? 150 : 200, lines);
}

void drawVesselGuide(Canvas& c) {
  const bool bolted = c.request().layoutSeries == 59;
  const double pr = 90, gap = 12, leg = 50, angleT = 8, guideLength = 150;

  // Plan: the vessel shell, the bracket plate out from it and the guided pipe.
  const double shellX = 400, py = 650, px = 760;
  // The bracket plate runs from the shell to 90 past the pipe's far side (760 + 90 + 90 = 940) and
  // is 120 wide.
  const double plateEnd = px + pr + 90, halfB = 60;
  std::vector<Pt> outer, inner;
  // There are 13 points at 60 spacing over py ± 360. The shell bows by (y - py)² / 3200, which is
  // 40.5 at each end.
  for (int i = 0; i <= 12; ++i) {
    const double y = py - 360 + 60.0 * i, bow = (y - py) * (y - py) / 3200;
    outer.push_back({shellX - bow, y});
    inner.push_back({shellX - 30 - bow, y});
  }
  c.polyline(outer);
  c.polyline(inner);
  c.rect(shellX, py - halfB, plateEnd, py + halfB);
  c.pipeSection({px, py}, pr);
  for (double side : {-1.0, 1.0}) {
    // Each guide angle stands a gap of 12 clear of the pipe, at px ± 102.
    const double x = px + side * (pr + gap);
    c.angleSection({x, py - 45}, side * leg, 90, angleT);
    if (bolted) c.circle({x + side * 30, py}, 7);
  }

  // Elevation: the wall, the bracket plate on its gusset, the pipe passing the guides.
  const double wallX = 1330, ex = wallX + (px - shellX), plateTop = 640, plateT = 20;
  const double elevationEnd = ex + (plateEnd - px);
  c.rect(wallX - 30, 200, wallX, 1060);
  c.hatch(wallX - 30, 200, wallX, 1060, 24);
  // The plate passes behind the pipe.
  for (double y : {plateTop - plateT, plateTop}) {
    c.outline({wallX, y}, {ex - pr, y});
    c.hidden({ex - pr, y}, {ex + pr, y});
    c.outline({ex + pr, y}, {elevationEnd, y});
  }
  c.outline({elevationEnd, plateTop - plateT}, {elevationEnd, plateTop});
  // The gusset is a closed triangle, 250 along the plate's underside and 150 down the wall.
  c.polyline({{wallX, plateTop - plateT}, {wallX + 250, plateTop - plateT}, {wallX, plateTop - plateT - 150}}, true);
  c.pipeElevationVertical(250, 1000, ex, pr);
  for (double side : {-1.0, 1.0}) {
    const double x = ex + side * (pr + gap);
    // Each guide angle's leg is a 50-wide band standing 150 above the plate. min and max order the
    // corners on the left side.
    c.rect(std::min(x, x + side * leg), plateTop, std::max(x, x + side * leg), plateTop + guideLength);
    if (bolted) c.nut({x + side * 30, plateTop + guideLength / 2}, 10, 24);
  }

  // Plan dimensions.
  c.dimH(shellX, px, py + halfB, py + 300, "L MAX", py + pr);
  c.dimH(shellX, plateEnd, py - halfB, py - 200, "A");
  c.dimV(py - halfB, py + halfB, shellX + 120, shellX + 80, "B", false);
  c.leaderValue({px + pr + gap + leg - 10, py - 45}, {px + pr + 90, py - 160}, "SECTION");
  c.leaderValue({px + pr + gap / 2, py + 20}, {px + pr + 100, py + 140}, "G");
  c.leaderValue({shellX + 2, py + halfB + 4}, {shellX + 70, py + 160}, "W");
  c.leaderValue({px - pr * 0.707, py + pr * 0.707}, {px - 220, py + 210}, "NB DWG");
  c.leader({shellX - 5, py + 250}, {shellX + 60, py + 370}, "VESSEL SHELL");
  if (bolted) c.leaderValue({px - pr - gap - 30, py}, {px - pr - 60, py - 160}, "BOLTS");
  // Elevation dimensions.
  c.dimH(ex - pr, ex + pr, 1000, 1040, "OD");
  c.dimV(plateTop, plateTop + guideLength, ex - pr - gap - leg, ex - pr - 120, "C");
  c.leaderValue({ex - pr - 10, plateTop - plateT}, {ex - pr - 40, plateTop - 160}, "T");

  c.viewLabel(px - 200, 1120, "PLAN");
  c.viewLabel(ex - 120, 1120, "ELEVATION");
  c.notes(320, 230, {unitNote(c), "BRACKET WELDED TO VESSEL PAD BY VESSEL FABRICATOR.",
                     bolted ? "GUIDE ANGLES BOLTED TO BRACKET." : "GUIDE ANGLES WELDED TO BRACKET.",
                     "PIPE FREE TO MOVE VERTICALLY."});
}

namespace {

// Shear lugs: plates under the pipe either side of the beam's flange.
void drawShearLug(Canvas& c) {
  // The beam section's top touches the pipe's underside at 570. The lugs hang 70 below it.
  const double py = 700, pr = 130, pipeBottom = py - pr;
  const double beamX = 790, halfFlange = 100, beamDepth = 250, gap = 12, lugA = 110, lugB = 70;
  c.pipeElevation(430, 1180, py, pr);
  c.beamSection(beamX, pipeBottom, 2 * halfFlange, beamDepth);
  for (double side : {-1.0, 1.0}) {
    // Each lug's inner edge is 112 from the beam centre (the 100 half flange plus the 12 gap), and
    // the lug runs 110 outward from there.
    const double inner = beamX + side * (halfFlange + gap), outer = inner + side * lugA;
    c.rect(std::min(inner, outer), pipeBottom - lugB, std::max(inner, outer), pipeBottom);
    c.fillet({outer, pipeBottom}, side * 12, -12);
  }
  // End view: the pipe on the beam, a lug in front of the web.
  const double ex = 1560;
  c.pipeSection({ex, py}, pr);
  c.beamElevation(ex - 280, ex + 280, pipeBottom, beamDepth);
  // In the end view one lug is shown edge on, 16 thick, in front of the web.
  c.rect(ex - 8, pipeBottom - lugB, ex + 8, pipeBottom);

  // The dimensions are taken on the left lug.
  const double leftOuter = beamX - halfFlange - gap - lugA, leftInner = beamX - halfFlange - gap;
  c.dimH(leftOuter, leftInner, pipeBottom - lugB, pipeBottom - lugB - 80, "A");
  c.dimV(pipeBottom - lugB, pipeBottom, leftOuter, leftOuter - 60, "B");
  c.leaderValue({beamX + halfFlange + gap / 2, pipeBottom - 30}, {beamX + 250, pipeBottom - 150}, "C");
  c.leaderValue({leftOuter - 2, pipeBottom - 4}, {leftOuter - 60, pipeBottom - 180}, "W");
  c.leaderValue({ex - 8, pipeBottom - 40}, {ex - 120, pipeBottom - 120}, "T");
  c.leaderValue({900, py + pr}, {960, py + pr + 100}, "LINE SIZE");
  // The quantity is per side of the flange, as the notes say: a text after
  // the value could not follow the value's width in every window and font.
  c.leaderValue({ex + 8, pipeBottom - 50}, {ex + 60, 240}, "QTY");
  c.viewLabel(700, 1120, "ELEVATION");
  c.viewLabel(ex - 70, 1120, "END VIEW");
  c.notes(320, 200, {unitNote(c), "LUGS WELDED TO PIPE ALL ROUND.", "GAP EACH SIDE OF FLANGE FOR THERMAL MOVEMENT.",
                     "LUG QUANTITY SHOWN IS PER SIDE."});
}

// The outline of an elbow: arcs of the extrados, intrados and centre line
// as short chords from 0 to 90 degrees round the bend centre.
void elbowOutline(Canvas& c, Pt centre, double bendR, double r) {
  // Each wall is a 19-point polyline at 5-degree steps, at radius bendR ∓ r.
  for (double radius : {bendR - r, bendR + r}) {
    std::vector<Pt> points;
    for (int i = 0; i <= 18; ++i) points.push_back(polar(centre, radius, 5.0 * i));
    c.polyline(points);
  }
  // The centre line is drawn as 9 chords of 10 degrees each.
  for (int i = 0; i < 18; i += 2) c.centre(polar(centre, bendR, 5.0 * i), polar(centre, bendR, 5.0 * (i + 2)));
}

}  // namespace

// Series 62 hands the whole drawing to the shear-lug layout. Series 61 stands the lug on an elbow.
// Any other series uses a straight pipe.
void drawLug(Canvas& c) {
  const int s = c.request().layoutSeries;
  if (s == 62) {
    drawShearLug(c);
    return;
  }
  const bool elbow = s == 61;
  const double lx = 790, lugHalf = 120, lugR = 120, holeR = 28, py = 420, pr = 150;
  // On a straight pipe both feet sit on the pipe's top, 420 + 150 = 570.
  double baseLeft = py + pr, baseRight = py + pr;
  if (elbow) {
    // A long-radius elbow turning down; the lug stands on its extrados.
    const Pt centre{lx - 250, 150};
    const double bendR = 350, outer = bendR + pr;
    elbowOutline(c, centre, bendR, pr);
    c.breakS({centre.x + bendR, centre.y}, pr, true);
    c.breakS({centre.x, centre.y + bendR}, pr, false);
    // crown gives the extrados height at x on radius 500. At x 670 it is 150 + sqrt(500² - 130²) ≈
    // 632.8. At x 910 it is ≈ 486.3. This is why the two feet sit at different heights.
    auto crown = [&](double x) { return centre.y + std::sqrt(outer * outer - (x - centre.x) * (x - centre.x)); };
    baseLeft = crown(lx - lugHalf);
    baseRight = crown(lx + lugHalf);
  } else {
    c.pipeElevation(430, 1150, py, pr);
  }
  // The hole sits 150 above the higher foot: 720 on a straight pipe and about 782.8 on the elbow.
  const double holeY = std::max(baseLeft, baseRight) + 150;
  c.outline({lx - lugHalf, baseLeft}, {lx - lugHalf, holeY});
  c.outline({lx + lugHalf, baseRight}, {lx + lugHalf, holeY});
  c.arc({lx, holeY}, lugR, 0, 180);
  c.circle({lx, holeY}, holeR);
  c.centreCross({lx, holeY}, holeR);
  c.fillet({lx - lugHalf, baseLeft}, -14, 14);
  c.fillet({lx + lugHalf, baseRight}, 14, 14);
  // The clevis round the lug and the rod above.
  c.rect(lx - 45, holeY + lugR + 10, lx + 45, holeY + lugR + 110);
  c.hidden({lx - 45, holeY + lugR + 10}, {lx - 45, holeY - 40});
  c.hidden({lx + 45, holeY + lugR + 10}, {lx + 45, holeY - 40});
  c.rect(lx - 12, holeY + lugR + 110, lx + 12, 1060);

  // End view: the lug edge on, the pin through the clevis.
  const double ex = 1560, endY = elbow ? 420 : py;
  c.pipeSection({ex, endY}, pr);
  // The lug is seen edge on, 24 thick, from just inside the pipe's top to the lug's top.
  c.rect(ex - 12, endY + pr - 6, ex + 12, holeY + lugR);
  c.rect(ex - 60, holeY - 10, ex + 60, holeY + 10);
  for (double side : {-1.0, 1.0}) c.rect(ex + side * 20, holeY - 40, ex + side * 34, holeY + lugR + 110);
  c.rect(ex - 34, holeY + lugR + 110, ex + 34, holeY + lugR + 130);
  c.rect(ex - 12, holeY + lugR + 130, ex + 12, 1060);

  c.dimH(lx - lugHalf, lx + lugHalf, holeY - 80, holeY - 80, "A");
  // B is measured from the right foot, which on the elbow is the lower one.
  c.dimV(baseRight, holeY, lx + lugHalf, lx + lugHalf + 80, "B", false);
  c.leaderValue({lx - lugR * 0.707, holeY + lugR * 0.707}, {lx - 220, holeY + 150}, "R");
  c.leaderValue({lx + holeR * 0.707, holeY + holeR * 0.707}, {lx + 200, holeY + 170}, "HOLE");
  c.leaderValue({lx - lugHalf - 2, baseLeft + 4}, {lx - 250, baseLeft + 60}, "W");
  c.leaderValue({lx + 12, 980}, {lx + 150, 1030}, "ROD");
  c.loadLine({lx - 150, 900}, {lx - 150, 1010});
  c.leaderValue({lx - 150, 1010}, {lx - 170, 1040}, "MAX LOAD");
  c.leaderValue({ex + 12, holeY - 70}, {ex + 120, holeY - 150}, "T");
  c.leaderValue({ex + 60, holeY}, {ex + 140, holeY + 70}, "PIN");
  c.viewLabel(lx - 90, 1120, "ELEVATION");
  c.viewLabel(ex - 70, 1120, "END VIEW");
  std::vector<std::string> lines = {unitNote(c), "LUG WELDED TO PIPE ALL ROUND.", "ROD AND CLEVIS BY OTHERS."};
  if (elbow) lines.push_back("LUG ON THE ELBOW EXTRADOS. CUT TO SUIT BEND.");
  c.notes(320, elbow ? 40 : 200, lines);
}

}  // namespace korvath::datagen
