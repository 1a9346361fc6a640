// korvath-batch project: every drawing of a report's summary produced as the
// export and page commands produce one, read back with outside programs
// (ezdxf, poppler, qpdf, openpyxl); the same files whatever the number of
// worker processes; unknown drawings skipped and listed; a worker that stops
// costs only its own drawings; an interrupted run leaves whole drawings and
// nothing else; runs that cannot go on write nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "background_run.h"
#include "project_tool.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "project/input_stamp.h"
#include "project/folder_agreement.h"
#include "project/issued_files.h"
#include "project/register_file.h"
#include "project/register_journal.h"
#include "recording_user_interface.h"
#include "reports/reports_window_model.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::counterOf;
using testing::filesIn;
using testing::kEpoch;
using testing::kBundledData;
using testing::kTool;
using testing::readFileBytes;
using testing::runProgram;
using testing::runTool;
using testing::ToolRun;

// The ezdxf and openpyxl checks below are passed to this interpreter as a -c script, followed by
// their own arguments.
constexpr const char* kPython = "/usr/bin/python3";

// The sample report is always read from the bundled tree's folder, never from a test's linked
// copy, so every run of it in this file starts from the same report.
fs::path sampleReport() { return gensetsFile(kBundledData.parent_path(), GensetsFile::SampleReport); }

// The summary the reports window shows for the report, on the bundled tree.
std::vector<SummaryRow> summaryOf(const fs::path& report) {
  // The summary is built as the reports window builds it: read the report's rows, attach short
  // descriptions, then build the summary. Item i+1 of a project run is summary[i]; the tests rely
  // on that order for file stems, cover lines and quantities.
  RecordingUserInterface ui;
  CurrentSupport support;
  const fs::path base = kBundledData.parent_path();
  ReferenceLists references;
  ReportContext context{base, support, references, ui, kDefaultSupportEmail, {}};
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(report, context);
  // An unreadable report gives an empty summary; the tests that use it assert a minimum size or
  // find a row first, so an empty result fails them instead of passing with nothing checked.
  if (!rows) return {};
  ReportState state;
  state.reportRows = *rows;
  SupportLists lists;
  // The lists start empty and go through AttachShortDescriptions before BuildSummary is given
  // them.
  AttachShortDescriptions(state, lists, base, ui);
  return BuildSummary(state.reportRows, lists, base, ui);
}

// Pads the item number to three digits: 7 gives "007" and 42 gives "042". The min keeps the pad at
// zero for longer numbers, so 1234 stays "1234" and the size subtraction never wraps.
std::string itemText(std::size_t item) {
  std::string text = std::to_string(item);
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text;
}

// Pads to five digits in the same way: 41 gives "00041" and 123456 stays "123456".
std::string fiveDigits(int number) {
  std::string text = std::to_string(number);
  return std::string(5 - std::min<std::size_t>(5, text.size()), '0') + text;
}

// The names of a folder's files.
std::set<std::string> namesIn(const fs::path& folder) {
  // Lists only the folder's top level, so a hidden working folder shows as one name and is caught
  // by expectWholeDrawingsOnly. directory_iterator throws if the folder is missing, so it is
  // called only after a run has written the folder.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Only whole drawings in the folder: each DXF with its page, each page with
// its DXF, and nothing hidden (no temporary, no working folder, no lock) but
// the stamp of the run's inputs and the journal of what an interrupted run put in place.
void expectWholeDrawingsOnly(const std::set<std::string>& names) {
  // Each name is checked twice: once for a hidden name, once for its partner file.
  for (const std::string& name : names) {
    // Only these three hidden names may stay. Any other name starting with a dot, such as a run's
    // ".korvath-batch-..." working folder, fails.
    if (name != kInputStampFileName && name != kJournalFileName && name != kDigestCacheFileName) {
      EXPECT_NE(name.front(), '.') << name;
    }
    const fs::path file = name;
    // project.pdf has no DXF, and CSV and xlsx files have no partner, so only drawing files are
    // paired. For example, "003-PS-01-03-A.dxf" needs "003-PS-01-03-A.pdf" beside it, and the
    // other way round.
    if (file.extension() == ".dxf" || (file.extension() == ".pdf" && name != "project.pdf")) {
      const std::string other = file.stem().string() + (file.extension() == ".dxf" ? ".pdf" : ".dxf");
      EXPECT_TRUE(names.count(other)) << name << " without " << other;
    }
  }
}

// Both a folder that was never made and one left empty count as "nothing written".
bool emptyOrMissing(const fs::path& folder) { return !fs::exists(folder) || fs::is_empty(folder); }

// Reads every DXF named on the command line with ezdxf: it must audit clean
// and show its drawing number, custom note and given lengths as texts.
// Arguments come in fours: file, drawing number, note, lengths joined by '|'.
constexpr const char* kDxfCheck = R"(
import sys, ezdxf
args = sys.argv[1:]
bad = 0
for i in range(0, len(args), 4):
    path, number, note, lengths = args[i:i + 4]
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    texts = set(e.dxf.text for e in doc.modelspace().query('TEXT'))
    wanted = [number, 'CUSTOM NOTE: ' + note] + [l for l in lengths.split('|') if l]
    missing = [w for w in wanted if w not in texts]
    if audit.has_errors or missing:
        bad += 1
        print(path, 'errors' if audit.has_errors else '', 'missing', missing)
print('checked', len(args) // 4)
sys.exit(1 if bad else 0)
)";

// Reads the workbook with openpyxl: its sheets, their sizes, whether the
// item, quantity and mass columns hold numbers, the material list's total at
// its foot and the sum of the summary's row masses.
constexpr const char* kWorkbookCheck = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    rows = list(sheet.iter_rows(values_only=True))
    foot = []
    if None in [r[0] for r in rows]:
        end = [r[0] for r in rows].index(None)
        rows, foot = rows[:end], [r for r in rows[end:] if any(v is not None for v in r)]
    numeric = {'Summary': (0, 3, 4, 5, 6, 7, 9, 10), 'Material List': (0, 5, 7, 8), 'Drawing List': (0, 4, 5), 'Register': (0, 8, 9, 10), 'Cutting': (0, 3, 4, 5)}[sheet.title]
    kinds = ''.join('n' if all(isinstance(r[c], (int, float)) for r in rows[1:]) else 't' for c in numeric)
    widths = all((sheet.column_dimensions[openpyxl.utils.get_column_letter(c + 1)].width or 0) > 4
                 for c in range(len(rows[0])))
    print(sheet.title, len(rows) - 1, len(rows[0]), kinds, 'fitted' if widths else 'default', '|'.join(rows[0]))
    if sheet.title == 'Summary':
        print('quantities', ' '.join(str(int(r[7])) for r in rows[1:]))
        summary_masses = sum(r[10] for r in rows[1:])
    if sheet.title == 'Drawing List':
        print('numbers', ' '.join(str(r[3]) for r in rows[1:]))
    if sheet.title == 'Material List':
        totals = {r[3]: r[8] for r in foot}
        materials = sum(r[8] for r in rows[1:])
print('total', totals['TOTAL MASS (kg)'], totals['TOTAL MASS (t)'], 'rows', summary_masses)
print('material sum', materials)
)";

