// Steel frames: cantilevers, goal posts, corner frames, trimmers, tee posts,
// column supports and U-bolt posts.
#include <cmath>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

constexpr double kGround = 120;  // top of the floor, slab or plinth

// A base plate on the ground, welded (A), bolted to steel (B) or anchored to concrete (C).
void basePlate(Canvas& c, double x, double halfWidth, char variant, double groundY = kGround) {
  c.rect(x - halfWidth, groundY, x + halfWidth, groundY + 20);
  if (variant == 'A') {
    c.fillet({x - halfWidth, groundY}, -12, 12);
    c.fillet({x + halfWidth, groundY}, 12, 12);
  } else {
    for (double side : {-1.0, 1.0}) c.bolt(x + side * (halfWidth - 25), groundY - 60, groundY + 20, 14);
  }
}

void ground(Canvas& c, double x1, double x2, bool concrete, double groundY = kGround) {
  c.outline({x1, groundY}, {x2, groundY});
  if (concrete) c.hatch(x1, groundY - 50, x2, groundY, 24);
  else c.hatch(x1, groundY - 20, x2, groundY, 18);
}

// A parallel flange channel seen end on, its back at x, toes towards dir.
void channelSection(Canvas& c, double x, double yTop, double depth, double flange, double dir) {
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
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  double nx = -dy / len * depth / 2, ny = dx / len * depth / 2;
  c.polyline({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, true);
  c.centre({a.x, a.y}, {b.x, b.y});
}

}  // namespace

void drawCantilever(Canvas& c) {
  const bool braced = c.request().layoutSeries == 35 || c.request().layoutSeries == 37;
  const char v = c.request().letter;
  const bool plate = v != 'A';  // B: end plate bolted to the column; C: end plate anchored to concrete
  const double colFace = 500, colBottom = 160, colTop = 1060, beamTop = 820, depth = 100, tip = 1280;
  const double plateT = 20, beamBottom = beamTop - depth, beamStart = colFace + (plate ? plateT : 0);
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
    c.rect(colFace, beamBottom - 50, colFace + plateT, beamTop + 50);
    for (double y : {beamTop + 25, beamBottom - 25}) {
      const double back = v == 'C' ? colFace - 90 : colFace - 30;
      c.outline({back, y - 7}, {colFace + plateT + 20, y - 7});
      c.outline({back, y + 7}, {colFace + plateT + 20, y + 7});
      c.nut({colFace + plateT + 28, y}, 16, 30);
      if (v == 'B') c.nut({colFace - 20, y}, 16, 30);
    }
  } else {
    c.fillet({beamStart, beamTop}, 14, 14);
    c.fillet({beamStart, beamBottom}, 14, -14);
  }
  const double drop = 380, reach = 480, lowerY = beamBottom - drop, braceFoot = colFace + 15;
  if (braced) {
    const double shift = 25 * reach / drop;
    c.rect(colFace, lowerY - 60, braceFoot, lowerY + 60);
    c.outline({braceFoot, lowerY + 25}, {braceFoot + reach - shift, beamBottom});
    c.outline({braceFoot, lowerY - 25}, {braceFoot + reach + shift, beamBottom});
    c.centre({braceFoot, lowerY}, {braceFoot + reach, beamBottom});
  }
  c.pipeSection({pipeX, beamTop + pipeR}, pipeR);

  // End view of the cantilever at the support: its plate and bolt holes.
  const double px = 1640, py = 640;
  if (plate) {
    c.rect(px - 90, py - 140, px + 90, py + 140);
    for (double sy : {-1.0, 1.0})
      for (double sx : {-1.0, 1.0}) c.circle({px + sx * 55, py + sy * 100}, 9);
  }
  c.beamSection(px, py + depth / 2, 90, depth);

  c.dimH(colFace, pipeX, beamTop + 50, 1040, "L MAX", pipeTop);
  c.outline({pipeX, pipeTop + 75}, {pipeX, pipeTop + 8});
  c.leaderValue({pipeX, pipeTop + 8}, {pipeX - 20, pipeTop + 40}, "SWL");
  c.leaderValue({colFace + 560, beamBottom}, {colFace + 600, beamBottom - 90}, "MEMBER");
  c.leaderValue({beamStart + 2, beamBottom - 2}, {beamStart + 90, beamBottom - 90}, "W");
  if (plate) {
    c.leaderValue({colFace + plateT, beamTop + 40}, {colFace + 90, beamTop + 130}, "T");
    c.leaderValue({colFace + plateT + 36, beamBottom - 25}, {colFace + 130, beamBottom - 150}, "BOLTS");
    c.leaderValue({px + 55, py - 100}, {px + 100, py - 220}, "HOLE");
    c.dimV(py - 140, py + 140, px + 90, px + 150, "A", false);
    c.dimH(px - 90, px + 90, py + 140, py + 200, "B");
  }
  if (braced) {
    c.leaderValue({braceFoot + 120, lowerY + 95}, {braceFoot + 185, lowerY - 40}, "SECOND MEMBER");
    c.dimH(colFace, braceFoot + reach, lowerY - 60, lowerY - 130, "C", beamBottom);
  }
  c.viewLabel(colFace + 300, 1120, "ELEVATION");
  c.viewLabel(px - 90, 1120, plate ? "END PLATE" : "SECTION");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(v == 'A' ? "CANTILEVER WELDED TO COLUMN FLANGE." : v == 'B' ? "END PLATE BOLTED TO COLUMN FLANGE."
                                                                                  : "END PLATE FIXED TO CONCRETE WITH ANCHORS.");
  if (braced) lines.push_back("BRACE WELDED AT BOTH ENDS.");
  lines.push_back("SWL AT THE TIP.");
  c.notes(320, 110, lines);
}

