/*
 * Holds tables of standard pipe, schedule 40 wall, steel section, bolt and fastener sizes, looked
 * up by their name strings, plus helpers that build metric and inch SampleValue pairs from them
 * and formulas for steel masses. Each lookup is a linear scan of a function-local static vector,
 * built on first use. An absent key throws std::invalid_argument, so names must match the table
 * spelling exactly. All masses use a steel density of 7.85e-6 kg per cubic millimetre. The bolt,
 * nut and washer masses combine the bolt table with a private fastener table keyed by the same
 * metric names.
 */
#include "engineering_tables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace korvath::datagen {

// Rows are in ascending size; pipeSize and schedule40Wall take the same key strings as the first
// column.
const std::vector<PipeSize>& pipeSizes() {
  // ASME B36.10M outside diameters.
  static const std::vector<PipeSize> sizes = {
      {"1/2", 0.5, 21.3, "0.840", 15},    {"3/4", 0.75, 26.7, "1.050", 20},  {"1", 1, 33.4, "1.315", 25},
      {"1.25", 1.25, 42.2, "1.660", 32},  {"1.5", 1.5, 48.3, "1.900", 40},   {"2", 2, 60.3, "2.375", 50},
      {"2.5", 2.5, 73.0, "2.875", 65},    {"3", 3, 88.9, "3.500", 80},       {"3.5", 3.5, 101.6, "4.000", 90},
      {"4", 4, 114.3, "4.500", 100},      {"5", 5, 141.3, "5.563", 125},     {"6", 6, 168.3, "6.625", 150},
      {"8", 8, 219.1, "8.625", 200},      {"10", 10, 273.1, "10.750", 250},  {"12", 12, 323.8, "12.750", 300},
      {"14", 14, 355.6, "14.000", 350},   {"16", 16, 406.4, "16.000", 400},  {"18", 18, 457.0, "18.000", 450},
      {"20", 20, 508.0, "20.000", 500},   {"22", 22, 559.0, "22.000", 550},  {"24", 24, 610.0, "24.000", 600},
      {"28", 28, 711.0, "28.000", 700},   {"30", 30, 762.0, "30.000", 750},  {"32", 32, 813.0, "32.000", 800},
      {"36", 36, 914.0, "36.000", 900},
  };
  return sizes;
}

// Exact string match, so "1.25" is found while "1 1/4" throws.
const PipeSize& pipeSize(const std::string& nps) {
  for (const PipeSize& size : pipeSizes())
    if (size.nps == nps) return size;
  throw std::invalid_argument("no pipe size " + nps);
}

// The inch text gets "in" appended, so "2" gives "2.375in" beside the millimetre text made from
// 60.3.
SampleValue outsideDiameter(const std::string& nps) {
  const PipeSize& size = pipeSize(nps);
  return SampleValue::dual(millimetreText(size.odMm), size.odInch + "in");
}

const std::vector<SteelSection>& steelSections() {
  static const std::vector<SteelSection> sections = {
      // Universal columns (BS 4-1)
      {"152x152x23 UC", "HEA 140", "W6x15", 23.0, 152},
      {"152x152x30 UC", "HEA 160", "W6x20", 30.0, 158},
      {"203x203x46 UC", "HEA 200", "W8x31", 46.1, 203},
      {"203x203x60 UC", "HEB 200", "W8x40", 60.0, 210},
      {"254x254x73 UC", "HEA 260", "W10x49", 73.1, 254},
      {"254x254x89 UC", "HEB 240", "W10x60", 88.9, 260},
      {"305x305x97 UC", "HEB 280", "W12x65", 96.9, 308},
      // Universal beams (BS 4-1)
      {"127x76x13 UB", "IPE 140", "W6x9", 13.0, 127},
      {"152x89x16 UB", "IPE 160", "W6x12", 16.0, 152},
      {"178x102x19 UB", "IPE 180", "W8x13", 19.0, 178},
      {"203x133x25 UB", "IPE 200", "W8x18", 25.1, 203},
      {"254x146x31 UB", "IPE 240", "W10x22", 31.1, 251},
      {"305x165x40 UB", "IPE 300", "W12x26", 40.3, 303},
      {"406x178x54 UB", "IPE 400", "W16x36", 54.1, 403},
      // Universal bearing pile
      {"203x203x54 UBP", "HP 200x53", "HP8x36", 53.9, 204},
      // Parallel flange channels (BS 4-1)
      {"100x50x10 PFC", "UPE 100", "C4x7.25", 10.2, 100},
      {"125x65x15 PFC", "UPE 120", "C5x9", 14.8, 125},
      {"150x75x18 PFC", "UPE 160", "C6x13", 17.9, 150},
      {"180x75x20 PFC", "UPE 180", "C7x14.75", 20.3, 180},
      {"200x90x30 PFC", "UPN 220", "MC8x22.8", 29.7, 200},
      {"230x90x32 PFC", "UPN 240", "MC9x25.4", 32.2, 230},
      {"260x90x35 PFC", "UPN 260", "MC10x25", 34.8, 260},
      // Equal angles (EN 10056-1)
      {"50x50x6 RSA", "L50x50x6", "L2x2x1/4", 4.47, 50},
      {"60x60x6 RSA", "L60x60x6", "L2-1/2x2-1/2x1/4", 5.42, 60},
      {"75x75x8 RSA", "L75x75x8", "L3x3x5/16", 8.99, 75},
      {"90x90x8 RSA", "L90x90x8", "L3-1/2x3-1/2x5/16", 10.9, 90},
      {"100x100x10 RSA", "L100x100x10", "L4x4x3/8", 15.0, 100},
      {"120x120x12 RSA", "L120x120x12", "L5x5x1/2", 21.6, 120},
      {"150x150x12 RSA", "L150x150x12", "L6x6x1/2", 27.3, 150},
  };
  return sections;
}

