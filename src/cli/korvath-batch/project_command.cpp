#include "project_command.h"

#include <unistd.h>

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/dispatch.h"
#include "batch_command.h"
#include "drawing/title_block.h"
#include "export/drawing_number_counter.h"
#include "export/export_writer.h"
#include "export/output_options.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"
#include "parts/parts_table.h"
#include "project_pdf.h"
#include "project_progress.h"
#include "project_workbook.h"
#include "ground/decimal_numbers.h"
#include "reports/mass_texts.h"
#include "reports/reports_window_model.h"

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
    "(GENSETS/DRAWING_NO.txt, one number a drawing, in summary order; only with --data does the advance\n"
    "outlast the run) or, with --numbering support, are the support numbers. A drawing the catalogue does\n"
    "not know, or one that cannot be produced, is listed and skipped (exit code 4); the rest is still\n"
    "produced. The DXF stamp and the PDF dates are the run's start, or SOURCE_DATE_EPOCH when set. Prints\n"
    "the paths written.";

// What the tool does with one row of the summary.
struct Drawing {
  std::size_t item = 0;  // the summary row, from 1
  SummaryRow row;
  std::string title;          // the drawing list's
  std::string drawingNumber;  // for the title block
  std::string stem;           // the files' name without extension
  bool known = false;         // a drawing of the catalogue

  // What became of it.
  std::optional<std::string> skipped;
  std::vector<std::string> messages;
  CurrentSupport page;  // the record as its print page needs it
};

// Collects a worker's messages instead of writing them while others write:
// they are shown afterwards, in summary order.
class CollectingUserInterface : public UserInterface {
 public:
  MessageAnswer showMessage(const Message& message) override {
    texts.push_back(message.text);
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  std::vector<std::string> texts;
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

// The counter's number after `number`, written as LoadDrawingNo reads it back.
std::string nextCounterNumber(const std::string& number) {
  const auto value = static_cast<long long>(LeadingNumber(number)) + 1;
  std::string text = std::to_string(value);
  if (text.size() < 5) text = std::string(5 - text.size(), '0') + text;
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

// The lengths of a summary row and the boxes they fill.
struct LengthField {
  std::string SummaryRow::*text;
  LengthBox OutputOptionsModel::*box;
};
constexpr std::array<LengthField, 4> kLengthFields = {{{&SummaryRow::lengthL, &OutputOptionsModel::l},
                                                       {&SummaryRow::lengthH, &OutputOptionsModel::h},
                                                       {&SummaryRow::lengthL1, &OutputOptionsModel::l1},
                                                       {&SummaryRow::lengthL2, &OutputOptionsModel::l2}}};

// The output options dialog as it opens for the drawing, its boxes filled
// from the summary row, then Continue: as a person would fill it in. A
// length the standard does not leave open has no box, so the row's value
// for it is not used (reports hold 0 there).
void confirmOutputOptions(const Drawing& drawing, OutputAction action, CurrentSupport& support, UserInterface& ui) {
  OutputOptionsModel options(support, action);
  for (const LengthField& field : kLengthFields) {
    LengthBox& box = options.*field.box;
    const std::string& text = drawing.row.*field.text;
    if (box.visible && !text.empty()) box.text = text;
  }
  options.numberOff = drawing.row.quantity;
  options.customNote = drawing.row.customNote;
  options.drawingNumber = drawing.drawingNumber;
  options.Continue(support, ui);
}

// What every drawing starts from: the record and the section equivalents
// the run loaded (US and EU sizes are looked up in them).
struct RunStart {
  const CurrentSupport& support;
  const ReferenceLists& references;
};

// One drawing, in a session of its own that starts from the same record
// whichever worker runs it, so the files do not depend on the order of work.
void produce(Drawing& drawing, const RunStart& start, const fs::path& folder, const RunStamp& stamp) {
  CollectingUserInterface ui;
  Session session(ui);
  CurrentSupport& support = session.support;
  support = start.support;
  session.references = start.references;
  const std::string& number = drawing.row.supportNumber;
  const auto failed = [&](std::string reason) {
    drawing.skipped = std::move(reason);
    drawing.messages = std::move(ui.texts);
  };

  support.drawingNumber = number;
  DispatchStandard(session);
  if (support.drawingNumber != number || !ui.texts.empty()) return failed("it could not be set up");
  const std::optional<fs::path> partsList = currentPartsListPath(support);
  std::error_code error;
  if (!partsList || !fs::is_regular_file(*partsList, error)) return failed("it has no parts list");

  confirmOutputOptions(drawing, OutputAction::ExportToCad, support, ui);
  if (!ui.texts.empty()) return failed("its output options failed");
  const fs::path dxf = folder / (drawing.stem + ".dxf");
  if (!WriteExportDxf(support, session.references, ui, dxf, stamp.dateTime) || !ui.texts.empty())
    return failed("its export failed");

  confirmOutputOptions(drawing, OutputAction::QuickViewAndPrint, support, ui);
  drawing.page = support;
  if (!ui.texts.empty() || !writePagePdf(folder / (drawing.stem + ".pdf"), support, ui, stamp) || !ui.texts.empty()) {
    // A drawing is produced whole or not at all.
    fs::remove(dxf, error);
    return failed("its print page failed");
  }
}

// The workers take the drawings in turn; the calling thread shows progress.
void produceAll(std::vector<Drawing*>& work, const RunStart& start, const fs::path& folder,
                const RunStamp& stamp, unsigned jobs, ProjectProgress& progress) {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<const Drawing*> finished;
  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
      produce(*work[i], start, folder, stamp);
      const std::lock_guard lock(mutex);
      finished.push_back(work[i]);
      changed.notify_one();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < std::min<std::size_t>(jobs, work.size()); ++j) threads.emplace_back(worker);
  for (std::size_t shown = 0; shown < work.size();) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished.size() > shown; });
    const std::vector<const Drawing*> news(finished.begin() + static_cast<std::ptrdiff_t>(shown), finished.end());
    shown = finished.size();
    lock.unlock();
    std::size_t count = shown - news.size();
    for (const Drawing* drawing : news)
      progress.done(++count, itemText(drawing->item) + " " + drawing->row.supportNumber +
                                 (drawing->skipped ? " skipped: " + *drawing->skipped : std::string()));
  }
  for (std::thread& thread : threads) thread.join();
  progress.finish();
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
  sheets[0] = {"Summary", headingsOf(summaryLayout(), 9), {}, {0, 7, 9, 10}};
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
  for (const Drawing& drawing : drawings) {
    sheets[2].rows.push_back({std::to_string(drawing.item), drawing.row.supportNumber, drawing.title,
                              drawing.skipped ? std::string() : drawing.drawingNumber});
    for (std::string& mass : supportMasses(drawing.item - 1)) sheets[2].rows.back().push_back(mass);
  }
  return sheets;
}

