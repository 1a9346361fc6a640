#include "series_columns.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "series_families.h"

namespace korvath::datagen {
namespace {

using Titles = std::vector<std::string>;

// Lengths are millimetres in DATA_Metric and inches ("in") in DATA_Inches.
// "NB DWG" cells read "2 INCH NB"; "NB" (always column 13 where present) holds
// the bare nominal size that parts lists put in place of "SELECTED SIZE".

// Guide, line stop and anchor on a bare pipe resting on steel (series 01-03).
const Titles kPipeGuide = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 length of the guide angles along the pipe
    "B",         //  5 clear distance between the two guide angles
    "C",         //  6 height of the guide angles above top of steel
    "G",         //  7 clearance each side between pipe and guide
    "SECTION",   //  8 guide angle section
    "S",         //  9 width of the stop / anchor lugs welded to the pipe
    "T",         // 10 thickness of the stop / anchor lugs
    "W",         // 11 fillet weld leg
    "WEIGHT",    // 12 mass of the steel per support
    "NB",        // 13 nominal size
    "BOLTS",     // 14 bolts per guide angle where bolted to the steel
};

// Shoes, welded or clamped on, with guides, stops, anchors, PTFE pads and
// cold insulating blocks (series 04-19).
const Titles kShoe = {
    "STANDARD",       //  1
    "NB DWG",         //  2 nominal bore
    "OD",             //  3 pipe outside diameter
    "H",              //  4 height from top of steel to bottom of pipe (the title's height)
    "A",              //  5 shoe length along the pipe
    "B",              //  6 width of the shoe base plate
    "T",              //  7 thickness of the shoe web (tee stem or side plates)
    "TB",             //  8 thickness of the shoe base plate
    "SHOE SECTION",   //  9 beam the tee shoe is cut from; N/A where fabricated from plate
    "GUIDE SECTION",  // 10 angle of the guides, stops or anchor cleats
    "C",              // 11 length of the guide / stop angles
    "G",              // 12 clearance between shoe base plate and guide angle
    "NB",             // 13 nominal size
    "W",              // 14 fillet weld leg, shoe to pipe
    "BLOCK T",        // 15 cold insulating block thickness (N/A without block)
    "BLOCK L",        // 16 block length along the pipe (N/A without block)
    "PAD",            // 17 PTFE slide pad plan size (N/A without pad)
    "PAD T",          // 18 PTFE thickness (N/A without pad)
    "BOLTS",          // 19 clamp bolts of clamp-on shoes (N/A when welded)
    "CLAMP",          // 20 clamp strap section of clamp-on shoes (N/A when welded)
    "WEIGHT",         // 21 mass of the shoe assembly
};

// The general trunnion (series 20, one standard in five variants).
const Titles kTrunnion = {
    "STANDARD",       // 1
    "L MAX",          // 2 trunnion length from pipe to end plate
    "TRUNNION PIPE",  // 3 trunnion pipe schedule
    "W",              // 4 fillet weld leg, trunnion to pipe
    "E",              // 5 end plate thickness
    "VENT",           // 6 vent hole diameter
    "C",              // 7 distance of the vent hole from the pipe
};

// Trunnion base plate, end plate, bearing plate, guide, stop, hold down and
// PTFE slide pad (series 21-27); sizes are the trunnion's nominal bore.
const Titles kTrunnionFitting = {
    "STANDARD",  //  1
    "NB DWG",    //  2 trunnion nominal bore
    "OD",        //  3 trunnion outside diameter
    "A",         //  4 plate length
    "B",         //  5 plate width
    "T",         //  6 plate thickness
    "C",         //  7 length of the guide / stop / hold-down angles
    "SECTION",   //  8 guide / stop / hold-down angle section
    "G",         //  9 clearance between trunnion and guide
    "BOLTS",     // 10 anchor or holding-down bolts
    "HOLE",      // 11 bolt hole diameter
    "W",         // 12 fillet weld leg
    "NB",        // 13 nominal size
    "PAD",       // 14 PTFE pad plan size (N/A without pad)
    "PAD T",     // 15 PTFE thickness (N/A without pad)
    "WEIGHT",    // 16 mass of the fitting
};

// U-bolts, plain and PTFE lined, gripped and non-gripped (series 28-31).
const Titles kUBolt = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "ROD",       //  4 rod thread
    "A",         //  5 centres of the two legs
    "B",         //  6 inside height from top of steel to crown
    "C",         //  7 thread length of each leg
    "HOLE",      //  8 hole diameter in the supporting steel
    "LINER",     //  9 PTFE liner thickness (N/A unlined)
    "F",         // 10 minimum flange width of the supporting steel
    "G",         // 11 gap between crown and pipe top (0 when gripped)
    "WEIGHT",    // 12 mass of the U-bolt with nuts
    "NB",        // 13 nominal size
};

