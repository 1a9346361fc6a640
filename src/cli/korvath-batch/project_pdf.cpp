/*
 * Paints the run's PDF files through Qt: one drawing's print page, and the landscape cover that
 * lists the register in a table with its foot texts. Both go through writeThroughQt, which hands
 * the painting callback to writeWholePdf with the file's stem, the 1200 resolution and the run's
 * time, and turns any problem into one error message through ui. The cover's column widths are
 * measured once from its fonts and reused on every cover page. Each page then shows up to
 * kCoverLinesPerPage lines, starting at its own offset.
 */
#include "project_pdf.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <cstdio>
#include <functional>
#include <system_error>

#include "data/printer_settings.h"
#include "data/reference_lists.h"
#include "paint/fonts.h"
#include "paint/pdf_file.h"
#include "print/printing.h"
#include "paint/qt_printer.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

// The resolution of the printer's high-resolution PDFs, so the pages match the page command's.
constexpr int kResolution = 1200;

// Qt paints the document into a file put in place only when whole, dated
// with the run's moment.
bool writeThroughQt(const fs::path& file, const RunStamp& stamp, UserInterface& ui,
                    const std::function<bool(QPdfWriter& writer)>& paint) {
  // writeWholePdf gives back a problem text when the file could not be written; stamp.when becomes
  // the PDF's creation date.
  if (const std::optional<std::string> problem =
          writeWholePdf(file, {file.stem().string(), kResolution, stamp.when}, paint)) {
    ui.showMessage({"The PDF file " + file.string() + " could not be written: " + *problem, "Error",
                    MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
  }
  return true;
}

// The page in device pixels at the writer's resolution, with its origin at the top-left corner.
QRectF paperOf(const QPdfWriter& writer) { return QRectF(0, 0, writer.width(), writer.height()); }

// One print page of the record with the painter active on the writer.
void paintPage(QPainter& painter, const QPdfWriter& writer, const CurrentSupport& record, UserInterface& ui,
               const RunStamp& stamp) {
  // The page reads the parts list into the record; each page works on a copy of its own.
  CurrentSupport support = record;
  // Each page gets its own default reference lists and printer settings; only the date text is
  // taken from the run's stamp.
  ReferenceLists references;
  PrinterSettings unused;
  PrintContext context{support, unused, references, ui, stamp.dateTime};
  paintPrintWindow(painter, paperOf(writer), writer.resolution(),
                   [&](DrawingSurface& page) { ComposePrintPage(page, false, context); });
}

// The table's text: small enough for a drawing number, its revision, status,
// date, support number and two masses beside the title.
constexpr double kCoverPoints = 8;

// Device pixels per millimetre: at 1200 dpi, 1200 / 25.4 is about 47.2.
double millimetre(const QPdfWriter& writer) { return writer.resolution() / 25.4; }
QRectF coverArea(const QPdfWriter& writer) {
  const double mm = millimetre(writer);
  return paperOf(writer).adjusted(20 * mm, 12 * mm, -20 * mm, -12 * mm);
}
// Points become pixels at 72 points an inch: at 1200 dpi one point is about 16.7 pixels, so 8
// points is about 133.
QFont coverFont(const QPdfWriter& writer, bool bold) {
  return drawingFont("Verdana", kCoverPoints, bold, writer.resolution() / 72.0);
}
// The length is passed explicitly, so the string_view need not end in a NUL.
QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every column as wide as its widest text, the stretching one (the title) the rest.
std::vector<double> coverWidths(const QPdfWriter& writer, const RegisterTable& cover) {
  // Measured on the writer as paint device, so the widths come out in its pixels and match what is
  // painted.
  const QFontMetricsF headings(coverFont(writer, true), &writer);
  const QFontMetricsF cells(coverFont(writer, false), &writer);
  // A millimetre each side of the text, and half of one spare so that a text never just misses its room.
  const double padding = 2.5 * millimetre(writer);
  std::vector<double> widths;
  // Headings are measured in bold, cells in plain; cells beyond the column count are ignored.
  for (const RegisterColumn& column : cover.columns) widths.push_back(headings.horizontalAdvance(qtText(column.heading)));
  for (const std::vector<std::string>& row : cover.rows)
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], cells.horizontalAdvance(qtText(row[c])));
  double others = 0;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    widths[c] += padding;
    if (!cover.columns[c].stretches) others += widths[c];
  }
  for (std::size_t c = 0; c < widths.size(); ++c)
    if (cover.columns[c].stretches) widths[c] = std::max(coverArea(writer).width() - others, padding);
  return widths;
}

