#include "project_command.h"

#include <unistd.h>

#include <QHashFunctions>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "app/drawn_lengths.h"
#include "batch_command.h"
#include "drawing/title_block.h"
#include "export/drawing_number_counter.h"
#include "export/output_options.h"
#include "ground/data_tree.h"
#include "ground/temporary_files.h"
#include "ground/value_reader.h"
#include "problem_lines.h"
#include "project_pdf.h"
#include "project_pdf_assembly.h"
#include "project_production.h"
#include "project_progress.h"
#include "project_workbook.h"
#include "ground/decimal_numbers.h"
#include "reports/mass_texts.h"
#include "reports/reports_window_model.h"
#include "staging_folder.h"

namespace fs = std::filesystem;

namespace korvath::batch {
namespace {

constexpr const char* kUsage = "REPORT.csv --out DIR [options]";
constexpr const char* kDescription =
    "Produces every drawing of the project report REPORT.csv into DIR. For each row of the report's summary,\n"
    "in summary order, the drawing is set up with the row's lengths (L, H, L1, L2 where the standard leaves\n"
    "them open), quantity and custom note, exported as EXPORT TO CAD does to <item>-<drawing no>.dxf and its\n"
    "print page written to <item>-<drawing no>.pdf (item: the summary row, three digits). Beside them:\n"
    "ReportSummaryFile.csv, ReportMaterialList.csv and ReportDrawingList.csv as Load to Excel writes them,\n"
    "ReportMassList.csv (the material list with its masses), project.xlsx with the three lists and their\n"
    "masses on three sheets, and project.pdf, a cover listing the drawings with their masses and the\n"
    "project's total followed by every print page in drawing-list order. DIR is made when missing; files\n"
    "of those names are replaced, each only once complete. Drawing numbers come from the project counter\n"
    "(GENSETS/DRAWING_NO.txt, one number a drawing, in summary order; all taken before any drawing is\n"
    "written) or, with --numbering support, are the support numbers. A report row the lists cannot hold\n"
    "(a drawing not in the catalogue or the sort-order file, a length that is not a number from 0 up, no\n"
    "parts list), a length above the standard's maximum (drawn with --allow-over-max, and then marked in\n"
    "the drawing list and on the cover), and a drawing that cannot be produced are listed with their report\n"
    "lines and skipped (exit code 4); the rest is still produced, and the lists and masses hold exactly the\n"
    "drawings produced. The DXF stamp and the PDF dates are the run's start, or SOURCE_DATE_EPOCH when set.\n"
    "Prints the paths written.";

// What the tool does with one row of the summary.
struct Drawing {
  std::size_t item = 0;  // the summary row, from 1
  SummaryRow row;
  std::string title;          // the drawing list's
  std::string drawingNumber;  // for the title block
  std::string stem;           // the files' name without extension
  bool known = false;         // a drawing of the catalogue

  // What became of it.
  bool produced = false;  // its files are in the folder
  std::optional<std::string> skipped;
  bool notWritten = false;  // skipped because a file of it could not be written
  std::vector<std::string> messages;
  std::vector<std::string> warnings;  // texts the drawing could not hold whole
};

// A name part of only letters, digits, '-', '_' and '.': a counter file may hold anything.
std::string fileNamePart(const std::string& text) {
  std::string part;
  for (char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    part += plain ? c : '_';
  }
  if (part.empty() || part.front() == '.') part.insert(part.begin(), '_');
  return part;
}

std::string itemText(std::size_t item) {
  std::string text = std::to_string(item);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

// The run's moment: SOURCE_DATE_EPOCH when it is set to a number (so that
// runs can be compared byte for byte), otherwise now.
std::time_t runMoment() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    const long long value = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && value > 0) return static_cast<std::time_t>(value);
  }
  return std::time(nullptr);
}

std::vector<std::string> tableRow(const PageTable& table, int row, int columns) {
  std::vector<std::string> cells;
  for (int c = 1; c <= columns; ++c) cells.push_back(table.cell(c, row));
  return cells;
}

std::vector<std::string> headingsOf(const ViewLayout& layout, std::size_t columns) {
  std::vector<std::string> headings;
  for (std::size_t c = 0; c < columns && c < layout.columns.size(); ++c) headings.push_back(layout.columns[c].heading);
  return headings;
}