// Only the first column is searched, so "152x152x23 UC" is found but "HEA 140" or "W6x15" throw.
const SteelSection& steelSection(const std::string& uk) {
  for (const SteelSection& section : steelSections())
    if (section.uk == uk) return section;
  throw std::invalid_argument("no steel section " + uk);
}

// The table is local, so other functions reach it only through this lookup; boltMass takes the
// diameter from here.
const BoltSize& boltSize(const std::string& metric) {
  static const std::vector<BoltSize> sizes = {
      {"M10", "3/8", 10}, {"M12", "1/2", 12},     {"M16", "5/8", 16},     {"M20", "3/4", 20},
      {"M24", "1", 24},   {"M30", "1-1/4", 30},   {"M36", "1-1/2", 36},   {"M42", "1-3/4", 42},
  };
  for (const BoltSize& size : sizes)
    if (size.metric == metric) return size;
  throw std::invalid_argument("no bolt size " + metric);
}

// bolts(4, "M20") gives "4-M20" and "4 x 3/4in".
SampleValue bolts(int count, const std::string& metric) {
  const BoltSize& size = boltSize(metric);
  return SampleValue::dual(std::to_string(count) + "-" + size.metric,
                           std::to_string(count) + " x " + size.inches + "in");
}

// thread("M16") gives "M16" and "5/8in".
SampleValue thread(const std::string& metric) {
  const BoltSize& size = boltSize(metric);
  return SampleValue::dual(size.metric, size.inches + "in");
}

// With millimetre inputs the result is in kilograms: 1000 x 500 x 10 is 5,000,000 cubic
// millimetres, or 39.25 kg.
double plateMass(double length, double width, double thickness) {
  return length * width * thickness * 7.85e-6;
}

// Each wall carries millimetres as a number and inches as ready-made text, which keeps the inch
// side free of rounding.
const PipeWall& schedule40Wall(const std::string& nps) {
  static const std::vector<std::pair<std::string, PipeWall>> walls = {
      {"1/2", {2.77, "0.109"}},  {"3/4", {2.87, "0.113"}},  {"1", {3.38, "0.133"}},    {"1.25", {3.56, "0.140"}},
      {"1.5", {3.68, "0.145"}},  {"2", {3.91, "0.154"}},    {"2.5", {5.16, "0.203"}},  {"3", {5.49, "0.216"}},
      {"3.5", {5.74, "0.226"}},  {"4", {6.02, "0.237"}},    {"5", {6.55, "0.258"}},    {"6", {7.11, "0.280"}},
      {"8", {8.18, "0.322"}},    {"10", {9.27, "0.365"}},   {"12", {10.31, "0.406"}},  {"14", {11.13, "0.438"}},
      {"16", {12.70, "0.500"}},  {"18", {14.27, "0.562"}},  {"20", {15.09, "0.594"}},  {"22", {9.53, "0.375"}},
      {"24", {17.48, "0.688"}},  {"28", {9.53, "0.375"}},   {"30", {17.48, "0.688"}},  {"32", {17.48, "0.688"}},
      {"36", {19.05, "0.750"}},
  };
  for (const auto& [size, wall] : walls)
    if (size == nps) return wall;
  throw std::invalid_argument("no schedule 40 wall for " + nps);
}

// For "2" the inch side reads "2.375 OD x 0.154 WT", and the millimetre wall is printed with two
// decimals.
SampleValue pipeWithWall(const std::string& nps) {
  const PipeSize& pipe = pipeSize(nps);
  const PipeWall& wall = schedule40Wall(nps);
  return SampleValue::dual(millimetreText(pipe.odMm) + " OD x " + plainNumber(wall.mm, 2) + " WT",
                           pipe.odInch + " OD x " + wall.inches + " WT");
}

