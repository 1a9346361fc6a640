#include "series_sizes.h"

namespace korvath::datagen {
namespace {

using Sizes = std::vector<std::string>;
const Sizes kS16 = {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24", "28", "30", "32", "36"};
const Sizes kS13 = {"1.5", "2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24"};
const Sizes kU21 = {"1/2", "3/4", "1", "1.25", "1.5", "2", "2.5", "3", "3.5", "4", "5",
                    "6", "8", "10", "12", "14", "16", "18", "20", "22", "24"};
const Sizes kU10 = {"1/2", "3/4", "1", "1.25", "1.5", "2", "3", "4", "6", "8"};
const Sizes kS12 = {"2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24"};
const Sizes kClamp5 = {"2", "3", "4", "6", "8"};
const Sizes kVesselGuide1 = {"1.5", "2", "3", "4"};
const Sizes kVesselGuide2 = {"1.5", "2", "3", "4", "6", "8"};

std::string pick(const Sizes& sizes, int standard) {
  return standard >= 1 && standard <= static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(standard - 1)]
                                                                     : std::string();
}

}  // namespace

std::string standardPipeSize(int series, int standard) {
  if (series >= 1 && series <= 3) return pick(kS16, standard);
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
  static const std::pair<std::string, std::string> kP10[] = {
      {"1", "2"}, {"1.5", "2"}, {"1.5", "2.5"}, {"1.5", "3"}, {"2", "3"},
      {"3", "4"}, {"3", "6"},   {"4", "6"},     {"6", "8"},   {"8", "10"}};
  return standard >= 1 && standard <= 10 ? kP10[standard - 1] : std::pair<std::string, std::string>{};
}

std::string hangerLugThread(int standard) {
  return pick({"M12", "M16", "M20", "M24", "M30", "M36", "M42"}, standard);
}

}  // namespace korvath::datagen
