#include "stock_lengths.h"

#include <set>

#include "catalogue/catalogue_table.h"
#include "ground/unit_system.h"
#include "parts_lists.h"

namespace korvath::datagen {
namespace {

// Mill lengths: beams, columns, tees and pipes in 6 and 12 m (20 and 40 ft),
// angles in 6 m (20 ft); a 3 mm (1/8") saw and offcuts of 1 m (3 ft) kept.
struct Stock {
  const char* metricLengths;
  const char* inchLengths;
};

Stock stockOf(const std::string& id) {
  if (id == "ST02") return {"6000", "240"};
  return {"6000 12000", "240 480"};
}

}  // namespace

std::string stockLengthsContent() {
  std::set<std::string> ids;
  for (const CatalogueRow& drawing : Catalogue::instance().rows()) {
    const int series = std::stoi(drawing.partsListName.substr(3, 2));
    const int standard = std::stoi(drawing.partsListName.substr(6, 2));
    for (const PartsLine& line : partsLines(series, standard, drawing.letter))
      if (line.unit == Unit::Length) ids.insert(line.id);
  }
  std::string out =
      "\"UNIT SYSTEM\",\"ID\",\"SIZE\",\"STOCK LENGTHS\",\"KERF\",\"END TRIM\",\"SHORTEST REMNANT\"\r\n";
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    for (const std::string& id : ids) {
      const Stock stock = stockOf(id);
      const bool metric = units == UnitSystem::Metric;
      out += "\"" + std::string(unitSystemText(units)) + "\",\"" + id + "\",\"\",\"" +
             (metric ? stock.metricLengths : stock.inchLengths) + "\"," + (metric ? "3,0,1000" : "0.125,0,36") +
             "\r\n";
    }
  return out;
}

}  // namespace korvath::datagen
