#pragma once
// The sector settings files the tree ships for every series, standard and
// drawing, so that the first visit to any drawing finds its file.
#include <string>

#include "ground/unit_system.h"

namespace korvath::datagen {

// PS-ss.set and PS-ss-nn.set: the one drawing number last shown there.
std::string drawingNumberSetting(const std::string& drawingNumber);
// PS-ss-nn-V.set: the 40 lines SaveSettings writes, with the standard's row
// in its series database (standard nn is row nn + 1, so the row index is nn).
std::string perDrawingSetting(const std::string& drawingNumber, int standard, UnitSystem units);

}  // namespace korvath::datagen