// A mass on the cover, to ten grams (or hundredths of a pound); blank when not known.
std::string coverMass(const std::optional<double>& mass) {
  return mass ? FormatNumber(*mass, 2, NumberFormat{}) : std::string();
}

}  // namespace

int runProject(const QStringList& arguments) {
  // Qt's PDF writer lists its fonts in hash order, which a random seed would
  // change from run to run.
  QHashSeed::setDeterministicGlobalSeed();
  SubcommandParser command("project", kUsage, kDescription);
  QCommandLineParser& parser = command.parser();
  parser.addPositionalArgument("REPORT.csv", "The project report: SUPPORT NUMBER, L=, H=, L1=, L2=, CUSTOM NOTE.");
  parser.addOption({{"o", "out"}, "The folder to write the project into (required).", "DIR"});
  parser.addOption({"numbering",
                    "Drawing numbers from the project counter (counter, the default) or the support numbers (support).",
                    "counter|support"});
  parser.addOption({"jobs", "Drawings produced at once (default: the number of processors).", "N"});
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
  const fs::path folder = out;
  if (std::optional<std::string> problem = unwritableFolder(folder)) return fail(kNotWritten, *problem);

  // Everything that can stop the run is checked before anything is written.
  BatchSession batch;
  Session& session = batch.session();
  const fs::path reportFile = bytesOf(positional.front());
  ReportContext context{{}, session.support, session.references, session.ui, kDefaultSupportEmail, {}};
  std::optional<std::vector<ReportRow>> rows = ReadReportFile(reportFile, context);
  if (!rows) return fail(kReportedErrors, reportFile.string() + " is not a valid report; nothing written");

  // Drawings the catalogue does not know, with the number of report rows naming each.
  std::map<std::string, int> unknown;
  std::vector<const CatalogueRow*> entries;
  for (const ReportRow& row : *rows) {
    if (row == ReportRow{}) continue;  // an empty line, which the summary drops too
    if (const CatalogueRow* entry = Catalogue::instance().find(row.supportNumber))
      entries.push_back(entry);
    else
      ++unknown[row.supportNumber];
  }
  if (std::optional<int> failed = batch.start(treeOptions, entries)) return *failed;
  const fs::path base = batch.base();
  const CurrentSupport start = session.support;

  ReportState state;
  state.reportRows = std::move(*rows);
  std::string counter = session.support.outputDrawingNumber;
  context.baseFolder = base;
  const ReportLists built = BuildReportLists(state, counter, context);
  const std::vector<SummaryRow>& summary = built.summary;
  const std::vector<DrawingListRow>& drawingList = built.drawings;
  // A list that did not build cleanly has said so; the drawings are still produced, and the run ends with 4.

  // The summary leaves out drawings its sort-order file does not list.
  std::map<std::string, int> leftOut;
  for (const ReportRow& row : state.reportRows) {
    const bool summarised = std::any_of(summary.begin(), summary.end(),
                                        [&](const SummaryRow& s) { return s.supportNumber == row.supportNumber; });
    if (!summarised && row != ReportRow{} && !unknown.count(row.supportNumber)) ++leftOut[row.supportNumber];
  }

  // Numbers are handed out in summary order before any work starts.
  std::vector<Drawing> drawings(summary.size());
  std::vector<Drawing*> work;
  std::string nextNumber = counter;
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
    if (counterNumbers) {
      drawing.drawingNumber = nextNumber;
      nextNumber = nextCounterNumber(nextNumber);
    } else {
      drawing.drawingNumber = drawing.row.supportNumber;
    }
    drawing.stem = itemText(drawing.item) + "-" + fileNamePart(drawing.drawingNumber);
    work.push_back(&drawing);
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

  ProjectProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, work.size());
  produceAll(work, {start, session.references}, folder, stamp, jobs, progress);

  // The counter moves once for every drawing that was given a number, as an export does.
  if (counterNumbers)
    for (const Drawing* drawing : work) {
      std::string number = drawing->drawingNumber;
      SaveDrawingNo(base, number, session.ui);
    }

  bool problems = false;
  std::vector<CoverLine> cover;
  std::vector<CurrentSupport> pages;
  for (const Drawing& drawing : drawings) {
    if (drawing.skipped) continue;
    wrote(folder / (drawing.stem + ".dxf"));
    wrote(folder / (drawing.stem + ".pdf"));
    const SupportMass mass = built.takeOff.supports.at(drawing.item - 1);
    cover.push_back({std::to_string(drawing.item), drawing.drawingNumber, drawing.row.supportNumber, drawing.title,
                     drawing.row.quantity, coverMass(mass.each), coverMass(mass.total)});
    pages.push_back(drawing.page);
  }

  // The lists as Load to Excel writes them, from the lists built above.
  for (const SpreadsheetWrite& write : WriteReportSpreadsheets(built, folder)) {
    if (write.error) {
      std::cerr << kProgram << ": " << write.file.string() << " not written: " << write.error.message() << "\n";
      problems = true;
    } else {
      wrote(write.file);
    }
  }
  const fs::path workbook = folder / "project.xlsx";
  if (std::optional<std::string> problem = writeWorkbook(workbook, workbookSheets(built, drawings), moment)) {
    std::cerr << kProgram << ": " << workbook.string() << " not written: " << *problem << "\n";
    problems = true;
  } else {
    wrote(workbook);
  }
  const fs::path combined = folder / "project.pdf";
  std::vector<std::string> coverFoot = {totalMassText(built.takeOff, NumberFormat{})};
  if (const std::string banner = unknownMassBanner(built.takeOff); !banner.empty()) coverFoot.push_back(banner);
  if (writeProjectPdf(combined, "PROJECT DRAWINGS: " + reportFile.filename().string(), {cover, coverFoot}, pages,
                      session.ui, stamp))
    wrote(combined);
  else
    problems = true;

  for (const fs::path& file : written) std::cout << file.string() << "\n";

  // The summary of the run.
  std::size_t skipped = 0;
  for (const auto& [number, count] : unknown)
    std::cerr << kProgram << ": skipped " << number << " (" << count << (count == 1 ? " row" : " rows")
              << " of the report): not a drawing of the catalogue\n";
  for (const auto& [number, count] : leftOut)
    std::cerr << kProgram << ": skipped " << number << " (" << count << (count == 1 ? " row" : " rows")
              << " of the report): not in the sort-order file, so not in the summary\n";
  for (const Drawing& drawing : drawings) {
    if (!drawing.skipped) continue;
    ++skipped;
    if (!drawing.known) continue;  // listed above
    std::cerr << kProgram << ": skipped item " << drawing.item << " " << drawing.row.supportNumber << ": "
              << *drawing.skipped << "\n";
    for (const std::string& message : drawing.messages) std::cerr << "    " << message << "\n";
  }
  std::cerr << kProgram << ": " << (drawings.size() - skipped) << " of " << drawings.size() << " drawings produced, "
            << written.size() << " files written into " << folder.string() << "\n";
  if (counterNumbers) {
    std::string now;
    LoadDrawingNo(base, now, session.ui);
    std::cerr << kProgram << ": drawing-number counter now " << now
              << (treeOptions.data ? "" : " (in the run's copy of the DATA tree)") << "\n";
  }
  if (!unknown.empty() || !leftOut.empty() || skipped > 0 || problems || batch.ui().shown() > 0) return kReportedErrors;
  return kSuccess;
}

}  // namespace korvath::batch
