#include "unit_masses.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "database_rows.h"
#include "engineering_tables.h"
#include "parts/mass_rules.h"
#include "parts/selected_sizes.h"
#include "parts/unit_masses.h"
#include "parts_lists.h"
#include "reports/aggregation.h"
#include "series_families.h"

namespace korvath::datagen {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kSizeColumn = 13;
constexpr int kSignificantDigits = 4;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
// A size with an inch mark cannot be quoted; it holds no comma, so it is written bare.
std::string field(const std::string& text) { return text.find('"') == std::string::npos ? quoted(text) : text; }

// A mass to four significant digits: "46.1", "0.00357", "1319".
std::string massText(double mass) {
  const int magnitude = static_cast<int>(std::floor(std::log10(mass)));
  return plainNumber(mass, std::max(0, kSignificantDigits - 1 - magnitude));
}

// The rows in the order first met; a material given two different masses is
// a fault of the generator's rules.
class MassRows {
 public:
  void add(UnitSystem units, const std::string& id, const std::string& size, const std::string& description,
           double mass) {
    if (!(mass > 0)) throw std::logic_error("no positive mass for " + id + " " + size);
    const Key key{std::string(unitSystemText(units)), id, size, description};
    const std::string text = massText(mass);
    auto [at, added] = masses_.try_emplace(key, text);
    if (added)
      order_.push_back(key);
    else if (at->second != text)
      throw std::logic_error("two masses for " + id + " " + size + " " + description + ": " + at->second + " and " + text);
  }

  // Metric rows first, then inch rows, each by material ID and then as met.
  std::string content() const {
    std::vector<Key> sorted = order_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) {
      const bool aMetric = std::get<0>(a) == unitSystemText(UnitSystem::Metric);
      const bool bMetric = std::get<0>(b) == unitSystemText(UnitSystem::Metric);
      if (aMetric != bMetric) return aMetric;
      return std::get<1>(a) < std::get<1>(b);
    });
    std::string out = "\"UNIT SYSTEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"UNIT MASS\"\r\n";
    for (const Key& key : sorted) {
      const auto& [units, id, size, description] = key;
      out += quoted(units) + "," + quoted(id) + "," + field(size) + "," + quoted(description) + "," +
             masses_.at(key) + "\r\n";
    }
    return out;
  }

 private:
  using Key = std::tuple<std::string, std::string, std::string, std::string>;
  std::map<Key, std::string> masses_;
  std::vector<Key> order_;
};

// A metric mass per the line's unit (kg, kg/m, kg/m2) in the tree's units.
double inTree(double metricMass, Unit unit, UnitSystem units) {
  if (units == UnitSystem::Metric) return metricMass;
  switch (unit) {
    case Unit::Number: return metricMass * kPoundsPerKilogram;
    case Unit::Length: return metricMass / kKilogramsPerMetrePerPoundPerFoot;
    case Unit::Area: return metricMass / kKilogramsPerSquareMetrePerPoundPerSquareFoot;
  }
  return metricMass;
}

// A U-bolt of the rod round a pipe of the nominal size, gripping it: two legs
// and the half circle over the crown, as the U-bolt standards are drawn.
double uBoltMass(const std::string& nps, const std::string& rod) {
  const double od = pipeSize(nps).odMm;
  const double d = boltSize(rod).diameterMm;
  const double centres = std::round(od + d);
  const double inside = std::round(od);
  const double threadLength = byBand<double>(pipeSize(nps).inches, {{2, 50}, {6, 65}, {12, 75}, {24, 100}});
  const double developed = 2 * (inside - centres / 2 + threadLength + 25) + kPi * centres / 2;
  return kPi * d * d / 4 * developed * kCarbonSteelDensity * 1e-9;
}

std::string uBoltRod(double nps) {
  return byBand<std::string>(nps, {{2, "M10"}, {3, "M12"}, {6, "M16"}, {12, "M20"}, {24, "M24"}});
}

// The largest pipe a U-bolt rod is used for, for a U-bolt "to suit line" of that rod.
std::string largestPipeOfRod(const std::string& rod) {
  std::string largest;
  for (const PipeSize& pipe : pipeSizes())
    if (uBoltRod(pipe.inches) == rod) largest = pipe.nps;
  if (largest.empty()) throw std::logic_error("no pipe size takes a U-bolt of " + rod);
  return largest;
}

