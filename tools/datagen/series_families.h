#pragma once
// The support family of every series. Series of one family share a database
// column layout (series_columns.cpp), the function that fills their rows
// (database_rows.cpp), their parts list lines (parts_lists.cpp) and the
// drawing that shows them (drawing_families.cpp); this table is the one place
// that says which series belong together.
namespace korvath::datagen {

enum class SupportFamily {
  PipeGuide,               // guide, line stop, anchor on a bare pipe
  Shoe,                    // welded and clamp-on shoes
  Trunnion,                // the general trunnion
  TrunnionFitting,         // plates, guides, stops, hold downs and pads under a trunnion
  UBolt,                   // U-bolts, plain and lined
  Clamp,                   // pipe clamps and compressor hold downs
  Cantilever,              // straight and braced cantilevers
  Frame,                   // goal posts and corner frames
  Trimmer,                 // trimmers between two beams
  TeePost,                 // tee posts, standard and inverted
  ColumnSupport,           // column supports and U-bolt posts
  ReliefValveBracket,      // relief valve brackets
  SlidePadAssembly,        // PTFE slide pad assembly under a shoe
  ShoeHoldDown,            // hold-down angles over a shoe base plate
  ReinforcingPad,          // reinforcing pads
  VesselCantilever,        // cantilevers on a vessel shell
  VesselBracedCantilever,  // braced cantilevers on a vessel shell
  VesselGuide,             // vertical line guides on a vessel
  HangerLug,               // hanger lugs, also for elbows
  ShearLug,                // shear lugs
};

inline constexpr int kFirstSeries = 1;
inline constexpr int kLastSeries = 62;

constexpr bool isSeries(int series) { return series >= kFirstSeries && series <= kLastSeries; }

// The family of a series; throws std::invalid_argument for a number that is
// not a series.
SupportFamily familyOf(int series);

}  // namespace korvath::datagen