// The fixture adds one helper to its base: an environment for background runs whose leftover
// temporaries can be seen.
class KorvathBatchProject : public testing::ProjectToolTest {
 protected:
  // A temporary folder of the run's own (TMPDIR) to show what it leaves
  // behind, and Qt's run-time folder elsewhere, so that it is not counted.
  std::vector<std::string> watchedTemporaries(const fs::path& temporary) {
    // The run's TMPDIR must exist before the tool starts, so that fs::is_empty can later prove
    // nothing was left in it.
    fs::create_directories(temporary);
    const fs::path runtime = out("runtime");
    fs::create_directories(runtime);
    // owner_all gives the run-time folder owner-only permissions (0700), which Qt expects of
    // XDG_RUNTIME_DIR. Without this it would complain or fall back to another folder.
    fs::permissions(runtime, fs::perms::owner_all);
    // These strings are environment entries for BackgroundRun, not command-line arguments.
    return {"TMPDIR=" + temporary.string(), "XDG_RUNTIME_DIR=" + runtime.string()};
  }
};

// The same report is run with one and with three workers on the same linked tree, with the counter
// reset in between. Every output file must then match byte for byte, whichever worker drew which
// drawing.
TEST_F(KorvathBatchProject, ProducesEveryDrawingOfTheSummaryTheSameWhateverTheWorkers) {
  const std::vector<SummaryRow> summary = summaryOf(sampleReport());
  // At least 30 rows, so that with three workers each has several drawings to produce.
  ASSERT_GE(summary.size(), 30u);
  const fs::path data = linkedCopy("DATA");
  // Drawing numbers are handed out from 41, so item 1 is "00041". Resetting the counter at 429
  // makes the second run hand out the same numbers, which the byte comparison needs.
  setCounter(data, "41");

  const fs::path one = out("one worker"), three = out("three workers");
  // One worker keeps item order on standard output, which the prefix check at 459 depends on.
  const ToolRun first = project({sampleReport().string(), "--out", one.string(), "--jobs", "1", "--data", data.string()});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  // The counter moved once a drawing; the second run starts from the same number.
  EXPECT_EQ(counterOf(data), "\"" + std::to_string(41 + summary.size()) + "\"");
  // After the first run the counter reads 41 + N. With 30 rows it reads "71", quoted as the
  // settings file stores it.
  setCounter(data, "41");
  const ToolRun second = project({sampleReport().string(), "--out", three.string(), "--jobs", "3", "--data", data.string()});
  ASSERT_EQ(second.exitCode, 0) << second.errors;

  // Byte for byte the same files.
  const std::map<std::string, std::string> files = filesIn(one);
  // filesIn maps each name to its bytes, so a name missing from either folder and any difference
  // in content both fail here.
  EXPECT_EQ(files, filesIn(three));
  // A run that produced every drawing leaves the stamp of its inputs in the folder. A run with a
  // skipped drawing leaves none (see 753).
  EXPECT_TRUE(fs::exists(one / ".register-inputs"));

  // One DXF and one PDF per summary row, numbered from the counter, then the lists.
  std::set<std::string> expected = {"register.csv", "ReportSummaryFile.csv", "ReportMaterialList.csv",
                                    "ReportDrawingList.csv", "ReportMassList.csv", "project.xlsx", "project.pdf",
                                    "CutPlan.csv"};
  // The script's arguments follow "-c script" in fours: path, number line, note, lengths.
  std::vector<std::string> dxfArguments = {"-c", kDxfCheck};
  // Standard output must begin with each drawing's DXF path and then its PDF path, one per line,
  // in item order.
  std::string paths;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    // Item 1 with number 41 gives "001-00041"; item 30 gives "030-00070".
    const std::string stem = itemText(i + 1) + "-" + fiveDigits(41 + static_cast<int>(i));
    expected.insert(stem + ".dxf");
    expected.insert(stem + ".pdf");
    paths += (one / (stem + ".dxf")).string() + "\n" + (one / (stem + ".pdf")).string() + "\n";
    // Only PS-36-04-A passes lengths. Every other row passes an empty string, which the script's
    // split and filter turn into no wanted length.
    const SummaryRow& row = summary[i];
    // PS-36-04-A leaves L and H open: the report's 1800 and 1500 are on its drawing.
    const std::string lengths = row.supportNumber == "PS-36-04-A" ? row.lengthL + "|" + row.lengthH : "";
    // The first issue: revision A beside the number.
    dxfArguments.insert(dxfArguments.end(), {(one / (stem + ".dxf")).string(),
                                             fiveDigits(41 + static_cast<int>(i)) + " REV A", row.customNote, lengths});
  }
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name);
  // Exactly the expected set: two files per drawing plus the eight list and project files, and
  // nothing else.
  EXPECT_EQ(names, expected);
  // substr compares only the start. The list files' paths may follow the drawings' paths.
  EXPECT_EQ(first.output.substr(0, paths.size()), paths);
  // With 30 rows this reads "30 of 30 drawings produced, 68 files written": 2 × 30 drawing files
  // plus 8 others.
  EXPECT_NE(first.errors.find(std::to_string(summary.size()) + " of " + std::to_string(summary.size()) +
                              " drawings produced, " + std::to_string(expected.size()) + " files written"),
            std::string::npos)
      << first.errors;
  // The counter's last value is the next number to hand out. With 30 rows it is 41 + 30, so
  // "00071".
  EXPECT_NE(first.errors.find("drawing-number counter now " + fiveDigits(41 + static_cast<int>(summary.size()))),
            std::string::npos)
      << first.errors;

  // The script exits with 1 if any DXF fails its audit or lacks a wanted text.
  const ToolRun dxf = runProgram(kPython, dxfArguments, scratch);
  EXPECT_EQ(dxf.exitCode, 0) << dxf.output << dxf.errors;
  // "checked N" shows the script saw all N quadruples, so a dropped argument cannot pass silently.
  EXPECT_NE(dxf.output.find("checked " + std::to_string(summary.size())), std::string::npos) << dxf.output;

  // Each page a PDF of one page; the project PDF a cover and every page.
  EXPECT_EQ(pdfPages(one / (itemText(1) + "-00041.pdf")), "1");
  // The last drawing has item N and number 40 + N: with 30 rows, "030-00070.pdf".
  EXPECT_EQ(pdfPages(one / (itemText(summary.size()) + "-" + fiveDigits(40 + static_cast<int>(summary.size())) + ".pdf")), "1");
  // The cutting plan: every bar of the sample's 3 mm kerf and no trim adds up
  // to its stock; a page for each twelve bars of a section after the drawings.
  std::map<std::string, double> barLengths;
  // A bar's stock length, keyed like barLengths. Every line of a bar gives the same stock, so the
  // last one written stands.
  std::map<std::string, double> stockOfBar;
  // The highest bar number seen for each section, which stands for its number of bars.
  std::map<std::string, int> barsOfSection;
  {
    // ValueReader yields one CSV value at a time; lastEndedLine tells when a value closed its row,
    // so values are gathered until a row is whole.
    ValueReader plan(files.at("CutPlan.csv"));
    std::vector<std::string> row;
    bool titles = true;
    while (std::optional<std::string_view> value = plan.next()) {
      row.emplace_back(*value);
      if (!plan.lastEndedLine()) continue;
      // The first row holds the titles and is skipped.
      if (!titles) {
        // Columns used: 0 the bar, 1 the section, 3 the stock length, 5 the cut length, 6 the
        // mark. The key joins section and bar, so bar 1 of two sections stays apart.
        const std::string bar = row[1] + " " + row[0];
        const bool offcut = row[6] == "REMNANT" || row[6] == "SCRAP";
        // A cut adds its length plus the 3 mm kerf; a REMNANT or SCRAP line adds only its length.
        // Cuts of 1000 and 1500 with a remnant of 494 on a 3000 bar give 1003 + 1503 + 494 = 3000.
        barLengths[bar] += LeadingNumber(row[5]) + (offcut ? 0 : 3);
        stockOfBar[bar] = LeadingNumber(row[3]);
        // Taking the maximum bar number counts a section's bars, provided bars are numbered from
        // 1.
        barsOfSection[row[1]] = std::max(barsOfSection[row[1]], static_cast<int>(LeadingNumber(row[0])));
        // Every cut's mark names the drawing it is for, after " / ".
        if (!offcut) EXPECT_NE(row[6].find(" / PS-"), std::string::npos) << row[6];
      }
      titles = false;
      row.clear();
    }
  }
  // Without this, an empty plan would pass the loop below with nothing checked.
  ASSERT_FALSE(barLengths.empty());
  for (const auto& [bar, length] : barLengths) EXPECT_NEAR(length, stockOfBar[bar], 1e-6) << bar;
  std::size_t cuttingPages = 0;
  // Twelve bars fit on a page, so a section needs ceil(bars / 12) pages: 12 bars give 1 page, and
  // 13 give (13 + 11) / 12 = 2.
  for (const auto& [section, bars] : barsOfSection) cuttingPages += (static_cast<std::size_t>(bars) + 11) / 12;
  // The one cover page, one page per drawing, then the cutting pages.
  EXPECT_EQ(pdfPages(one / "project.pdf"), std::to_string(1 + summary.size() + cuttingPages));
  // Page 2 + N is the first page after the drawings, so the first cutting page: with 30 rows the
  // drawings fill pages 2 to 31 and it reads page 32.
  const ToolRun cutting = runProgram("pdftotext", {"-f", std::to_string(2 + summary.size()), "-l",
                                                   std::to_string(2 + summary.size()), (one / "project.pdf").string(), "-"},
                                     scratch);
  EXPECT_NE(cutting.output.find("CUTTING PLAN: "), std::string::npos) << cutting.output;
  EXPECT_NE(cutting.output.find("proven minimum"), std::string::npos) << cutting.output;
  // -layout keeps each register row on one text line, which the per-item regex needs.
  const ToolRun cover = runProgram("pdftotext", {"-layout", "-f", "1", "-l", "1", (one / "project.pdf").string(), "-"}, scratch);
  ASSERT_EQ(cover.exitCode, 0) << cover.errors;
  EXPECT_NE(cover.output.find("DRAWING REGISTER: Sample Report.csv"), std::string::npos) << cover.output;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    // ITEM DRAWING NO REV STATUS DATE SUPPORT ... QTY, MASS EACH, MASS on one line.
    const std::regex line(std::to_string(i + 1) + R"(\s+)" + fiveDigits(41 + static_cast<int>(i)) +
                          R"(\s+A\s+NEW\s+\d{4}-\d\d-\d\d\s+)" + summary[i].supportNumber + R"(\s+.*\s)" +
                          summary[i].quantity + R"(\s+[0-9]+(\.[0-9]+)?\s+[0-9]+(\.[0-9]+)?\s*(\n|$))");
    // The quantity is matched as the summary's own text. Two masses, each a number with an
    // optional decimal part, must end the line.
    EXPECT_TRUE(std::regex_search(cover.output, line)) << "item " << i + 1 << " not on the cover:\n" << cover.output;
  }
  // The project's total at the foot, the last cover page being the first here.
  std::smatch total;
  // The kg total carries thousands separators and two decimals, as in "1,234.50 kg". Both captures
  // are kept for the workbook comparison at 567.
  ASSERT_TRUE(std::regex_search(cover.output, total, std::regex(R"(TOTAL MASS ([0-9,]+\.[0-9]{2}) kg = ([0-9.]+) t)")))
      << cover.output;
  // Page 2 is the first drawing, so it shows number 00041 with revision A.
  const ToolRun page = runProgram("pdftotext", {"-f", "2", "-l", "2", (one / "project.pdf").string(), "-"}, scratch);
  EXPECT_NE(page.output.find("00041 REV A"), std::string::npos) << page.output;
  // The project's pages are the drawings' own page files, put together whole.
  const ToolRun check = runProgram("qpdf", {"--check", (one / "project.pdf").string()}, scratch);
  // qpdf --check exits 0 only for a PDF without structural errors.
  EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
  // With 1 cover page, page 1 + N is the last drawing's page.
  const std::string lastPage = std::to_string(1 + summary.size());
  // The first and last drawing pages in the project PDF are rendered and compared with their own
  // page files rendered the same way.
  for (const auto& [pdfPage, file] : {std::pair{std::string("2"), one / (itemText(1) + "-00041.pdf")},
                                      std::pair{lastPage, one / (itemText(summary.size()) + "-" +
                                                                 fiveDigits(40 + static_cast<int>(summary.size())) + ".pdf")}}) {
    // -singlefile writes "in-project.png" with no page suffix, and each pass overwrites the
    // previous image. The exit codes are not checked; a failed render shows as an empty or
    // differing file at 536 and 537.
    runProgram("pdftoppm", {"-r", "30", "-png", "-singlefile", "-f", pdfPage, "-l", pdfPage,
                            (one / "project.pdf").string(), (scratch.path() / "in-project").string()}, scratch);
    runProgram("pdftoppm", {"-r", "30", "-png", "-singlefile", file.string(), (scratch.path() / "alone").string()}, scratch);
    const std::string inProject = readFileBytes(scratch.path() / "in-project.png");
    EXPECT_FALSE(inProject.empty());
    // Equal PNG bytes at 30 dpi mean the page was put in whole, not redrawn.
    EXPECT_EQ(inProject, readFileBytes(scratch.path() / "alone.png")) << "page " << pdfPage << " and " << file;
  }

  // The lists are the report command's, byte for byte.
  const fs::path lists = out("lists");
  // The report command runs on the same data tree into its own folder, so its four lists can be
  // compared with the project's.
  ASSERT_EQ(runTool({"report", sampleReport().string(), "--out", lists.string(), "--data", data.string()}, scratch).exitCode, 0);
  for (const char* list : {"ReportSummaryFile.csv", "ReportMaterialList.csv", "ReportDrawingList.csv", "ReportMassList.csv"})
    EXPECT_EQ(files.at(list), readFileBytes(lists / list)) << list;

  const ToolRun book = runProgram(kPython, {"-c", kWorkbookCheck, (one / "project.xlsx").string()}, scratch);
  ASSERT_EQ(book.exitCode, 0) << book.errors;
  // The sheet row counts printed by the script leave out the title row, so they equal N.
  const std::string rows = std::to_string(summary.size());
  // Items, lengths, quantities and masses are numbers.
  for (const std::string& sheet :
       {"Summary " + rows + " 11 nnnnnnnn fitted ITEM|SUPPORT|SHORT DESC|L=|H=|L1=|L2=|QTY|CUSTOM NOTE|MASS EACH|MASS",
        "Drawing List " + rows + " 6 nnn fitted ITEM|SUPPORT|TITLE|DRAWING NO|MASS EACH|MASS"})
    EXPECT_NE(book.output.find(sheet + "\n"), std::string::npos) << sheet << "\n" << book.output;
  // The cutting sheet's row count follows the plan, so any count is accepted. It has seven
  // columns, with BAR, STOCK LENGTH, POSITION and LENGTH numeric (columns 0, 3, 4, 5).
  EXPECT_TRUE(std::regex_search(book.output,
                                std::regex(R"(Cutting \d+ 7 nnnn fitted BAR\|SECTION\|ID\|STOCK LENGTH\|POSITION\|LENGTH\|MARK\n)")))
      << book.output;
  // \d{2,} needs at least ten material rows; the sheet has nine columns, with item, quantity, unit
  // mass and mass numeric.
  EXPECT_TRUE(std::regex_search(
      book.output, std::regex(R"(Material List \d{2,} 9 nnnn fitted ITEM\|ID\|SIZE\|.*\|QTY\|UNITS\|UNIT MASS\|MASS\n)")))
      << book.output;
  // The material sheet's foot carries the cover's total, and the supports' masses add up to it.
  std::smatch sums;
  // The first two captures are the material sheet foot's totals in kg and t; the third is the sum
  // of the Summary sheet's MASS column.
  ASSERT_TRUE(std::regex_search(book.output, sums, std::regex(R"(total (\S+) (\S+) rows (\S+))"))) << book.output;
  // Strips thousands separators so the cover's "1,234.50" reads as 1234.5.
  const auto number = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stod(text);
  };
  // The tolerances follow the cover's rounding: two decimals in kg (0.005) and 0.0005 in tonnes.
  EXPECT_NEAR(std::stod(sums[1]), number(total[1]), 0.005);
  EXPECT_NEAR(std::stod(sums[2]), number(total[2]), 0.0005);
  // Rows are rounded one by one, so the summary's masses may drift from the total; 0.1 kg is
  // allowed.
  EXPECT_NEAR(std::stod(sums[3]), std::stod(sums[1]), 0.1);
  std::smatch materialSum;
  ASSERT_TRUE(std::regex_search(book.output, materialSum, std::regex(R"(material sum (\S+))"))) << book.output;
  // The material list's own MASS column must add to its foot total within 0.001.
  EXPECT_NEAR(std::stod(materialSum[1]), std::stod(sums[1]), 0.001);
  // The script prints each quantity as str(int(...)), so the summary's quantity text must be the
  // plain whole number, such as "2".
  std::string quantities = "quantities", numbers = "numbers";
  for (std::size_t i = 0; i < summary.size(); ++i) {
    quantities.append(" ").append(summary[i].quantity);
    // DRAWING NO is not among the Drawing List's numeric columns, so its cells stay text and keep
    // their leading zeros, such as "00041".
    numbers.append(" ").append(fiveDigits(41 + static_cast<int>(i)));
  }
  EXPECT_NE(book.output.find(quantities + "\n"), std::string::npos) << book.output;
  EXPECT_NE(book.output.find(numbers + "\n"), std::string::npos) << book.output;
}

