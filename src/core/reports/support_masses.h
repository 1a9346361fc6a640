#pragma once
// The masses of the supports of a project report. A support weighs what its
// own material list weighs (the list the Materials tab would show for a
// report of that one support): every line's quantity times the mass of one
// unit of its material (UnitMasses.csv). Built by the same steps as the
// project's list, its quantities follow the same rules, so the supports and
// the project's materials weigh the same. A mass not known is nothing, never 0.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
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
// the thousandth of a pound, as the lists show them.
double roundedMass(double mass);

// One line of the material list of a drawing's supports as the take-off
// weighs it: what it is and what one unit of it weighs, whatever the lengths.
struct WeighedLine {
  MaterialLine line;              // UK section names, "SELECTED SIZE" as the standard's own size
  std::string listedSize;         // the size the project's material list shows (US names under US)
  std::optional<double> unitMass; // of the size itself
  int timesListed = 1;            // an ID the master index holds twice is listed twice
  std::size_t position = 0;       // among the lines of the drawing's list, those the index lacks too
};

// The material list of one support: the weighed lines of its drawing (shared
// by all its supports) with this support's quantity of each, and whether its
// parts list was there and read whole (the lines read before a fault are kept).
struct SupportLines {
  const std::vector<WeighedLine>* lines = nullptr;
  std::vector<double> quantities;  // of each line, for one support
  bool complete = false;

  std::size_t size() const { return lines ? lines->size() : 0; }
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
  const ReferenceLists& references;  // the section equivalents in force for US names
  DrawnLengthsPort* drawnLengths = nullptr;  // as the project's list is given it
};

class MassCalculator {
 public:
  // Loads UnitMasses.csv (its failure shown through the port) and the master index.
  MassCalculator(MassSources sources, UserInterface& ui);

  // The weighed material list of one support of the drawing number with the
  // lengths a report row writes, built as the project's list builds it: drawn
  // with the lengths the drawing takes, each "VAR" line as its material table
  // gives it. A fault of its files was shown when the project's list was
  // built, so it is only counted here.
  const SupportLines& linesOf(const std::string& supportNumber, const SupportLengths& written);

  const UnitMasses& unitMasses() const { return unitMasses_; }
  UnitSystem units() const { return sources_.settings.units; }

 private:
  SupportLines listOf(const std::string& supportNumber, const SupportLengths& drawn);
  // The lines of the drawing's list, weighed once: which lines there are does
  // not depend on the lengths, only their quantities do.
  const std::vector<WeighedLine>& weighedLinesOf(const std::string& supportNumber,
                                                 const std::vector<MaterialLine>& lines);
  WeighedLine weigh(const MaterialLine& line);

  MassSources sources_;
  UnitMasses unitMasses_;
  ReportPartsReader partsReader_;
  SelectedSizes selectedSizes_;
  std::unordered_map<std::string, int> indexRows_;  // the rows of each ID in the master index
  std::unordered_map<std::string, std::vector<WeighedLine>> byNumber_;
  std::unordered_map<std::string, SupportLines> byDrawn_;
  std::unordered_map<std::string, const SupportLines*> byWritten_;
};

// The mass of one support of a summary row and the row's total (times its
// quantity); nothing when any of its materials has no known mass or its
// parts list is missing or faulty.
SupportMass SupportMassOf(const SummaryRow& row, MassCalculator& calculator);

}  // namespace korvath