// Parts whose size is the standard's own ("SELECTED SIZE"): one mass per
// material and nominal size, whichever standard of that size names it.
double selectedSizeMass(const PartsLine& line, SupportFamily family, int series, const std::string& nps) {
  const PipeSize& pipe = pipeSize(nps);
  const double od = pipe.odMm;
  const double n = pipe.inches;
  const double strapWidth = byBand<double>(n, {{3, 50}, {8, 60}, {16, 75}, {36, 100}});
  if (line.id == "UB01") return uBoltMass(nps, uBoltRod(n));
  if (line.id == "ST03") {
    // One of the two halves of a clamp strap.
    const double thickness = byBand<double>(n, {{3, 6}, {8, 8}, {16, 10}, {36, 12}});
    return plateMass(strapWidth, od * 0.9 + 40, thickness);
  }
  if (line.id == "CB01") {
    // Half a ring of insulating block round the pipe, as long as the shoe and 100 more.
    const double r = od / 2, block = insulation(n);
    const double length = byBand<double>(n, {{6, 300}, {16, 450}, {36, 600}}) + 100;
    return kPi / 2 * ((r + block) * (r + block) - r * r) * length * kPolyurethaneBlockDensity * 1e-9;
  }
  if (line.id == "LN01") {
    // Half the pipe's circumference of liner under a strap.
    const double thickness = series == 48 ? 6 : 3;
    return kPi * od / 2 * strapWidth * thickness * kChloropreneDensity * 1e-9;
  }
  if (line.id == "PT01") {
    // A sleeve of 3 thick over the U-bolt's crown.
    const double d = boltSize(uBoltRod(n)).diameterMm;
    const double crown = kPi * (od + d) / 2;
    return kPi / 4 * ((d + 6) * (d + 6) - d * d) * crown * kFilledPtfeDensity * 1e-9;
  }
  if (line.id == "PL01" && family == SupportFamily::ReinforcingPad) {
    const double length = byBand<double>(n, {{6, 400}, {16, 550}, {36, 700}});
    const double width = std::ceil(kPi * od / 3 / 10) * 10;
    return plateMass(length, width, byBand<double>(n, {{4, 6}, {10, 8}, {20, 10}, {36, 12}}));
  }
  if (line.id == "PL01") {
    // A web plate of a 100 high shoe: the shoes of several heights that share a
    // parts list name one web plate size.
    const double web = byBand<double>(n, {{8, 10}, {16, 12}, {24, 15}, {36, 20}});
    return plateMass(byBand<double>(n, {{6, 300}, {16, 450}, {36, 600}}), 100 - web, web);
  }
  throw std::logic_error("no mass rule for " + line.id + " of the standard's size");
}

// Thickness-named sheets and layers counted in area ("3 THK"), kg/m2.
double areaMass(const std::string& id, const std::string& size) {
  const double thickness = std::stod(size) / 1000;
  if (id == "PT01") return thickness * kFilledPtfeDensity;
  if (id == "PL02") return thickness * kStainlessSteelDensity;
  if (id == "GR01") return thickness * kGroutDensity;
  throw std::logic_error("no density for " + id);
}

// "M16x50": the thread and the length of a bolt.
std::pair<std::string, double> threadAndLength(const std::string& metricSize) {
  const std::size_t cross = metricSize.find('x');
  if (cross == std::string::npos) throw std::logic_error("no bolt length in " + metricSize);
  return {metricSize.substr(0, cross), std::stod(metricSize.substr(cross + 1))};
}

// A clevis pin of the diameter through a lug and the two cheeks of its clevis.
double clevisPinMass(double diameter) {
  const double length = 3 * diameter + 30;
  return kPi / 4 * diameter * diameter * length * kCarbonSteelDensity * 1e-9;
}

