// Steel frames: cantilevers, goal posts, corner frames, trimmers, tee posts,
// column supports and U-bolt posts.
#include <cmath>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

// Default groundY of basePlate and ground; the frame families below pass their own ground height
// instead.
constexpr double kGround = 120;  // top of the floor, slab or plinth

// A base plate on the ground, welded (A), bolted to steel (B) or anchored to concrete (C).
void basePlate(Canvas& c, double x, double halfWidth, char variant, double groundY = kGround) {
  // The plate is always 20 thick on groundY, so groundY + 20 is the face a leg or post starts
  // from.
  c.rect(x - halfWidth, groundY, x + halfWidth, groundY + 20);
  if (variant == 'A') {
    // Welded plates get fillets at both bottom corners, with legs turned outwards (-12 on the
    // left, +12 on the right).
    c.fillet({x - halfWidth, groundY}, -12, 12);
    c.fillet({x + halfWidth, groundY}, 12, 12);
  } else {
    // Every other letter draws the same two bolts, 25 in from each edge, from 60 below ground to
    // the plate top; with halfWidth 90 at x 470 they stand at 405 and 535.
    for (double side : {-1.0, 1.0}) c.bolt(x + side * (halfWidth - 25), groundY - 60, groundY + 20, 14);
  }
}

void ground(Canvas& c, double x1, double x2, bool concrete, double groundY = kGround) {
  c.outline({x1, groundY}, {x2, groundY});
  // Concrete gets a 50-deep band hatched at spacing 24; other ground gets a 20-deep band at
  // spacing 18.
  if (concrete) c.hatch(x1, groundY - 50, x2, groundY, 24);
  else c.hatch(x1, groundY - 20, x2, groundY, 18);
}

// A parallel flange channel seen end on, its back at x, toes towards dir.
void channelSection(Canvas& c, double x, double yTop, double depth, double flange, double dir) {
  // Flange and web thicknesses are fixed. The closed outline runs from the back's top out along
  // the top flange, in along the web and back along the bottom flange; dir +1 turns the toes right
  // and -1 turns them left.
  const double tf = 8, tw = 6;
  c.polyline({{x, yTop}, {x + dir * flange, yTop}, {x + dir * flange, yTop - tf}, {x + dir * tw, yTop - tf},
              {x + dir * tw, yTop - depth + tf}, {x + dir * flange, yTop - depth + tf}, {x + dir * flange, yTop - depth},
              {x, yTop - depth}},
             true);
}

// A pipe resting on a beam top at x.
void pipeOn(Canvas& c, double x, double beamTop, double r) { c.pipeSection({x, beamTop + r}, r); }

// A member in elevation between two points, drawn as a band of given depth.
void member(Canvas& c, Pt a, Pt b, double depth) {
  // Callers must pass two distinct points: equal points make len zero and the offsets NaN.
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // (nx, ny) is the unit normal scaled to half the depth; for a = (0,0), b = (100,0) and depth 30
  // it is (0, 15), giving a band from y 15 to y -15.
  double nx = -dy / len * depth / 2, ny = dx / len * depth / 2;
  c.polyline({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, true);
  c.centre({a.x, a.y}, {b.x, b.y});
}

}  // namespace

