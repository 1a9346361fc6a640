#pragma once
// The steel take-off of a project report: the mass of every line of the
// material list, of every summary row's support and row, and of the whole
// project. The project total counts the materials whose mass is known; the
// others are counted apart, never as 0.
#include <optional>
#include <vector>

#include "ground/report_row.h"
#include "parts/material_line.h"
#include "reports/aggregation.h"
#include "reports/support_masses.h"

namespace korvath {

// One line of the material list: the mass of its units in all the supports,
// and the mass of one unit.
struct MaterialMass {
  std::optional<double> unitMass;
  std::optional<double> mass;  // the line's quantity times its unit mass
  bool operator==(const MaterialMass&) const = default;
};

struct TakeOff {
  UnitSystem units = UnitSystem::Metric;
  std::vector<MaterialMass> materials;  // one for each material-list line, in its order
  std::vector<SupportMass> supports;    // one for each summary row, in its order
  double total = 0;                     // of the material lines whose mass is known
  int unknownMaterials = 0;             // material lines whose mass is not known
  bool unitMassesFound = true;          // false when there was no UnitMasses.csv to read
};

// The take-off of the report's rows, for the material list and summary built
// from them: each support weighed by its own material list, each line of the
// project's list by the supports' lines it merges.
TakeOff BuildTakeOff(const std::vector<ReportRow>& rows, const std::vector<SummaryRow>& summary,
                     const std::vector<MaterialLine>& materials, MassCalculator& calculator);

}  // namespace korvath
