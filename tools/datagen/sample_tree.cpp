#include "generator.h"

namespace korvath::datagen {

bool writeSampleTree(const std::filesystem::path& dataFolder) {
  std::filesystem::create_directories(dataFolder);
  return true;
}

}  // namespace korvath::datagen