// The workbook's sheets: the lists as the spreadsheet files have them, and
// the drawing list with each drawing's number; the summary and drawing list
// with each support's mass and the row's, the material list with its masses
// and the project's total at its foot. Items, quantities and masses are numbers.
std::vector<WorkbookSheet> workbookSheets(const ReportLists& lists, const std::vector<Drawing>& drawings) {
  const TakeOff& takeOff = lists.takeOff;
  const auto supportMasses = [&takeOff](std::size_t row) {
    const SupportMass mass = row < takeOff.supports.size() ? takeOff.supports[row] : SupportMass{};
    return std::vector<std::string>{massCell(mass.each), massCell(mass.total)};
  };
  const std::vector<std::string> massHeadings = {"MASS EACH", "MASS"};

  std::vector<WorkbookSheet> sheets(3);
  sheets[0] = {"Summary", headingsOf(summaryLayout(), 9), {}, {0, 3, 4, 5, 6, 7, 9, 10}};
  sheets[0].headings.insert(sheets[0].headings.end(), massHeadings.begin(), massHeadings.end());
  const PageTable summaryTable = summaryPageTable(lists.summary);
  for (int r = 1; r <= summaryTable.rowCount(); ++r) {
    sheets[0].rows.push_back(tableRow(summaryTable, r, 9));
    for (std::string& mass : supportMasses(static_cast<std::size_t>(r - 1))) sheets[0].rows.back().push_back(mass);
  }

  sheets[1] = {"Material List", headingsOf(materialsLayout(), 9), {}, {0, 5, 7, 8}};
  const PageTable materialTable = materialsPageTable(lists.materials, takeOff.materials);
  for (int r = 1; r <= materialTable.rowCount(); ++r) sheets[1].rows.push_back(tableRow(materialTable, r, 9));
  const std::string unit(massUnitName(takeOff.units));
  sheets[1].foot = {{"", "", "", "TOTAL MASS (" + unit + ")", "", "", "", "", plainNumber(roundedMass(takeOff.total))},
                    {"", "", "", "TOTAL MASS (" + std::string(largeMassUnitName(takeOff.units)) + ")", "", "", "", "",
                     plainNumber(totalInLargeUnit(takeOff))}};
  if (const std::string banner = unknownMassBanner(takeOff); !banner.empty()) sheets[1].foot.push_back({"", "", "", banner});

  sheets[2] = {"Drawing List", headingsOf(drawingListLayout(), 3), {}, {0, 4, 5}};
  sheets[2].headings.push_back("DRAWING NO");
  sheets[2].headings.insert(sheets[2].headings.end(), massHeadings.begin(), massHeadings.end());
  // The drawings produced, each with the item and number its files are named by; they are the
  // summary rows of the lists, in order.
  std::size_t listed = 0;
  for (const Drawing& drawing : drawings) {
    if (drawing.skipped) continue;
    sheets[2].rows.push_back({std::to_string(drawing.item), drawing.row.supportNumber, drawing.title,
                              drawing.drawingNumber});
    for (std::string& mass : supportMasses(listed++)) sheets[2].rows.back().push_back(mass);
  }
  return sheets;
}

// A mass on the cover, to ten grams (or hundredths of a pound); blank when not known.
std::string coverMass(const std::optional<double>& mass) {
  return mass ? FormatNumber(*mass, 2, NumberFormat{}) : std::string();
}

// "L 2000 ABOVE MAXIMUM 1500" for a summary row drawn with lengths above
// its standard's maxima; nothing when it has none.
std::optional<std::string> overMaximumOf(const SummaryRow& row, StandardLengths& standards) {
  const std::optional<OutputOptionsModel>& opened = standards.optionsFor(row.supportNumber);
  if (!opened) return std::nullopt;
  OutputOptionsModel options = *opened;
  options.fillLengths(lengthsOf(row));
  std::string text;
  for (const LengthOverMaximum& over : options.lengthsOverMaximum())
    text += (text.empty() ? "" : ", ") + over.name + " " + over.length + " ABOVE MAXIMUM " + over.maximum;
  if (text.empty()) return std::nullopt;
  return text;
}

// The six fields a summary row and the report rows it stands for share.
template <typename Row>
std::string rowKey(const Row& row) {
  std::string key;
  for (const std::string* field : {&row.supportNumber, &row.lengthL, &row.lengthH, &row.lengthL1, &row.lengthL2,
                                   &row.customNote})
    key += std::to_string(field->size()) + ':' + *field;
  return key;
}