// Support numbering names files "<item>-<support number>" and hands out no counter numbers, so the
// counter set to 7 must stay "7".
TEST_F(KorvathBatchProject, SupportNumberingNamesTheDrawingsByTheirSupportsAndLeavesTheCounter) {
  const fs::path data = linkedCopy("DATA");
  setCounter(data, "7");
  // The two identical PS-01-03-A rows become one drawing with quantity 2 (see the cover regex).
  // The quoted note carries a comma through the CSV.
  const fs::path report = scratch.write("two.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-36-04-A,1800,1500,0,0,\"PUMP P-101, GRADE\"\r\n"
                                        "PS-01-03-A,0,0,0,0,LINE 4\r\n"
                                        "PS-01-03-A,0,0,0,0,LINE 4\r\n");
  const fs::path folder = out("by support");
  const ToolRun run = project({report.string(), "--out", folder.string(), "--numbering", "support", "--data", data.string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The counter is untouched, and the errors never mention it.
  EXPECT_EQ(counterOf(data), "\"7\"");
  EXPECT_EQ(run.errors.find("counter"), std::string::npos) << run.errors;
  // The sort-order file puts PS-01 first.
  const ToolRun dxf = runProgram(kPython, {"-c", kDxfCheck, (folder / "001-PS-01-03-A.dxf").string(), "PS-01-03-A REV A",
                                           "LINE 4", "", (folder / "002-PS-36-04-A.dxf").string(),
                                           "PS-36-04-A REV A", "PUMP P-101, GRADE", "1800|1500"},
                                 scratch);
  // The script gets two quadruples; PS-01-03-A passes no lengths.
  EXPECT_EQ(dxf.exitCode, 0) << dxf.output << dxf.errors;
  // The cover page plus two drawing pages, then the cutting pages.
  EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(3 + cuttingPages(folder)));
  // "-l 1" with no "-f" reads from the first page to page 1.
  const ToolRun cover = runProgram("pdftotext", {"-layout", "-l", "1", (folder / "project.pdf").string(), "-"}, scratch);
  EXPECT_TRUE(std::regex_search(
      cover.output, std::regex(R"(1\s+PS-01-03-A\s+A\s+NEW\s.*PS-01-03-A\s.*\s2\s+[0-9.]+\s+[0-9.]+\s*\n)")))
      << cover.output;
  // Two drawings × 2 files + register, four lists, workbook, project PDF and cut plan = 12.
  EXPECT_EQ(filesIn(folder).size(), 12u);  // with CutPlan.csv
}

TEST_F(KorvathBatchProject, SectionsFollowTheSteelStandardAsInAnExport) {
  const fs::path report = scratch.write("goal post.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-36-03-A,1000,900,0,0,\r\n");
  // Each standard's section must appear in the drawing, and a section of another standard must
  // not.
  const struct {
    std::string steel, section, otherSection;
  } cases[] = {{"UK", "203x203x46 UC", "W8x31"}, {"US", "W8x31", "203x203x46 UC"}, {"EU", "HEA 200", "203x203x46 UC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steel);
    const fs::path folder = out("steel " + c.steel);
    // Without --data this run uses the fixture's default tree; only the steel option changes
    // between cases.
    const ToolRun run = project({report.string(), "--out", folder.string(), "--numbering", "support", "--steel", c.steel});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string dxf = readFileBytes(folder / "001-PS-36-03-A.dxf");
    // DXF values sit on their own lines, so "\n" + section + "\r\n" matches the whole value, not a
    // longer name that contains it.
    EXPECT_NE(dxf.find("\n" + c.section + "\r\n"), std::string::npos);
    EXPECT_EQ(dxf.find("\n" + c.otherSection + "\r\n"), std::string::npos);
    // The export command's drawing of the same standard names the same section.
    const ToolRun exported = runTool({"export", "PS-36-03-A", "--out", (folder / "alone.dxf").string(), "--steel",
                                      c.steel, "--L", "1000", "--H", "900"}, scratch);
    // The export gets the report row's lengths, 1000 and 900, so both drawings are of the same
    // support.
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;
    EXPECT_NE(readFileBytes(folder / "alone.dxf").find("\n" + c.section + "\r\n"), std::string::npos);
  }
}

TEST_F(KorvathBatchProject, UnknownDrawingsAreListedAndSkippedTheRestProduced) {
  const fs::path report = scratch.write("unknown.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-01-03-A,0,0,0,0,A\r\n"
                                        "PS-99-99-Z,0,0,0,0,B\r\n"
                                        "PS-99-99-Z,0,0,0,0,C\r\n"
                                        "PS-02-04-A,0,0,0,0,D\r\n");
  // A folder named relative to the current one, without any folder in front.
  const fs::path folder = out("project");
  // env -C starts the tool in the scratch folder, so "--out project" is relative to it. env sets
  // SOURCE_DATE_EPOCH to the suite's kEpoch for this direct start.
  const ToolRun run = runProgram("env", {"-C", scratch.path().string(), std::string("SOURCE_DATE_EPOCH=") + kEpoch,
                                         kTool.string(), "project", report.string(), "--out", "project", "--jobs", "2"},
                                 scratch);
  // Exit code 4: some rows were left out, and the rest were produced.
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  EXPECT_NE(run.errors.find("left out: lines 3, 4: PS-99-99-Z: not a drawing of the catalogue; left out of the lists"),
            std::string::npos)
      << run.errors;
  std::set<std::string> names;
  for (const auto& [name, bytes] : filesIn(folder)) names.insert(name);
  // The unknown rows take no item and no number: the two known rows are items 001 and 002 with
  // numbers 00001 and 00002.
  EXPECT_EQ(names, (std::set<std::string>{"001-00001.dxf", "001-00001.pdf", "002-00002.dxf", "002-00002.pdf",
                                          "register.csv", "ReportSummaryFile.csv", "ReportMaterialList.csv",
                                          "ReportDrawingList.csv", "ReportMassList.csv", "project.xlsx",
                                          "project.pdf", "CutPlan.csv"}));
  // One cover page, two drawing pages, then the cutting pages.
  EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(3 + cuttingPages(folder)));
}

TEST_F(KorvathBatchProject, RowsItCannotDrawAreListedWithTheirLinesAndTheListsHoldOnlyTheDrawings) {
  const fs::path report = scratch.write("limits.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-36-03-A,2000,900,0,0,OVER\r\n"
                                        "PS-36-03-A,1000,900,0,0,\"Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9\"\r\n"
                                        "PS-01-03-A,abc,0,0,0,BAD\r\n");
  const ToolRun run = project({report.string(), "--out", out("limits").string(), "--numbering", "support"});
  // Exit code 4, as the rows left out cost the run only themselves.
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  // Each message is matched whole, up to its newline, so a changed hint or list text fails.
  for (const std::string says :
       {"left out: line 4: PS-01-03-A: L= \"abc\" is not a length (a number from 0 to 999999999 with at most six "
        "decimals); left out of the lists\n",
        "left out: line 2: PS-36-03-A: L 2000 ABOVE MAXIMUM 1500; not drawn (--allow-over-max draws it)\n",
        "warning: item 2 PS-36-03-A: The custom note holds characters that a drawing cannot hold (\xCE\xA9); they are "
        "written as \"?\".\n"})
    EXPECT_NE(run.errors.find(says), std::string::npos) << says << "\n" << run.errors;
  std::set<std::string> names;
  for (const auto& [file, bytes] : filesIn(out("limits"))) names.insert(file);
  EXPECT_EQ(names, (std::set<std::string>{"002-PS-36-03-A.dxf", "002-PS-36-03-A.pdf", "register.csv",
                                          "ReportSummaryFile.csv", "ReportMaterialList.csv", "ReportDrawingList.csv",
                                          "ReportMassList.csv",
                                          "project.xlsx", "project.pdf", "CutPlan.csv"}));
  // The note in the drawing's character set, as the export command writes it.
  EXPECT_NE(readFileBytes(out("limits") / "002-PS-36-03-A.dxf").find("\nCUSTOM NOTE: Gr\xF6\xDF" "e ?\r\n"),
            std::string::npos);
  // The lists hold the one drawing: its main member (1000 + 900 + 900 and the allowance) once.
  const std::string summary = readFileBytes(out("limits") / "ReportSummaryFile.csv");
  // Two newlines: the title row and the one drawn row.
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 2);
  const std::string materials = readFileBytes(out("limits") / "ReportMaterialList.csv");
  // The main member of 1000 + 900 + 900 = 2800 mm plus the 50 mm allowance gives 2.85 m.
  EXPECT_NE(materials.find("\"MAIN MEMBER\",\"BS EN 10025-2 S275JR\",\"2.85\",\"MTRS\""), std::string::npos)
      << materials;
  // Its mass follows the same quantity: 2.85 m of 46 kg/m.
  const std::string masses = readFileBytes(out("limits") / "ReportMassList.csv");
  // 2.85 m × 46 kg/m = 131.1 kg.
  EXPECT_NE(masses.find("\"MAIN MEMBER\",\"BS EN 10025-2 S275JR\",\"2.85\",\"MTRS\",\"46\",\"131.1\""),
            std::string::npos)
      << masses;

  // Allowed, the row is drawn and marked in the drawing list, the register and on the cover.
  const ToolRun allowed =
      project({report.string(), "--out", out("allowed").string(), "--numbering", "support", "--allow-over-max"});
  EXPECT_EQ(allowed.exitCode, 4) << allowed.errors;  // the row of no length is still left out
  EXPECT_EQ(allowed.errors.find("ABOVE MAXIMUM 1500; not drawn"), std::string::npos) << allowed.errors;
  const std::string drawings = readFileBytes(out("allowed") / "ReportDrawingList.csv");
  // The drawing list's title ends with the over-maximum mark, just before the row's CRLF.
  EXPECT_NE(drawings.find(" - L 2000 ABOVE MAXIMUM 1500\"\r\n"), std::string::npos) << drawings;
  const std::string issued = readFileBytes(out("allowed") / "register.csv");
  // The register line carries the row's lengths and note as given, and the title with the same
  // mark.
  EXPECT_NE(issued.find("\n1,PS-36-03-A,2000,900,0,0,OVER,GOAL POST - L 2000 ABOVE MAXIMUM 1500,1,"), std::string::npos)
      << issued;
  const ToolRun cover =
      runProgram("pdftotext", {"-layout", "-l", "1", (out("allowed") / "project.pdf").string(), "-"}, scratch);
  EXPECT_NE(cover.output.find("L 2000 ABOVE MAXIMUM 1500"), std::string::npos) << cover.output;
}

