/*
 * Looks up the nominal size behind a series' standard. Each series is mapped to a catalogue size
 * list, and the standard is mapped to a position in that list through pick, which returns an empty
 * string for a standard outside 1..size.
 */
#include "series_sizes.h"

#include "catalogue/size_lists.h"

namespace korvath::datagen {
namespace {

using Sizes = sizes::SizeList;
using sizes::kClamp5;
using sizes::kS12;
using sizes::kS13;
using sizes::kS16;
using sizes::kU10;
using sizes::kU21;
// Series 58 takes only the first four vessel guide sizes, because its standards 5 to 8 are
// borrowed from series 55 and 53 in borrowedStandards.
const Sizes kVesselGuide1(sizes::kVesselGuide.begin(), sizes::kVesselGuide.begin() + 4);
const Sizes& kVesselGuide2 = sizes::kVesselGuide;

std::string pick(const Sizes& sizes, int standard) {
  return standard >= 1 && standard <= static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(standard - 1)]
                                                                     : std::string();
}

}  // namespace

std::string standardPipeSize(int series, int standard) {
  if (series >= 1 && series <= 3) return pick(kS16, standard);
  // Shoe series give three heights per pipe size, so standards 1-3 share the first size. Standard
  // 7 maps to (7-1)/3+1 = 3, the third size, and shoeHeight picks the lowest height for it.
  if (series >= 4 && series <= 19) return pick(kS16, (standard - 1) / 3 + 1);
  if (series >= 21 && series <= 27) return pick(kS13, standard);
  if (series == 28 || series == 29) return pick(kU21, standard);
  if (series == 30 || series == 31) return pick(kU10, standard);
  if (series == 32 || series == 33) return pick(kClamp5, standard);
  if (series == 48) return pick(kS12, standard);
  if (series == 49 || series == 50) return reliefValveSizes(standard).second;
  if (series >= 51 && series <= 53) return pick(kS16, standard);
  if (series == 58) return pick(kVesselGuide1, standard);
  if (series == 59) return pick(kVesselGuide2, standard);
  // Any standard other than 1, including out-of-range ones, gives "6".
  if (series == 62) return standard == 1 ? "2" : "6";
  return {};
}

int shoeHeight(int series, int standard) {
  static const int kLow[] = {100, 150, 200};
  static const int kCold[] = {200, 250, 300};
  bool cold = (series >= 10 && series <= 13) || series == 18 || series == 19;
  return (cold ? kCold : kLow)[(standard - 1) % 3];
}

std::pair<std::string, std::string> reliefValveSizes(int standard) {
  return standard >= 1 && standard <= 10 ? sizes::kP10[static_cast<std::size_t>(standard - 1)]
                                         : std::pair<std::string, std::string>{};
}

std::string hangerLugThread(int standard) {
  return pick(sizes::kM7, standard);
}

}  // namespace korvath::datagen