void drawFrame(Canvas& c) {
  const int s = c.request().layoutSeries;
  const char v = c.request().letter;
  const bool inverted = s == 37 || s == 39;
  const bool corner = s == 38 || s == 39;
  const bool plinths = s == 45;
  const double left = 500, right = 1350, beamTop = 880, beamDepth = 90, legW = 80;
  const double overhang = 110;

  if (!inverted) {
    ground(c, 300, 1600, plinths || v == 'C');
    for (double x : corner ? std::vector<double>{right} : std::vector<double>{left, right}) {
      if (plinths) {
        c.rect(x - 130, kGround, x + 130, kGround + 140);
        c.hatch(x - 130, kGround, x + 130, kGround + 140, 28);
      }
      double foot = kGround + (plinths ? 160 : 20);
      c.rect(x - legW / 2, foot, x + legW / 2, beamTop - beamDepth);
      c.centre({x, foot - 20}, {x, beamTop + 20});
      if (plinths) c.rect(x - 90, kGround + 140, x + 90, foot);
      else basePlate(c, x, 90, v);
    }
    if (corner) c.rect(300, kGround, 400, 1080);  // the existing column
    c.beamElevation(corner ? 400 : left - legW / 2 - overhang, right + legW / 2 + overhang, beamTop, beamDepth);
    pipeOn(c, 760, beamTop, 90);
    pipeOn(c, 1080, beamTop, 60);
  } else {
    const double roof = 1060;
    c.rect(300, roof, 1600, roof + 30);
    c.hatch(300, roof, 1600, roof + 30, 18);
    const double beamY = 400;
    for (double x : corner ? std::vector<double>{right} : std::vector<double>{left, right}) {
      c.rect(x - legW / 2, beamY, x + legW / 2, roof - 20);
      c.rect(x - 90, roof - 20, x + 90, roof);
      c.centre({x, beamY - 20}, {x, roof + 20});
      if (v != 'A')
        for (double side : {-1.0, 1.0}) c.bolt(x + side * 65, roof - 20, roof + 30, 14);
    }
    if (corner) c.rect(300, 160, 400, roof);
    c.beamElevation(corner ? 400 : left - legW / 2 - overhang, right + legW / 2 + overhang, beamY, beamDepth);
    pipeOn(c, 760, beamY, 90);
    pipeOn(c, 1080, beamY, 60);
  }

  const double beamY = inverted ? 400 : beamTop;
  const double legFoot = inverted ? 1040 : kGround + (plinths ? 160 : 20);
  if (corner) c.dimH(400, right, beamY, beamY + 230, "L MAX", beamY);
  else c.dimH(left, right, beamY, beamY + 230, "L MAX");
  c.dimV(std::min(legFoot, beamY), std::max(legFoot, beamY), right + legW / 2, right + 260, "H MAX", false);
  c.leaderValue({900, beamY - beamDepth / 2}, {960, inverted ? beamY - 200 : beamY - 220}, "MEMBER");
  c.leaderValue({right - legW / 2, (legFoot + beamY) / 2}, {right - 220, (legFoot + beamY) / 2 + 40}, "SECOND MEMBER");
  if (!corner) c.dimH(left - legW / 2 - overhang, left, beamY, beamY + 160, "C");
  c.leaderValue({right + legW / 2 + overhang, beamY - beamDepth / 2}, {right + 200, beamY + 110}, "W");
  c.outline({900, beamY + 200}, {900, beamY + 130});
  c.leaderValue({900, beamY + 130}, {960, beamY + 190}, "SWL");
  if (!inverted && !plinths) {
    c.dimH(right - 90, right + 90, kGround, kGround - 70, "A");
    c.leaderValue({right + 90, kGround + 10}, {right + 200, kGround + 120}, "T");
    if (v != 'A') {
      c.leaderValue({right - 65, kGround - 40}, {right - 280, kGround - 100}, "BOLTS");
      c.leaderValue({right + 65, kGround + 20}, {right + 230, kGround + 60}, "HOLE");
    }
    c.note(right - 80, kGround - 150, "BASE PLATE");
    c.leaderValue({right, kGround + 10}, {right + 40, kGround + 200}, "B");
  }
  if (plinths) {
    c.dimH(right - 130, right + 130, kGround, kGround - 90, "P");
    c.leaderValue({right + 90, kGround + 150}, {right + 220, kGround + 240}, "GROUT");
  }
  c.viewLabel(800, 1120, "ELEVATION");
  std::vector<std::string> lines = {unitNote(c)};
  if (inverted) lines.push_back(v == 'A' ? "HANGERS WELDED TO STEEL ABOVE." : "HANGERS BOLTED TO STEEL ABOVE.");
  else if (plinths) lines.push_back("BASE PLATES ON GROUT ON CONCRETE PLINTHS BY CIVIL.");
  else lines.push_back(v == 'A' ? "LEGS WELDED TO STEEL." : v == 'B' ? "BASE PLATES BOLTED TO STEEL." : "BASE PLATES ANCHORED TO CONCRETE.");
  lines.push_back("SWL IS THE TOTAL LOAD ON THE BEAM.");
  c.notes(320, inverted ? 300 : 40, lines);
}

