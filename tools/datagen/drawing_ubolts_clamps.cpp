// U-bolts and pipe clamps holding a pipe to the steel under it.
#include <cmath>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

// Shared layout for both drawings. The end view is centred at x 760 and the side elevation at x
// 1470. The pipe's centre is at y 700 with radius 150, so the pipe's underside is at y 550.
constexpr double kEndX = 760, kSideX = 1470, kPipeY = 700, kPipeR = 150;

// Draws the steel flange as a hatched band 24 deep that hangs below top. Callers pass the steel's
// top face, so the flange's underside sits at top - 24.
void flange(Canvas& c, double x1, double x2, double top) {
  c.rect(x1, top - 24, x2, top);
  c.hatch(x1, top - 24, x2, top, 18);
}

}  // namespace

// Series 30 and 31 add a liner, and series 28 and 30 grip the pipe. The crown radius grows with
// both. Series 30 gives inner 150 + 10 + 0 = 160 and legX 168. An unlined series with a gap gives
// inner 162 and legX 170.
void drawUBolt(Canvas& c) {
  const int s = c.request().layoutSeries;
  const bool lined = s == 30 || s == 31;
  const bool gripped = s == 28 || s == 30;
  // The steel's top face is the pipe's underside (700 - 150 = 550). The rod is 16 across.
  const double steel = kPipeY - kPipeR, rod = 16;
  const double liner = lined ? 10 : 0, gap = gripped ? 0 : 12;
  const double inner = kPipeR + liner + gap;  // inside radius of the crown
  const double legX = inner + rod / 2;

  c.pipeSection({kEndX, kPipeY}, kPipeR);
  if (lined) c.arc({kEndX, kPipeY}, kPipeR + liner, 0, 180);
  c.arc({kEndX, kPipeY}, inner, 0, 180);
  c.arc({kEndX, kPipeY}, inner + rod, 0, 180);
  // Each leg runs from pipe centre height to 80 below the steel top. One nut sits on top of the
  // flange. Two nuts are stacked under its 24-deep underside.
  for (double side : {-1.0, 1.0}) {
    double x = kEndX + side * legX;
    c.outline({x - rod / 2, kPipeY}, {x - rod / 2, steel - 80});
    c.outline({x + rod / 2, kPipeY}, {x + rod / 2, steel - 80});
    c.nut({x, steel + 8}, 30, 16);
    c.nut({x, steel - 24 - 8}, 30, 16);
    c.nut({x, steel - 24 - 26}, 30, 16);
  }
  flange(c, kEndX - 280, kEndX + 280, steel);

  c.pipeElevation(kSideX - 320, kSideX + 320, kPipeY, kPipeR);
  flange(c, kSideX - 340, kSideX + 340, steel);
  // In side elevation the U-bolt is seen edge on as one rod. It runs from the thread end up to the
  // crown's outer top at kPipeY + inner + rod.
  c.rect(kSideX - rod / 2, steel - 80, kSideX + rod / 2, kPipeY + inner + rod);
  c.nut({kSideX, steel + 8}, 30, 16);
  c.nut({kSideX, steel - 32}, 30, 16);
  // In side elevation the liner is shown as an 80-wide pad on the pipe's top.
  if (lined) c.rect(kSideX - 40, kPipeY + kPipeR, kSideX + 40, kPipeY + kPipeR + liner);

  c.dimH(kEndX - legX, kEndX + legX, steel - 90, steel - 150, "A");
  // B runs from the steel top to the crown's inside. C is the thread length below the flange
  // underside, from steel - 80 to steel - 24.
  c.dimV(steel, kPipeY + inner, kEndX - 280, kEndX - 330, "B", true, kEndX - 20);
  c.dimV(steel - 80, steel - 24, kEndX + legX + 20, kEndX + legX + 80, "C", false);
  c.dimH(kSideX - 340, kSideX + 340, steel - 24, steel - 150, "F");
  c.dimH(kEndX - kPipeR, kEndX + kPipeR, kPipeY, kPipeY + inner + 90, "OD");
  // 0.707 is cos 45°, so this leader starts on the crown's outer arc at 45 degrees.
  c.leaderValue({kEndX + (inner + rod) * 0.707, kPipeY + (inner + rod) * 0.707}, {kEndX + 280, kPipeY + inner + 60}, "ROD");
  c.leaderValue({kEndX - kPipeR * 0.707, kPipeY + kPipeR * 0.707}, {kEndX - 280, kPipeY + inner + 50}, "NB DWG");
  c.leaderValue({kSideX, steel - 12}, {kSideX + 200, steel - 90}, "HOLE");
  if (lined) c.leaderValue({kSideX + 40, kPipeY + kPipeR + liner / 2}, {kSideX + 200, kPipeY + kPipeR + 90}, "LINER");
  // The G leader points into the middle of the gap above the pipe, or above the liner if there is
  // one.
  if (!gripped) c.leaderValue({kEndX, kPipeY + kPipeR + liner + gap / 2}, {kEndX + 120, kPipeY + inner + 160}, "G");
  c.viewLabel(kEndX - 70, 1105, "END VIEW");
  c.viewLabel(kSideX - 120, 1105, "SIDE ELEVATION");
  std::vector<std::string> lines = {unitNote(c)};
  lines.push_back(gripped ? "TIGHTEN NUTS TO GRIP THE PIPE." : "SET GAP WITH LOWER NUTS. DO NOT GRIP THE PIPE.");
  if (lined) lines.push_back("PTFE LINER BONDED TO THE U-BOLT CROWN.");
  lines.push_back("U-BOLT GALVANISED WITH TWO NUTS EACH LEG.");
  c.notes(320, 200, lines);
}

