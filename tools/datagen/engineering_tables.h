#pragma once
// Engineering reference data of the sample catalogue: pipe outside diameters
// (ASME B36.10M), UK steel sections with their nearest European and US
// equivalents, and bolt sizes.
#include <string>
#include <vector>

#include "sample_values.h"

namespace korvath::datagen {

struct PipeSize {
  std::string nps;     // nominal pipe size as the titles write it: "1/2", "1.25", "6"
  double inches;       // the size as a number
  double odMm;         // outside diameter, millimetres
  std::string odInch;  // outside diameter, inches as tabulated ("2.375")
  int dn;              // metric nominal diameter
};

// The pipe size of a nominal size text; every size the catalogue uses is listed.
const PipeSize& pipeSize(const std::string& nps);
const std::vector<PipeSize>& pipeSizes();
// The outside diameter written for either tree: "60.3" or "2.375in".
SampleValue outsideDiameter(const std::string& nps);

struct SteelSection {
  std::string uk;      // BS 4-1 / EN 10056 name, as the databases hold it
  std::string eu;      // HEA, HEB, IPE, UPE, UPN, HP or L name
  std::string us;      // W, HP, C, MC or L name, without the inch mark
  double kgPerMetre;
  double depthMm;      // depth, or leg length of an angle
};

const std::vector<SteelSection>& steelSections();
// The section of a UK name; every name the generator writes is listed.
const SteelSection& steelSection(const std::string& uk);

// A metric bolt or rod thread ("M16") and its imperial counterpart ("5/8").
struct BoltSize {
  std::string metric;
  std::string inches;
  double diameterMm;
};
const BoltSize& boltSize(const std::string& metric);
// "4-M16" / "4 x 5/8in": a number of bolts of one size.
SampleValue bolts(int count, const std::string& metric);
// "M16" / "5/8in": one thread.
SampleValue thread(const std::string& metric);

// Mass of a steel plate of the given sizes in millimetres.
double plateMass(double length, double width, double thickness);

}  // namespace korvath::datagen