void drawTrimmer(Canvas& c) {
  const int s = c.request().layoutSeries;
  const char v = c.request().letter;
  const double left = 420, right = 1380, top = 760, depth = 180;
  // The two supporting beams in section.
  for (double x : {left, right}) c.beamSection(x, top, 150, depth);
  const double tTop = s == 41 ? top + 100 : s == 42 ? top - depth - 10 : top - 30;
  const double tDepth = 100;
  double x1 = left + (s == 40 ? 10 : -40), x2 = right - (s == 40 ? 10 : -40);
  c.beamElevation(x1, x2, tTop, tDepth);
  if (s == 40) {
    for (double x : {left + 10, right - 10}) {
      double dir = x < 900 ? 1 : -1;
      c.angleSection({x, tTop - tDepth + 5}, dir * 70, 90, 8);
      if (v != 'A')
        for (double y : {tTop - tDepth + 35, tTop - tDepth + 75}) c.circle({x + dir * 40, y}, 7);
    }
  } else {
    for (double x : {left, right})
      if (v != 'A') c.bolt(x, s == 41 ? top : tTop - tDepth, s == 41 ? tTop - tDepth : top - depth, 14);
  }
  if (v == 'C' || v == 'D') c.note(860, tTop + 30, v == 'C' ? "SLOTTED HOLES ONE END" : "INSULATED FROM STEEL");
  c.pipeSection({900, tTop + 70}, 70);

  c.dimH(left, right, top + (s == 41 ? 100 : 20), top + 300, "L MAX");
  c.leaderValue({700, tTop - tDepth / 2}, {720, tTop - 250}, "MEMBER");
  c.leaderValue({left + 40, tTop - tDepth + 60}, {left + 180, tTop - 200}, "CLEAT");
  c.dimV(tTop - tDepth + 5, tTop - tDepth + 95, left + 10, left - 160, "A");
  c.leaderValue({right - 10, tTop - tDepth + 10}, {right + 170, tTop - tDepth - 80}, "W");
  c.outline({900, tTop + 260}, {900, tTop + 160});
  c.leaderValue({900, tTop + 160}, {960, tTop + 230}, "SWL");
  if (v != 'A') {
    c.leaderValue({right - 50, tTop - tDepth + 35}, {right + 170, tTop - tDepth + 120}, "BOLTS");
    c.leaderValue({left + 50, tTop - tDepth + 75}, {left + 150, tTop + 160}, "HOLE");
    c.dimH(left + 10, left + 50, tTop - tDepth + 5, tTop - tDepth - 180, "C");
    c.dimV(tTop - tDepth + 35, tTop - tDepth + 75, right - 50, right + 300, "D", false);
  }
  c.viewLabel(760, 1120, "ELEVATION");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(s == 40 ? "TRIMMER CLEATED TO THE BEAM WEBS." : s == 41 ? "TRIMMER SITS ON THE TOP FLANGES."
                                                                          : "TRIMMER HUNG BELOW THE BOTTOM FLANGES.");
  lines.push_back(v == 'A' ? "ALL CONNECTIONS WELDED." : "ALL CONNECTIONS BOLTED.");
  c.notes(320, 200, lines);
}

