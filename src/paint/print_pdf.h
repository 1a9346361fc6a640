#pragma once
// The print page as a one-page vector PDF with real text: the same page the
// printer receives, for tools that write it to a file and for printing to a
// PDF file where no printer is installed. The file is put in place only when
// whole (see pdf_file.h).
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/reference_lists.h"
#include "drawing/drawing_surface.h"
#include "ground/current_support.h"
#include "ground/user_interface.h"

namespace korvath {

// The print window drawn by `draw` on one A4 portrait page, placed as a
// printer places it. Nothing when written; otherwise why not.
std::optional<std::string> writePrintWindowPdf(const std::filesystem::path& file, const std::string& documentName,
                                               const std::function<void(DrawingSurface& page)>& draw,
                                               std::optional<std::time_t> creationDate = std::nullopt);

// Composes the print page of the current record (parts table loaded, title
// block filled) and writes it to `file`. Nothing when written; otherwise why
// not. The drawing-number counter does not move.
std::optional<std::string> writePrintPagePdf(const std::filesystem::path& file, CurrentSupport& support,
                                             ReferenceLists& references, UserInterface& ui, std::string dateTime,
                                             std::optional<std::time_t> creationDate = std::nullopt);

}  // namespace korvath