// Series 33 adds a liner and series 48 bolts the base down. Unlined, the straps run from inner 150
// to outer 162. The ears reach earOut 232, and the bolts stand at boltX 202 from the centre.
void drawClamp(Canvas& c) {
  const int s = c.request().layoutSeries;
  const bool lined = s == 33;
  const bool holdDown = s == 48;
  // The steel here is at y 330, well below the pipe's underside at 550. A stem and base plate fill
  // the space between.
  const double steel = 330, baseT = 20, strapT = 12, liner = lined ? 8 : 0;
  const double inner = kPipeR + liner, outer = inner + strapT;
  const double earOut = outer + 70, boltX = outer + 40;

  c.pipeSection({kEndX, kPipeY}, kPipeR);
  if (lined) c.circle({kEndX, kPipeY}, kPipeR + liner);
  // Each strap circle is drawn as an upper half and a lower half, matching the two clamp halves.
  for (auto [a0, a1] : {std::pair{0.0, 180.0}, std::pair{180.0, 360.0}}) {
    c.arc({kEndX, kPipeY}, inner, a0, a1);
    c.arc({kEndX, kPipeY}, outer, a0, a1);
  }
  for (double side : {-1.0, 1.0}) {
    double x0 = kEndX + side * outer, x1 = kEndX + side * earOut;
    // The ears of the two halves stand 8 apart about the pipe centre line. min and max keep each
    // rectangle's corners ordered on the left side, where side is negative.
    c.rect(std::min(x0, x1), kPipeY + 4, std::max(x0, x1), kPipeY + 4 + strapT);
    c.rect(std::min(x0, x1), kPipeY - 4 - strapT, std::max(x0, x1), kPipeY - 4);
    c.bolt(kEndX + side * boltX, kPipeY - 4 - strapT, kPipeY + 4 + strapT, 14);
  }
  // The stem from the lower strap down to the base plate.
  c.rect(kEndX - 10, steel + baseT, kEndX + 10, kPipeY - outer);
  // The base plate is 300 wide and 20 thick, resting on the flange's top face.
  c.rect(kEndX - 150, steel, kEndX + 150, steel + baseT);
  flange(c, kEndX - 260, kEndX + 260, steel);
  if (holdDown)
    for (double side : {-1.0, 1.0}) c.bolt(kEndX + side * 115, steel - 24, steel + baseT, 14);

  c.pipeElevation(kSideX - 320, kSideX + 320, kPipeY, kPipeR);
  // In side elevation the strap is a band 100 wide that spans the clamp's outer diameter.
  c.rect(kSideX - 50, kPipeY - outer, kSideX + 50, kPipeY + outer);
  c.rect(kSideX - 120, steel, kSideX + 120, steel + baseT);
  c.rect(kSideX - 50, steel + baseT, kSideX + 50, kPipeY - outer);
  flange(c, kSideX - 300, kSideX + 300, steel);

  c.dimH(kSideX - 50, kSideX + 50, kPipeY + outer, kPipeY + outer + 70, "A");
  c.leaderValue({kEndX + outer * 0.707, kPipeY + outer * 0.707}, {kEndX + 300, kPipeY + outer + 40}, "T");
  c.dimH(kEndX - boltX, kEndX + boltX, kPipeY + 16, kPipeY + outer + 80, "B");
  c.leaderValue({kEndX - boltX, kPipeY - 40}, {kEndX - 320, kPipeY - 110}, "BOLTS");
  c.dimV(steel, kPipeY, kEndX - 150, kEndX - 330, "H", true, kEndX - kPipeR);
  c.dimH(kSideX - 120, kSideX + 120, steel - 24, steel - 100, "C");
  c.leaderValue({kEndX + 10, steel + baseT + 4}, {kEndX + 300, steel + 90}, "W");
  c.dimH(kEndX - kPipeR, kEndX + kPipeR, kPipeY, kPipeY + outer + 150, "OD");
  c.leaderValue({kEndX - kPipeR * 0.707, kPipeY + kPipeR * 0.707}, {kEndX - 300, kPipeY + outer + 90}, "NB DWG");
  // The leader starts on the liner about 70 degrees below horizontal on the right, using cos 70° ≈
  // 0.34 and sin 70° ≈ 0.94.
  if (lined) c.leaderValue({kEndX + inner * 0.34, kPipeY - inner * 0.94}, {kEndX + 300, kPipeY - outer - 60}, "LINER");
  c.viewLabel(kEndX - 70, 1105, "END VIEW");
  c.viewLabel(kSideX - 120, 1105, "SIDE ELEVATION");
  std::vector<std::string> lines = {unitNote(c), "CLAMP HALVES TO BE MATCHED PAIRS."};
  if (lined) lines.push_back("NON-METALLIC LINER BETWEEN CLAMP AND STAINLESS PIPE.");
  if (holdDown) lines.push_back("BASE PLATE BOLTED TO STEEL. CHECK BOLTS AFTER RUN-IN.");
  else lines.push_back("BASE PLATE WELDED TO STEEL.");
  c.notes(320, 190, lines);
}

}  // namespace korvath::datagen