// Damage in PS-01-03-A's folder is found either while the report's rows are read or while drawing.
// The two cases differ in which drawing numbers are handed out and what the counter reads
// afterwards.
TEST_F(KorvathBatchProject, ADrawingThatCannotBeProducedIsSkippedWithItsReason) {
  const fs::path report = scratch.write("two.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-01-03-A,0,0,0,0,A\r\n"
                                        "PS-02-04-A,0,0,0,0,B\r\n");
  // produced, stem and counter together trace the numbering. With the counter at 1: a row left out
  // early leaves PS-02-04-A as item 001, number 00001, and the counter at 2. A drawing that fails
  // while drawing uses up 00001, so PS-02-04-A gets 002-00002 and the counter ends at 3.
  struct Case {
    const char* damaged;  // in PS-01-03-A's folder in the run's tree
    std::size_t kept;     // its first bytes kept; 0: removed
    std::string says;
    std::string produced;  // "<drawings produced> of <drawings>"
    std::string stem;      // of the drawing of PS-02-04-A
    std::string counter;   // afterwards
  } cases[] = {
      // Found with the report's rows: left out before any number is handed out.
      {"PS-01-03-A-PartsList.csv", 0, "left out: line 2: PS-01-03-A: its parts list ", "1 of 1", "001-00001", "\"2\""},
      // Found while drawing: its number was handed out before the work began and is used up.
      {"PS-01-03-A.dxf", 0, "skipped item 1 PS-01-03-A: its export failed\n    An error has occured at LoadDxfForExport",
       "1 of 2", "002-00002", "\"3\""},
      // Cut inside its first material: the lists find it before the export could write a faulty table.
      {"PS-01-03-A-PartsList.csv", 100, "left out: line 2: PS-01-03-A: its parts list ", "1 of 1", "001-00001",
       "\"2\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    const std::string name = "case-" + std::to_string(++n);
    // Each case gets its own linked tree, so damage from one case never reaches the next.
    const fs::path data = linkedCopy(name + "-DATA");
    const fs::path damaged = data / "DATA_Metric" / "PS-01" / "PS-01-03" / c.damaged;
    const std::string bytes = readFileBytes(damaged);
    ASSERT_TRUE(fs::remove(damaged)) << damaged;  // a link of its own: the bundled file stays
    // A truncated file is written fresh in place of the removed link, keeping only the first kept
    // bytes.
    if (c.kept > 0) std::ofstream(damaged, std::ios::binary) << bytes.substr(0, c.kept);
    setCounter(data, "1");
    const fs::path folder = out(name);
    const ToolRun run = project({report.string(), "--out", folder.string(), "--data", data.string(), "--jobs", "2"});
    EXPECT_EQ(run.exitCode, 4) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    // In every case: one drawing's two files plus the eight others.
    EXPECT_NE(run.errors.find(c.produced + " drawings produced, 10 files written"), std::string::npos) << run.errors;
    std::set<std::string> names;
    for (const auto& [file, bytes] : filesIn(folder)) names.insert(file);
    EXPECT_EQ(names, (std::set<std::string>{c.stem + ".dxf", c.stem + ".pdf", "register.csv", "ReportSummaryFile.csv",
                                            "ReportMaterialList.csv", "ReportDrawingList.csv", "ReportMassList.csv",
                                            "project.xlsx", "project.pdf", "CutPlan.csv"}));
    // Only the drawing produced is in the register; the run leaves no stamp, so the next one looks at everything.
    const std::string issued = readFileBytes(folder / "register.csv");
    // Two newlines: the register's title line and the one drawing produced.
    EXPECT_EQ(std::count(issued.begin(), issued.end(), '\n'), 2) << issued;
    EXPECT_FALSE(fs::exists(folder / ".register-inputs"));
    // One cover page and one drawing page, then the cutting pages.
    EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(2 + cuttingPages(folder)));
    // The lists name the drawing produced, not the one skipped.
    for (const char* list : {"ReportDrawingList.csv", "ReportSummaryFile.csv"}) {
      const std::string text = readFileBytes(folder / list);
      EXPECT_NE(text.find("PS-02-04-A"), std::string::npos) << list << ": " << text;
      EXPECT_EQ(text.find("PS-01-03-A"), std::string::npos) << list << ": " << text;
    }
    const std::string summary = readFileBytes(folder / "ReportSummaryFile.csv");
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 2);
    EXPECT_EQ(counterOf(data), c.counter);
  }
  // Removing a link in a copy leaves the bundled drawing in place.
  EXPECT_TRUE(fs::exists(kBundledData / "DATA_Metric" / "PS-01" / "PS-01-03" / "PS-01-03-A.dxf"));
}