void paintCover(QPainter& painter, const QPdfWriter& writer, const std::string& heading, const Cover& cover,
                const std::vector<double>& widths, std::size_t first, std::size_t pageNumber, std::size_t pageCount) {
  const RegisterTable& table = cover.table;
  const double pixelsPerPoint = writer.resolution() / 72.0;
  const double mm = millimetre(writer);
  const QRectF area = coverArea(writer);
  painter.setPen(Qt::black);

  const QFont title = drawingFont("Verdana", 14, true, pixelsPerPoint);
  painter.setFont(title);
  double y = area.top() + QFontMetricsF(title, &writer).ascent();
  QString headingText = QString::fromStdString(heading);
  // The page count is added only when the cover runs over several pages, e.g. " (2/3)".
  if (pageCount > 1) headingText += QString(" (%1/%2)").arg(pageNumber).arg(pageCount);
  painter.drawText(QPointF(area.left(), y),
                   QFontMetricsF(title, &writer).elidedText(headingText, Qt::ElideRight, area.width()));
  y += 10 * mm;

  const QFont bold = coverFont(writer, true);
  const QFont plain = coverFont(writer, false);
  // The space under the title is split into equal rows: one for the headings and
  // kCoverLinesPerPage for lines, so a full page fills the area.
  const double rowHeight = (area.bottom() - y) / static_cast<double>(kCoverLinesPerPage + 1);
  // Generic, so it takes both the string_view headings and the string rows; each cell is inset a
  // millimetre on either side and cut with an ellipsis to fit.
  const auto drawRow = [&](const auto& cells, const QFont& font) {
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    double x = area.left();
    for (std::size_t c = 0; c < table.columns.size() && c < cells.size(); ++c) {
      const QRectF cell(x + mm, y, widths[c] - 2 * mm, rowHeight);
      const QString text = metrics.elidedText(qtText(cells[c]), Qt::ElideRight, cell.width());
      painter.drawText(cell, Qt::AlignVCenter | (table.columns[c].rightAligned ? Qt::AlignRight : Qt::AlignLeft), text);
      x += widths[c];
    }
    y += rowHeight;
  };
  std::vector<std::string_view> headings;
  for (const RegisterColumn& column : table.columns) headings.push_back(column.heading);
  drawRow(headings, bold);
  painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  const std::vector<std::vector<std::string>>& lines = table.rows;
  // Table rows and foot texts are counted as one run of lines. For example, with 50 rows and 2
  // foot texts, page 2 starts at 48 and draws rows 48 and 49, then both foot texts.
  const std::size_t last = std::min(lines.size() + cover.foot.size(), first + kCoverLinesPerPage);
  for (std::size_t i = first; i < last; ++i) {
    if (i < lines.size()) {
      drawRow(lines[i], plain);
      continue;
    }
    // The foot runs across the page under the last line.
    if (i == lines.size()) painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setFont(bold);
    // A foot text spans the whole width instead of following the columns.
    const QRectF row(area.left() + mm, y, area.width() - 2 * mm, rowHeight);
    painter.drawText(row, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(bold, &writer).elidedText(qtText(cover.foot[i - lines.size()]),
                                                             Qt::ElideRight, row.width()));
    y += rowHeight;
  }
}

}  // namespace

bool writePagePdf(const fs::path& file, const CurrentSupport& support, UserInterface& ui, const RunStamp& stamp) {
  return writeThroughQt(file, stamp, ui, [&](QPdfWriter& writer) {
    QPainter painter(&writer);
    // A painter that cannot begin on the writer makes the write fail; so does one that fails to
    // end.
    if (!painter.isActive()) return false;
    paintPage(painter, writer, support, ui, stamp);
    return painter.end();
  });
}

bool writeCoverPdf(const fs::path& file, const std::string& heading, const Cover& cover, UserInterface& ui,
                   const RunStamp& stamp) {
  return writeThroughQt(file, stamp, ui, [&](QPdfWriter& writer) {
    // Set before the painter begins on the writer, so that the first page is already landscape.
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    if (!painter.isActive()) return false;
    const std::size_t rows = cover.table.rows.size() + cover.foot.size();
    // Ceiling division, with at least one page when there are no lines: 0 lines give 1 page, 48
    // give 1, 49 give 2.
    const std::size_t coverPages = std::max<std::size_t>(1, (rows + kCoverLinesPerPage - 1) / kCoverLinesPerPage);
    bool newPage = true;
    const std::vector<double> widths = coverWidths(writer, cover.table);
    for (std::size_t p = 0; p < coverPages; ++p) {
      // Once a new page fails, no further one is asked for; the remaining pages are still painted,
      // and the result reports the failure.
      if (p > 0) newPage = newPage && writer.newPage();
      paintCover(painter, writer, heading, cover, widths, p * kCoverLinesPerPage, p + 1, coverPages);
    }
    return painter.end() && newPage;
  });
}

}  // namespace korvath::batch
