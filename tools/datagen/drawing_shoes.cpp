// Supports under a horizontal pipe resting on steel: bare-pipe guides, stops
// and anchors, shoes (welded or clamped on, with guides, stops, anchors, PTFE
// pads and cold insulating blocks), the shoe slide assembly and the shoe hold down.
#include <cmath>

#include "drawing_families.h"

namespace korvath::datagen {
namespace {

// Both views share the pipe's height and the top of the steel.
constexpr double kEndX = 660;     // centre of the end view
constexpr double kSideX = 1460;   // centre of the side elevation
// The pipe's centre height. With kPipeR at 160 its underside sits at 600, which is 200 above
// kSteelTop, and the shoe families fill that space with base plates, webs, pads and blocks.
constexpr double kPipeY = 760;
constexpr double kPipeR = 160;
constexpr double kSteelTop = 400;

// Linear scan of the list; an empty list gives false.
bool isOneOf(int value, std::initializer_list<int> list) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

// The supporting steel's top flange, cut at both ends, hatched.
void steelFlange(Canvas& c, double x1, double x2) {
  c.rect(x1, kSteelTop - 22, x2, kSteelTop);
  c.hatch(x1, kSteelTop - 22, x2, kSteelTop, 18);
}

// Both labels sit at height 1105, above everything the families draw, offset left of each view's
// centre by 70 and 120.
void viewLabels(Canvas& c) {
  c.viewLabel(kEndX - 70, 1105, "END VIEW");
  c.viewLabel(kSideX - 120, 1105, "SIDE ELEVATION");
}

}  // namespace

// Series 1 draws bolted guide angles, series 2 stop lugs welded to the pipe, and series 3 both.
// Any other series leaves the bare pipe on its flange, with only the OD and nominal bore labels
// and the first two notes.
void drawPipeGuide(Canvas& c) {
  const int s = c.request().layoutSeries;
  const double bottom = kPipeY - kPipeR;
  // Here the steel is raised to the pipe's underside at 600 rather than kSteelTop, so both views
  // draw their flanges directly instead of calling steelFlange.
  const double steelTop = bottom;  // the pipe rests on the steel

  // End view: the pipe on the flange, an angle each side.
  c.pipeSection({kEndX, kPipeY}, kPipeR);
  c.rect(kEndX - 260, steelTop - 22, kEndX + 260, steelTop);
  c.hatch(kEndX - 260, steelTop - 22, kEndX + 260, steelTop, 18);
  // Clearance between the pipe's side and each guide angle. The angles stand 174 either side of
  // the axis, and the B dimension below spans that as 348.
  const double gap = 14;
  if (s == 1 || s == 3) {
    for (double side : {-1.0, 1.0}) {
      // Multiplying by side mirrors the angle, so each one faces the pipe from its own side.
      c.angleSection({kEndX + side * (kPipeR + gap), steelTop}, side * 90, 110, 10);
      c.bolt(kEndX + side * (kPipeR + gap + 55), steelTop - 22, steelTop + 10, 12);  // every size lists its bolts
    }
  }
  if (s == 2 || s == 3) {
    // Stop lugs welded to the pipe's underside, seen end on.
    c.rect(kEndX - 60, steelTop, kEndX + 60, steelTop + 18);
  }

  // Side elevation.
  c.pipeElevation(kSideX - 330, kSideX + 330, kPipeY, kPipeR);
  c.rect(kSideX - 380, steelTop - 22, kSideX + 380, steelTop);
  c.hatch(kSideX - 380, steelTop - 22, kSideX + 380, steelTop, 18);
  // In the side elevation a guide angle shows as a block 220 long and 110 high: the same 110 the C
  // dimension gives in the end view, and the 220 that A spans.
  if (s == 1 || s == 3) c.rect(kSideX - 110, steelTop, kSideX + 110, steelTop + 110);
  if (s == 2 || s == 3) {
    for (double side : {-1.0, 1.0}) {
      double x = kSideX + side * 150;
      // min and max keep the rectangle's corners ordered on both sides. Each lug is 20 wide, runs
      // from 150 out to 170 from the centre, and reaches 40 above the pipe's underside.
      c.rect(std::min(x, x + side * 20), steelTop, std::max(x, x + side * 20), bottom + 40);
      c.fillet({x + side * 20, bottom + 40}, side * 14, 14);
      // The stop angles stand at 190, just outside the lugs' outer faces at 170, which leaves 20
      // between lug and angle.
      c.angleSection({kSideX + side * 190, steelTop}, side * 80, 80, 10);
    }
  }

  c.dimH(kEndX - kPipeR, kEndX + kPipeR, kPipeY, kPipeY + kPipeR + 70, "OD");
  // The factor 0.707 puts the leader's start on the pipe's outline at 135 degrees, up and to the
  // left of the centre.
  c.leaderValue({kEndX - kPipeR * 0.707, kPipeY + kPipeR * 0.707}, {kEndX - kPipeR - 80, kPipeY + kPipeR + 40}, "NB DWG");
  if (s == 1 || s == 3) {
    c.dimH(kEndX - kPipeR - gap, kEndX + kPipeR + gap, steelTop - 22, steelTop - 90, "B");
    // Measures the guide angle's height, the same 110 passed to angleSection above.
    c.dimV(steelTop, steelTop + 110, kEndX + kPipeR + gap + 90, kEndX + kPipeR + 160, "C", false);
    c.leaderValue({kEndX + kPipeR + gap + 60, steelTop + 10}, {kEndX + 300, steelTop - 60}, "SECTION");
    c.leaderValue({kEndX + kPipeR + 7, kPipeY - 20}, {kEndX + kPipeR + 60, kPipeY + 60}, "G");
    c.dimH(kSideX - 110, kSideX + 110, steelTop, steelTop - 80, "A");
    c.leaderValue({kEndX + kPipeR + gap + 55, steelTop - 30}, {kEndX + kPipeR + 120, steelTop - 110}, "BOLTS");
  }
  if (s == 2 || s == 3) {
    c.dimH(kSideX + 150, kSideX + 170, bottom + 40, bottom + 120, "T");
    // With the steel raised to the pipe's underside, S measures the 40 the lug reaches up the
    // pipe.
    c.dimV(steelTop, bottom + 40, kSideX - 170, kSideX - 300, "S", true);
    c.leaderValue({kSideX + 170, bottom + 40}, {kSideX + 260, bottom + 110}, "W");
  }
  c.note(kSideX - 120, steelTop - 150, "TOP OF STEEL");
  viewLabels(c);
  // The notes grow with the series: the unit note and the resting note always, then one line for
  // each option drawn.
  std::vector<std::string> lines = {unitNote(c), "PIPE TO REST ON STEEL."};
  if (s == 1 || s == 3) lines.push_back("GUIDE ANGLES BOLTED TO STEEL.");
  if (s == 2 || s == 3) lines.push_back("LUGS WELDED TO PIPE ALL ROUND.");
  c.notes(320, 330, lines);
}

// The series number sets the guide, stop, anchor, PTFE pad, insulating block and clamp flags,
// several of which combine. For example, series 17 is a clamped shoe with guides on a PTFE pad,
// and series 12 is a welded shoe with stops on insulating blocks.
void drawShoe(Canvas& c) {
  const int s = c.request().layoutSeries;
  // The drawing of the larger sizes (folder standard 04 on) shows twin web
  // plates; the small sizes' shoe is a tee cut from a beam, which insulated
  // and clamped shoes never use (their databases give no shoe section).
  const bool fabricated = c.request().standard() >= 4;
  const bool guide = isOneOf(s, {5, 9, 11, 15, 17, 19});
  const bool stop = isOneOf(s, {6, 12});
  const bool anchor = isOneOf(s, {7, 13});
  const bool pad = isOneOf(s, {8, 9, 16, 17});
  const bool block = isOneOf(s, {10, 11, 12, 13, 18, 19});
  const bool clamp = s >= 14;
  // teeShoe only adds the SHOE SECTION label. Every shoe below standard 04 draws the same 16 thick
  // web.
  const bool teeShoe = !clamp && !block && !fabricated;

  const double blockT = 40, padT = 15, baseT = 20, halfB = 150, halfA = 150, gap = 12;
  // The radius the shoe attaches to: the pipe, plus the block's 40 and the clamp band's 12 when
  // present. For a clamped shoe on blocks that is 160 + 40 + 12 = 212, which puts attachY at 548.
  const double attachR = kPipeR + (block ? blockT : 0) + (clamp ? 12 : 0);
  // The stack from the steel up is an optional 15 pad, then the 20 base plate, so baseTop is 420
  // or 435.
  const double padTop = kSteelTop + (pad ? padT : 0);
  const double baseTop = padTop + baseT;
  const double attachY = kPipeY - attachR;

  // End view.
  c.pipeSection({kEndX, kPipeY}, kPipeR);
  if (block) {
    // The block covers the underside from 200 to 340 degrees, and the two radial lines close its
    // ends.
    c.arc({kEndX, kPipeY}, kPipeR + blockT, 200, 340);
    for (double a : {200.0, 340.0}) {
      double rad = a * 3.14159265358979 / 180;
      c.outline({kEndX + kPipeR * std::cos(rad), kPipeY + kPipeR * std::sin(rad)},
                {kEndX + (kPipeR + blockT) * std::cos(rad), kPipeY + (kPipeR + blockT) * std::sin(rad)});
    }
  }
  if (clamp) {
    const double inner = kPipeR + (block ? blockT : 0);
    // Each half of the clamp band is a pair of arcs 10 apart, starting 2 clear of the pipe or
    // block. The upper and lower halves are drawn separately.
    c.arc({kEndX, kPipeY}, inner + 2, 0, 180);
    c.arc({kEndX, kPipeY}, inner + 12, 0, 180);
    c.arc({kEndX, kPipeY}, inner + 2, 180, 360);
    c.arc({kEndX, kPipeY}, inner + 12, 180, 360);
    for (double side : {-1.0, 1.0}) {
      // The bolting lugs run 50 outwards from the band. The upper lug sits on the pipe's centre
      // height and the lower one 10 below it, leaving a 10 gap that the bolt spans.
      double x0 = kEndX + side * (inner + 12), x1 = kEndX + side * (inner + 62);
      c.rect(std::min(x0, x1), kPipeY, std::max(x0, x1), kPipeY + 10);
      c.rect(std::min(x0, x1), kPipeY - 20, std::max(x0, x1), kPipeY - 10);
      c.bolt(kEndX + side * (inner + 40), kPipeY - 20, kPipeY + 10, 12);
    }
  }
  steelFlange(c, kEndX - 230, kEndX + 230);
  if (pad) {
    c.rect(kEndX - 120, kSteelTop, kEndX + 120, padTop);
    c.hatch(kEndX - 120, kSteelTop, kEndX + 120, padTop, 10);
  }
  c.rect(kEndX - halfB, padTop, kEndX + halfB, baseTop);
  if (fabricated) {
    for (double side : {-1.0, 1.0}) {
      double xo = kEndX + side * 70, xi = kEndX + side * 54;
      // Height where the web plates meet the attachment circle, taken at 62 from the axis, midway
      // between the plate faces at 54 and 70. For a bare pipe this is 760 - sqrt(160² - 62²) ≈
      // 612.5.
      double top = kPipeY - std::sqrt(attachR * attachR - 62.0 * 62.0);
      c.rect(std::min(xo, xi), baseTop, std::max(xo, xi), top);
      // The x expression picks xo, the plate's outer face, on either side. Clamped shoes get no
      // weld fillet, since their note forbids welding to the pipe.
      if (!clamp) c.fillet({std::max(xo, xi) * (side > 0 ? 1 : 0) + std::min(xo, xi) * (side > 0 ? 0 : 1), top}, side * 12, -12);
    }
  } else {
    c.rect(kEndX - 8, baseTop, kEndX + 8, attachY);
    if (!clamp) {
      // Fillets flank the 16 thick web where it meets the pipe or block, and are left off under a
      // clamp.
      c.fillet({kEndX + 8, attachY}, 12, -12);
      c.fillet({kEndX - 8, attachY}, -12, -12);
    }
  }
  if (guide || anchor) {
    for (double side : {-1.0, 1.0}) {
      // Anchor angles bear directly on the base plate's edges, while guide angles stand 12 clear
      // of them.
      double x = kEndX + side * (halfB + (anchor ? 0 : gap));
      c.angleSection({x, kSteelTop}, side * 70, 70, 8);
    }
  }
  // In the end view the stop shows only as a hidden outline; its angles appear in the side
  // elevation.
  if (stop) c.hiddenRect(kEndX - 90, kSteelTop, kEndX + 90, kSteelTop + 70);

  // Side elevation.
  c.pipeElevation(kSideX - 330, kSideX + 330, kPipeY, kPipeR);
  steelFlange(c, kSideX - 350, kSideX + 350);
  if (block) c.rect(kSideX - 210, kPipeY - kPipeR - blockT, kSideX + 210, kPipeY - kPipeR);
  if (clamp) {
    for (double side : {-1.0, 1.0}) {
      double x = kSideX + side * 105;
      // Two straps 30 wide, 105 either side of the shoe's centre, run from the attachment line
      // over the top of the pipe.
      c.rect(x - 15, attachY, x + 15, kPipeY + attachR);
    }
  }
  if (pad) {
    c.rect(kSideX - 120, kSteelTop, kSideX + 120, padTop);
    c.hatch(kSideX - 120, kSteelTop, kSideX + 120, padTop, 10);
  }
  c.rect(kSideX - halfA, padTop, kSideX + halfA, baseTop);
  // In the side elevation the shoe's body is a solid block 300 long, from the base plate up to the
  // attachment line, whatever its section.
  c.rect(kSideX - halfA, baseTop, kSideX + halfA, attachY);
  if (guide) c.rect(kSideX - 80, kSteelTop, kSideX + 80, kSteelTop + 70);
  // Stop and anchor angles sit at the shoe's ends along the pipe in the side elevation, while
  // guide angles sit at its sides in the end view.
  if (stop || anchor) {
    for (double side : {-1.0, 1.0}) {
      double x = kSideX + side * (halfA + (anchor ? 0 : gap));
      c.angleSection({x, kSteelTop}, side * 70, 70, 8);
    }
  }

  // Dimensions: end view. Labels on the right stand in fixed rows so that
  // the options a series combines never meet.
  const double rightLabel = kEndX + 260;
  // H runs from the top of the steel to the pipe's underside, 200 here, whatever pads or blocks
  // are present.
  c.dimV(kSteelTop, kPipeY - kPipeR, kEndX - halfB, kEndX - 250, "H", true, kEndX - kPipeR * 0.3);
  c.dimH(kEndX - halfB, kEndX + halfB, padTop, kSteelTop - 80, "B");
  // The OD line rises by 30 under a clamp, so it clears the clamp band.
  c.dimH(kEndX - kPipeR, kEndX + kPipeR, kPipeY, kPipeY + kPipeR + (clamp ? 100 : 70), "OD");
  c.leaderValue({kEndX - kPipeR * 0.707, kPipeY + kPipeR * 0.707}, {kEndX - kPipeR - 60, kPipeY + kPipeR + 40}, "NB DWG");
  if (clamp) {
    // The right-hand label rows, top to bottom, are CLAMP 830, BLOCK T 760, BOLTS or T 690, SHOE
    // SECTION 620, GUIDE SECTION 550 and G 480. BOLTS and T never appear together because they sit
    // in opposite branches.
    c.leaderValue({kEndX + kPipeR + 40, kPipeY + 12}, {rightLabel, 830}, "CLAMP");
    c.leaderValue({kEndX + kPipeR + 40 + (block ? blockT : 0), kPipeY - 20}, {rightLabel, 690}, "BOLTS");
  } else {
    // The leader meets the web's outer face halfway up: 70 from the axis for twin plates, 8 for
    // the single web.
    c.leaderValue({kEndX + (fabricated ? 70 : 8), (baseTop + attachY) / 2}, {rightLabel, 690}, "T");
    if (teeShoe) c.leaderValue({kEndX + 8, baseTop + 30}, {rightLabel, 620}, "SHOE SECTION");
    c.leaderValue({kEndX - (fabricated ? 74 : 14), attachY - 4}, {kEndX - 200, attachY + 60}, "W");
  }
  // The point lies at 300 degrees on the circle through the block's mid thickness (cos 0.5, sin
  // -0.866), inside its 200 to 340 span.
  if (block) c.leaderValue({kEndX + (kPipeR + blockT / 2) * 0.5, kPipeY - (kPipeR + blockT / 2) * 0.866}, {rightLabel, 760}, "BLOCK T");
  if (guide || anchor) c.leaderValue({kEndX + halfB + (anchor ? 0 : gap) + 60, kSteelTop + 5}, {rightLabel, 550}, "GUIDE SECTION");
  // G points into the 12 clearance between the base plate and the guide angle.
  if (guide) c.leaderValue({kEndX + halfB + gap / 2, kSteelTop + 30}, {rightLabel, 480}, "G");

  // Dimensions: side elevation.
  c.dimH(kSideX - halfA, kSideX + halfA, padTop, kSteelTop - 80, "A");
  c.leaderValue({kSideX + halfA, padTop + baseT / 2}, {kSideX + 250, padTop + 80}, "TB");
  if (guide) c.dimH(kSideX - 80, kSideX + 80, kSteelTop - 22, kSteelTop - 160, "C");
  if (stop || anchor) c.leaderValue({kSideX + halfA + (anchor ? 0 : gap) + 50, kSteelTop + 5}, {kSideX + 180, kSteelTop - 120}, "GUIDE SECTION");
  if (stop) c.leaderValue({kSideX - halfA - gap / 2, kSteelTop + 30}, {kSideX - 330, kSteelTop + 100}, "G");
  // For stops, C spans the left stop angle's 70 leg, measured from its heel 12 clear of the shoe.
  if (stop) c.dimH(kSideX - halfA - gap - 70, kSideX - halfA - gap, kSteelTop - 22, kSteelTop - 160, "C");
  if (block) c.dimH(kSideX - 210, kSideX + 210, kPipeY - kPipeR - blockT, kPipeY + kPipeR + 70, "BLOCK L", kPipeY - kPipeR - blockT);
  if (pad) {
    c.dimH(kSideX - 120, kSideX + 120, kSteelTop, kSteelTop - 230, "PAD");
    // The PTFE leader carries no value, unlike PAD T in the side elevation.
    c.leader({kEndX + 100, kSteelTop + padT / 2}, {kEndX + 200, kSteelTop - 70}, "PTFE");
    c.leaderValue({kSideX + 120, kSteelTop + padT / 2}, {kSideX + 220, kSteelTop - 60}, "PAD T");
  }

  viewLabels(c);
  std::vector<std::string> lines = {unitNote(c)};
  // Clamped shoes are the only series not welded to the pipe.
  lines.push_back(clamp ? "CLAMP TO BE TIGHTENED ON SITE. NO WELDING TO PIPE." : "SHOE WELDED TO PIPE ALL ROUND.");
  if (guide) lines.push_back("GUIDE ANGLES WELDED TO STEEL.");
  if (stop) lines.push_back("STOP ANGLES WELDED TO STEEL.");
  if (anchor) lines.push_back("ANCHOR ANGLES WELDED TO STEEL AND SHOE.");
  if (pad) lines.push_back("PTFE FACE UPWARDS. STEEL SURFACE TO BE SMOOTH.");
  if (block) lines.push_back("INSULATING BLOCK BONDED TO PIPE.");
  lines.push_back("SHOE MATERIAL TO MATCH PIPE MATERIAL.");
  c.notes(320, 200, lines);
}

// One layout only, stacked from 400 to 450: a 20 lower plate on the steel, 10 of PTFE on it, and a
// 20 upper plate. The shoe is dashed above it up to 570, with the pipe resting on top.
void drawSlidePadAssembly(Canvas& c) {
  const double upperT = 20, ptfeT = 10, lowerT = 20;
  const double lowerTop = kSteelTop + lowerT, ptfeTop = lowerTop + ptfeT, upperTop = ptfeTop + upperT;
  const double shoeTop = upperTop + 120;
  const bool boltedBase = c.request().letter != 'A';  // no variants, kept for symmetry of the family

  // The same stack is drawn in both views. The side elevation's plates are wider (upper 380, lower
  // 460) than the end view's (300 and 380).
  for (double cx : {kEndX, kSideX}) {
    bool side = cx == kSideX;
    double halfUpper = side ? 190 : 150, halfLower = side ? 230 : 190;
    steelFlange(c, cx - 280, cx + 280);
    c.rect(cx - halfLower, kSteelTop, cx + halfLower, lowerTop);
    // The PTFE stops 20 short of the upper plate's edges on each side.
    c.rect(cx - halfUpper + 20, lowerTop, cx + halfUpper - 20, ptfeTop);
    c.hatch(cx - halfUpper + 20, lowerTop, cx + halfUpper - 20, ptfeTop, 10);
    c.rect(cx - halfUpper, ptfeTop, cx + halfUpper, upperTop);
    // The shoe above, shown in outline only.
    c.hiddenRect(cx - (side ? 150 : 110), upperTop, cx + (side ? 150 : 110), upperTop + 20);
    // The end view shows the shoe's web as a single dashed line; the side elevation shows its full
    // length as a dashed block.
    if (!side) c.hidden({cx, upperTop + 20}, {cx, shoeTop});
    else c.hiddenRect(cx - 150, upperTop + 20, cx + 150, shoeTop);
  }
  (void)boltedBase;
  // The pipe rests on the shoe's top, so its centre is at 570 + 160 = 730 in both views.
  c.pipeSection({kEndX, shoeTop + kPipeR}, kPipeR);
  c.pipeElevation(kSideX - 330, kSideX + 330, shoeTop + kPipeR, kPipeR);

  // A and C measure the upper and lower plates in the side elevation; B and D measure the same
  // plates in the end view.
  c.dimH(kSideX - 190, kSideX + 190, upperTop, upperTop + 80, "A");
  c.dimH(kEndX - 150, kEndX + 150, kSteelTop - 22, kSteelTop - 90, "B");
  c.dimH(kSideX - 230, kSideX + 230, kSteelTop - 22, kSteelTop - 90, "C");
  c.dimH(kEndX - 190, kEndX + 190, kSteelTop - 22, kSteelTop - 170, "D");
  c.leaderValue({kEndX + 190, kSteelTop + lowerT / 2}, {kEndX + 300, kSteelTop - 40}, "T");
  c.leaderValue({kEndX + 120, lowerTop + ptfeT / 2}, {kEndX + 300, lowerTop + 60}, "PTFE");
  c.leaderValue({kSideX + 170, ptfeTop}, {kSideX + 270, ptfeTop + 90}, "SS");
  c.leaderValue({kSideX + 230, kSteelTop + 2}, {kSideX + 280, kSteelTop - 60}, "W");
  c.dimH(kEndX - kPipeR, kEndX + kPipeR, shoeTop + kPipeR, shoeTop + 2 * kPipeR + 60, "OD");
  // 1.707 radii above the shoe top is the pipe's outline at 135 degrees, the same point the 0.707
  // factor gives elsewhere.
  c.leaderValue({kEndX - kPipeR * 0.707, shoeTop + kPipeR * 1.707}, {kEndX - kPipeR - 70, shoeTop + 2 * kPipeR + 30}, "NB DWG");
  viewLabels(c);
  c.notes(320, 200, {unitNote(c), "STAINLESS STEEL SHEET FACE DOWNWARDS ON PTFE.", "PTFE BONDED TO LOWER PLATE.",
                     "LOWER PLATE WELDED TO STEEL.", "SHOE BY OTHERS SHOWN DASHED."});
}

// Variant B bolts the hold-down angles and any other letter welds them. The shoe, noted as by
// others, stands on a 20 base plate with its top at the pipe's underside.
void drawShoeHoldDown(Canvas& c) {
  const bool bolted = c.request().letter == 'B';
  const double baseTop = kSteelTop + 20, halfB = 150, shoeTop = kPipeY - kPipeR;
  for (double cx : {kEndX, kSideX}) {
    bool side = cx == kSideX;
    steelFlange(c, cx - 280, cx + 280);
    // The base plate is 300 wide in both views.
    c.rect(cx - (side ? 150 : halfB), kSteelTop, cx + (side ? 150 : halfB), baseTop);
    if (side) c.rect(cx - 150, baseTop, cx + 150, shoeTop);
    else c.rect(cx - 8, baseTop, cx + 8, shoeTop);
  }
  c.pipeSection({kEndX, kPipeY}, kPipeR);
  c.pipeElevation(kSideX - 330, kSideX + 330, kPipeY, kPipeR);
  // Hold-down angles: the upright leg beside the base plate, the top leg over it with a gap.
  for (double side : {-1.0, 1.0}) {
    // Each angle's upright leg is 10 thick and starts 10 clear of the base plate. Its 10 thick top
    // leg reaches 60 back over the plate, with its underside 12 above the plate's top at 420.
    double x = kEndX + side * (halfB + 10);
    c.polyline({{x, kSteelTop}, {x + side * 10, kSteelTop}, {x + side * 10, baseTop + 12}, {x - side * 60, baseTop + 12},
                {x - side * 60, baseTop + 22}, {x, baseTop + 22}},
               true);
    if (bolted) c.bolt(x + side * 40, kSteelTop - 22, kSteelTop + 6, 12);
    else c.fillet({x + side * 10, kSteelTop}, side * 12, 12);
  }
  // In the side elevation each angle appears as a block 200 long, the length A measures, reaching
  // up to the top of its top leg.
  c.rect(kSideX - 100, kSteelTop, kSideX + 100, baseTop + 22);
  c.dimH(kSideX - 100, kSideX + 100, kSteelTop - 22, kSteelTop - 90, "A");
  c.leaderValue({kEndX + halfB + 20, baseTop + 17}, {kEndX + 280, baseTop + 110}, "SECTION");
  // G points into the 12 gap between the base plate's top and the angle's top leg.
  c.leaderValue({kEndX + halfB - 20, baseTop + 6}, {kEndX + 280, 620}, "G");
  c.leaderValue({kEndX + halfB + 5, kSteelTop + 8}, {kEndX + 280, kSteelTop + 40}, "C");
  // H runs from the steel to the shoe's top at the pipe's underside, 200 here.
  c.dimV(kSteelTop, shoeTop, kEndX - halfB, kEndX - 260, "H", true, kEndX - 10);
  c.dimH(kEndX - kPipeR, kEndX + kPipeR, kPipeY, kPipeY + kPipeR + 70, "OD");
  c.leaderValue({kEndX - kPipeR * 0.707, kPipeY + kPipeR * 0.707}, {kEndX - kPipeR - 60, kPipeY + kPipeR + 40}, "NB DWG");
  if (bolted) c.leaderValue({kEndX + halfB + 50, kSteelTop - 30}, {kEndX + 320, kSteelTop - 100}, "BOLTS");
  else c.leaderValue({kEndX + halfB + 22, kSteelTop + 6}, {kEndX + 320, kSteelTop - 100}, "W");
  viewLabels(c);
  c.notes(320, 200, {unitNote(c), bolted ? "HOLD DOWN ANGLES BOLTED TO STEEL." : "HOLD DOWN ANGLES WELDED TO STEEL.",
                     "SHOE FREE TO SLIDE ALONG THE PIPE AXIS.", "SHOE BY OTHERS."});
}

}  // namespace korvath::datagen
