#include "generator.h"

namespace korvath::datagen {

bool writeSampleDrawings(const std::filesystem::path&) { return true; }

}  // namespace korvath::datagen
