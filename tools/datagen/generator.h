#pragma once
// The sample catalogue generator: writes a complete DATA tree from the
// catalogue table, deterministically (same input, same bytes).
#include <filesystem>

namespace korvath::datagen {

// Both write into the DATA folder under baseFolder, with the paths of the
// data-tree module.
// DATA_Metric, DATA_Inches (databases, settings files, parts lists) and
// GENSETS (lists, settings, reference files, documents).
bool writeSampleTree(const std::filesystem::path& baseFolder);
// Main drawings and pick lists of both unit trees, and GENSETS/ActiveBorder.dxf.
bool writeSampleDrawings(const std::filesystem::path& baseFolder);

}  // namespace korvath::datagen
