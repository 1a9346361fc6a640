#pragma once
// The masses of the supports of a project report: every line of a support's
// parts list, with its lengths, weighs its quantity times the mass of one
// unit of its material (UnitMasses.csv), and the support weighs the sum. A
// mass that is not known is nothing, never 0.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/reference_lists.h"
#include "ground/report_row.h"
#include "ground/user_interface.h"
#include "parts/material_line.h"
#include "parts/report_parts.h"
#include "parts/selected_sizes.h"
#include "parts/unit_masses.h"
#include "reports/aggregation.h"

namespace korvath {

// Kilograms in the metric system, pounds in the inch system, to the gram or
// thousandth of a pound, as the lists show them.
double roundedMass(double mass);

// One line of a support's parts list as the take-off weighs it.
struct WeighedLine {
  MaterialLine line;              // as the report's parts reader gives it
  double quantity = 0;            // for one support
  std::string massSize;           // the size whose mass is looked up ("SELECTED SIZE" resolved, US names)
  std::optional<double> unitMass;
  bool inMaterialList = true;     // false for a material the material list leaves out
};

struct SupportMass {
  std::optional<double> each;   // one support
  std::optional<double> total;  // the summary row's quantity of them
  bool operator==(const SupportMass&) const = default;
};

// What a take-off reads: the report's parts lists and sizes, and the unit masses.
struct MassSources {
  const PathFinder& pathFinder;
  std::filesystem::path baseFolder;
  MaterialListSettings settings;
  const ReferenceLists& references;  // section equivalents in force for US names
};

class MassCalculator {
 public:
  // Loads UnitMasses.csv (its failure shown through the port) and the master
  // index, whose materials alone the material list holds.
  MassCalculator(MassSources sources, UserInterface& ui);

  // The weighed lines of one support with the row's lengths; nothing when the
  // row has no parts list or its list could not be read whole (the material
  // list's build has said so already).
  const std::optional<std::vector<WeighedLine>>& linesOf(const ReportRow& row);

  // A size as the material list shows it: US section names under the US standard.
  std::string listedSize(const std::string& size) const;

  const UnitMasses& unitMasses() const { return unitMasses_; }
  UnitSystem units() const { return sources_.settings.units; }

 private:
  WeighedLine weigh(const ReportRow& row, MaterialLine line);

  MassSources sources_;
  UnitMasses unitMasses_;
  std::optional<std::unordered_set<std::string>> indexedIds_;
  ReportPartsReader partsReader_;
  SelectedSizes selectedSizes_;
  std::map<std::string, std::optional<std::vector<WeighedLine>>> bySupport_;
};

// The mass of one support of a summary row and the row's total (times its
// quantity), from the materials the material list holds; nothing where any
// of them has no known mass.
SupportMass SupportMassOf(const SummaryRow& row, MassCalculator& calculator);

}  // namespace korvath