void drawTeePost(Canvas& c) {
  const bool inverted = c.request().layoutSeries == 44;
  const char v = c.request().letter;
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
  const double l1 = px - halfArm, l2 = singleArm ? px + postW / 2 : px + halfArm;
  const double pipe1 = l1 + 100, pipe2 = l2 - 100, pipeTop = armY + 2 * pipeR;
  const double sx = 1560;                      // centre of the end view

  // Elevation: the post, its base (or head) plate, the arm and the pipes on it.
  if (!inverted) {
    ground(c, px - 300, px + 300, true, groundY);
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
    const double capY = inverted ? armY : armBottom - 16;
    c.rect(px - 110, capY, px + 110, capY + 16);
    for (double side : {-1.0, 1.0}) c.bolt(px + side * 80, inverted ? armBottom : capY, inverted ? capY + 16 : armY, 12);
  }
  if (braced) {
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
    c.rect(sx - 50, pipeTop, sx + 50, roofY - 20);
    c.hiddenRect(sx - 50, armY, sx + 50, pipeTop);
    if (bolted)
      for (double side : {-1.0, 1.0}) c.bolt(sx + side * 80, roofY - 20, roofY + 30, 14);
  }
  channelSection(c, sx - 25, armY, armDepth, 50, 1);
  c.pipeElevation(sx - 210, sx + 210, armY + pipeR, pipeR);
  if (guided) c.rect(sx - 45, armY, sx + 45, armY + 50);

  // Dimensions and labels.
  const double dimY = inverted ? armBottom - 110 : pipeTop + 120;
  const double dimFrom = inverted ? armBottom : armY;
  c.dimH(l1, px, dimFrom, dimY, "L1 MAX");
  if (!singleArm) c.dimH(px, l2, dimFrom, dimY, "L2 MAX");
  c.leaderValue({sx + 25, armBottom + 10}, {sx + 90, armBottom - 60}, "ARM");
  c.outline({pipe1, pipeTop + 80}, {pipe1, pipeTop + 10});
  c.leaderValue({pipe1, pipeTop + 10}, {pipe1 + 20, pipeTop + 50}, "SWL");
  if (!inverted) {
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
  c.notes(320, inverted ? 230 : 150, lines);
}

void drawColumnSupport(Canvas& c) {
  const bool uBoltPost = c.request().layoutSeries == 47;
  const char v = c.request().letter;
  const double px = 760, capY = 860, postW = 110;
  const bool anchored = v != 'A';
  ground(c, 420, 1100, anchored);
  c.rect(px - postW / 2, kGround + 20, px + postW / 2, capY);
  c.centre({px, kGround - 20}, {px, capY + 40});
  basePlate(c, px, 150, anchored ? 'C' : 'A');
  c.rect(px - 120, capY, px + 120, capY + 18);
  const double pipeR = 90;
  c.pipeSection({px, capY + 18 + pipeR}, pipeR);
  if (uBoltPost) {
    double inner = pipeR + 4;
    c.arc({px, capY + 18 + pipeR}, inner, 0, 180);
    c.arc({px, capY + 18 + pipeR}, inner + 14, 0, 180);
    for (double side : {-1.0, 1.0}) {
      double x = px + side * (inner + 7);
      c.outline({x - 7, capY + 18 + pipeR}, {x - 7, capY - 30});
      c.outline({x + 7, capY + 18 + pipeR}, {x + 7, capY - 30});
      c.nut({x, capY + 26}, 26, 14);
      c.nut({x, capY - 10}, 26, 14);
    }
    if (v == 'C' || v == 'E') c.note(px + 160, capY + 200, v == 'C' ? "TWO U-BOLTS" : "U-BOLT WITH PTFE LINER");
  }
  // Plan of the base plate.
  const double planX = 1500, planY = 420;
  c.rect(planX - 150, planY - 150, planX + 150, planY + 150);
  c.rect(planX - postW / 2, planY - postW / 2, planX + postW / 2, planY + postW / 2);
  c.centreCross({planX, planY}, 150);
  if (anchored)
    for (double sx : {-1.0, 1.0})
      for (double sy : {-1.0, 1.0}) c.circle({planX + sx * 110, planY + sy * 110}, 11);

  c.dimV(kGround, capY + 18, px - 150, px - 330, "H MAX", true, px - 120);
  c.leaderValue({px + postW / 2, 500}, {px + 250, 560}, "POST");
  c.leaderValue({px + 120, capY + 9}, {px + 260, capY + 90}, uBoltPost ? "U-BOLT" : "CAP");
  c.dimH(planX - 150, planX + 150, planY - 150, planY - 220, "A");
  c.dimV(planY - 150, planY + 150, planX + 150, planX + 230, "B", false);
  c.leaderValue({px + 150, kGround + 10}, {px + 280, kGround + 110}, "T");
  c.leaderValue({px - postW / 2, kGround + 24}, {px - 300, kGround + 180}, "W");
  c.outline({px, capY + 18 + 2 * pipeR + 120}, {px, capY + 18 + 2 * pipeR + 40});
  c.leaderValue({px, capY + 18 + 2 * pipeR + 40}, {px - 90, capY + 18 + 2 * pipeR + 90}, "SWL");
  if (anchored) {
    c.leaderValue({px + 125, kGround - 40}, {px + 280, kGround - 90}, "BOLTS");
    c.leaderValue({planX + 110, planY + 110}, {planX + 200, planY + 230}, "HOLE");
  }
  c.viewLabel(px - 80, 1120, "ELEVATION");
  c.viewLabel(planX - 110, 640, "PLAN ON BASE");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(anchored ? "BASE PLATE ANCHORED TO CONCRETE ON GROUT." : "BASE PLATE WELDED TO STEEL.");
  if (uBoltPost) lines.push_back("U-BOLT NUTS LOCKED. PIPE FREE TO SLIDE.");
  c.notes(1150, 1000, lines);
}

}  // namespace korvath::datagen
