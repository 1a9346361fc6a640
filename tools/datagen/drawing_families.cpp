#include "drawing_families.h"

#include <stdexcept>

namespace korvath::datagen {

std::string unitNote(const Canvas& c) {
  return c.request().metric ? "ALL DIMENSIONS IN MILLIMETRES." : "ALL DIMENSIONS IN INCHES.";
}

FamilyDrawing familyDrawingFor(int series) {
  if (series >= 1 && series <= 3) return drawPipeGuide;
  if (series >= 4 && series <= 19) return drawShoe;
  if (series == 20) return drawTrunnion;
  if (series >= 21 && series <= 27) return drawTrunnionFitting;
  if (series >= 28 && series <= 31) return drawUBolt;
  if (series == 32 || series == 33 || series == 48) return drawClamp;
  if (series == 34 || series == 35) return drawCantilever;
  if ((series >= 36 && series <= 39) || series == 45) return drawFrame;
  if (series >= 40 && series <= 42) return drawTrimmer;
  if (series == 43 || series == 44) return drawTeePost;
  if (series == 46 || series == 47) return drawColumnSupport;
  if (series == 49 || series == 50) return drawReliefValveBracket;
  if (series == 51) return drawSlidePadAssembly;
  if (series == 52) return drawShoeHoldDown;
  if (series == 53) return drawReinforcingPad;
  if (series >= 54 && series <= 57) return drawVesselCantilever;
  if (series == 58 || series == 59) return drawVesselGuide;
  if (series >= 60 && series <= 62) return drawLug;
  throw std::invalid_argument("no drawing for series " + std::to_string(series));
}

}  // namespace korvath::datagen