// Pipe clamps for carbon and stainless lines and the compressor hold down
// (series 32, 33, 48).
const Titles kClamp = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 strap width
    "T",         //  5 strap thickness
    "B",         //  6 bolt centres
    "BOLTS",     //  7 clamp bolts
    "H",         //  8 height from top of steel to pipe centreline
    "LINER",     //  9 liner between strap and pipe (N/A where none)
    "C",         // 10 length of the base plate
    "W",         // 11 fillet weld leg
    "WEIGHT",    // 12 mass of the clamp
    "NB",        // 13 nominal size
};

// Straight and braced cantilevers (series 34, 35). The frames below start with
// the same twelve columns, so a cantilever drawing reads a frame database alike.
const Titles kCantilever = {
    "STANDARD",       //  1
    "L MAX",          //  2 cantilever length / clear span of the frame beam
    "MEMBER",         //  3 cantilever arm / frame beam section
    "SECOND MEMBER",  //  4 brace / frame leg section (N/A where none)
    "A",              //  5 base or end plate length
    "B",              //  6 base or end plate width
    "T",              //  7 plate thickness
    "BOLTS",          //  8 bolts per plate
    "HOLE",           //  9 bolt hole diameter
    "W",              // 10 fillet weld leg
    "C",              // 11 brace distance from the support face / beam overhang past the leg
    "SWL",            // 12 safe working load at the tip / on the beam
};

Titles frameTitles() {
  Titles titles = kCantilever;
  titles.insert(titles.end(), {
                                  "H MAX",  // 13 height of the legs (post height)
                                  "P",      // 14 plinth size, civil goal post (N/A otherwise)
                                  "GROUT",  // 15 grout thickness under base plates (N/A otherwise)
                              });
  return titles;
}

// Trimmers spanning between two beams (series 40-42).
const Titles kTrimmer = {
    "STANDARD",  //  1
    "L MAX",     //  2 span between the supporting beams
    "MEMBER",    //  3 trimmer section
    "CLEAT",     //  4 end cleat angle section
    "A",         //  5 cleat length
    "BOLTS",     //  6 bolts per cleat
    "HOLE",      //  7 bolt hole diameter
    "W",         //  8 fillet weld leg
    "SWL",       //  9 safe working load at mid span
    "C",         // 10 bolt gauge
    "D",         // 11 bolt pitch
};

// Tee posts, standard and inverted (series 43, 44).
const Titles kTeePost = {
    "STANDARD",  //  1
    "H MAX",     //  2 post height
    "POST",      //  3 post section
    "ARM",       //  4 cross arm section
    "A",         //  5 base plate length
    "B",         //  6 base plate width
    "T",         //  7 base plate thickness
    "BOLTS",     //  8 anchor bolts
    "HOLE",      //  9 bolt hole diameter
    "W",         // 10 fillet weld leg
    "SWL",       // 11 safe working load on each arm
    "L1 MAX",    // 12 arm length on the left of the post
    "L2 MAX",    // 13 arm length on the right of the post
};

// Column supports and U-bolt posts (series 46, 47).
const Titles kColumn = {
    "STANDARD",  //  1
    "H MAX",     //  2 post height
    "POST",      //  3 post section
    "CAP",       //  4 cap plate size
    "A",         //  5 base plate length
    "B",         //  6 base plate width
    "T",         //  7 base plate thickness
    "BOLTS",     //  8 anchor bolts
    "HOLE",      //  9 bolt hole diameter
    "W",         // 10 fillet weld leg
    "SWL",       // 11 safe working load on the cap
    "U-BOLT",    // 12 U-bolt rod of the U-bolt post (N/A for columns)
};