TEST_F(KorvathBatchProject, ADrawingAWorkerCannotProduceComesBackWithItsReasonAndMessages) {
  // Enough drawings for worker processes; one of them has lost its main drawing.
  const std::vector<SummaryRow> summary = summaryOf(sampleReport());
  // The item number of PS-20-01-A is its position in the summary plus one, which the skipped
  // message must name.
  const auto lost = std::find_if(summary.begin(), summary.end(), [](const SummaryRow& row) { return row.supportNumber == "PS-20-01-A"; });
  ASSERT_NE(lost, summary.end());
  const std::size_t item = static_cast<std::size_t>(lost - summary.begin()) + 1;
  const fs::path data = linkedCopy("DATA");
  // Only the main drawing is removed, so the row passes the early checks and fails inside a
  // worker.
  ASSERT_TRUE(fs::remove(data / "DATA_Metric" / "PS-20" / "PS-20-01" / "PS-20-01-A.dxf"));
  const fs::path folder = out("project");
  const ToolRun run = project({sampleReport().string(), "--out", folder.string(), "--data", data.string(), "--jobs",
                               "2", "--numbering", "support"});
  EXPECT_EQ(run.exitCode, 4) << run.errors;
  EXPECT_NE(run.errors.find("skipped item " + std::to_string(item) +
                            " PS-20-01-A: its export failed\n    An error has occured at LoadDxfForExport"),
            std::string::npos)
      << run.errors;
  // Only that one drawing is lost: N - 1 of N.
  EXPECT_NE(run.errors.find(std::to_string(summary.size() - 1) + " of " + std::to_string(summary.size()) +
                            " drawings produced"),
            std::string::npos)
      << run.errors;
  const std::set<std::string> names = namesIn(folder);
  expectWholeDrawingsOnly(names);
  // The failed item leaves no DXF, and expectWholeDrawingsOnly above rules out a lone PDF.
  EXPECT_EQ(names.count(itemText(item) + "-PS-20-01-A.dxf"), 0u);
}

