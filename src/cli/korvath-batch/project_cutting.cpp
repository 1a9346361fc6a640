/*
 * Produces the cutting output of a project run. The cuts of the drawn supports are planned, the
 * plan is written as CutPlan.csv in the output folder, and when the plan has any sections it is
 * also drawn as landscape cutting pages into a PDF in the staging folder. A failed CSV write is
 * kept as a message in notWritten, and a file that was not written stays unset in the result.
 * cuttingSheet turns the same plan into a workbook sheet, and printCuttingProblems reports the
 * plan's problems on a stream.
 */
#include "project_cutting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <ostream>

#include "batch_command.h"
#include "cutting/cutting_page.h"
#include "ground/file_io.h"
#include "paint/pdf_file.h"
#include "paint/qpainter_surface.h"
#include "parts/report_parts.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

constexpr int kResolution = 1200;
constexpr const char* kPagesFile = "cutting-plan.pdf";

}  // namespace

ProjectCutting produceProjectCutting(const std::vector<DrawnSupport>& supports, const CuttingInputs& inputs,
                                     const fs::path& folder, const fs::path& staging, UserInterface& ui,
                                     const RunStamp& stamp) {
  ProjectCutting cutting;
  const PathFinder pathFinder = LoadPathFinder(inputs.base, ui);
  cutting.plan = PlanProjectCuts(supports, pathFinder, inputs.base, inputs.units, inputs.drawnLengths, ui);
  const fs::path csv = folder / "CutPlan.csv";
  // The CSV is written even for an empty plan, and a failure here does not stop the PDF.
  if (const std::error_code error = writeFileReplacing(csv, cutPlanCsv(cutting.plan)))
    cutting.notWritten.push_back(csv.string() + " not written: " + error.message());
  else
    cutting.csv = csv;
  // A plan without sections gets no PDF, so pages stays unset.
  if (cutting.plan.sections.empty()) return cutting;
  const fs::path pages = staging / kPagesFile;
  if (writeCuttingPdf(pages, cutting.plan, inputs.units, ui, stamp)) cutting.pages = pages;
  return cutting;
}

WorkbookSheet cuttingSheet(const CutPlan& plan) {
  WorkbookSheet sheet{"Cutting", {"BAR", "SECTION", "ID", "STOCK LENGTH", "POSITION", "LENGTH", "MARK"}, {}, {0, 3, 4, 5}};
  for (const SectionCutPlan& section : plan.sections)
    for (std::size_t b = 0; b < section.bars.size(); ++b) {
      const PlannedBar& bar = section.bars[b];
      // Captures b and bar, so each row names its bar by a 1-based number.
      const auto row = [&](std::size_t position, double length, std::string mark) {
        sheet.rows.push_back({std::to_string(b + 1), section.section, section.materialId, lengthText(bar.stockLength),
                              std::to_string(position), lengthText(length), std::move(mark)});
      };
      // bar.pieces holds indices into section.pieces, not the pieces themselves.
      for (std::size_t p = 0; p < bar.pieces.size(); ++p)
        row(p + 1, section.pieces[bar.pieces[p]].length, section.pieces[bar.pieces[p]].mark);
      // The offcut takes the position after the last piece: a bar with 3 pieces gets its offcut
      // row at position 4, marked REMNANT or SCRAP.
      row(bar.pieces.size() + 1, bar.offcut, bar.remnant ? "REMNANT" : "SCRAP");
    }
  // The summary in the sheet's seven columns: the bound with its result, the waste with the remnants.
  const std::vector<std::vector<std::string>> summary = summaryTable(plan);
  for (std::size_t r = 0; r < summary.size(); ++r) {
    const std::vector<std::string>& row = summary[r];
    // Each summary row is read up to index 9, and index 5 is not used. The first row joins its
    // pairs with " / ", while later rows label them.
    if (r == 0) {
      sheet.foot.push_back({row[0], row[1], row[2], row[3], row[4], row[6] + " / " + row[7], row[8] + " / " + row[9]});
      continue;
    }
    sheet.foot.push_back({row[0], row[1], row[2], row[3], row[4], row[6] + ": " + row[7],
                          row[8] + " % waste; " + row[9] + " kept"});
  }
  return sheet;
}

bool writeCuttingPdf(const fs::path& file, const CutPlan& plan, UnitSystem units, UserInterface& ui,
                     const RunStamp& stamp) {
  const std::optional<std::string> problem =
      writeWholePdf(file, {file.stem().string(), kResolution, stamp.when}, [&](QPdfWriter& writer) {
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        if (!painter.isActive()) return false;
        const QRectF paper(0, 0, writer.width(), writer.height());
        bool pagesAdded = true;
        bool first = true;
        for (const SectionCutPlan& section : plan.sections)
          for (std::size_t page = 0; page < cuttingPagesOf(section); ++page) {
            // A new page is started before every page but the first. A failed newPage is
            // remembered, but drawing goes on.
            if (!first) pagesAdded = pagesAdded && writer.newPage();
            first = false;
            // Scales points to device units: at 1200 dpi this is 1200 / 72 ≈ 16.67 units per
            // point.
            QPainterSurface surface(painter, paper, writer.resolution() / 72.0);
            ComposeCuttingPage(surface, section, units, page);
          }
        // The PDF counts as written only if the painter ends cleanly and every new page succeeded.
        return painter.end() && pagesAdded;
      });
  // Any failure is shown as an error message, and returning false leaves the caller's pages path
  // unset.
  if (problem) {
    ui.showMessage({"The PDF file " + file.string() + " could not be written: " + *problem, "Error",
                    MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
  }
  return true;
}

void printCuttingProblems(std::ostream& out, const CutPlan& plan) {
  // Writes one line per problem, prefixed by the program name and its source.
  for (const CutProblem& problem : plan.problems)
    out << kProgram << ": cutting: " << problem.source << ": " << problem.text << "\n";
}

}  // namespace korvath::batch
