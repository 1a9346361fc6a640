/*
 * Maps a drawing folder's series to the function that draws its support family, and supplies the
 * unit note that every family's notes block starts with. familyOf classifies the series; the
 * switch returns one drawing function per family, with two pairs of families sharing a function.
 */
#include "drawing_families.h"

#include <stdexcept>

#include "series_families.h"

namespace korvath::datagen {

// Chooses the text only from request().metric, so a canvas's unit tree decides the note and
// nothing else does.
std::string unitNote(const Canvas& c) {
  return c.request().metric ? "ALL DIMENSIONS IN MILLIMETRES." : "ALL DIMENSIONS IN INCHES.";
}

FamilyDrawing familyDrawingFor(int series) {
  switch (familyOf(series)) {
    case SupportFamily::PipeGuide: return drawPipeGuide;
    case SupportFamily::Shoe: return drawShoe;
    case SupportFamily::Trunnion: return drawTrunnion;
    case SupportFamily::TrunnionFitting: return drawTrunnionFitting;
    case SupportFamily::UBolt: return drawUBolt;
    case SupportFamily::Clamp: return drawClamp;
    case SupportFamily::Cantilever: return drawCantilever;
    case SupportFamily::Frame: return drawFrame;
    case SupportFamily::Trimmer: return drawTrimmer;
    case SupportFamily::TeePost: return drawTeePost;
    case SupportFamily::ColumnSupport: return drawColumnSupport;
    case SupportFamily::ReliefValveBracket: return drawReliefValveBracket;
    case SupportFamily::SlidePadAssembly: return drawSlidePadAssembly;
    case SupportFamily::ShoeHoldDown: return drawShoeHoldDown;
    case SupportFamily::ReinforcingPad: return drawReinforcingPad;
    // The vessel cantilever families, plain and braced, share one drawing, and so do the hanger
    // and shear lug families below.
    case SupportFamily::VesselCantilever:
    case SupportFamily::VesselBracedCantilever: return drawVesselCantilever;
    case SupportFamily::VesselGuide: return drawVesselGuide;
    case SupportFamily::HangerLug:
    case SupportFamily::ShearLug: return drawLug;
  }
  // Reached only if familyOf yields a family no case lists, so a caller never receives an empty
  // FamilyDrawing.
  throw std::logic_error("unhandled support family");
}

}  // namespace korvath::datagen