// Relief valve brackets (series 49, 50): inlet and outlet sizes of the valve.
const Titles kReliefValve = {
    "STANDARD",  //  1
    "INLET",     //  2 valve inlet nominal bore
    "OUTLET",    //  3 valve outlet nominal bore
    "A",         //  4 bracket projection from the pipe
    "B",         //  5 height to the outlet centreline
    "SECTION",   //  6 bracket angle section
    "T",         //  7 plate thickness
    "U-BOLT",    //  8 U-bolt rod holding the outlet pipe
    "W",         //  9 fillet weld leg
    "C",         // 10 distance between the U-bolts
    "OD",        // 11 outlet pipe outside diameter
    "WEIGHT",    // 12 mass of the bracket
    "NB",        // 13 outlet nominal size
};

// PTFE slide pad assembly under a shoe (series 51).
const Titles kSlideAssembly = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 upper slide plate length
    "B",         //  5 upper slide plate width
    "C",         //  6 lower plate length
    "D",         //  7 lower plate width
    "T",         //  8 plate thickness
    "PTFE",      //  9 PTFE thickness
    "W",         // 10 fillet weld leg
    "SS",        // 11 stainless steel sheet thickness
    "WEIGHT",    // 12 mass of the assembly
    "NB",        // 13 nominal size
};

// Hold-down angles over a shoe base plate (series 52).
const Titles kShoeHoldDown = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 hold-down angle length
    "SECTION",   //  5 hold-down angle section
    "G",         //  6 vertical gap above the shoe base plate
    "C",         //  7 gap to the side of the shoe base plate
    "BOLTS",     //  8 bolts per angle
    "HOLE",      //  9 bolt hole diameter
    "W",         // 10 fillet weld leg
    "H",         // 11 height of the shoe held down
    "WEIGHT",    // 12 mass of the pair of angles
    "NB",        // 13 nominal size
};

// Reinforcing pad wrapped round the pipe at a support (series 53; also
// standards 07-08 of series 58).
const Titles kReinforcingPad = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 pad length along the pipe
    "B",         //  5 developed pad width round the pipe
    "T",         //  6 pad thickness
    "W",         //  7 fillet weld leg
    "HOLE",      //  8 tapped tell-tale hole
    "R",         //  9 inside radius of the pad
    "WEIGHT",    // 10 mass of the pad
    "ANGLE",     // 11 wrap angle of the pad in degrees
    "C",         // 12 edge distance of the tell-tale hole
    "NB",        // 13 nominal size
};

// Cantilevers welded to a vessel shell (series 54, 55; also standards 05-06
// of series 58).
const Titles kVesselCantilever = {
    "STANDARD",       //  1
    "L MAX",          //  2 cantilever length from the vessel shell
    "MEMBER",         //  3 cantilever section
    "SECOND MEMBER",  //  4 brace section (N/A unbraced)
    "A",              //  5 shell pad length
    "B",              //  6 shell pad width
    "T",              //  7 shell pad thickness
    "W",              //  8 fillet weld leg
    "C",              //  9 brace distance from the shell (N/A unbraced)
    "SWL",            // 10 safe working load at the tip
};

// Braced cantilevers on a vessel (series 56, 57): as above with the brace drop.
Titles vesselBracedTitles() {
  Titles titles = kVesselCantilever;
  titles.push_back("H MAX");  // 11 brace drop below the cantilever
  return titles;
}

// Vertical line guides on a vessel (series 58, 59). Series 58 also lists a
// braced double cantilever and two reinforcing pads, whose own columns follow
// these in its database (borrowedStandards).
const Titles kVesselGuide = {
    "STANDARD",  //  1
    "NB DWG",    //  2 nominal bore
    "OD",        //  3 pipe outside diameter
    "A",         //  4 bracket plate length
    "B",         //  5 bracket plate width
    "T",         //  6 bracket plate thickness
    "W",         //  7 fillet weld leg
    "SECTION",   //  8 guide angle section
    "G",         //  9 clearance between pipe and guide
    "BOLTS",     // 10 guide bolts
    "C",         // 11 guide angle length
    "WEIGHT",    // 12 mass of the guide
    "NB",        // 13 nominal size
    "L MAX",     // 14 bracket length from the vessel shell
};