void drawCantilever(Canvas& c) {
  // Only layoutSeries 35 and 37 get the brace; the rest of the drawing is the same for every
  // series.
  const bool braced = c.request().layoutSeries == 35 || c.request().layoutSeries == 37;
  const char v = c.request().letter;
  const bool plate = v != 'A';  // B: end plate bolted to the column; C: end plate anchored to concrete
  const double colFace = 500, colBottom = 160, colTop = 1060, beamTop = 820, depth = 100, tip = 1280;
  // With an end plate the beam starts at the plate's outer face (520), otherwise at the column
  // face (500).
  const double plateT = 20, beamBottom = beamTop - depth, beamStart = colFace + (plate ? plateT : 0);
  // pipeTop = 820 + 140 = 960 serves as the second extension start of L MAX and as the base of the
  // load arrow.
  const double pipeR = 70, pipeX = tip - 100, pipeTop = beamTop + 2 * pipeR;

  // Elevation: the column (or concrete wall), the cantilever and its brace.
  if (v == 'C') {
    c.rect(colFace - 110, colBottom, colFace, colTop);
    c.hatch(colFace - 110, colBottom, colFace, colTop, 30);
  } else {
    c.rect(colFace - 120, colBottom, colFace, colTop);
    c.outline({colFace - 108, colBottom}, {colFace - 108, colTop});
    c.outline({colFace - 12, colBottom}, {colFace - 12, colTop});
    c.centre({colFace - 60, colBottom - 20}, {colFace - 60, colTop + 20});
  }
  c.beamElevation(beamStart, tip, beamTop, depth);
  if (plate) {
    // The end plate reaches 50 past the beam top and bottom, y 670 to 870.
    c.rect(colFace, beamBottom - 50, colFace + plateT, beamTop + 50);
    // Two bolts, at 845 and 695, are drawn as 14-wide shanks ending 20 beyond the plate, with a
    // nut outside it.
    for (double y : {beamTop + 25, beamBottom - 25}) {
      // Anchors reach 90 into the concrete; bolts through steel reach 30, and variant B adds a
      // second nut behind the column flange at 480.
      const double back = v == 'C' ? colFace - 90 : colFace - 30;
      c.outline({back, y - 7}, {colFace + plateT + 20, y - 7});
      c.outline({back, y + 7}, {colFace + plateT + 20, y + 7});
      c.nut({colFace + plateT + 28, y}, 16, 30);
      if (v == 'B') c.nut({colFace - 20, y}, 16, 30);
    }
  } else {
    // Without a plate the beam is welded at the column face, with the bottom fillet's leg pointing
    // down.
    c.fillet({beamStart, beamTop}, 14, 14);
    c.fillet({beamStart, beamBottom}, 14, -14);
  }
  // The brace runs from a foot at lowerY = 720 - 380 = 340 on the column to the beam underside 480
  // further out.
  const double drop = 380, reach = 480, lowerY = beamBottom - drop, braceFoot = colFace + 15;
  if (braced) {
    // shift keeps both brace edges parallel to its centre line: an edge 25 above or below the
    // centre meets the beam 25 * 480 / 380 ≈ 31.6 sooner or later in x.
    const double shift = 25 * reach / drop;
    // The brace's foot plate stands 15 proud of the column face and is 120 tall, centred on
    // lowerY.
    c.rect(colFace, lowerY - 60, braceFoot, lowerY + 60);
    c.outline({braceFoot, lowerY + 25}, {braceFoot + reach - shift, beamBottom});
    c.outline({braceFoot, lowerY - 25}, {braceFoot + reach + shift, beamBottom});
    c.centre({braceFoot, lowerY}, {braceFoot + reach, beamBottom});
  }
  c.pipeSection({pipeX, beamTop + pipeR}, pipeR);

  // End view of the cantilever at the support: its plate and bolt holes.
  const double px = 1640, py = 640;
  // End view centred on (1640, 640): a 180 by 280 plate with four holes of radius 9 at ±55, ±100.
  if (plate) {
    c.rect(px - 90, py - 140, px + 90, py + 140);
    for (double sy : {-1.0, 1.0})
      for (double sx : {-1.0, 1.0}) c.circle({px + sx * 55, py + sy * 100}, 9);
  }
  // beamSection takes the flange top, so py + depth / 2 centres the beam on py.
  c.beamSection(px, py + depth / 2, 90, depth);

  // L MAX runs from the column face to the pipe centre; the extension lines start above the plate
  // top and at the pipe top.
  c.dimH(colFace, pipeX, beamTop + 50, 1040, "L MAX", pipeTop);
  // The shaft stops 8 above the pipe, where the SWL leader puts the arrow head.
  c.loadLine({pipeX, pipeTop + 75}, {pipeX, pipeTop + 8});
  // This label lies left of the arrow, so by leaderValue's rule the value ends at the shelf's free
  // end.
  c.leaderValue({pipeX, pipeTop + 8}, {pipeX - 20, pipeTop + 40}, "SWL");
  c.leaderValue({colFace + 560, beamBottom}, {colFace + 600, beamBottom - 90}, "MEMBER");
  c.leaderValue({beamStart + 2, beamBottom - 2}, {beamStart + 90, beamBottom - 90}, "W");
  if (plate) {
    c.leaderValue({colFace + plateT, beamTop + 40}, {colFace + 90, beamTop + 130}, "T");
    c.leaderValue({colFace + plateT + 36, beamBottom - 25}, {colFace + 130, beamBottom - 150}, "BOLTS");
    c.leaderValue({px + 55, py - 100}, {px + 100, py - 220}, "HOLE");
    // A is the plate height (280), set right of the line at px + 150; B is its width (180), above
    // it at py + 200.
    c.dimV(py - 140, py + 140, px + 90, px + 150, "A", false);
    c.dimH(px - 90, px + 90, py + 140, py + 200, "B");
  }
  if (braced) {
    c.leaderValue({braceFoot + 120, lowerY + 95}, {braceFoot + 185, lowerY - 40}, "SECOND MEMBER");
    // C measures the brace's reach, from the column face to where the brace meets the beam, with
    // extension lines from the foot plate's bottom and from the beam underside.
    c.dimH(colFace, braceFoot + reach, lowerY - 60, lowerY - 130, "C", beamBottom);
  }
  c.viewLabel(colFace + 300, 1120, "ELEVATION");
  c.viewLabel(px - 90, 1120, plate ? "END PLATE" : "SECTION");
  std::vector<std::string> lines = {unitNote(c)};
  // The second note follows the letter: A welded, B bolted to steel, any other letter anchored to
  // concrete.
  lines.push_back(v == 'A' ? "CANTILEVER WELDED TO COLUMN FLANGE." : v == 'B' ? "END PLATE BOLTED TO COLUMN FLANGE."
                                                                                  : "END PLATE FIXED TO CONCRETE WITH ANCHORS.");
  if (braced) lines.push_back("BRACE WELDED AT BOTH ENDS.");
  lines.push_back("SWL AT THE TIP.");
  c.notes(320, 110, lines);
}

