#pragma once
// Pick lists: one small picture per variant in the variant cells of the
// sheet's right-hand column, with the variant's letter under it.
#include <string>
#include <vector>

#include "drawing_canvas.h"

namespace korvath::datagen {

// The pick list of a drawing folder; `request.letter` is ignored, `letters`
// are the variants the catalogue uses.
std::string pickListDxf(const DrawingRequest& request, const std::vector<char>& letters);

}  // namespace korvath::datagen
