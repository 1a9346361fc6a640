#pragma once
// The common page border (GENSETS/ActiveBorder.dxf): a portrait frame in the
// page coordinates of the quick view and the print page, the material table
// at the top and the title block at the bottom, with the field texts that the
// pages and the export fill in. Every main drawing carries one placeholder
// per border line and per border text, so the export can copy the border in.
#include <string>
#include <vector>

#include "dxf_writer.h"

namespace korvath::datagen {

struct BorderText {
  double x, y;
  std::string text;
};

struct PageBorder {
  std::vector<DxfLine> lines;  // every x1 > 0, in file order
  std::vector<BorderText> texts;
};

const PageBorder& pageBorder();

// The border file itself.
std::string pageBorderDxf();

// The export placeholders of a main drawing: border line placeholders at
// x = -200 (colour 5, length n for border line n), "BORDERDATA" n texts and
// one "DATA" k text per dimension marker already in the drawing, aligned at
// that marker; all placed where no drawing surface shows them.
void addExportPlaceholders(DxfDocument& doc);

}  // namespace korvath::datagen