// Hanger lugs and hanger lugs for elbows (series 60, 61).
const Titles kHangerLug = {
    "STANDARD",  //  1
    "MAX LOAD",  //  2 rated load of the lug
    "ROD",       //  3 hanger rod thread
    "A",         //  4 lug length along the pipe
    "B",         //  5 lug height from the pipe
    "T",         //  6 lug thickness
    "HOLE",      //  7 pin hole diameter
    "R",         //  8 outer radius round the pin hole
    "W",         //  9 fillet weld leg
    "PIN",       // 10 pin diameter
    "WEIGHT",    // 11 mass of the lug
};

// Shear lugs (series 62).
const Titles kShearLug = {
    "STANDARD",   // 1
    "LINE SIZE",  // 2 largest line the lug serves
    "A",          // 3 lug length along the pipe
    "B",          // 4 lug height from the pipe
    "T",          // 5 lug thickness
    "W",          // 6 fillet weld leg
    "C",          // 7 gap between lug and steel
    "QTY",        // 8 lugs per support
    "WEIGHT",     // 9 mass of the lugs
};

const Titles& familyTitles(SupportFamily family) {
  static const Titles frame = frameTitles();
  static const Titles vesselBraced = vesselBracedTitles();
  switch (family) {
    case SupportFamily::PipeGuide: return kPipeGuide;
    case SupportFamily::Shoe: return kShoe;
    case SupportFamily::Trunnion: return kTrunnion;
    case SupportFamily::TrunnionFitting: return kTrunnionFitting;
    case SupportFamily::UBolt: return kUBolt;
    case SupportFamily::Clamp: return kClamp;
    case SupportFamily::Cantilever: return kCantilever;
    case SupportFamily::Frame: return frame;
    case SupportFamily::Trimmer: return kTrimmer;
    case SupportFamily::TeePost: return kTeePost;
    case SupportFamily::ColumnSupport: return kColumn;
    case SupportFamily::ReliefValveBracket: return kReliefValve;
    case SupportFamily::SlidePadAssembly: return kSlideAssembly;
    case SupportFamily::ShoeHoldDown: return kShoeHoldDown;
    case SupportFamily::ReinforcingPad: return kReinforcingPad;
    case SupportFamily::VesselCantilever: return kVesselCantilever;
    case SupportFamily::VesselBracedCantilever: return vesselBraced;
    case SupportFamily::VesselGuide: return kVesselGuide;
    case SupportFamily::HangerLug: return kHangerLug;
    case SupportFamily::ShearLug: return kShearLug;
  }
  throw std::logic_error("unhandled support family");
}

}  // namespace

const std::vector<BorrowedStandard>& borrowedStandards() {
  static const std::vector<BorrowedStandard> list = {
      {58, 5, 55, 5}, {58, 6, 55, 6},  // braced double cantilevers, drawn on the series 55 drawing
      {58, 7, 53, 7}, {58, 8, 53, 8},  // reinforcing pads, drawn on the series 53 drawing
      {37, 10, 35, 9},                 // a braced cantilever among the frames
  };
  return list;
}

const std::vector<std::string>& seriesColumnTitles(int series) {
  static const std::map<int, Titles> layouts = [] {
    std::map<int, Titles> out;
    for (int s = kFirstSeries; s <= kLastSeries; ++s) {
      Titles titles = familyTitles(familyOf(s));
      for (const BorrowedStandard& b : borrowedStandards()) {
        if (b.series != s) continue;
        for (const std::string& title : familyTitles(familyOf(b.fromSeries)))
          if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
      }
      out.emplace(s, std::move(titles));
    }
    return out;
  }();
  static const Titles none;
  const auto found = layouts.find(series);
  return found == layouts.end() ? none : found->second;
}

int columnOf(int series, std::string_view title) {
  const Titles& titles = seriesColumnTitles(series);
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == title) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace korvath::datagen