void drawFrame(Canvas& c) {
  const int s = c.request().layoutSeries;
  const char v = c.request().letter;
  // Series 37 and 39 hang from steel above, 38 and 39 have a single leg beside an existing column,
  // and 45 stands on concrete plinths.
  const bool inverted = s == 37 || s == 39;
  const bool corner = s == 38 || s == 39;
  const bool plinths = s == 45;
  const bool bolted = v != 'A';
  const double left = 470, right = 1100, legW = 70, depth = 90, overhang = 100, plateHalf = 90;
  const double groundY = 240, plinthTop = groundY + 140, roofY = 1060;
  // Only a hanging frame of letter C sits on 10-thick packing, which lowers the face the head
  // plates bear on to 1050.
  const bool packed = inverted && v == 'C';                 // hanging frame on packing plates
  const double under = roofY - (packed ? 10 : 0);           // face the head plates bear on
  // Standing frames carry the beam at 820, hanging frames at 420; beamBottom is 730 or 330.
  const double beamTop = inverted ? 420 : 820, beamBottom = beamTop - depth;
  // foot is where the leg meets its plate: the head plate's underside when hanging (1040, or 1030
  // packed), the plate top over grout on a plinth (380 + 40 = 420), or the base plate top (260).
  const double foot = inverted ? under - 20 : plinths ? plinthTop + 40 : groundY + 20;  // plate face at the leg's end
  const double columnFace = 420;
  // A corner beam starts at the column face (420); otherwise it overhangs the left leg's outer
  // face by 100, 470 - 35 - 100 = 335, and the right leg's likewise, ending at 1235.
  const double beamLeft = corner ? columnFace : left - legW / 2 - overhang, beamRight = right + legW / 2 + overhang;
  const double pipe1 = 660, pipe2 = 910, r1 = 70, r2 = 50;
  const double sx = 1560;  // centre of the end view

  // Elevation.
  const std::vector<double> legs = corner ? std::vector<double>{right} : std::vector<double>{left, right};
  if (!inverted) ground(c, 330, 1250, plinths || v == 'C', groundY);
  else {
    c.rect(330, roofY, 1250, roofY + 30);
    c.hatch(330, roofY, 1250, roofY + 30, 18);
  }
  // The existing column is 90 wide, left of columnFace.
  if (corner) c.rect(columnFace - 90, inverted ? 200 : groundY, columnFace, inverted ? roofY : 1060);
  for (double x : legs) {
    if (!inverted) {
      if (plinths) {
        // Plinth 260 wide and 140 tall, grout 200 wide and 20 thick on it, then the plate up to
        // foot; the anchors run from 60 below the plinth top to the plate face.
        c.rect(x - 130, groundY, x + 130, plinthTop);
        c.hatch(x - 130, groundY, x + 130, plinthTop, 28);
        c.rect(x - 100, plinthTop, x + 100, plinthTop + 20);
        c.rect(x - plateHalf, plinthTop + 20, x + plateHalf, foot);
        for (double side : {-1.0, 1.0}) c.bolt(x + side * 65, plinthTop - 60, foot, 14);
      } else {
        // basePlate only tells A from other letters, so B and C both get bolts.
        basePlate(c, x, plateHalf, v == 'A' ? 'A' : 'C', groundY);
      }
      c.rect(x - legW / 2, foot, x + legW / 2, beamBottom);
    } else {
      // Each head plate is 20 thick under the bearing face; bolts run from its underside through
      // the 30-thick steel above.
      c.rect(x - plateHalf, under - 20, x + plateHalf, under);
      if (packed) {
        c.rect(x - plateHalf, under, x + plateHalf, roofY);
        c.hatch(x - plateHalf, under, x + plateHalf, roofY, 8);
      }
      if (bolted)
        for (double side : {-1.0, 1.0}) c.bolt(x + side * 65, under - 20, roofY + 30, 14);
      c.rect(x - legW / 2, beamTop, x + legW / 2, under - 20);
    }
    // Each leg's centre line runs 20 past its ends: from the foot to the beam top when standing,
    // from the beam bottom to the roof when hanging.
    c.centre({x, (inverted ? beamBottom : foot) - 20}, {x, (inverted ? roofY : beamTop) + 20});
  }
  c.beamElevation(beamLeft, beamRight, beamTop, depth);
  // Two pipes of radius 70 and 50 rest on the beam top.
  pipeOn(c, pipe1, beamTop, r1);
  pipeOn(c, pipe2, beamTop, r2);

  // End view: a leg side on with its plate, the beam end on, a pipe along the view.
  if (!inverted) {
    if (plinths) {
      c.rect(sx - 130, groundY, sx + 130, plinthTop);
      c.hatch(sx - 130, groundY, sx + 130, plinthTop, 28);
      c.rect(sx - 100, plinthTop, sx + 100, plinthTop + 20);
      c.rect(sx - plateHalf, plinthTop + 20, sx + plateHalf, foot);
    } else {
      ground(c, sx - 230, sx + 230, v == 'C', groundY);
      c.rect(sx - plateHalf, groundY, sx + plateHalf, foot);
      if (bolted)
        for (double side : {-1.0, 1.0}) c.bolt(sx + side * 65, groundY - 60, foot, 14);
    }
    // In the end view the leg shows 100 wide, from its plate up to the beam underside.
    c.rect(sx - 50, foot, sx + 50, beamBottom);
  } else {
    c.rect(sx - 230, roofY, sx + 230, roofY + 30);
    c.hatch(sx - 230, roofY, sx + 230, roofY + 30, 18);
    c.rect(sx - plateHalf, under - 20, sx + plateHalf, under);
    if (packed) {
      c.rect(sx - plateHalf, under, sx + plateHalf, roofY);
      c.hatch(sx - plateHalf, under, sx + plateHalf, roofY, 8);
    }
    if (bolted)
      for (double side : {-1.0, 1.0}) c.bolt(sx + side * 65, under - 20, roofY + 30, 14);
    // A hanging leg is solid only above the pipe top (420 + 140 = 560) and hidden behind the pipe
    // running along the view.
    c.rect(sx - 50, beamTop + 2 * r1, sx + 50, under - 20);
    c.hiddenRect(sx - 50, beamTop, sx + 50, beamTop + 2 * r1);
  }
  c.beamSection(sx, beamTop, 90, depth);
  // A 400-long pipe lies along the end view on the beam top.
  c.pipeElevation(sx - 200, sx + 200, beamTop + r1, r1);

  // Dimensions.
  const double spanFrom = corner ? columnFace : left;
  const double pipeTop = beamTop + 2 * r1;
  // The dimension line goes 80 under the beam when hanging (250), else 90 over the larger pipe's
  // top (1050).
  const double dimY = inverted ? beamBottom - 80 : pipeTop + 90;
  const double dimFrom = inverted ? beamBottom : beamTop;
  c.dimH(spanFrom, right, dimFrom, dimY, "L MAX");
  // The overhang C, from the beam end to the left leg centre, needs a left leg.
  if (!corner) c.dimH(beamLeft, left, dimFrom, dimY, "C");
  c.loadLine({pipe1, pipeTop + 70}, {pipe1, pipeTop + 8});
  c.leaderValue({pipe1, pipeTop + 8}, {pipe1 - 20, pipeTop + 35}, "SWL");
  if (!inverted) {
    c.leaderValue({800, beamBottom}, {850, beamBottom - 100}, "MEMBER");
    c.leaderValue({right - legW / 2, 520}, {right - 200, 580}, "SECOND MEMBER");
    c.leaderValue({right + legW / 2 + 2, beamBottom - 2}, {right + 120, beamBottom - 90}, "W");
    // H MAX, foot to beam top in the end view, sits at sx - 200 with its value right of the line;
    // the second extension starts at sx - 45, 5 inside the leg face.
    c.dimV(foot, beamTop, sx - plateHalf, sx - 200, "H MAX", false, sx - 45);
    // A is the right leg's plate width, set 90 below ground; on plinths its extensions start at
    // the plate's underside, 20 above the plinth.
    c.dimH(right - plateHalf, right + plateHalf, groundY, groundY - 90, "A", plinths ? plinthTop + 20 : groundY);
    c.dimH(sx - plateHalf, sx + plateHalf, plinths ? plinthTop + 20 : groundY, groundY - 90, "B");
    c.leaderValue({right + plateHalf, foot - 10}, {right + 160, foot + 70}, "T");
    if (bolted || plinths) {
      // Bolts and holes are labelled whenever anchors are drawn, which is for bolted letters or
      // any plinth frame.
      c.leaderValue({sx + 65, (plinths ? plinthTop : groundY) - 40}, {sx + 150, groundY - 40}, "BOLTS");
      c.leaderValue({sx + 65, foot}, {sx + 130, foot + 100}, "HOLE");
    }
    if (plinths) {
      // P, the plinth width, sits at 170 below ground so it clears A and B at 90.
      c.dimH(sx - 130, sx + 130, groundY, groundY - 170, "P");
      c.leaderValue({left + 100, plinthTop + 10}, {left + 180, plinthTop + 90}, "GROUT");
    }
  } else {
    c.leaderValue({780, beamTop}, {800, beamTop + 300}, "MEMBER");
    c.leaderValue({right - legW / 2, 800}, {right - 200, 860}, "SECOND MEMBER");
    c.leaderValue({right + legW / 2 + 2, beamTop + 2}, {right + 120, beamTop + 90}, "W");
    // For hanging frames H MAX runs from the beam top to the head plate's underside, and A and B
    // go above the roof at 1090.
    c.dimV(beamTop, under - 20, sx - plateHalf, sx - 200, "H MAX", false, sx - 45);
    c.dimH(right - plateHalf, right + plateHalf, roofY + 30, roofY + 60, "A");
    c.dimH(sx - plateHalf, sx + plateHalf, roofY + 30, roofY + 60, "B");
    c.leaderValue({right + plateHalf, under - 10}, {right + 160, roofY - 80}, "T");
    if (bolted) {
      c.leaderValue({sx + 65, under - 26}, {sx + 140, roofY - 100}, "BOLTS");
      c.leaderValue({right - 65, under - 20}, {right - 140, roofY - 100}, "HOLE");
    }
  }
  // The steel above fills the top of a hanging frame's sheet, so its view labels move to y 180.
  const double labelY = inverted ? 180 : 1120;
  c.viewLabel(700, labelY, "ELEVATION");
  c.viewLabel(sx - 70, labelY, "END VIEW");
  std::vector<std::string> lines = {unitNote(c)};
  if (inverted)
    lines.push_back(v == 'A' ? "HANGERS WELDED TO STEEL ABOVE."
                             : packed ? "HANGERS BOLTED TO STEEL ABOVE ON PACKING PLATES." : "HANGERS BOLTED TO STEEL ABOVE.");
  else if (plinths) lines.push_back("BASE PLATES ON GROUT ON CONCRETE PLINTHS BY CIVIL.");
  else lines.push_back(v == 'A' ? "LEGS WELDED TO STEEL." : v == 'B' ? "BASE PLATES BOLTED TO STEEL." : "BASE PLATES ANCHORED TO CONCRETE.");
  if (corner) lines.push_back("BEAM WELDED TO THE EXISTING COLUMN.");
  lines.push_back("SWL IS THE TOTAL LOAD ON THE BEAM.");
  c.notes(320, inverted ? 130 : 110, lines);
}

