#pragma once
// The size lists behind the catalogue's titles, in standard-number order. The
// catalogue builds its titles from them and the sample-data generator its
// dimensions, so both read the same lists.
#include <string>
#include <utility>
#include <vector>

namespace korvath::sizes {

using SizeList = std::vector<std::string>;

// Pipe sizes in inches.
inline const SizeList kS16 = {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24", "28", "30", "32", "36"};
inline const SizeList kS13 = {"1.5", "2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24"};
inline const SizeList kU21 = {"1/2", "3/4", "1", "1.25", "1.5", "2", "2.5", "3", "3.5", "4", "5",
                              "6", "8", "10", "12", "14", "16", "18", "20", "22", "24"};
inline const SizeList kU10 = {"1/2", "3/4", "1", "1.25", "1.5", "2", "3", "4", "6", "8"};
inline const SizeList kS12 = {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24"};
inline const SizeList kClamp5 = {"2", "3", "4", "6", "8"};
// Vessel vertical line guides (type 1 uses the first four).
inline const SizeList kVesselGuide = {"1.5", "2", "3", "4", "6", "8"};
// Relief valve brackets: inlet and outlet pipe sizes.
inline const std::vector<std::pair<std::string, std::string>> kP10 = {
    {"1", "2"}, {"1.5", "2"}, {"1.5", "2.5"}, {"1.5", "3"}, {"2", "3"},
    {"3", "4"}, {"3", "6"},   {"4", "6"},     {"6", "8"},   {"8", "10"}};
// Hanger lug rod threads.
inline const SizeList kM7 = {"M12", "M16", "M20", "M24", "M30", "M36", "M42"};

}  // namespace korvath::sizes
