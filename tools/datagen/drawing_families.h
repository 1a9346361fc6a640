#pragma once
// The drawing of each support family. Every function draws one variant
// (canvas.request().letter) of one drawing folder in the sheet's drawing
// area (x 220..1890, y -80..1150), naming the database columns of its
// family with dimension markers.
#include <string>
#include <vector>

#include "drawing_canvas.h"

namespace korvath::datagen {

void drawPipeGuide(Canvas& c);             // guide, line stop, anchor on a bare pipe
void drawShoe(Canvas& c);                  // welded and clamp-on shoes with their options
void drawSlidePadAssembly(Canvas& c);      // PTFE slide pad assembly under a shoe
void drawShoeHoldDown(Canvas& c);          // hold-down angles over a shoe base plate
void drawTrunnion(Canvas& c);              // trunnion on a pipe or elbow
void drawTrunnionFitting(Canvas& c);       // trunnion base, end and bearing plates, guides, stops, hold downs, pads
void drawUBolt(Canvas& c);                 // U-bolts, plain and lined
void drawClamp(Canvas& c);                 // pipe clamps and compressor hold downs
void drawCantilever(Canvas& c);            // straight and braced cantilevers
void drawFrame(Canvas& c);                 // goal posts and corner frames
void drawTrimmer(Canvas& c);               // trimmers between two beams
void drawTeePost(Canvas& c);               // tee posts
void drawColumnSupport(Canvas& c);         // column supports and U-bolt posts
void drawReliefValveBracket(Canvas& c);    // relief valve brackets
void drawReinforcingPad(Canvas& c);        // reinforcing pads
void drawVesselCantilever(Canvas& c);      // cantilevers on a vessel shell
void drawVesselGuide(Canvas& c);           // vertical line guides on a vessel
void drawLug(Canvas& c);                   // hanger lugs and shear lugs

// The unit note every drawing carries.
std::string unitNote(const Canvas& c);

}  // namespace korvath::datagen