void drawTrimmer(Canvas& c) {
  const int s = c.request().layoutSeries;
  const char v = c.request().letter;
  // Letters B to D are bolted; C adds slotted holes and D insulating pads under the bolted joint.
  const bool bolted = v != 'A', slotted = v == 'C', insulated = v == 'D';
  const double left = 430, right = 1150, top = 760, depth = 220, flangeHalf = 75;
  const double tDepth = 100;
  // Trimmer top: between the webs (40), on the top flanges (41), under the bottom flanges (42).
  const double tTop = s == 41 ? top + tDepth + (insulated ? 10 : 0) : s == 42 ? top - depth - (insulated ? 10 : 0) : top - 30;
  const double tBottom = tTop - tDepth;
  // Two main beams end on, 150 wide and 220 deep, at 430 and 1150.
  for (double x : {left, right}) c.beamSection(x, top, 2 * flangeHalf, depth);
  // Between webs the trimmer stops 30 inside each beam centre (460 to 1120); on or under the
  // flanges it runs 60 past them (370 to 1210).
  const double x1 = s == 40 ? left + 30 : left - 60, x2 = s == 40 ? right - 30 : right + 60;
  c.beamElevation(x1, x2, tTop, tDepth);
  if (s == 40) {
    // Cleat angles on the beam webs, their outstanding legs along the trimmer web.
    for (double x : {left + 5, right - 5}) {
      // dir points from each beam towards 790, the middle of the span, so each cleat's leg lies
      // along the trimmer.
      const double dir = x < 790 ? 1 : -1;
      c.angleSection({x, tBottom + 5}, dir * 70, tDepth - 10, 8);
      if (bolted)
        for (double y : {tBottom + 30, tBottom + 70}) c.circle({x + dir * 40, y}, 7);
    }
  } else {
    for (double x : {left, right}) {
      const double flangeY = s == 41 ? top : top - depth;
      if (insulated) {
        // The 10-thick pad lies on the top flange for 41 (760 to 770), or between trimmer top and
        // flange underside for 42 (530 to 540).
        const double y0 = s == 41 ? top : tTop, y1 = y0 + 10;
        c.rect(x - flangeHalf, y0, x + flangeHalf, y1);
        c.hatch(x - flangeHalf, y0, x + flangeHalf, y1, 8);
      }
      if (bolted)
        for (double side : {-1.0, 1.0})
          c.bolt(x + side * 40, s == 41 ? flangeY - 16 : tTop - 16, s == 41 ? tBottom + 16 : flangeY + 16, 12);
      else
        for (double side : {-1.0, 1.0}) c.fillet({x + side * flangeHalf, s == 41 ? top : tTop}, side * 12, s == 41 ? 12 : -12);
    }
  }
  const double pipeX = 790, pipeR = 70, pipeTop = tTop + 2 * pipeR;
  c.pipeSection({pipeX, tTop + pipeR}, pipeR);

  // Detail of a cleat, face on: its length, the bolt gauge and pitch.
  const double dx = 1500, dy = 560, cleatLeg = 90, cleatHalf = 100;
  c.rect(dx, dy - cleatHalf, dx + cleatLeg, dy + cleatHalf);
  c.outline({dx + 8, dy - cleatHalf}, {dx + 8, dy + cleatHalf});
  c.hidden({dx - 60, dy - cleatHalf - 40}, {dx - 60, dy + cleatHalf + 40});
  if (bolted) {
    for (double y : {dy - 50, dy + 50}) {
      // A slot is two radius-8 half circles 16 apart, joined top and bottom, around the hole
      // centre at dx + 50.
      if (slotted) {
        c.arc({dx + 42, y}, 8, 90, 270);
        c.arc({dx + 58, y}, 8, 270, 90);
        c.outline({dx + 42, y + 8}, {dx + 58, y + 8});
        c.outline({dx + 42, y - 8}, {dx + 58, y - 8});
      } else {
        c.circle({dx + 50, y}, 8);
      }
      c.centreCross({dx + 50, y}, 8);
    }
  }

  // For 41 the dimension line sits 60 above the pipe top (1060, or 1070 with pads), clear of the
  // raised pipe; otherwise at 1040.
  c.dimH(left, right, top, s == 41 ? pipeTop + 60 : 1040, "L MAX");
  c.loadLine({pipeX, pipeTop + 55}, {pipeX, pipeTop + 8});
  c.leaderValue({pipeX, pipeTop + 8}, {pipeX - 20, pipeTop + 25}, "SWL");
  c.leaderValue({650, tBottom}, {700, tBottom - 110}, "MEMBER");
  // The arrow lands 40 above the trimmer bottom on the cleat (40), 20 above it (41), or 20 below
  // the trimmer top (42).
  c.leaderValue({s == 40 ? left + 40 : left + 40, s == 40 ? tBottom + 40 : (s == 41 ? tBottom + 20 : tTop - 20)},
                {left + 120, tBottom - 200}, "CLEAT");
  c.leaderValue({right - 80, tTop}, {right - 30, tTop + 90}, "W");
  c.dimV(dy - cleatHalf, dy + cleatHalf, dx + cleatLeg, dx + cleatLeg + 60, "A", false);
  if (bolted) {
    // C is the edge distance from the cleat back to the hole centres; D is the 100 pitch between
    // the holes.
    c.dimH(dx, dx + 50, dy + cleatHalf, dy + cleatHalf + 60, "C");
    c.dimV(dy - 50, dy + 50, dx + 40, dx - 110, "D");
    c.leaderValue({dx + 56, dy - 56}, {dx + 130, dy - 170}, "HOLE");
    c.leaderValue({dx + 44, dy + 56}, {dx + 130, dy + 250}, "BOLTS");
  }
  c.viewLabel(650, 1120, "ELEVATION");
  c.viewLabel(dx - 80, 1120, "CLEAT DETAIL");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(s == 40 ? "TRIMMER CLEATED TO THE BEAM WEBS." : s == 41 ? "TRIMMER SITS ON THE TOP FLANGES."
                                                                          : "TRIMMER HUNG BELOW THE BOTTOM FLANGES.");
  lines.push_back(v == 'A' ? "ALL CONNECTIONS WELDED." : "ALL CONNECTIONS BOLTED.");
  if (slotted) lines.push_back("SLOTTED HOLES AT ONE END FOR EXPANSION.");
  if (insulated) lines.push_back("INSULATING PADS BETWEEN TRIMMER AND STEEL.");
  // Notes move down to 180 for 42, whose trimmer and beams sit lower.
  c.notes(320, s == 42 ? 180 : 240, lines);
}

