#pragma once
// UnitMasses.csv: the mass of one unit of every material line of the sample
// catalogue, in both trees, from engineering tables. Plates and flats weigh
// what their sizes and the steel's density give, and beams, columns and
// channels what their names say, so the file holds rows only for the rest.
#include <string>

namespace korvath::datagen {

std::string unitMassesContent();

}  // namespace korvath::datagen
