#pragma once
// StockLengths.csv: how every linear material (counted in MTRS or FT) of
// the sample catalogue is bought and cut, in both trees: one row a material
// ID for every size.
#include <string>

namespace korvath::datagen {

std::string stockLengthsContent();

}  // namespace korvath::datagen