// (D - t) * t * 0.02466: D 60.3 and t 3.91 give 56.39 * 3.91 = 220.48, or about 5.44 kg/m.
double pipeKgPerMetre(double outsideMm, double wallMm) { return (outsideMm - wallMm) * wallMm * 0.02466; }

// The same shape in inches: (2.375 - 0.154) * 0.154 * 10.69 is about 3.66 lb/ft.
double pipeLbPerFoot(double outsideInches, double wallInches) {
  return (outsideInches - wallInches) * wallInches * 10.69;
}

// Keys use the spelling of the US angle names in steelSections; any other section throws.
double usAngleLbPerFoot(const std::string& us) {
  static const std::vector<std::pair<std::string, double>> angles = {
      {"L2x2x1/4", 3.19}, {"L2-1/2x2-1/2x1/4", 4.10}, {"L3x3x5/16", 6.10}, {"L3-1/2x3-1/2x5/16", 7.20},
      {"L4x4x3/8", 9.80}, {"L5x5x1/2", 16.2},          {"L6x6x1/2", 19.6},
  };
  for (const auto& [name, mass] : angles)
    if (name == us) return mass;
  throw std::invalid_argument("no US angle " + us);
}

namespace {

// ISO 4014 / 4032 / 7089 dimensions of a metric thread, millimetres.
struct FastenerDimensions {
  std::string metric;
  double acrossFlats;    // s
  double headHeight;     // k, ISO 4014
  double stressArea;     // As, mm2
  double nutKgPer1000;   // ISO 4032, property class 8
  double washerBore;     // d1, ISO 7089
  double washerOutside;  // d2
  double washerThickness;  // h
};

// Keyed by the same metric names as boltSize, so a size must appear in both tables for boltMass to
// work.
const FastenerDimensions& fastener(const std::string& metric) {
  static const std::vector<FastenerDimensions> sizes = {
      {"M10", 16, 6.4, 58.0, 11.0, 10.5, 20, 2},   {"M12", 18, 7.5, 84.3, 16.0, 13, 24, 2.5},
      {"M16", 24, 10, 157, 35.0, 17, 30, 3},       {"M20", 30, 12.5, 245, 64.0, 21, 37, 3},
      {"M24", 36, 15, 353, 110, 25, 44, 4},        {"M30", 46, 18.7, 561, 223, 31, 56, 4},
      {"M36", 55, 22.5, 817, 393, 37, 66, 5},      {"M42", 65, 26, 1120, 630, 45, 78, 8},
  };
  for (const FastenerDimensions& size : sizes)
    if (size.metric == metric) return size;
  throw std::invalid_argument("no fastener dimensions for " + metric);
}

constexpr double kSteelKgPerCubicMillimetre = 7.85e-6;
constexpr double kPi = 3.14159265358979;

}  // namespace

// The head is a hexagonal prism, sqrt(3)/2 * s^2 * k. The plain shank uses the full circle of d,
// and the threaded part the stress area. M20 x 100: thread 46, head 9743, shank 16965 + 11270,
// total 37977 cubic millimetres, about 0.298 kg.
double boltMass(const std::string& metric, double length) {
  const FastenerDimensions& size = fastener(metric);
  const double d = boltSize(metric).diameterMm;
  // ISO 4014 thread length b: 2d + 6 up to 125 long, 2d + 12 up to 200, 2d + 25 beyond.
  const double threaded = std::min(length, 2 * d + (length <= 125 ? 6 : length <= 200 ? 12 : 25));
  const double head = std::sqrt(3.0) / 2 * size.acrossFlats * size.acrossFlats * size.headHeight;
  const double shank = (length - threaded) * kPi / 4 * d * d + threaded * size.stressArea;
  return (head + shank) * kSteelKgPerCubicMillimetre;
}

// The table holds kilograms per 1000 nuts, so M20 gives 64 / 1000 = 0.064 kg.
double nutMass(const std::string& metric) { return fastener(metric).nutKgPer1000 / 1000; }

// An annulus times the thickness: for M20, pi/4 * (37^2 - 21^2) = 728.8, times 3 is 2186 cubic
// millimetres, about 0.0172 kg.
double washerMass(const std::string& metric) {
  const FastenerDimensions& size = fastener(metric);
  const double ring = kPi / 4 * (size.washerOutside * size.washerOutside - size.washerBore * size.washerBore);
  return ring * size.washerThickness * kSteelKgPerCubicMillimetre;
}

}  // namespace korvath::datagen
