#pragma once
// Parts lists PS-ss-nn-V-PartsList.csv and the master materials index that
// orders their lines. Every material ID a parts list uses is in the index.
#include <string>

#include "ground/unit_system.h"

namespace korvath::datagen {

// The parts list of the standard (series, standard) in variant `letter`:
// a title line and one line of eight values per material.
std::string partsListContent(int series, int standard, char letter, UnitSystem units);

// MasterMaterialsIndex.csv: material ID, group, kind of quantity, material standard.
std::string masterMaterialsIndexContent();

}  // namespace korvath::datagen
