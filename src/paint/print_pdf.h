#pragma once
// The print page of the current record as a one-page vector PDF with real
// text: the same page the printer receives, for tools that write it to a file.
#include <filesystem>
#include <string>

#include "ground/current_support.h"
#include "ground/user_interface.h"
#include "data/reference_lists.h"

namespace korvath {

// Composes the print page of the current record (parts table loaded, title
// block filled) and writes it to `file`. Returns false when the file could
// not be written; the drawing-number counter does not move.
bool writePrintPagePdf(const std::filesystem::path& file, CurrentSupport& support, ReferenceLists& references,
                       UserInterface& ui, std::string dateTime);

}  // namespace korvath
