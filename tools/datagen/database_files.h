#pragma once
// The text of a series database file PS-ss-01.csv.
#include <string>

#include "ground/unit_system.h"

namespace korvath::datagen {

// First line: the column count N and the labels 2..N, each number after one
// blank, as the loader's propagation writes it; then the title row and one row
// per standard, cells unquoted, lines ended by CR LF. Written so, a sibling
// file is byte for byte what loading its master rewrites it to.
std::string seriesDatabaseContent(int series, UnitSystem units);

}  // namespace korvath::datagen
