#pragma once
// The cutting plan of a project run: the pieces of the drawings in the
// folder planned on the stock of StockLengths.csv, written as CutPlan.csv,
// a "Cutting" sheet of the workbook and a page per section (more for many
// bars) put after the drawings in project.pdf.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cutting/cut_plan.h"
#include "ground/unit_system.h"
#include "ground/user_interface.h"
#include "project_pdf.h"
#include "project_workbook.h"
#include "reports/cut_pieces.h"

namespace korvath::batch {

struct ProjectCutting {
  CutPlan plan;
  std::optional<std::filesystem::path> csv;    // CutPlan.csv when written
  std::optional<std::filesystem::path> pages;  // the plan's pages, to follow the drawings
  std::vector<std::string> notWritten;         // a file that could not be written, and why
};

struct CuttingInputs {
  std::filesystem::path base;
  UnitSystem units = UnitSystem::Metric;
  DrawnLengthsPort* drawnLengths = nullptr;
};

// Plans the supports, writes CutPlan.csv into `folder` and the pages into
// `staging` (when there is a section to show).
ProjectCutting produceProjectCutting(const std::vector<DrawnSupport>& supports, const CuttingInputs& inputs,
                                     const std::filesystem::path& folder, const std::filesystem::path& staging,
                                     UserInterface& ui, const RunStamp& stamp);

// The workbook's "Cutting" sheet: one row a piece or offcut as CutPlan.csv,
// the numbers as numbers, and the summary of each section at its foot.
WorkbookSheet cuttingSheet(const CutPlan& plan);

// The cutting pages as a PDF file. False when it could not be written (said through ui).
bool writeCuttingPdf(const std::filesystem::path& file, const CutPlan& plan, UnitSystem units, UserInterface& ui,
                     const RunStamp& stamp);

// The plan's problem lines: "korvath-batch: cutting: item 3 PS-...: ...".
void printCuttingProblems(std::ostream& out, const CutPlan& plan);

}  // namespace korvath::batch
