// Trunnions and the plates, guides, stops, hold downs and slide pads under them.
#include <cmath>
#include <numbers>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

// Returns the point at a given radius and angle from a centre, with the angle in degrees measured
// from +x towards +y.
Pt polar(Pt c, double r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
}

// A 22 deep hatched steel flange whose top face is at the given height.
void flange(Canvas& c, double x1, double x2, double top) {
  c.rect(x1, top - 22, x2, top);
  c.hatch(x1, top - 22, x2, top, 18);
}

}  // namespace

namespace {

// An arc as short chords (a large arc drawn as an entity would reach far outside the sheet).
void chordArc(Canvas& c, Pt centre, double r, double a0, double a1) {
  // 19 points give 18 chords, endpoints included, so a quarter arc from 270 to 360 steps 5 degrees
  // at a time. The result is drawn as an open polyline.
  std::vector<Pt> points;
  const int steps = 18;
  for (int i = 0; i <= steps; ++i) {
    const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180;
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  c.polyline(points);
}

}  // namespace

// The trunnion stands on an end plate on the steel and reaches up to the underside of the run
// pipe. Variant B puts it under an elbow, D bolts the end plate, E adds a reinforcing pad on the
// pipe, and A, C and E show a vent hole.
void drawTrunnion(Canvas& c) {
  const char v = c.request().letter;
  const double steel = 300, plateT = 20, tr = 70, plateHalf = 120;
  const double tx = 760, py = 760, pr = 150;
  double topLeft, topRight, stubTop;  // where the trunnion's sides and axis meet the run pipe

  if (v == 'B') {
    // An elbow turning from the horizontal run up into a riser; the trunnion carries on below it.
    const double bendR = 230, er = 130;
    // The bend's centre sits bendR left of the trunnion axis, so the riser's centreline is at x =
    // tx and the horizontal run's centreline is at y = 640.
    const Pt centre{tx - bendR, 870};
    // The outer and inner walls lie 360 and 100 from the centre, over the lower right quarter
    // where the run turns upwards.
    chordArc(c, centre, bendR + er, 270, 360);
    chordArc(c, centre, bendR - er, 270, 360);
    // Six centreline dashes of 15 degrees each cover the quarter bend.
    for (int i = 0; i < 6; ++i) c.centre(polar(centre, bendR, 270 + 15 * i), polar(centre, bendR, 285 + 15 * i));
    for (double side : {-1.0, 1.0}) {
      // Straight tangents 150 long, each ending in a break: the run leaves to the left and the
      // riser goes up.
      c.outline({centre.x, centre.y - bendR + side * er}, {centre.x - 150, centre.y - bendR + side * er});
      c.outline({tx + side * er, centre.y}, {tx + side * er, centre.y + 150});
    }
    c.breakS({centre.x - 150, centre.y - bendR}, er, false);
    c.breakS({tx, centre.y + 150}, er, true);
    // Height of the extrados at x. Across the trunnion, x - centre.x runs from 160 to 300, inside
    // the 360 radius, so the root is real; on the axis it gives 870 - sqrt(360² - 230²) ≈ 593.
    auto extrados = [&](double x) { return centre.y - std::sqrt((bendR + er) * (bendR + er) - (x - centre.x) * (x - centre.x)); };
    topLeft = extrados(tx - tr);
    topRight = extrados(tx + tr);
    stubTop = extrados(tx);
  } else {
    c.pipeSection({tx, py}, pr);
    // On a straight pipe both sides meet the circle at 760 - sqrt(150² - 70²) ≈ 627, and the axis
    // meets it at the pipe's lowest point, 610.
    topLeft = topRight = py - std::sqrt(pr * pr - tr * tr);
    stubTop = py - pr;
  }
  c.outline({tx - tr, steel + plateT}, {tx - tr, topLeft});
  c.outline({tx + tr, steel + plateT}, {tx + tr, topRight});
  // The bore lines stop 10 below the lower of the two meeting points, so they stay clear of the
  // run pipe's wall.
  c.hidden({tx - tr * 0.85, steel + plateT}, {tx - tr * 0.85, std::min(topLeft, topRight) - 10});
  c.hidden({tx + tr * 0.85, steel + plateT}, {tx + tr * 0.85, std::min(topLeft, topRight) - 10});
  c.centre({tx, steel - 40}, {tx, stubTop + 20});
  c.rect(tx - plateHalf, steel, tx + plateHalf, steel + plateT);
  flange(c, tx - 220, tx + 220, steel);
  if (v == 'D')
    for (double side : {-1.0, 1.0}) c.bolt(tx + side * 95, steel - 22, steel + plateT, 12);
  // The pad is drawn as an arc 16 outside the run pipe over its underside, from 225 to 315
  // degrees.
  if (v == 'E') c.arc({tx, py}, pr + 16, 225, 315);
  const bool vented = v == 'A' || v == 'C' || v == 'E';
  // The vent sits on the axis 80 below where the trunnion meets the pipe; the C dimension below
  // measures that 80.
  if (vented) c.circle({tx, stubTop - 80}, 8);

  // Plan of the end plate.
  const double planX = 1560, planY = 560;
  // The plan shows the 240 square end plate with the trunnion's outline and its dashed bore.
  c.rect(planX - plateHalf, planY - plateHalf, planX + plateHalf, planY + plateHalf);
  c.circle({planX, planY}, tr);
  c.hiddenCircle({planX, planY}, tr * 0.85);
  c.centreCross({planX, planY}, plateHalf);
  if (v == 'D')
    for (double side : {-1.0, 1.0}) c.circle({planX + side * 95, planY + side * 95}, 9);

  const double mid = (steel + std::min(topLeft, topRight)) / 2;
  // L MAX runs from the top of the steel to where the trunnion's axis meets the pipe.
  c.dimV(steel, stubTop, tx + plateHalf, tx + 260, "L MAX", false, tx);
  c.leaderValue({tx - tr, mid}, {tx - 200, mid + 60}, "TRUNNION PIPE");
  c.leaderValue({tx - tr - 4, topLeft - 6}, {tx - 200, topLeft + 110}, "W");
  c.leaderValue({tx + plateHalf, steel + plateT / 2}, {tx + 220, steel - 60}, "E");
  if (vented) {
    c.leaderValue({tx + 6, stubTop - 86}, {tx + 200, stubTop - 40}, "VENT");
    c.dimV(stubTop - 80, stubTop, tx - tr, tx - tr - 60, "C", true);
  }
  if (v == 'E') c.leader({tx + 110, py - 110}, {tx + 230, py - 20}, "REINFORCING PAD");
  c.viewLabel(tx - 80, 1120, "ELEVATION");
  c.viewLabel(planX - 120, planY + plateHalf + 90, "PLAN ON END PLATE");
  std::vector<std::string> lines = {unitNote(c), "TRUNNION PIPE SCHEDULE TO MATCH RUN PIPE.",
                                    "WELD TRUNNION TO PIPE ALL ROUND."};
  if (v == 'B') lines.push_back("TRUNNION ON ELBOW: CUT TO SUIT BEND.");
  if (v == 'D') lines.push_back("END PLATE BOLTED TO STEEL.");
  if (v == 'E') lines.push_back("REINFORCING PAD BY PIPING.");
  c.notes(320, 200, lines);
}

// Layout series 21 to 27 choose the plate arrangement. 21 and 22 put a single plate under the
// trunnion; the others put the trunnion's end plate on a bearing plate. 23 adds locating strips in
// variant B, 24 guide angles, 25 stops, 26 hold-down angles and 27 a PTFE pad. Series 21, and
// series 26 in variant B, are bolted to the steel.
void drawTrunnionFitting(Canvas& c) {
  const int s = c.request().layoutSeries;
  const char v = c.request().letter;
  const double steel = 380, tx = 700, tr = 90, plateT = 22, halfA = 160;
  // The top of the bearing plate, raised by the 12 thick PTFE pad in series 27: 402, or 414.
  const double top = steel + plateT + (s == 27 ? 12 : 0);
  const double trunnionTop = 900;

  // Elevation: the trunnion standing on its plate.
  flange(c, tx - 300, tx + 300, steel);
  {
    // The trunnion stands on its plate: broken off at the top only.
    const double foot = top + (s == 22 || s == 21 ? 0 : plateT);
    // The trunnion's foot is the single plate's top in series 21 and 22; otherwise it is the top
    // of the end plate, plateT above top.
    for (double side : {-1.0, 1.0}) {
      c.outline({tx + side * tr, foot}, {tx + side * tr, trunnionTop});
      c.hidden({tx + side * tr * 0.88, foot}, {tx + side * tr * 0.88, trunnionTop});
    }
    c.centre({tx, foot - 20}, {tx, trunnionTop + 20});
    c.breakS({tx, trunnionTop}, tr, true);
  }
  // Both branches draw the 320 wide plate on the steel; only the two-plate series add the 260 wide
  // end plate on top.
  if (s == 21 || s == 22) c.rect(tx - halfA, steel, tx + halfA, steel + plateT);
  else {
    c.rect(tx - halfA, steel, tx + halfA, steel + plateT);                    // bearing plate on the steel
    c.rect(tx - 130, top, tx + 130, top + plateT);                             // the trunnion's end plate
  }
  if (s == 27) {
    // The pad fills the 12 between the bearing plate and the raised top, 220 wide.
    c.rect(tx - 110, steel + plateT, tx + 110, top);
    c.hatch(tx - 110, steel + plateT, tx + 110, top, 10);
  }
  const bool bolted = s == 21 || (s == 26 && v == 'B');
  // Bearing plates list no bolts: their variant B locates the trunnion with welded strips.
  const bool strips = s == 23 && v == 'B';
  // The strips are 15 wide and 30 high, 140 to 155 from the axis, just outside the end plate's 130
  // half width.
  if (strips)
    for (double side : {-1.0, 1.0}) c.rect(std::min(tx + side * 140, tx + side * 155), steel + plateT, std::max(tx + side * 140, tx + side * 155), steel + plateT + 30);
  if (bolted)
    for (double side : {-1.0, 1.0}) c.bolt(tx + side * 125, steel - 22, steel + plateT, 14);
  if (s == 24 || s == 26) {
    for (double side : {-1.0, 1.0}) {
      // Each angle stands 14 clear of the end plate's edge at 130.
      double x = tx + side * (130 + 14);
      if (s == 24) c.angleSection({x, steel + plateT}, side * 60, 80, 8);
      else {
        // Hold-down angle reaching over the end plate.
        c.polyline({{x, steel + plateT}, {x + side * 8, steel + plateT}, {x + side * 8, top + plateT + 16},
                    {x - side * 50, top + plateT + 16}, {x - side * 50, top + plateT + 8}, {x, top + plateT + 8}},
                   true);
        // In variant C the set screw runs through the top leg, whose underside sits 8 above the
        // end plate and whose top is 16 above it.
        if (v == 'C') c.bolt(x - side * 25, top + plateT, top + plateT + 16, 10);
      }
    }
  }
  if (s == 25) c.hiddenRect(tx - 100, steel + plateT, tx + 100, steel + plateT + 80);

  // Plan.
  const double planX = 1500, planY = 560;
  // The plan plate is 320 by 260.
  c.rect(planX - halfA, planY - 130, planX + halfA, planY + 130);
  c.circle({planX, planY}, tr);
  c.centreCross({planX, planY}, 150);
  // Four holes, one at each corner, 125 out along the plate's length and 95 across it.
  if (bolted || s == 21)
    for (double sx : {-1.0, 1.0})
      for (double sy : {-1.0, 1.0}) c.circle({planX + sx * 125, planY + sy * 95}, 10);
  if (s == 24 || s == 26)
    for (double side : {-1.0, 1.0}) c.rect(planX + side * 144, planY - 100, planX + side * 204, planY + 100);
  if (strips)
    for (double side : {-1.0, 1.0}) c.rect(std::min(planX + side * 140, planX + side * 155), planY - 110, std::max(planX + side * 140, planX + side * 155), planY + 110);
  if (s == 25)
    for (double side : {-1.0, 1.0}) c.rect(planX - 100, planY + side * 144, planX + 100, planY + side * 204);

  c.dimH(planX - halfA, planX + halfA, planY - 130, planY - 200, "A");
  c.dimV(planY - 130, planY + 130, planX + halfA, planX + halfA + 90, "B", false);
  c.leaderValue({tx + halfA, steel + plateT / 2}, {tx + 330, steel + 80}, "T");
  c.dimH(tx - tr, tx + tr, trunnionTop, trunnionTop + 60, "OD");
  c.leaderValue({tx - tr, trunnionTop - 100}, {tx - 220, trunnionTop - 20}, "NB DWG");
  c.leaderValue({tx - halfA + 4, steel + plateT + 2}, {tx - 220, steel + 90}, "W");
  if (bolted || s == 21) {
    c.leaderValue({tx + 125, steel - 30}, {tx + 330, steel - 110}, "BOLTS");
    c.leaderValue({planX + 135, planY + 100}, {planX + 220, planY + 200}, "HOLE");
  }
  if (s == 24 || s == 25 || s == 26) {
    c.leaderValue({tx - 150, steel + plateT + 40}, {tx - 180, steel + plateT + 200}, "SECTION");
    if (s == 24) c.leaderValue({tx + 137, steel + plateT + 40}, {tx + 330, steel + plateT + 170}, "G");
    // C measures the 200 length of the angles or stops, vertically or horizontally to match how
    // they lie in plan.
    if (s == 24 || s == 26) c.dimV(planY - 100, planY + 100, planX - 204, planX - halfA - 110, "C");
    else c.dimH(planX - 100, planX + 100, planY + 204, planY + 260, "C");
  }
  if (s == 27) {
    c.leaderValue({tx + 110, steel + plateT + 6}, {tx + 330, steel + plateT + 180}, "PAD T");
    c.dimH(tx - 110, tx + 110, steel - 22, steel - 100, "PAD");
  }
  c.viewLabel(tx - 80, 1105, "ELEVATION");
  c.viewLabel(planX - 40, 830, "PLAN");
  std::vector<std::string> lines = {unitNote(c), "TRUNNION BY PIPING."};
  if (strips) lines.push_back("LOCATING STRIPS WELDED TO BEARING PLATE.");
  if (bolted) lines.push_back("PLATE BOLTED TO STEEL.");
  else lines.push_back("PLATE WELDED TO STEEL ALL ROUND.");
  if (s == 27) lines.push_back("PTFE FACE UPWARDS.");
  if (s == 24) lines.push_back("GUIDE ANGLES ALLOW AXIAL MOVEMENT.");
  if (s == 26 && v == 'C') lines.push_back("HOLD DOWN ANGLES CLAMPED WITH SET SCREWS.");
  c.notes(320, 200, lines);
}

}  // namespace korvath::datagen
