// korvath-batch page: print pages written as PDF files and read back with
// poppler (pdfinfo, pdftotext). What each page must show is worked out with
// the core on the same tree: the dispatch, the output options, every
// dimension marker's value and the material table's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/session.h"
#include "batch_tool.h"
#include "catalogue/catalogue_table.h"
#include "drawing/dxf_reader.h"
#include "drawing/title_block.h"
#include "export/output_options.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "page_margins.h"
#include "print/page_output.h"
#include "recording_user_interface.h"
#include "units/dimension_values.h"
#include "units/text_conversions.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::BatchToolTest;
using testing::runProgram;
using testing::runTool;
using testing::ToolRun;

// One page to write: the drawing and what the command line changes in the
// output options dialog (an empty text leaves the proposal).
struct PageCase {
  std::string drawing;
  UnitSystem units = UnitSystem::Metric;
  std::string l{}, h{}, l1{}, l2{}, qty{}, drawingNumber{}, note{};
};

std::vector<std::string> argumentsOf(const PageCase& page) {
  std::vector<std::string> arguments = {"--units", std::string(unitSystemText(page.units))};
  for (const auto& [option, value] :
       {std::pair{"--L", &page.l}, {"--H", &page.h}, {"--L1", &page.l1}, {"--L2", &page.l2}, {"--qty", &page.qty},
        {"--drawing-no", &page.drawingNumber}, {"--note", &page.note}})
    if (!value->empty()) arguments.insert(arguments.end(), {option, *value});
  return arguments;
}

// A text that shows on a page, and what it is.
struct Shown {
  std::string what;
  std::string text;
};

// What the page of the case shows, from the core on the tree under base:
// the title-block fields, each dimension value of the main drawing and each
// material cell. Empty values show nothing and are left out.
std::vector<Shown> expectedTexts(const PageCase& page, const fs::path& base) {
  RecordingUserInterface ui;
  Session session(ui);
  CurrentSupport& support = session.support;
  support.baseFolder = base;
  support.unitSystem = page.units;
  support.drawingNumber = page.drawing;
  DispatchStandard(session);
  EXPECT_TRUE(ui.messages.empty()) << page.drawing << ": " << ui.texts().front();
  OutputOptionsModel options(support, OutputAction::QuickViewAndPrint);
  for (const auto& [box, value] :
       {std::pair{&options.l, &page.l}, {&options.h, &page.h}, {&options.l1, &page.l1}, {&options.l2, &page.l2}})
    if (!value->empty()) box->text = *value;
  if (!page.qty.empty()) options.numberOff = page.qty;
  if (!page.drawingNumber.empty()) options.drawingNumber = page.drawingNumber;
  if (!page.note.empty()) options.customNote = page.note;
  options.Continue(support, ui);

  std::vector<Shown> shown = {{"support number", page.drawing},
                              {"drawing number", support.outputDrawingNumber},
                              {"title", TitleBlockField("TITLE", support, MaterialTable(), "")},
                              {"number off", support.supportQuantity},
                              {"note", support.customNote}};
  const DrawingTables drawing =
      readDrawingFile(readWholeFile(mainDrawingPath(support).value_or(""), FileKind::Drawing).value_or("")).tables;
  for (const DxfLineRecord& line : drawing.lines)
    if (line.colour == kColourMarker)
      shown.push_back({"dimension value",
                       InchMarksForPage(SubstituteChosenLengths(
                                            DimensionText(support, MarkerColumn(line.x1, line.x2)), support),
                                        support.unitSystem)});
  const MaterialTable material =
      pageInputsFor(SurfaceKind::PrintPage, support, session.references, false, "", ui).material;
  for (int row = 1; row <= MaterialTable::kRows; ++row)
    for (int column = 1; column <= MaterialTable::kColumns; ++column)
      shown.push_back({"material cell " + std::to_string(row) + "," + std::to_string(column),
                       TitleBlockField("MAT" + std::to_string(row) + "_" + std::to_string(column), support,
                                       material, "")});
  EXPECT_TRUE(ui.messages.empty()) << page.drawing << ": " << ui.texts().front();
  std::erase_if(shown, [](const Shown& s) { return trimBlanks(s.text).empty(); });
  return shown;
}

// pdftotext breaks and joins words as it lays the page out: texts are compared without their blanks.
std::string withoutBlanks(std::string text) {
  std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
  return text;
}

const std::regex kPlaceholder(R"(DATA\d|MAT\d+_\d|BORDERDATA|NUMBER_OFF|DRAWING_NO|SUPPORT_NO|DATE/TIME|CUSTOM_NOTE)");

