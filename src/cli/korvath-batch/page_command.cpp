/*
 * Declares the "page" command as a DrawingOutput description and hands it to runDrawingOutput,
 * which does the shared parsing and set-up and then calls writePdf to write one drawing's print
 * page. Title-block texts are passed through as UTF-8 and never refused.
 */
#include "page_command.h"

#include "batch_command.h"
#include "drawing/title_block.h"
#include "drawing_output.h"
#include "paint/print_pdf.h"

namespace korvath::batch {
namespace {

// The page draws its texts from UTF-8, as the desktop dialog's boxes hand them over.
std::optional<std::string> titleBlockText(const QString& text) { return text.toStdString(); }

std::optional<std::string> writePdf(Session& session, const std::filesystem::path& file) {
  // The moment is read once, so that the page's printed date text and the PDF's own time are the
  // same moment.
  const std::time_t when = runMoment();
  return writePrintPagePdf(file, session.support, session.references, session.ui, dateTimeText(when), when);
}

constexpr DrawingOutput kPage{
    "page",
    "DRAWING --out FILE.pdf [options]",
    "Writes the print page of drawing DRAWING (PS-ss-nn-V) of the catalogue to FILE.pdf, one portrait page\n"
    "of vector drawing and real text, as QUICK VIEW and Print show and print it: the drawing is set up,\n"
    "the output fields take the values the output options dialog proposes, changed by the options given,\n"
    "and the page shows the main drawing with its dimensions, title block and material table filled in.\n"
    "An existing FILE.pdf is replaced. The date and time on the page and the PDF's are now, or\n"
    "SOURCE_DATE_EPOCH when set. Prints the path written.",
    "FILE.pdf",
    "PDF",
    OutputAction::QuickViewAndPrint,
    titleBlockText,
    "Unicode",
    writePdf,
};

}  // namespace

int runPage(const QStringList& arguments) { return runDrawingOutput(kPage, arguments); }

}  // namespace korvath::batch