// The metric mass of a line whose size says what it is, per its unit.
double materialMass(const PartsLine& line) {
  const std::string metric = line.size.render(UnitSystem::Metric);
  if (line.id == "ST02") return steelSection(metric).kgPerMetre;
  if (line.id == "PP01") {
    for (const PipeSize& pipe : pipeSizes())
      if (pipeWithWall(pipe.nps).render(UnitSystem::Metric) == metric)
        return pipeKgPerMetre(pipe.odMm, schedule40Wall(pipe.nps).mm);
    throw std::logic_error("no pipe of the size " + metric);
  }
  if (line.id == "BT01" || line.id == "AB01") {
    const auto [thread, length] = threadAndLength(metric);
    return boltMass(thread, length);
  }
  if (line.id == "NT01") return nutMass(metric);
  if (line.id == "WS01") return washerMass(metric);
  if (line.id == "UB01") return uBoltMass(largestPipeOfRod(metric), metric);
  if (line.id == "PN01") return clevisPinMass(std::stod(metric));
  if (line.unit == Unit::Area) return areaMass(line.id, metric);
  throw std::logic_error("no mass table for " + line.id + " " + metric);
}

// The US name a UK section takes in the material list under the US standard,
// by the program's own rule on the sample's equivalents.
std::string usListName(const std::string& uk) {
  static const ReferenceLists equivalents = [] {
    ReferenceLists lists;
    for (const SteelSection& section : steelSections()) lists.equivalents.push_back({section.uk, section.eu, section.us});
    lists.equivalentCount = static_cast<int>(lists.equivalents.size());
    return lists;
  }();
  return UsSectionName(uk, equivalents);
}

class Generator {
 public:
  void addDrawing(const CatalogueRow& drawing) {
    const int ownerSeries = std::stoi(drawing.partsListName.substr(3, 2));
    const int ownerStandard = std::stoi(drawing.partsListName.substr(6, 2));
    for (const PartsLine& line : partsLines(ownerSeries, ownerStandard, drawing.letter))
      for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) addLine(drawing, ownerSeries, line, units);
  }

  std::string content() {
    for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches}) {
      const double density = units == UnitSystem::Metric
                                 ? kCarbonSteelDensity
                                 : kCarbonSteelDensity / kKilogramsPerCubicMetrePerPoundPerCubicFoot;
      for (const char* id : {"PL01", "ST03"}) rows_.add(units, id, std::string(kDensitySize), "", density);
    }
    return rows_.content();
  }

 private:
  void addLine(const CatalogueRow& drawing, int ownerSeries, const PartsLine& line, UnitSystem units) {
    const std::string size = line.size.render(units);
    if (size == kSelectedSize) {
      const std::string nps = databaseRow(drawing)[kSizeColumn - 1].render(UnitSystem::Metric);
      const std::string shown = selectedSizeText(databaseRow(drawing)[kSizeColumn - 1].render(units), units);
      const double mass = selectedSizeMass(line, familyOf(ownerSeries), ownerSeries, nps);
      rows_.add(units, line.id, shown, line.description, inTree(mass, line.unit, units));
      return;
    }
    if (line.id == "PL01" || line.id == "ST03") {
      if (!plateDimensions(size)) throw std::logic_error("plate size " + size + " does not read as LxWxT");
      return;
    }
    if (line.id == "ST01") {
      for (const std::string& name : {size, usListName(size)})
        if (!massPerLengthInName(name, units)) throw std::logic_error("section " + name + " does not carry its mass");
      return;
    }
    const double mass = materialMass(line);
    rows_.add(units, line.id, size, "", inTree(mass, line.unit, units));
    if (line.id == "ST02") {
      const double usMass = usAngleLbPerFoot(steelSection(size).us);
      rows_.add(units, line.id, usListName(size), "",
                units == UnitSystem::Inches ? usMass : usMass * kKilogramsPerMetrePerPoundPerFoot);
    }
  }

  const SampleRow& databaseRow(const CatalogueRow& drawing) {
    auto [at, added] = databases_.try_emplace(drawing.series);
    if (added) at->second = seriesDatabaseRows(drawing.series);
    return at->second.at(static_cast<std::size_t>(drawing.standard - 1));
  }

  MassRows rows_;
  std::map<int, std::vector<SampleRow>> databases_;
};

}  // namespace

std::string unitMassesContent() {
  Generator generator;
  for (const CatalogueRow& drawing : Catalogue::instance().rows()) generator.addDrawing(drawing);
  return generator.content();
}

}  // namespace korvath::datagen
