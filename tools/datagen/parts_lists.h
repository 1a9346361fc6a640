#pragma once
// Parts lists PS-ss-nn-V-PartsList.csv and the master materials index that
// orders their lines. Every material ID a parts list uses is in the index.
#include <string>
#include <vector>

#include "sample_values.h"

#include "ground/unit_system.h"

namespace korvath::datagen {

enum class Unit { Number, Length, Area };

// One material line of a sample parts list, before it is written for a tree.
struct PartsLine {
  std::string id;
  SampleValue size;
  std::string description;
  double quantity;  // count, metres or square metres
  Unit unit;
  bool variable = false;    // "VAR": follows from the support's lengths
  double allowance = 0;     // millimetres added to the lengths of a "VAR" line
};

// The lines of the parts list of the standard (series, standard) in variant `letter`.
std::vector<PartsLine> partsLines(int series, int standard, char letter);

// The parts list of the standard (series, standard) in variant `letter`:
// a title line and one line of eight values per material.
std::string partsListContent(int series, int standard, char letter, UnitSystem units);

// MasterMaterialsIndex.csv: material ID, group, kind of quantity, material standard.
std::string masterMaterialsIndexContent();

}  // namespace korvath::datagen