// The report lines of the rows a summary row stands for.
std::vector<int> reportLinesOf(const SummaryRow& summary, const std::vector<ReportRow>& rows) {
  const std::string key = rowKey(summary);
  std::vector<int> lines;
  for (const ReportRow& row : rows)
    if (rowKey(row) == key) lines.push_back(row.line);
  return lines;
}

// The lists of the drawings produced, and of no other: the summary rows
// drawn, their drawing list, and the material list of the report rows they
// stand for, with the lengths each was drawn with, and their masses. The
// other report rows are taken out of reportRows (in place: a report may hold
// a million rows).
ReportLists listsOfDrawings(const std::vector<Drawing>& drawings, std::vector<ReportRow>& reportRows,
                            const ReportContext& context) {
  ReportLists lists;
  std::unordered_set<std::string> drawn;
  for (const Drawing& drawing : drawings) {
    if (drawing.skipped) continue;
    lists.summary.push_back(drawing.row);
    lists.drawings.push_back({drawing.row.supportNumber, drawing.title});
    drawn.insert(rowKey(drawing.row));
  }
  std::erase_if(reportRows, [&](const ReportRow& row) { return !drawn.contains(rowKey(row)); });
  const PathFinder pathFinder = LoadPathFinder(context.baseFolder, context.ui);
  lists.materials = BuildMaterialList(reportRows, pathFinder, {context.support.unitSystem, context.support.steelStandard},
                                      context.references, context.baseFolder, context.ui,
                                      {context.drawnLengths, nullptr});
  lists.takeOff = BuildReportTakeOff(reportRows, lists.summary, lists.materials, pathFinder, context);
  return lists;
}

}  // namespace