TEST_F(KorvathBatchProject, AWorkerThatStopsCostsOnlyTheDrawingsItHeldAndTheyAreReported) {
  const std::vector<SummaryRow> summary = summaryOf(sampleReport());
  const fs::path folder = out("project"), temporary = out("tmp");
  // The run goes in the background, so a worker can be killed while it works. TMPDIR points at a
  // folder that must end empty.
  testing::BackgroundRun run(watchedTemporaries(temporary),
                             {"project", sampleReport().string(), "--out", folder.string(), "--jobs", "2", "--numbering",
                              "support"},
                             scratch);
  // The first progress line "[1/" shows the workers have started and hold drawings.
  ASSERT_TRUE(run.waitForErrors("[1/"));
  const std::vector<pid_t> workers = run.children();
  ASSERT_EQ(workers.size(), 2u);
  // SIGKILL cannot be caught, so the worker ends without tidying up; the main run must account for
  // its drawings itself.
  ASSERT_EQ(::kill(workers.front(), SIGKILL), 0);
  const ToolRun ended = run.wait();
  EXPECT_EQ(ended.exitCode, 4) << ended.errors;

  std::set<std::size_t> lost;
  // Every item the killed worker held is reported as skipped with the signal, 9 for SIGKILL.
  const std::regex reported(R"(skipped item (\d+) PS-\S+: its worker process stopped: Killed \(signal 9\))");
  for (auto match = std::sregex_iterator(ended.errors.begin(), ended.errors.end(), reported);
       match != std::sregex_iterator(); ++match)
    lost.insert(std::stoul((*match)[1]));
  // It held the drawing it worked on and the next one.
  ASSERT_FALSE(lost.empty()) << ended.errors;
  // A worker holds at most the drawing it is on and the next one, so at most two items are lost.
  EXPECT_LE(lost.size(), 2u) << ended.errors;

  const std::set<std::string> names = namesIn(folder);
  expectWholeDrawingsOnly(names);
  std::size_t produced = 0;
  for (std::size_t item = 1; item <= summary.size(); ++item) {
    SCOPED_TRACE(item);
    const std::string stem = itemText(item) + "-" + summary[item - 1].supportNumber;
    // Each item is present only if it was not reported lost, and standard output names its stem
    // only if present.
    const bool present = names.count(stem + ".dxf") > 0;
    EXPECT_EQ(present, lost.count(item) == 0);
    EXPECT_EQ(ended.output.find(stem) != std::string::npos, present);
    produced += present;
  }
  EXPECT_NE(ended.errors.find(std::to_string(produced) + " of " + std::to_string(summary.size()) + " drawings produced"),
            std::string::npos)
      << ended.errors;
  // One cover page plus one page per drawing produced, then the cutting pages.
  EXPECT_EQ(pdfPages(folder / "project.pdf"), std::to_string(1 + produced + cuttingPages(folder)));
  // The surviving worker must have ended as well; no process is left behind.
  for (pid_t worker : workers) EXPECT_FALSE(testing::processExists(worker)) << worker;
  // Nothing of the run stays in its TMPDIR, not even from the killed worker.
  EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(KorvathBatchProject, AnInterruptedRunLeavesWholeDrawingsAndNoProcessOrTemporary) {
  const struct {
    int signal;
    std::string name;
    std::string jobs;
    std::size_t workers;
  } cases[] = {{SIGTERM, "SIGTERM", "3", 3}, {SIGINT, "SIGINT", "1", 0}, {SIGHUP, "SIGHUP", "2", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = out("stopped by " + c.name), temporary = out("tmp " + c.name);
    testing::BackgroundRun run(watchedTemporaries(temporary),
                               {"project", sampleReport().string(), "--out", folder.string(), "--jobs", c.jobs}, scratch);
    ASSERT_TRUE(run.waitForErrors("[1/"));
    const std::vector<pid_t> workers = run.children();
    EXPECT_EQ(workers.size(), c.workers);
    // The signal goes to the main process only; it must stop its workers itself.
    ASSERT_EQ(::kill(run.pid(), c.signal), 0);
    const ToolRun ended = run.wait();
    // Exit code 128 + signal, as for a shell's killed command: SIGTERM 15 gives 143, SIGINT 2
    // gives 130, SIGHUP 1 gives 129.
    EXPECT_EQ(ended.exitCode, 128 + c.signal) << ended.errors;
    EXPECT_NE(ended.errors.find("interrupted by " + c.name), std::string::npos) << ended.errors;

    const std::set<std::string> names = namesIn(folder);
    expectWholeDrawingsOnly(names);
    // An interrupted run never puts the project PDF in place.
    EXPECT_EQ(names.count("project.pdf"), 0u);
    // What it says it wrote is there.
    std::istringstream written(ended.output);
    // Each line of standard output is a path the run wrote, and it must exist.
    for (std::string line; std::getline(written, line);) EXPECT_TRUE(fs::exists(line)) << line;
    for (pid_t worker : workers) EXPECT_FALSE(testing::processExists(worker)) << worker;
    EXPECT_TRUE(fs::is_empty(temporary));

    // The next run enters the drawings the stopped one put in place under their numbers, and the folder agrees.
    const ToolRun next = project({sampleReport().string(), "--out", folder.string(), "--jobs", "2"});
    // The next run must finish on the folder the stopped run left.
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    // The register the second run wrote must read without a fault.
    const RegisterReading read = readRegister(readFileBytes(folder / "register.csv"));
    ASSERT_FALSE(read.fault);
    std::set<std::string> registered;
    for (const RegisterLine& line : read.lines)
      for (const char* extension : {".dxf", ".pdf"}) registered.insert(issuedFileStem(line) + extension);
    for (const std::string& name : names)
      if (isDrawingFileName(name)) {
        EXPECT_TRUE(registered.count(name)) << name << " drawn again under another number";
      }
    // Each difference between the folder and the register is its own failure.
    for (const std::string& disagreement : folderDisagreements(folder, read.lines)) ADD_FAILURE() << disagreement;
  }
}

TEST_F(KorvathBatchProject, TheWorkingFolderOfAKilledRunGoesWithTheNextRunIntoTheFolder) {
  // A process number that no process has now: one that ran and ended.
  const pid_t ended = ::fork();
  // _exit skips atexit handlers and stdio flushing, so the child does not repeat the parent's
  // buffered output or tear down its state.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const fs::path folder = out("project");
  // The same suffix in both names: only the process number tells the abandoned folder from the
  // live one.
  const fs::path abandoned = folder / (".korvath-batch-" + std::to_string(ended) + "-a1b2c3");
  // This test's own process number belongs to a process that is alive for the whole run.
  const fs::path running = folder / (".korvath-batch-" + std::to_string(::getpid()) + "-a1b2c3");
  fs::create_directories(abandoned);
  fs::create_directories(running);
  // A half-written drawing in the abandoned folder must go with it, not reach the project folder.
  scratch.write("project/" + abandoned.filename().string() + "/001-00001.dxf", "half a drawing");
  const fs::path report = scratch.write("one.csv", "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\nPS-01-03-A,0,0,0,0,A\r\n");
  const ToolRun run = project({report.string(), "--out", folder.string(), "--jobs", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(fs::exists(abandoned));
  // A folder named with a live process number is left alone.
  EXPECT_TRUE(fs::exists(running));  // another run's, still at work
}

TEST_F(KorvathBatchProject, ProgressIsABarOnATerminalAndOneLineADrawingOtherwise) {
  const fs::path report = scratch.write("two.csv",
                                        "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                        "PS-02-04-A,0,0,0,0,B\r\n"
                                        "PS-01-03-A,0,0,0,0,A\r\n");
  // Not on a terminal: one line per drawing, in item order. PS-01-03-A comes first although the
  // report lists it second.
  const ToolRun plain = project({report.string(), "--out", out("plain").string(), "--jobs", "1"});
  ASSERT_EQ(plain.exitCode, 0) << plain.errors;
  EXPECT_NE(plain.errors.find("[1/2] 001 PS-01-03-A\n[2/2] 002 PS-02-04-A\n"), std::string::npos) << plain.errors;
  // No carriage return, so the bar is never drawn into a file.
  EXPECT_EQ(plain.errors.find('\r'), std::string::npos) << plain.errors;

  // script(1) gives the tool a terminal; what the tool writes comes out of script.
  const std::string command = "env -u DISPLAY QT_QPA_PLATFORM=offscreen " + testing::quoted(kTool.string()) + " project " +
                              testing::quoted(report.string()) + " --out " + testing::quoted(out("terminal").string()) +
                              " --jobs 1 >/dev/null";
  // script -q drops its own messages, -e returns the command's exit code, -c gives the command,
  // and /dev/null takes the typescript. The tool's standard output goes to /dev/null, so only its
  // error stream comes through as script's output.
  const ToolRun terminal = runProgram("script", {"-qec", command, "/dev/null"}, scratch);
  ASSERT_EQ(terminal.exitCode, 0) << terminal.output << terminal.errors;
  // The bar is 30 wide: 1 of 2 drawings fills 15 with '#' and 15 with '.'. It is redrawn after
  // "\r", and ESC[K clears the rest of the line.
  EXPECT_TRUE(std::regex_search(terminal.output, std::regex(R"(\r\[#{15}\.{15}\] 1/2 drawings  [0-9.]+/s  \d+:\d\d left\x1b\[K)")))
      << terminal.output;
  // The last redraw is full, shows "0:00 left" and ends the line.
  EXPECT_TRUE(std::regex_search(terminal.output, std::regex(R"(\r\[#{30}\] 2/2 drawings  [0-9.]+/s  0:00 left\x1b\[K\r?\n)")))
      << terminal.output;
  // On a terminal the per-drawing lines give way to the bar.
  EXPECT_EQ(terminal.output.find("[1/2] 001"), std::string::npos) << terminal.output;
  // The closing summary still appears on a terminal.
  EXPECT_NE(terminal.output.find("2 of 2 drawings produced"), std::string::npos) << terminal.output;
}

TEST_F(KorvathBatchProject, RunsThatCannotGoOnStopBeforeWritingAnything) {
  const fs::path wrongHeader = scratch.write("wrong-header.csv",
                                             "SUPPORT NO,L=,H=,L1=,L2=,CUSTOM NOTE\r\n"
                                             "PS-01-03-A,0,0,0,0,\r\n");
  const fs::path aFile = scratch.write("a-file.txt", "not a folder");
  // A GENSETS folder alone does not make a data tree; the run stops with exit code 5, naming the
  // folder.
  const fs::path notData = out("not-data");
  fs::create_directories(notData / "GENSETS");
  const fs::path existing = out("existing");
  const std::string report = sampleReport().string();
  struct Case {
    std::vector<std::string> arguments;  // after the report
    std::string report;
    fs::path folder;
    int exitCode;
    std::string says;
  } cases[] = {
      {{}, (scratch.path() / "missing.csv").string(), existing, 4, "is not a valid report; nothing written"},
      {{}, wrongHeader.string(), out("new"), 4, "is not a valid report; nothing written"},
      {{"--data", notData.string()}, report, existing, 5, notData.string()},
      // As for every command, a --data that names no folder is the command line's fault.
      {{"--data", (scratch.path() / "no-such-tree").string()}, report, out("new"), 2, "no-such-tree"},
      {{}, report, aFile, 6, "cannot write into " + aFile.string()},
      {{}, report, aFile / "project", 6, aFile.string() + " is not a folder"},
      {{}, report, "/proc/korvath-batch-project", 6, "/proc/korvath-batch-project"},
      {{"--jobs", "0"}, report, existing, 2, "--jobs takes a whole number from 1 to 256"},
      {{"--numbering", "sequential"}, report, existing, 2, "--numbering takes counter or support"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // The existing folder is made before every case, so the cases naming it find an empty folder
    // each time.
    fs::create_directories(existing);
    std::vector<std::string> arguments = {c.report, "--out", c.folder.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = project(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    // No case writes anything to standard output.
    EXPECT_EQ(run.output, "");
    // aFile is a file, not a folder; its content is checked once the loop has run.
    if (c.folder != aFile) {
      EXPECT_TRUE(emptyOrMissing(c.folder)) << c.folder;
    }
  }
  // The file that stood where the output folder was asked for keeps its bytes.
  EXPECT_EQ(readFileBytes(aFile), "not a folder");
  // No case creates a new output folder, even an empty one.
  EXPECT_FALSE(fs::exists(out("new")));
}

TEST_F(KorvathBatchProject, TheWorkerCommandIsNotOfferedToPeopleAndDoesNothingOutsideARun) {
  const ToolRun help = runTool({"--help"}, scratch);
  // The worker command is left out of the help.
  EXPECT_EQ(help.output.find("project-worker"), std::string::npos) << help.output;
  const ToolRun alone = runTool({"project-worker"}, scratch);
  // Started with no run named, it refuses with exit code 2 and says it is started by a project
  // run.
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.errors.find("started by a project run"), std::string::npos) << alone.errors;
  // Named a run that is not its parent, it leaves at once, reading nothing.
  const ToolRun orphan = runTool({"project-worker", std::to_string(::getpid())}, scratch);
  // It ends with 0, not with the bare call's 2.
  EXPECT_EQ(orphan.exitCode, 0) << orphan.errors;
}

TEST_F(KorvathBatchProject, HelpNamesTheOptionsAndTheFiles) {
  const ToolRun help = runTool({"project", "--help"}, scratch);
  ASSERT_EQ(help.exitCode, 0) << help.errors;
  // Both numbering choices are named, and so are the file patterns and exit code 7 for a folder
  // held by another run.
  for (const char* text : {"Usage: korvath-batch project REPORT.csv --out DIR [options]", "--out <DIR>",
                           "--numbering <counter|support>", "--jobs <N>", "--units <Metric|Inches>", "--steel <UK|US|EU>",
                           "--data <DIR>", "--break-lock", "<item>-<drawing no>.dxf", "project.xlsx", "project.pdf",
                           "Exit codes:", "7 another run holds the output folder"})
    EXPECT_NE(help.output.find(text), std::string::npos) << text << "\n" << help.output;
}

}  // namespace
}  // namespace korvath
