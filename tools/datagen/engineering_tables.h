#pragma once
// Engineering reference data of the sample catalogue: pipe outside diameters
// (ASME B36.10M), UK steel sections with their nearest European and US
// equivalents, and bolt sizes.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sample_values.h"

namespace korvath::datagen {

// Picks the value of the first band whose upper nominal size is not exceeded.
template <typename T>
T byBand(double nps, std::initializer_list<std::pair<double, T>> bands) {
  T last{};
  for (const auto& [upTo, value] : bands) {
    last = value;
    if (nps <= upTo) return value;
  }
  return last;
}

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

// Densities, kg/m3.
inline constexpr double kCarbonSteelDensity = 7850;
inline constexpr double kStainlessSteelDensity = 8000;
inline constexpr double kFilledPtfeDensity = 2250;
inline constexpr double kGroutDensity = 2300;
inline constexpr double kChloropreneDensity = 1400;
inline constexpr double kPolyurethaneBlockDensity = 240;

// Pounds in a kilogram, and the per-length and per-area factors between the trees.
inline constexpr double kPoundsPerKilogram = 1 / 0.45359237;
inline constexpr double kKilogramsPerMetrePerPoundPerFoot = 0.45359237 / 0.3048;
inline constexpr double kKilogramsPerSquareMetrePerPoundPerSquareFoot = 0.45359237 / (0.3048 * 0.3048);
inline constexpr double kKilogramsPerCubicMetrePerPoundPerCubicFoot = 0.45359237 / (0.3048 * 0.3048 * 0.3048);

// ASME B36.10M wall of schedule 40 (standard wall where schedule 40 lists
// none): millimetres, and inches as tabulated ("0.237").
struct PipeWall {
  double mm;
  std::string inches;
};
const PipeWall& schedule40Wall(const std::string& nps);
// A pipe by outside diameter and wall: "114.3 OD x 6.02 WT" / "4.500 OD x 0.237 WT".
SampleValue pipeWithWall(const std::string& nps);
// Mass per length of a pipe: (D - t) t times the steel's constant, kg/m from
// millimetres, lb/ft from inches.
double pipeKgPerMetre(double outsideMm, double wallMm);
double pipeLbPerFoot(double outsideInches, double wallInches);

// A US equal angle's mass (AISC), lb/ft; every angle of the section table is listed.
double usAngleLbPerFoot(const std::string& us);

// Fasteners of a metric thread, kg each: an ISO 4014 hexagon head bolt of
// the length (millimetres under the head), an ISO 4032 nut, an ISO 7089 washer.
double boltMass(const std::string& metric, double length);
double nutMass(const std::string& metric);
double washerMass(const std::string& metric);

}  // namespace korvath::datagen