void drawTeePost(Canvas& c) {
  const bool inverted = c.request().layoutSeries == 44;
  const char v = c.request().letter;
  // Each letter after A turns on exactly one option: B bolts, C one arm, D knee braces, E guides,
  // F a cap plate.
  const bool bolted = v == 'B';        // anchored to concrete, or bolted to the steel above
  const bool singleArm = v == 'C';
  const bool braced = v == 'D';
  const bool guided = v == 'E';        // guide angles either side of each pipe
  const bool capPlate = v == 'F';      // arm bolted to a cap plate on the post
  const double px = 720, postW = 80, armDepth = 80, halfArm = 340, pipeR = 55, plateHalf = 130;
  const double groundY = 260;                  // standing post: top of the foundation
  const double roofY = 1050;                   // hanging post: underside of the steel above
  const double armY = inverted ? 520 : 800;    // top of the arm
  const double armBottom = armY - armDepth;
  // The arm runs from 380 to 1060, or with a single arm only to the post's right face at 760.
  const double l1 = px - halfArm, l2 = singleArm ? px + postW / 2 : px + halfArm;
  // Pipes sit 100 in from each arm end; a single arm carries only pipe1.
  const double pipe1 = l1 + 100, pipe2 = l2 - 100, pipeTop = armY + 2 * pipeR;
  const double sx = 1560;                      // centre of the end view

  // Elevation: the post, its base (or head) plate, the arm and the pipes on it.
  if (!inverted) {
    ground(c, px - 300, px + 300, true, groundY);
    // The post runs from the base plate top to the arm underside, stopping 16 short for a cap
    // plate.
    c.rect(px - postW / 2, groundY + 20, px + postW / 2, capPlate ? armBottom - 16 : armBottom);
    basePlate(c, px, plateHalf, bolted ? 'C' : 'A', groundY);
  } else {
    c.rect(px - 300, roofY, px + 300, roofY + 30);
    c.hatch(px - 300, roofY, px + 300, roofY + 30, 18);
    c.rect(px - plateHalf, roofY - 20, px + plateHalf, roofY);
    c.rect(px - postW / 2, capPlate ? armY + 16 : armY, px + postW / 2, roofY - 20);
    if (bolted)
      for (double side : {-1.0, 1.0}) c.bolt(px + side * (plateHalf - 25), roofY - 20, roofY + 30, 14);
  }
  c.centre({px, inverted ? armBottom - 20 : groundY - 20}, {px, inverted ? roofY + 50 : armY + 20});
  c.beamElevation(l1, l2, armY, armDepth);
  if (capPlate) {
    // The 16-thick, 220-wide cap sits under the arm on a standing post (704 to 720) and over it on
    // a hanging one (520 to 536); its bolts pass through cap and arm.
    const double capY = inverted ? armY : armBottom - 16;
    c.rect(px - 110, capY, px + 110, capY + 16);
    for (double side : {-1.0, 1.0}) c.bolt(px + side * 80, inverted ? armBottom : capY, inverted ? capY + 16 : armY, 12);
  }
  if (braced) {
    // Knee braces are 30-deep bands from each post face, 260 below the arm (above it when
    // hanging), out to 230 from the post centre.
    for (double side : {-1.0, 1.0})
      member(c, {px + side * postW / 2, inverted ? armY + 260 : armBottom - 260},
             {px + side * 230, inverted ? armY : armBottom}, 30);
  }
  for (double x : singleArm ? std::vector<double>{pipe1} : std::vector<double>{pipe1, pipe2}) {
    c.pipeSection({x, armY + pipeR}, pipeR);
    if (guided)
      for (double side : {-1.0, 1.0}) c.angleSection({x + side * (pipeR + 10), armY}, side * 40, 50, 6);
  }

  // End view: the post side on, the arm end on, a pipe along the view.
  if (!inverted) {
    ground(c, sx - 230, sx + 230, true, groundY);
    c.rect(sx - 110, groundY, sx + 110, groundY + 20);
    c.rect(sx - 50, groundY + 20, sx + 50, armBottom);
    if (bolted)
      for (double side : {-1.0, 1.0}) c.bolt(sx + side * 80, groundY - 60, groundY + 20, 14);
    else
      for (double side : {-1.0, 1.0}) c.fillet({sx + side * 110, groundY}, side * 12, 12);
  } else {
    c.rect(sx - 230, roofY, sx + 230, roofY + 30);
    c.hatch(sx - 230, roofY, sx + 230, roofY + 30, 18);
    c.rect(sx - 110, roofY - 20, sx + 110, roofY);
    // A hanging post shows solid only above the pipe and hidden behind it.
    c.rect(sx - 50, pipeTop, sx + 50, roofY - 20);
    c.hiddenRect(sx - 50, armY, sx + 50, pipeTop);
    if (bolted)
      for (double side : {-1.0, 1.0}) c.bolt(sx + side * 80, roofY - 20, roofY + 30, 14);
  }
  // The arm shows end on as a channel with its back at sx - 25 and toes to the right, so it spans
  // sx ± 25.
  channelSection(c, sx - 25, armY, armDepth, 50, 1);
  c.pipeElevation(sx - 210, sx + 210, armY + pipeR, pipeR);
  if (guided) c.rect(sx - 45, armY, sx + 45, armY + 50);

  // Dimensions and labels.
  const double dimY = inverted ? armBottom - 110 : pipeTop + 120;
  const double dimFrom = inverted ? armBottom : armY;
  // L1 and L2 run from each arm end to the post centre.
  c.dimH(l1, px, dimFrom, dimY, "L1 MAX");
  if (!singleArm) c.dimH(px, l2, dimFrom, dimY, "L2 MAX");
  c.leaderValue({sx + 25, armBottom + 10}, {sx + 90, armBottom - 60}, "ARM");
  c.loadLine({pipe1, pipeTop + 80}, {pipe1, pipeTop + 10});
  c.leaderValue({pipe1, pipeTop + 10}, {pipe1 + 20, pipeTop + 50}, "SWL");
  if (!inverted) {
    // H MAX runs from ground to arm underside with the value left of the line; the second
    // extension starts at the stem face.
    c.dimV(groundY, armBottom, sx - 110, sx - 250, "H MAX", true, sx - 50);
    c.leaderValue({px + postW / 2, (groundY + armBottom) / 2 - 40}, {px + 120, (groundY + armBottom) / 2 + 30}, "POST");
    c.dimH(px - plateHalf, px + plateHalf, groundY, groundY - 90, "A");
    c.dimH(sx - 110, sx + 110, groundY, groundY - 90, "B");
    c.leaderValue({px + plateHalf, groundY + 10}, {px + 190, groundY + 80}, "T");
    c.leaderValue({px - postW / 2 - 2, groundY + 24}, {px - 160, groundY + 110}, "W");
    if (bolted) {
      c.leaderValue({sx + 80, groundY - 40}, {sx + 100, groundY - 100}, "BOLTS");
      c.leaderValue({sx + 80, groundY + 20}, {sx + 150, groundY + 90}, "HOLE");
    }
  } else {
    c.dimV(armY, roofY - 20, sx - 110, sx - 250, "H MAX", true, sx - 50);
    c.leaderValue({px + postW / 2, (armY + roofY) / 2 + 60}, {px + 120, (armY + roofY) / 2 + 130}, "POST");
    // A, the head plate width, sits 120 under the roof with extensions from the roof and from the
    // plate's underside.
    c.dimH(px - plateHalf, px + plateHalf, roofY, roofY - 120, "A", roofY - 20);
    c.dimH(sx - 110, sx + 110, roofY - 20, roofY - 120, "B");
    c.leaderValue({px + postW / 2 + 2, roofY - 24}, {px + 160, roofY - 70}, "W");
    c.leaderValue({px - plateHalf, roofY - 10}, {px - 180, roofY - 60}, "T");
    if (bolted) c.leaderValue({sx + 80, roofY + 10}, {sx + 100, roofY - 70}, "BOLTS");
  }
  c.viewLabel(px - 80, 1120, "ELEVATION");
  c.viewLabel(sx - 70, 1120, "END VIEW");
  std::vector<std::string> lines = {unitNote(c)};
  if (bolted) lines.push_back(inverted ? "HEAD PLATE BOLTED TO STEEL ABOVE." : "BASE PLATE ANCHORED TO CONCRETE ON GROUT.");
  else lines.push_back(inverted ? "HEAD PLATE WELDED TO STEEL ABOVE." : "BASE PLATE WELDED TO STEEL OR EMBEDMENT.");
  if (singleArm) lines.push_back("SINGLE ARM: HAND AS SHOWN OR OPPOSITE.");
  if (braced) lines.push_back("KNEE BRACES BOTH SIDES.");
  if (guided) lines.push_back("GUIDE ANGLES WELDED TO ARM EACH SIDE OF PIPE.");
  if (capPlate) lines.push_back("ARM BOLTED TO CAP PLATE.");
  lines.push_back("SWL ON EACH ARM.");
  // Notes go to 230 on a hanging post.
  c.notes(320, inverted ? 230 : 150, lines);
}

