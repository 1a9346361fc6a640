/*
 * Writes the print page, or any print-window drawing, as a one-page PDF. It hands a painting
 * callback to writeWholePdf, which owns the temporary file, the checks and the final rename.
 */
#include "paint/print_pdf.h"

#include <QPainter>

#include "data/printer_settings.h"
#include "paint/pdf_file.h"
#include "paint/qt_printer.h"
#include "print/printing.h"

namespace korvath {

std::optional<std::string> writePrintWindowPdf(const std::filesystem::path& file, const std::string& documentName,
                                               const std::function<void(DrawingSurface& page)>& draw,
                                               std::optional<std::time_t> creationDate) {
  // The target is the writer's whole page in its own pixels, and the writer's resolution goes
  // along with it, so the print window is placed as on a printer. paintPrintWindow's result
  // becomes writeWholePdf's painted flag.
  return writeWholePdf(file, {documentName, 1200, creationDate}, [&](QPdfWriter& writer) {
    return paintPrintWindow(writer, QRectF(0, 0, writer.width(), writer.height()), writer.resolution(), draw);
  });
}

std::optional<std::string> writePrintPagePdf(const std::filesystem::path& file, CurrentSupport& support,
                                             ReferenceLists& references, UserInterface& ui, std::string dateTime,
                                             std::optional<std::time_t> creationDate) {
  // The print context needs printer settings; a default-constructed set fills that place here.
  PrinterSettings unused;
  PrintContext context{support, unused, references, ui, std::move(dateTime)};
  // The record's output drawing number becomes the PDF's title.
  return writePrintWindowPdf(file, support.outputDrawingNumber,
                             [&](DrawingSurface& page) { ComposePrintPage(page, false, context); }, creationDate);
}

}  // namespace korvath
