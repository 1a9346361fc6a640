#pragma once
// A printed page's margins as a user measures them: the PDF rasterised by
// pdftoppm and the drawing's box found by ImageMagick's trim.
#include <filesystem>
#include <optional>
#include <string>

#include "test_support.h"

namespace korvath::testing {

// Millimetres from each edge of the paper to the nearest ink.
struct PageMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The first page's margins, or nothing (the reason in `why`) when a tool is
// missing or fails; its pictures are written in the scratch folder.
std::optional<PageMargins> measurePageMargins(const std::filesystem::path& pdf, const ScratchFolder& scratch,
                                              std::string& why);

// What is wrong with a page's place on the paper, empty when nothing: left
// and right within 2 mm of each other, top and bottom likewise, none under
// 5 mm (less the raster's one pixel, which a line only touching counts whole).
std::string marginsProblem(const PageMargins& margins);

}  // namespace korvath::testing