int runProject(const QStringList& arguments) {
  // Qt's PDF writer lists its fonts in hash order, which a random seed would
  // change from run to run.
  QHashSeed::setDeterministicGlobalSeed();
  keepFreedMemoryForReuse();
  SubcommandParser command("project", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("REPORT.csv", "The project report: SUPPORT NUMBER, L=, H=, L1=, L2=, CUSTOM NOTE.");
  parser.addOption({{"o", "out"}, "The folder to write the project into (required).", "DIR"});
  parser.addOption({"numbering",
                    "Drawing numbers from the project counter (counter, the default) or the support numbers (support).",
                    "counter|support"});
  parser.addOption({"jobs",
                    "Drawings produced at once, each in a worker process of its own (default: the number of "
                    "processors; 1: one after the other in this process).",
                    "N"});
  parser.addOption({"allow-over-max",
                    "Draw rows whose lengths are above the standard's maximum, marked in the drawing list and on the "
                    "cover (without it they are listed and skipped)."});
  command.addTreeOptions();
  if (std::optional<int> done = command.parse(arguments)) return *done;

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1 || positional.front().isEmpty()) return command.usageError("expected one report file");
  const std::string out = bytesOf(parser.value("out"));
  if (out.empty()) return command.usageError("--out DIR is required");
  TreeOptions treeOptions;
  if (std::optional<std::string> problem = command.readTreeOptions(treeOptions)) return command.usageError(*problem);
  bool counterNumbers = true;
  if (parser.isSet("numbering")) {
    const QString numbering = parser.value("numbering");
    if (numbering != "counter" && numbering != "support") return command.usageError("--numbering takes counter or support");
    counterNumbers = numbering == "counter";
  }
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  if (parser.isSet("jobs")) {
    bool number = false;
    const int given = parser.value("jobs").toInt(&number);
    if (!number || given < 1 || given > 256) return command.usageError("--jobs takes a whole number from 1 to 256");
    jobs = static_cast<unsigned>(given);
  }
  const bool allowOverMaximum = parser.isSet("allow-over-max");
  const fs::path folder = out;
  if (std::optional<std::string> problem = unwritableFolder(folder)) return fail(kNotWritten, *problem);

  // Everything that can stop the run is checked before anything is written.
  BatchSession batch;
  Session& session = batch.session();
  const fs::path reportFile = bytesOf(positional.front());
  ReportContext context{{}, session.support, session.references, session.ui, kDefaultSupportEmail, {}};
  if (std::optional<int> unreadable = unreadableReport(reportFile)) return *unreadable;
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(reportFile, context);
  if (!rows) return fail(kReportedErrors, reportFile.string() + " is not a valid report; nothing written");

  if (std::optional<int> failed = batch.start(treeOptions)) return *failed;
  const fs::path base = batch.base();
  const CurrentSupport start = session.support;

  // A counter that gives no numbers stops the run before anything is written.
  std::string counter = session.support.outputDrawingNumber;
  if (counterNumbers) {
    const int shown = batch.ui().shown();
    LoadDrawingNo(base, counter, session.ui);
    if (batch.ui().shown() > shown) return fail(kReportedErrors, "the drawing-number counter gives no number; nothing written");
  }

  // Each length as its drawing is made; the standards are set up once each.
  StandardLengths drawnLengths(session.support, session.references);
  ReportState state;
  state.reportRows = std::move(*rows);
  context.baseFolder = base;
  context.drawnLengths = &drawnLengths;
  ReportLists built = BuildReportLists(state, counter, context);
  ReportProblems& problems = built.problems;
  const std::vector<SummaryRow>& summary = built.summary;
  const std::vector<DrawingListRow>& drawingList = built.drawings;
  // A list that did not build cleanly has said so; the drawings are still produced, and the run ends with 4.

  std::vector<Drawing> drawings(summary.size());
  std::vector<Drawing*> work;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    Drawing& drawing = drawings[i];
    drawing.item = i + 1;
    drawing.row = summary[i];
    drawing.title = i < drawingList.size() ? drawingList[i].drawingTitle : std::string();
    drawing.known = Catalogue::instance().find(drawing.row.supportNumber) != nullptr;
    if (!drawing.known) {
      drawing.skipped = "not a drawing of the catalogue";
      continue;
    }
    if (const std::optional<std::string> over = overMaximumOf(drawing.row, drawnLengths)) {
      if (!allowOverMaximum) {
        drawing.skipped = *over;
        for (int line : reportLinesOf(drawing.row, state.reportRows))
          problems.add(line, drawing.row.supportNumber, *over + "; not drawn (--allow-over-max draws it)");
        continue;
      }
      drawing.title += " - " + *over;
    }
    work.push_back(&drawing);
  }
  // Numbers go out in summary order, all taken, and the counter written past
  // them, before any drawing is written: a run that stops halfway leaves no
  // number to be given again.
  std::optional<DrawingNumbers> numbers;
  if (counterNumbers) {
    const TakenNumbers taken = TakeDrawingNumbers(base, work.size(), session.ui);
    if (!taken.numbers) return counterRefused(taken);
    numbers = taken.numbers;
  }
  for (std::size_t i = 0; i < work.size(); ++i) {
    Drawing& drawing = *work[i];
    drawing.drawingNumber = numbers ? numbers->text(i) : drawing.row.supportNumber;
    drawing.stem = itemText(drawing.item) + "-" + fileNamePart(drawing.drawingNumber);
  }

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return fail(kNotWritten, "cannot make the folder " + folder.string() + ": " + error.message());

  const std::time_t moment = runMoment();
  const RunStamp stamp{moment, dateTimeText(moment)};
  std::vector<fs::path> written;
  const auto wrote = [&](const fs::path& file) {
    const fs::path full = fs::absolute(file, error);
    written.push_back(error ? file : full);
  };

  // Drawings are made in a folder of the run's own and moved into place
  // only when whole; an interruption removes the folder.
  const StagingFolder staging(folder);
  if (staging.path().empty()) return fail(kNotWritten, staging.problem());

  ProjectProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, work.size());
  ProjectPdfAssembly combinedPages(work.size());
  std::size_t finished = 0;
  const auto done = [&](const DrawingReply& reply) {
    Drawing& drawing = *work[reply.index];
    drawing.skipped = reply.result.skipped;
    drawing.notWritten = reply.result.notWritten;
    drawing.messages = reply.result.messages;
    drawing.warnings = reply.result.warnings;
    if (!drawing.skipped)
      if (std::optional<std::string> problem = staging.moveIntoPlace(drawing.stem + ".dxf", drawing.stem + ".pdf")) {
        drawing.skipped = "its files could not be put in place: " + *problem;
        drawing.notWritten = true;
      }
    drawing.produced = !drawing.skipped;
    combinedPages.settle(reply.index, drawing.produced ? std::optional(folder / (drawing.stem + ".pdf")) : std::nullopt);
    progress.done(++finished, itemText(drawing.item) + " " + drawing.row.supportNumber +
                                  (drawing.skipped ? " skipped: " + *drawing.skipped : std::string()));
  };
  std::vector<DrawingRequest> requests;
  for (std::size_t i = 0; i < work.size(); ++i)
    requests.push_back({i, {work[i]->row, work[i]->drawingNumber, work[i]->stem}});
  const WorkerSetup setup{base, start.unitSystem, start.steelStandard, staging.path(), stamp};
  produceDrawings(requests, jobs, setup, {start, session.references}, done);
  progress.finish();

  // The lists as Load to Excel writes them, and their masses, of the drawings produced.
  const ReportLists drawn = listsOfDrawings(drawings, state.reportRows, context);

  // A file that could not be written (a full disk) makes the run's exit 6.
  bool notWritten = false;
  std::vector<CoverLine> cover;
  for (const Drawing& drawing : drawings) {
    notWritten = notWritten || drawing.notWritten;
    if (!drawing.produced) continue;
    wrote(folder / (drawing.stem + ".dxf"));
    wrote(folder / (drawing.stem + ".pdf"));
    const SupportMass mass = drawn.takeOff.supports.at(cover.size());
    cover.push_back({std::to_string(drawing.item), drawing.drawingNumber, drawing.row.supportNumber, drawing.title,
                     drawing.row.quantity, coverMass(mass.each), coverMass(mass.total)});
  }

  for (const SpreadsheetWrite& write : WriteReportSpreadsheets(drawn, folder)) {
    if (write.error) {
      std::cerr << kProgram << ": " << write.file.string() << " not written: " << write.error.message() << "\n";
      notWritten = true;
    } else {
      wrote(write.file);
    }
  }
  const fs::path workbook = folder / "project.xlsx";
  if (std::optional<std::string> problem = writeWorkbook(workbook, workbookSheets(drawn, drawings), moment)) {
    std::cerr << kProgram << ": " << workbook.string() << " not written: " << *problem << "\n";
    notWritten = true;
  } else {
    wrote(workbook);
  }
  // The cover is painted; the pages are the drawings' own files, put behind it as they were made.
  const fs::path combined = folder / "project.pdf";
  std::vector<std::string> coverFoot = {totalMassText(drawn.takeOff, NumberFormat{})};
  if (const std::string banner = unknownMassBanner(drawn.takeOff); !banner.empty()) coverFoot.push_back(banner);
  const fs::path coverFile = staging.path() / combined.filename();
  if (!writeCoverPdf(coverFile, "PROJECT DRAWINGS: " + reportFile.filename().string(), {cover, coverFoot}, session.ui,
                     stamp)) {
    notWritten = true;
  } else if (std::optional<std::string> problem = combinedPages.write(combined, coverFile)) {
    std::cerr << kProgram << ": " << combined.string() << " not written: " << *problem << "\n";
    notWritten = true;
  } else {
    wrote(combined);
  }

  for (const fs::path& file : written) std::cout << file.string() << "\n";

  // The summary of the run.
  printReportProblems(std::cerr, problems);
  std::size_t skipped = 0;
  for (const Drawing& drawing : drawings) {
    for (const std::string& warning : drawing.warnings)
      std::cerr << kProgram << ": warning: item " << drawing.item << " " << drawing.row.supportNumber << ": "
                << warning << "\n";
    if (!drawing.skipped) continue;
    ++skipped;
    if (drawing.stem.empty()) continue;  // never given to a worker: listed with the report's problems
    std::cerr << kProgram << ": skipped item " << drawing.item << " " << drawing.row.supportNumber << ": "
              << *drawing.skipped << "\n";
    for (const std::string& message : drawing.messages) std::cerr << "    " << message << "\n";
  }
  std::cerr << kProgram << ": " << (drawings.size() - skipped) << " of " << drawings.size() << " drawings produced, "
            << written.size() << " files written into " << folder.string() << "\n";
  if (counterNumbers) {
    std::string now;
    LoadDrawingNo(base, now, session.ui);
    std::cerr << kProgram << ": drawing-number counter now " << now << "\n";
  }
  if (notWritten) return fail(kNotWritten, "files could not be written (said above); every file listed is whole");
  if (!problems.empty() || skipped > 0 || batch.ui().shown() > 0) return kReportedErrors;
  return kSuccess;
}

}  // namespace korvath::batch