class KorvathBatchPage : public BatchToolTest {
 protected:
  // Writes the page and checks it: one portrait page whose text holds every
  // expected text and no placeholder. dataArguments choose the tree the tool
  // works on; base is the same tree for the core.
  void checkPage(const PageCase& page, const std::vector<std::string>& dataArguments, const fs::path& base) {
    const std::string run = std::string(unitSystemText(page.units)) + " " + page.drawing;
    SCOPED_TRACE(run);
    const fs::path pdf = out("page.pdf");
    fs::remove(pdf);
    std::vector<std::string> arguments = {"page", page.drawing, "--out", pdf.string()};
    arguments.insert(arguments.end(), dataArguments.begin(), dataArguments.end());
    const std::vector<std::string> options = argumentsOf(page);
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ToolRun written = runTool(arguments, scratch);
    ASSERT_EQ(written.exitCode, 0) << written.errors;
    EXPECT_EQ(written.output, pdf.string() + "\n");
    EXPECT_EQ(written.errors.find("korvath-batch"), std::string::npos) << written.errors;  // no message

    const ToolRun info = runProgram("pdfinfo", {pdf.string()}, scratch);
    ASSERT_EQ(info.exitCode, 0) << info.errors;
    std::smatch pages, size;
    ASSERT_TRUE(std::regex_search(info.output, pages, std::regex(R"(Pages:\s+(\d+))"))) << info.output;
    EXPECT_EQ(pages[1], "1");
    ASSERT_TRUE(std::regex_search(info.output, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")));
    EXPECT_LT(std::stod(size[1]), std::stod(size[2])) << "portrait";
    const ToolRun text = runProgram("pdftotext", {"-layout", pdf.string(), "-"}, scratch);
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    // A cell longer than its column runs into the next one, and the layout
    // puts the overrun after the neighbour's text; the content stream's order
    // (-raw) keeps each drawn text whole.
    const ToolRun raw = runProgram("pdftotext", {"-raw", pdf.string(), "-"}, scratch);
    ASSERT_EQ(raw.exitCode, 0) << raw.errors;

    const std::string flat = withoutBlanks(text.output), flatRaw = withoutBlanks(raw.output);
    for (const Shown& expected : expectedTexts(page, base)) {
      const std::string value = withoutBlanks(expected.text);
      EXPECT_TRUE(flat.find(value) != std::string::npos || flatRaw.find(value) != std::string::npos)
          << expected.what << " '" << expected.text << "' not on the page:\n" << text.output;
      ++textsChecked;
    }
    std::smatch placeholder;
    EXPECT_FALSE(std::regex_search(text.output, placeholder, kPlaceholder)) << placeholder.str() << " left on the page";
    ++pagesChecked;
  }

  int pagesChecked = 0;
  int textsChecked = 0;
};

TEST_F(KorvathBatchPage, OneDrawingOfEverySeriesInBothUnitSystems) {
  // One tree for every page, as a project's: the dispatches write their settings files in it.
  const fs::path data = linkedCopy("DATA");
  std::set<std::string> series;
  std::vector<std::string> drawings;
  for (const CatalogueRow& row : Catalogue::instance().rows())
    if (series.insert(row.seriesCode()).second) drawings.push_back(row.drawingNumber);
  int n = 0;
  for (UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
    for (const std::string& drawing : drawings) {
      // Metric keeps the proposed number off; inches asks for three.
      const std::string qty = units == UnitSystem::Inches ? "3" : "";
      checkPage({drawing, units, "", "", "", "", qty, "D-" + std::to_string(++n), "CHECKED ON THE PAGE"},
                {"--data", data.string()}, scratch.path());
    }
  EXPECT_EQ(pagesChecked, 124) << "62 series in two unit systems";
  // Each page has its title-block fields and some dimension values or material.
  EXPECT_GT(textsChecked, 124 * 6);
}

TEST_F(KorvathBatchPage, TheOptionsReachThePage) {
  const PageCase cases[] = {
      // The proposals alone, on a temporary copy of the bundled tree.
      {"PS-36-03-A"},
      {"PS-36-03-A", UnitSystem::Metric, "1234", "777", "", "", "4321", "DWG-0042", "FOR THE PUMP HOUSE"},
      {"PS-43-01-A", UnitSystem::Metric, "", "765", "298", "221"},  // within the maxima 1000, 300 and 300
      {"PS-36-03-A", UnitSystem::Inches, "47.5"},
      {"PS-36-03-A", UnitSystem::Metric, "", "", "", "", "", "", "\xe2\x82\xac 5 CAF\xc3\x89"},
  };
  // The core works out the expected texts on a copy: its dispatches write settings files.
  linkedCopy("DATA");
  for (const PageCase& page : cases) checkPage(page, {}, scratch.path());
  EXPECT_EQ(pagesChecked, 5);
}

// The page stands centred on its A4 paper, clear of the edges, whatever the drawing.
TEST_F(KorvathBatchPage, ThePageStandsCentredOnThePaper) {
  const std::vector<std::string> cases[] = {{"PS-36-03-B"}, {"PS-26-05-B", "--units", "Inches"}};
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(c.front());
    const fs::path file = out(c.front() + ".pdf");
    std::vector<std::string> arguments = {"page", c.front(), "--out", file.string()};
    arguments.insert(arguments.end(), c.begin() + 1, c.end());
    const ToolRun run = runTool(arguments, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string why;
    const std::optional<testing::PageMargins> margins = testing::measurePageMargins(file, scratch, why);
    ASSERT_TRUE(margins) << why;
    EXPECT_EQ(testing::marginsProblem(*margins), "");
  }
}

TEST_F(KorvathBatchPage, FailuresSayWhyAndWriteNothing) {
  const std::string target = out("a.pdf").string();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string says;
  } cases[] = {
      {{"PS-06-14-A"}, 2, "--out FILE.pdf is required"},
      {{"PS-06-14-A", "--out", target, "--qty", "many"}, 2, "--qty takes a whole number"},
      {{"PS-06-14-A", "--out", target, "--L", "1234"}, 2, "PS-06-14-A leaves no length L open"},
      {{"PS-36-03-A", "--out", target, "--H", "1001"}, 2, "H 1001 is above this standard's maximum 1000"},
      {{"PS-06-14-B", "--out", target}, 3, "PS-06-14-B is not a drawing number of the catalogue"},
      {{"PS-06-14-A", "--out", scratch.path().string()}, 6, "it is a folder"},
      {{"PS-06-14-A", "--out", "/proc/korvath-batch-test.pdf"}, 6, "cannot write /proc/korvath-batch-test.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> arguments = {"page"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = runTool(arguments, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(target));
  }
  EXPECT_FALSE(fs::exists("/proc/korvath-batch-test.pdf"));
}

}  // namespace
}  // namespace korvath
