#pragma once
// The nominal sizes behind the catalogue's titles, per series and standard.
#include <string>
#include <utility>
#include <vector>

namespace korvath::datagen {

// The pipe size of a sized standard ("2", "1/2", "1.25"); empty for series
// whose titles carry no pipe size (frames, cantilevers, hanger lugs).
std::string standardPipeSize(int series, int standard);
// Shoe height of a 48-standard shoe series (100/150/200 or 200/250/300).
int shoeHeight(int series, int standard);
// Relief valve inlet and outlet sizes (series 49, 50).
std::pair<std::string, std::string> reliefValveSizes(int standard);
// Hanger lug rod thread of series 60, 61 ("M12").
std::string hangerLugThread(int standard);

}  // namespace korvath::datagen