void drawColumnSupport(Canvas& c) {
  // Series 47 carries the pipe in a U-bolt; letters C and D mean different options for it and for
  // the plain post.
  const bool uBoltPost = c.request().layoutSeries == 47;
  const char v = c.request().letter;
  const bool anchored = v != 'A';
  const bool guided = v == 'C' && !uBoltPost, twoUBolts = v == 'C' && uBoltPost;
  const bool slidePad = v == 'D' && !uBoltPost, lined = v == 'D' && uBoltPost;
  const bool grout = v == 'E';
  const double px = 700, groundY = 180, postW = 110, capY = 740, capT = 18, pipeR = 90, plateHalf = 150;
  // Variant E's 25 of grout raises the plate, so the plate face is at 225 instead of 200.
  const double plateBottom = groundY + (grout ? 25 : 0), foot = plateBottom + 20;
  // The pipe centre is cap top plus any 12 pad plus the radius: 740 + 18 + 90 = 848, or 860 on a
  // pad.
  const double padT = slidePad ? 12 : 0, pipeY = capY + capT + padT + pipeR, pipeTop = pipeY + pipeR;

  // Elevation.
  ground(c, px - 260, px + 260, anchored, groundY);
  if (grout) {
    c.rect(px - plateHalf - 20, groundY, px + plateHalf + 20, plateBottom);
    c.hatch(px - plateHalf - 20, groundY, px + plateHalf + 20, plateBottom, 8);
  }
  c.rect(px - plateHalf, plateBottom, px + plateHalf, foot);
  if (anchored)
    for (double side : {-1.0, 1.0}) c.bolt(px + side * 110, groundY - 60, foot, 14);
  else
    for (double side : {-1.0, 1.0}) c.fillet({px + side * plateHalf, groundY}, side * 12, 12);
  c.rect(px - postW / 2, foot, px + postW / 2, capY);
  c.centre({px, groundY - 20}, {px, capY + 40});
  c.rect(px - 120, capY, px + 120, capY + capT);
  if (slidePad) {
    c.rect(px - 90, capY + capT, px + 90, capY + capT + padT);
    c.hatch(px - 90, capY + capT, px + 90, capY + capT + padT, 8);
  }
  if (guided)
    for (double side : {-1.0, 1.0}) c.angleSection({px + side * (pipeR + 12), capY + capT}, side * 50, 60, 6);
  c.pipeSection({px, pipeY}, pipeR);
  if (uBoltPost) {
    // The U-bolt bends around the pipe 4 clear, or 10 with a liner drawn at 8; its rod is 14
    // thick, with its legs at inner + 7 from the centre.
    const double inner = pipeR + (lined ? 10 : 4);
    if (lined) c.arc({px, pipeY}, pipeR + 8, 0, 180);
    c.arc({px, pipeY}, inner, 0, 180);
    c.arc({px, pipeY}, inner + 14, 0, 180);
    for (double side : {-1.0, 1.0}) {
      const double x = px + side * (inner + 7);
      // Each leg runs from the pipe centre to 40 under the cap, with nuts above and below the cap.
      c.outline({x - 7, pipeY}, {x - 7, capY - 40});
      c.outline({x + 7, pipeY}, {x + 7, capY - 40});
      c.nut({x, capY + capT + 8}, 26, 14);
      c.nut({x, capY - 8}, 26, 14);
    }
  }

  // Plan on the cap: the pipe across it and what holds it.
  const double planX = 1550, capPlanY = 880;
  c.rect(planX - 120, capPlanY - 80, planX + 120, capPlanY + 80);
  c.hidden({planX - 220, capPlanY + pipeR * 0.6}, {planX + 220, capPlanY + pipeR * 0.6});
  c.hidden({planX - 220, capPlanY - pipeR * 0.6}, {planX + 220, capPlanY - pipeR * 0.6});
  c.centre({planX - 240, capPlanY}, {planX + 240, capPlanY});
  if (uBoltPost)
    for (double x : twoUBolts ? std::vector<double>{planX - 60, planX + 60} : std::vector<double>{planX}) {
      // U-bolt straps are 14 wide and run 30 past those lines; two U-bolts stand at ±60.
      c.rect(x - 7, capPlanY - pipeR * 0.6 - 30, x + 7, capPlanY + pipeR * 0.6 + 30);
    }
  if (guided)
    for (double side : {-1.0, 1.0}) c.rect(planX - 100, capPlanY + side * 62, planX + 100, capPlanY + side * 70);
  if (slidePad) c.hiddenRect(planX - 90, capPlanY - 60, planX + 90, capPlanY + 60);

  // Plan on the base plate.
  const double planY = 420;
  // Plan on the base at y 420: a 300 square plate, the 110 square post and four holes of radius 11
  // at ±110.
  c.rect(planX - plateHalf, planY - plateHalf, planX + plateHalf, planY + plateHalf);
  c.rect(planX - postW / 2, planY - postW / 2, planX + postW / 2, planY + postW / 2);
  c.centreCross({planX, planY}, plateHalf);
  if (anchored)
    for (double sx : {-1.0, 1.0})
      for (double sy : {-1.0, 1.0}) c.circle({planX + sx * 110, planY + sy * 110}, 11);

  // H MAX runs from ground to the cap top, with its value left of the line.
  c.dimV(groundY, capY + capT, px - plateHalf, px - 220, "H MAX", true, px - 120);
  c.leaderValue({px + postW / 2, 450}, {px + 160, 510}, "POST");
  if (uBoltPost) c.leaderValue({px + pipeR + 18, pipeY + 30}, {px + 200, pipeY + 100}, "U-BOLT");
  c.leaderValue({px + 120, capY + 9}, {px + 200, capY - 70}, "CAP");
  c.leaderValue({px - postW / 2 - 2, foot + 4}, {px - 160, foot + 100}, "W");
  c.leaderValue({px + plateHalf, plateBottom + 10}, {px + 220, plateBottom + 90}, "T");
  c.loadLine({px, pipeTop + 75}, {px, pipeTop + 8});
  c.leaderValue({px, pipeTop + 8}, {px - 20, pipeTop + 40}, "SWL");
  c.dimH(planX - plateHalf, planX + plateHalf, planY - plateHalf, planY - plateHalf - 70, "A");
  c.dimV(planY - plateHalf, planY + plateHalf, planX + plateHalf, planX + plateHalf + 60, "B", false);
  if (anchored) {
    // The arrow lands 7 beyond the bolt at 110, on its 14-wide shank.
    c.leaderValue({px + 117, groundY - 40}, {px + 200, groundY - 90}, "BOLTS");
    // (118, 118) lies about 11.3 from the hole centre (110, 110), on the edge of the radius-11
    // hole.
    c.leaderValue({planX + 118, planY + 118}, {planX + 180, planY + 230}, "HOLE");
  }
  c.viewLabel(px - 80, 1120, "ELEVATION");
  c.viewLabel(planX - 100, 1120, "PLAN ON CAP");
  c.viewLabel(planX - 110, planY + plateHalf + 110, "PLAN ON BASE");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(anchored ? "BASE PLATE ANCHORED TO CONCRETE." : "BASE PLATE WELDED TO STEEL.");
  if (grout) lines.push_back("NON-SHRINK GROUT UNDER BASE PLATE.");
  if (guided) lines.push_back("GUIDE ANGLES WELDED TO CAP.");
  if (slidePad) lines.push_back("PTFE SLIDE PAD BONDED TO CAP.");
  if (uBoltPost) lines.push_back(twoUBolts ? "TWO U-BOLTS. NUTS LOCKED." : lined ? "U-BOLT WITH PTFE LINER. PIPE FREE TO SLIDE."
                                                                                    : "U-BOLT NUTS LOCKED. PIPE FREE TO SLIDE.");
  c.notes(320, 90, lines);
}

}  // namespace korvath::datagen
