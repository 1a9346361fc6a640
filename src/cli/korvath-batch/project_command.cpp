#include "project_command.h"

#include <signal.h>
#include <unistd.h>

#include <QHashFunctions>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "app/drawn_lengths.h"
#include "batch_command.h"
#include "drawing/title_block.h"
#include "export/drawing_number_counter.h"
#include "export/output_options.h"
#include "ground/data_tree.h"
#include "ground/decimal_numbers.h"
#include "ground/file_digest.h"
#include "ground/file_digest_cache.h"
#include "ground/file_io.h"
#include "ground/folder_lock.h"
#include "ground/temporary_files.h"
#include "ground/value_reader.h"
#include "problem_lines.h"
#include "project/folder_agreement.h"
#include "project/input_stamp.h"
#include "project/issued_files.h"
#include "project/register_file.h"
#include "project/register_journal.h"
#include "project/register_views.h"
#include "project/reissue_plan.h"
#include "project_pdf.h"
#include "project_cutting.h"
#include "project_pdf_assembly.h"
#include "project_production.h"
#include "project_progress.h"
#include "project_register.h"
#include "project_workbook.h"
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
    "ReportMassList.csv (the material list with its masses), project.xlsx with the three lists, their masses\n"
    "and the register on four sheets, and project.pdf, the register as its cover with the project's total\n"
    "mass at its foot, followed by every print page in drawing-list order. DIR is made when missing; files\n"
    "of those names are replaced, each only once complete.\n"
    "register.csv in DIR lists every drawing ever issued from DIR: item, support number, lengths, note,\n"
    "title, quantity, mass each and of the row, drawing number, revision, status (NEW, REVISED, UNCHANGED,\n"
    "WITHDRAWN), date and fingerprint. A run with a register re-issues only what changed: an unchanged\n"
    "drawing keeps its number, revision and files; one whose content changed (data tree, quantity, an edited\n"
    "row) keeps its number at the next revision (A, B, ... Z, AA), its old files moved to\n"
    "superseded/<item>-<drawing no>-REV-<rev>; a row no longer in the report is withdrawn, its files moved to\n"
    "superseded/. New drawings take numbers from the project counter (GENSETS/DRAWING_NO.txt, in summary\n"
    "order, all taken before any drawing is written) or, with --numbering support, their support numbers. A\n"
    "register that cannot be read stops the run, as does one edited into what cannot be true (one drawing\n"
    "number on two lines, a number not of the counter) and drawing files in DIR that no line names. A number\n"
    "above the counter moves the counter past it. The register keeps the SHA-256 of every issued file: a\n"
    "kept file that is missing, damaged or edited is made again. --dry-run prints what a run would do and\n"
    "writes nothing.\n"
    "One run at a time writes into DIR: a run holds DIR/.korvath-project.lock from before it reads the\n"
    "register to its end, and a second run stops at once (exit code 7) naming the holder. A lock left by a\n"
    "process of this host that no longer runs is taken over; one of another host only with --break-lock.\n"
    "A run stopped at any moment (even killed) leaves .register-journal, which the next run folds into the\n"
    "register before anything else.\n"
    "A report row the lists cannot hold (a drawing not in the catalogue or the sort-order file, a length that\n"
    "is not a number from 0 up, no parts list), a length above the standard's maximum (drawn with\n"
    "--allow-over-max, and then marked in the drawing list, the register and on the cover), and a drawing\n"
    "that cannot be produced are listed with their report lines and skipped (exit code 4); the rest is still\n"
    "produced, and the lists and masses hold exactly the drawings in DIR. The DXF stamp and the PDF dates are the run's\n"
    "start, or SOURCE_DATE_EPOCH when set. Prints the paths written.";

// What the tool does with one row of the summary.
struct Drawing {
  std::size_t item = 0;  // the summary row, from 1
  SummaryRow row;
  std::string title;          // the drawing list's
  std::string drawingNumber;  // for the title block
  std::string revision;       // beside the drawing number
  std::string stem;           // the files' name without extension
  bool known = false;         // a drawing of the catalogue
  std::optional<std::size_t> planned;  // its drawing in the plan

  // What became of it.
  std::optional<std::string> skipped;
  bool notWritten = false;  // skipped because a file of it could not be written
  std::vector<std::string> messages;
  std::vector<std::string> warnings;  // texts the drawing could not hold whole
  std::optional<std::string> fingerprint;  // of its content
  std::optional<std::string> earlierFingerprint;  // as registers before the files' digests have it
  bool setUp = false;                      // it could be set up this run
  bool produced = false;                   // its files written by this run
  bool inFolder = false;                   // its files are in the folder after the run (written or kept)
};

DrawingJob jobOf(const Drawing& drawing) { return {drawing.row, drawing.drawingNumber, drawing.revision, drawing.stem}; }

// The fingerprints of drawings the register holds, made on `jobs` threads
// (nothing is painted, so no worker process is needed) before the run
// decides what to write.
void fingerprintAll(const std::vector<Drawing*>& drawings, unsigned jobs, const RunStart& start) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < drawings.size();) {
      Drawing& drawing = *drawings[i];
      DrawingResult result = fingerprintDrawing(jobOf(drawing), start);
      drawing.setUp = result.produced();
      drawing.skipped = std::move(result.skipped);
      drawing.messages = std::move(result.messages);
      if (drawing.setUp) {
        drawing.fingerprint = std::move(result.fingerprint);
        drawing.earlierFingerprint = std::move(result.earlierFingerprint);
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < std::min<std::size_t>(jobs, drawings.size()); ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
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
// and the project's total at its foot; the register. Items, quantities and
// masses are numbers.
std::vector<WorkbookSheet> workbookSheets(const ReportLists& lists, const std::vector<Drawing>& drawings,
                                          const std::vector<RegisterLine>& issued) {
  const TakeOff& takeOff = lists.takeOff;
  const auto supportMasses = [&takeOff](std::size_t row) {
    const SupportMass mass = row < takeOff.supports.size() ? takeOff.supports[row] : SupportMass{};
    return std::vector<std::string>{massCell(mass.each), massCell(mass.total)};
  };
  const std::vector<std::string> massHeadings = {"MASS EACH", "MASS"};

  std::vector<WorkbookSheet> sheets(4);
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
  // The drawings in the folder, each with the item and number its files are named by; they are the
  // summary rows of the lists, in order.
  std::size_t listed = 0;
  for (const Drawing& drawing : drawings) {
    if (!drawing.inFolder) continue;
    sheets[2].rows.push_back({std::to_string(drawing.item), drawing.row.supportNumber, drawing.title,
                              drawing.drawingNumber});
    for (std::string& mass : supportMasses(listed++)) sheets[2].rows.back().push_back(mass);
  }

  const RegisterTable table = registerSheet(issued);
  sheets[3] = {"Register", {}, table.rows, {}};
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    sheets[3].headings.emplace_back(table.columns[c].heading);
    if (table.columns[c].numeric) sheets[3].numeric.push_back(c);
  }
  return sheets;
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

// The lists of the drawings in the folder (produced or kept), and of no
// other: their summary rows, their drawing list, and the material list of the report rows they
// stand for, with the lengths each was drawn with, and their masses. The
// other report rows are taken out of reportRows (in place: a report may hold
// a million rows).
ReportLists listsOfDrawings(const std::vector<Drawing>& drawings, std::vector<ReportRow>& reportRows,
                            const ReportContext& context) {
  ReportLists lists;
  std::unordered_set<std::string> drawn;
  for (const Drawing& drawing : drawings) {
    if (!drawing.inFolder) continue;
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

std::vector<std::string> numberTexts(const DrawingNumbers& numbers) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < numbers.count; ++i) texts.push_back(numbers.text(i));
  return texts;
}

// Stops the run for another run that holds the folder, or says whose lock it took.
std::optional<int> lockRefused(const FolderLock& lock, const fs::path& folder) {
  const std::string holder = lock.holder() ? lockHolderText(*lock.holder()) : "a run that has not yet named itself";
  switch (lock.outcome()) {
    case LockOutcome::Taken: return std::nullopt;
    case LockOutcome::TakenOver:
      std::cerr << kProgram << ": " << folder.string() << ": took over the lock left by " << holder
                << ", which no longer runs\n";
      return std::nullopt;
    case LockOutcome::Broken:
      std::cerr << kProgram << ": " << folder.string() << ": broke the lock held in the name of " << holder
                << " (--break-lock)\n";
      return std::nullopt;
    case LockOutcome::Held:
      return fail(kFolderInUse, folder.string() + " is in use by another run (" + holder +
                                    "); nothing written, no number taken");
    case LockOutcome::OtherHost:
      return fail(kFolderInUse, folder.string() + " is locked by a run on another host (" + holder +
                                    "); if it no longer runs, run again with --break-lock; nothing written, no "
                                    "number taken");
    case LockOutcome::Failed: break;
  }
  return fail(kNotWritten, "cannot lock the folder: " + lock.problem() + "; nothing written");
}

// For the tests of interrupted runs only: KORVATH_TEST_KILL_AT=<point> kills
// the run outright (SIGKILL, nothing cleaned up) when it reaches that point.
void killedHereForTests(const std::string& point) {
  if (const char* at = std::getenv("KORVATH_TEST_KILL_AT"); at && point == at) ::raise(SIGKILL);
}

// The run's moment and the texts of it that the register and drawings carry.
struct Moment {
  std::time_t when;
  RunStamp stamp;
  std::string date;
};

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
                    "Draw rows whose lengths are above the standard's maximum, marked in the drawing list, the "
                    "register and on the cover (without it they are listed and skipped)."});
  parser.addOption({"break-lock",
                    "Breaks the lock of DIR held in the name of a run on another host (check first that it no "
                    "longer runs)."});
  parser.addOption({"dry-run",
                    "Prints what the run would do with every drawing (new, revised, unchanged, withdrawn, and why) "
                    "and writes nothing."});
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
  const bool dryRun = parser.isSet("dry-run");
  const fs::path folder = out;
  if (!dryRun)
    if (std::optional<std::string> problem = unwritableFolder(folder)) return fail(kNotWritten, *problem);
  const bool breakLock = parser.isSet("break-lock");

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
    if (batch.ui().shown() > shown)
      return fail(kReportedErrors, "the drawing-number counter gives no number; nothing written");
  }

  // One run at a time in the folder, from before the register is read to the
  // end. A folder that cannot be made is found before any number is taken; a
  // run that stops before writing leaves no folder it made.
  std::error_code error;
  const bool folderWasThere = fs::is_directory(folder, error);
  if (!dryRun && !folderWasThere) {
    fs::create_directories(folder, error);
    if (error) return fail(kNotWritten, "cannot make the folder " + folder.string() + ": " + error.message());
  }
  struct MadeFolder {
    fs::path path;
    bool made;
    ~MadeFolder() {
      std::error_code ignored;
      if (made) fs::remove(path, ignored);  // only while it is empty
    }
  } madeFolder{folder, !dryRun && !folderWasThere};
  std::optional<FolderLock> lock;
  if (fs::is_directory(folder, error)) {
    lock.emplace(folder / kFolderLockFileName, breakLock);
    if (std::optional<int> refused = lockRefused(*lock, folder)) return *refused;
  }

  // The register of the runs before: one that cannot be read numbers nothing.
  // A journal a stopped run left is folded into it first.
  std::vector<RegisterLine> issued;
  std::vector<std::string> foldRemoves;  // half-placed files the fold takes out (a dry run only says so)
  if (std::optional<std::string> problem = readFolderRegister(folder, issued))
    return fail(kReportedErrors, *problem + "; nothing written");
  {
    JournalRecovery recovery = recoverFromJournal(folder, std::move(issued), !dryRun);
    if (recovery.unreadable)
      return fail(kReportedErrors, (folder / kJournalFileName).string() +
                                       " is not a journal of this program; nothing written (move it away to go on)");
    for (const std::string& said : recovery.fold.said)
      std::cerr << kProgram << ": a stopped run's " << said << "\n";
    for (const std::string& problem : recovery.fold.problems)
      std::cerr << kProgram << ": a stopped run's files: " << problem << "\n";
    if (recovery.written)
      return fail(kNotWritten, (folder / kRegisterFileName).string() + " not written: " + recovery.written.message());
    issued = std::move(recovery.fold.lines);
    foldRemoves = std::move(recovery.fold.removed);
  }
  // Drawing files no line names (a line deleted by hand) would be drawn again under new numbers beside them.
  std::vector<std::string> stray = strayDrawingFiles(folder, issued);
  std::erase_if(stray, [&](const std::string& name) {
    return std::find(foldRemoves.begin(), foldRemoves.end(), name) != foldRemoves.end();
  });
  if (!stray.empty()) {
    for (const std::string& name : stray)
      std::cerr << kProgram << ": " << (folder / name).string() << " is in the folder but in no line of "
                << kRegisterFileName << "\n";
    return fail(kReportedErrors, "put the register's lines back or move those files out of the folder; nothing written");
  }

  // What the drawings are made from, as the run finds it (before any set-up writes settings files).
  const std::string program = programIdentity();
  const auto stampNow = [&] { return inputStamp(base, start.unitSystem, start.steelStandard, program); };
  const bool inputsAsBefore = !issued.empty() && readInputStamp(folder) == stampNow();

  // Each length as its drawing is made; the standards are set up once each.
  StandardLengths drawnLengths(session.support, session.references);
  ReportState state;
  state.reportRows = std::move(*rows);
  // Every row of the report, before the lists leave out those they cannot use: a row left out is held back, not withdrawn.
  std::set<DrawingIdentity> reported;
  for (const ReportRow& row : state.reportRows)
    if (row != ReportRow{}) reported.insert(identityOf(row));
  context.baseFolder = base;
  context.drawnLengths = &drawnLengths;
  ReportLists built = BuildReportLists(state, counter, context);
  ReportProblems& problems = built.problems;
  const std::vector<SummaryRow>& summary = built.summary;
  const std::vector<DrawingListRow>& drawingList = built.drawings;
  // A list that did not build cleanly has said so; the drawings are still produced, and the run ends with 4.

  std::vector<Drawing> drawings(summary.size());
  PlanInputs planInputs;
  planInputs.previous = issued;
  planInputs.supportNumbers = !counterNumbers;
  // A kept drawing's files are as issued, else made again (said in the summary).
  std::map<std::string, std::string> notAsIssued;  // by the files' stem
  FileDigestCache digests(readWholeFile(folder / kDigestCacheFileName, FileKind::Report).value_or(""));
  planInputs.filesPresent = [&](const RegisterLine& line) {
    std::optional<std::string> problem = issuedFilesProblem(folder, line, digests);
    if (problem) notAsIssued[issuedFileStem(line)] = *problem;
    return !problem;
  };
  std::vector<std::size_t> current;  // the drawing of each of the plan's current drawings
  std::set<DrawingIdentity> drawn;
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
    const SupportMass mass = i < built.takeOff.supports.size() ? built.takeOff.supports[i] : SupportMass{};
    planInputs.current.push_back(
        {drawing.item, drawing.row, drawing.title, std::nullopt, true, massCell(mass.each), massCell(mass.total), std::nullopt});
    current.push_back(i);
    drawn.insert(identityOf(drawing.row));
  }
  // A report row this run leaves out, for whatever reason, does not withdraw its drawing.
  for (const DrawingIdentity& identity : reported)
    if (!drawn.count(identity)) planInputs.heldBack.push_back(identity);

  // A drawing the register holds is compared by its fingerprint; one whose row
  // and inputs are as at its issue keeps the fingerprint it was issued with.
  const std::vector<std::optional<std::size_t>> matches = registerMatches(planInputs);
  std::vector<Drawing*> examined;
  for (std::size_t c = 0; c < current.size(); ++c) {
    Drawing& drawing = drawings[current[c]];
    if (!matches[c]) continue;
    if (inputsAsBefore) drawing.fingerprint = reusableFingerprint(drawing.row, issued);
    drawing.setUp = drawing.fingerprint.has_value();
    if (!drawing.fingerprint) examined.push_back(&drawing);
  }
  fingerprintAll(examined, jobs, {start, session.references});
  // A new drawing that cannot be set up is tried again when it is written,
  // with a number of its own, as any drawing that fails to be written.
  for (std::size_t c = 0; c < current.size(); ++c) {
    const Drawing& drawing = drawings[current[c]];
    planInputs.current[c].fingerprint = drawing.fingerprint;
    planInputs.current[c].earlierFingerprint = drawing.earlierFingerprint;
    planInputs.current[c].setUp = drawing.setUp || !matches[c];
  }

  const std::time_t when = runMoment();
  const Moment moment{when, {when, dateTimeText(when)}, registerDate(when)};
  planInputs.date = moment.date;
  std::vector<PlannedDrawing> plan = planReissue(planInputs);
  for (std::size_t p = 0; p < plan.size(); ++p)
    if (plan[p].current) drawings[current[*plan[p].current]].planned = p;

  if (dryRun) {
    if (counterNumbers) {
      // The numbers the counter would give, read without taking them.
      const std::int64_t next = std::max(drawingCounterValue(base).value_or(0), numberAfterRegister(issued));
      handOutNumbers(plan, numberTexts({next, numbersWanted(plan)}));
    }
    std::cout << planText(plan);
    printReportProblems(std::cerr, problems);
    for (const Drawing& drawing : drawings)
      if (drawing.planned && drawing.skipped)
        std::cerr << kProgram << ": item " << drawing.item << " " << drawing.row.supportNumber << ": "
                  << *drawing.skipped << "\n";
    std::cerr << kProgram << ": a dry run: nothing written into " << folder.string() << "\n";
    return problems.empty() && batch.ui().shown() == 0 ? kSuccess : kReportedErrors;
  }

  // The journal names each change before it is made, so that the next run can finish or undo it.
  JournalWriter journal(folder, registerFileDigest(folder), moment.date);
  if (journal.error())
    return fail(kNotWritten, (folder / kJournalFileName).string() + " not written: " + journal.error().message() +
                                 "; nothing numbered");
  const auto journalAdd = [&](const JournalRecord& record) {
    if (std::error_code failed = journal.add(record))
      std::cerr << kProgram << ": " << (folder / kJournalFileName).string() << " not written: " << failed.message()
                << "\n";
  };

  // New drawings take their numbers before any drawing is written; a number
  // of the register above the counter (issued from another copy of the DATA
  // tree) moves the counter past it first, so it is never given again.
  if (counterNumbers && numbersWanted(plan) > 0) {
    const std::int64_t after = numberAfterRegister(issued);
    if (after > drawingCounterValue(base).value_or(0)) {
      if (!keepDrawingCounterAtLeast(base, after)) {
        journal.remove();
        return fail(kNotWritten, "the drawing-number counter cannot be moved past the register's numbers; nothing numbered");
      }
      std::cerr << kProgram << ": the drawing-number counter moved to " << counterNumberText(after)
                << ", past the highest number of " << kRegisterFileName << "\n";
    }
    const TakenNumbers taken = TakeDrawingNumbers(base, numbersWanted(plan), session.ui);
    if (!taken.numbers) {
      journal.remove();
      return counterRefused(taken, batch.ui());
    }
    handOutNumbers(plan, numberTexts(*taken.numbers));
  }

  const RunStamp& stamp = moment.stamp;
  std::vector<fs::path> written;
  const auto wrote = [&](const fs::path& file) {
    const fs::path full = fs::absolute(file, error);
    written.push_back(error ? file : full);
  };
  bool moveProblems = false;
  for (const PlannedDrawing& planned : plan) {
    if (planned.supersedesFiles()) {
      RegisterLine rollback = *planned.previous;
      rollback.item = planned.line.item;
      const bool withdrawal = planned.action == PlannedAction::Withdraw;
      journalAdd({JournalStep::Aside, planned.previous, withdrawal ? planned.line : rollback, withdrawal});
    }
    if (planned.renamesFiles()) journalAdd({JournalStep::Rename, planned.previous, planned.line, false});
  }
  killedHereForTests("numbered");
  const auto asideDone = [&] { journalAdd({JournalStep::AsideDone, std::nullopt, std::nullopt, false}); };
  const auto renamesStaged = [&] { journalAdd({JournalStep::RenamesStaged, std::nullopt, std::nullopt, false}); };
  for (const std::string& problem : moveIssuedFilesAside(folder, plan, asideDone, renamesStaged)) {
    std::cerr << kProgram << ": " << problem << "\n";
    moveProblems = true;
  }
  killedHereForTests("aside");

  // The drawings with files in the folder after the run, in summary order:
  // project.pdf's pages. Those kept are in place already; the rest are
  // written now, each made in a folder of the run's own and moved into place
  // only when whole (an interruption removes the folder).
  std::vector<Drawing*> inPlace;
  std::vector<Drawing*> work;
  std::vector<std::size_t> pageOfWork;
  for (Drawing& drawing : drawings) {
    if (!drawing.planned) continue;
    const PlannedDrawing& planned = plan[*drawing.planned];
    drawing.drawingNumber = planned.line.drawingNumber;
    drawing.revision = planned.line.revision;
    drawing.stem = issuedFileStem(planned.line);
    const bool kept = planned.action == PlannedAction::Keep || planned.action == PlannedAction::KeepAsIssued;
    if (!kept && !planned.writesFiles()) continue;
    if (planned.writesFiles()) {
      work.push_back(&drawing);
      pageOfWork.push_back(inPlace.size());
    }
    inPlace.push_back(&drawing);
  }
  const StagingFolder staging(folder);
  if (staging.path().empty()) return fail(kNotWritten, staging.problem());
  // A file of the run is named where it goes, not in the hidden folder it is made in.
  batch.ui().namePathsAs(staging.path().string(), folder.string());
  ProjectPdfAssembly combinedPages(inPlace.size());
  // A kept page is as issued (a kept drawing's files were checked by the plan); one
  // that is not, and cannot be made this run, is left out rather than cost project.pdf.
  for (std::size_t p = 0; p < inPlace.size(); ++p) {
    const PlannedDrawing& planned = plan[*inPlace[p]->planned];
    if (planned.writesFiles()) continue;
    const bool asIssued = planned.action == PlannedAction::Keep || !issuedFilesProblem(folder, planned.line, digests);
    combinedPages.settle(p, asIssued ? std::optional(folder / (inPlace[p]->stem + ".pdf")) : std::nullopt);
  }

  // What was written goes into the register; what was not keeps what was issued.
  const auto keepIssued = [&](Drawing& drawing) -> std::optional<fs::path> {
    PlannedDrawing& planned = plan[*drawing.planned];
    const bool movedAside = planned.supersedesFiles();
    markNotProduced(planned);
    if (movedAside) restoreFromSuperseded(folder, *planned.previous, planned.line);
    if (planned.action != PlannedAction::KeepAsIssued) {
      drawing.drawingNumber.clear();
      return std::nullopt;
    }
    drawing.drawingNumber = planned.line.drawingNumber;
    const fs::path page = issuedFile(folder, planned.line, ".pdf");
    // A page that is not as issued is left out of project.pdf rather than costing it.
    return issuedFilesProblem(folder, planned.line) ? std::nullopt : std::optional(page);
  };
  ProjectProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, work.size());
  std::size_t finished = 0;
  const auto done = [&](const DrawingReply& reply) {
    Drawing& drawing = *work[reply.index];
    drawing.skipped = reply.result.skipped;
    drawing.notWritten = reply.result.notWritten;
    drawing.messages = reply.result.messages;
    drawing.warnings = reply.result.warnings;
    if (!drawing.skipped) {
      PlannedDrawing& planned = plan[*drawing.planned];
      RegisterLine placing = planned.line;
      placing.fingerprint = reply.result.fingerprint;
      placing.dxfDigest = fileDigestHex(staging.path() / (drawing.stem + ".dxf")).value_or("");
      placing.pdfDigest = fileDigestHex(staging.path() / (drawing.stem + ".pdf")).value_or("");
      planned.line.dxfDigest = placing.dxfDigest;
      planned.line.pdfDigest = placing.pdfDigest;
      const bool replaces = planned.previous && planned.action != PlannedAction::Issue;
      journalAdd({JournalStep::Place, replaces ? planned.previous : std::nullopt, placing, false});
    }
    if (!drawing.skipped)
      if (std::optional<std::string> problem = staging.moveIntoPlace(drawing.stem + ".dxf", drawing.stem + ".pdf")) {
        drawing.skipped = "its files could not be put in place: " + *problem;
        drawing.notWritten = true;
      }
    drawing.produced = !drawing.skipped;
    if (drawing.produced) {
      const RegisterLine& placed = plan[*drawing.planned].line;
      digests.remember(folder / (drawing.stem + ".dxf"), placed.dxfDigest);
      digests.remember(folder / (drawing.stem + ".pdf"), placed.pdfDigest);
      plan[*drawing.planned].line.fingerprint = reply.result.fingerprint;
      combinedPages.settle(pageOfWork[reply.index], folder / (drawing.stem + ".pdf"));
    } else {
      combinedPages.settle(pageOfWork[reply.index], keepIssued(drawing));
    }
    killedHereForTests("drawing " + std::to_string(finished + 1));
    progress.done(++finished, itemText(drawing.item) + " " + drawing.row.supportNumber +
                                  (drawing.skipped ? " skipped: " + *drawing.skipped : std::string()));
  };
  std::vector<DrawingRequest> requests;
  for (std::size_t i = 0; i < work.size(); ++i) requests.push_back({i, jobOf(*work[i])});
  const WorkerSetup setup{base, start.unitSystem, start.steelStandard, staging.path(), stamp};
  produceDrawings(requests, jobs, setup, {start, session.references}, done);
  progress.finish();
  // Kept lines of a register written before the files' digests were kept take them now.
  for (PlannedDrawing& planned : plan)
    if (planned.action == PlannedAction::Keep) recordMissingDigests(folder, planned.line);
  const std::vector<RegisterLine> register_ = registerAfterRun(plan);
  killedHereForTests("produced");

  // A file that could not be written (a full disk) makes the run's exit 6.
  bool notWritten = false;
  std::size_t inFolder = 0;
  for (Drawing& drawing : drawings) {
    notWritten = notWritten || drawing.notWritten;
    if (!drawing.planned) continue;
    const PlannedDrawing& planned = plan[*drawing.planned];
    drawing.inFolder = drawing.produced || planned.action == PlannedAction::Keep ||
                       planned.action == PlannedAction::KeepAsIssued;
    if (!drawing.inFolder) continue;
    // A re-issue that failed left the drawing as issued: the lists, the workbook and the cover describe that one.
    if (planned.action == PlannedAction::KeepAsIssued && planned.previous &&
        (identityOf(drawing.row) != planned.line.identity || drawing.row.quantity != planned.line.quantity)) {
      const DrawingIdentity& issuedAs = planned.line.identity;
      ReportRow row{issuedAs.supportNumber, issuedAs.lengthL,    issuedAs.lengthH, issuedAs.lengthL1,
                    issuedAs.lengthL2,      issuedAs.customNote, drawing.row.shortDescription};
      std::size_t quantity = 0;
      std::from_chars(planned.line.quantity.data(), planned.line.quantity.data() + planned.line.quantity.size(),
                      quantity);
      state.reportRows.insert(state.reportRows.end(), std::min<std::size_t>(quantity, 1'000'000), row);
      drawing.row = {row.supportNumber, row.lengthL,   row.lengthH,           row.lengthL1,
                     row.lengthL2,      row.customNote, planned.line.quantity, row.shortDescription};
      drawing.title = planned.line.title;
    }
    ++inFolder;
    if (drawing.produced) {
      wrote(folder / (drawing.stem + ".dxf"));
      wrote(folder / (drawing.stem + ".pdf"));
    }
  }

  const fs::path registerFile = folder / kRegisterFileName;
  if (std::error_code failed = writeFileReplacing(registerFile, registerFileText(register_))) {
    std::cerr << kProgram << ": " << registerFile.string() << " not written: " << failed.message() << "\n";
    notWritten = true;
  } else {
    wrote(registerFile);
    journal.remove();
  }

  // The lists as Load to Excel writes them, of the drawings in the folder.
  const ReportLists lists = listsOfDrawings(drawings, state.reportRows, context);
  for (const SpreadsheetWrite& write : WriteReportSpreadsheets(lists, folder)) {
    if (write.error) {
      std::cerr << kProgram << ": " << write.file.string() << " not written: " << write.error.message() << "\n";
      notWritten = true;
    } else {
      wrote(write.file);
    }
  }
  // The cutting plan of the drawings in the folder (project_cutting.h).
  std::vector<DrawnSupport> cutSupports;
  for (const Drawing& drawing : drawings)
    if (drawing.inFolder)
      cutSupports.push_back({std::to_string(drawing.item), drawing.row.supportNumber,
                             {drawing.row.lengthL, drawing.row.lengthH, drawing.row.lengthL1, drawing.row.lengthL2},
                             static_cast<std::int64_t>(LeadingNumber(drawing.row.quantity)), drawing.drawingNumber});
  const ProjectCutting cutting = produceProjectCutting(
      cutSupports, {base, start.unitSystem, context.drawnLengths}, folder, staging.path(), session.ui, stamp);
  if (cutting.csv) wrote(*cutting.csv);
  for (const std::string& problem : cutting.notWritten) std::cerr << kProgram << ": " << problem << "\n";
  notWritten = notWritten || !cutting.notWritten.empty();
  if (cutting.pages) combinedPages.addClosing(*cutting.pages);
  std::vector<WorkbookSheet> sheets = workbookSheets(lists, drawings, register_);
  sheets.push_back(cuttingSheet(cutting.plan));

  const fs::path workbook = folder / "project.xlsx";
  if (std::optional<std::string> problem = writeWorkbook(workbook, sheets, moment.when)) {
    std::cerr << kProgram << ": " << workbook.string() << " not written: " << *problem << "\n";
    notWritten = true;
  } else {
    wrote(workbook);
  }
  // The register is the cover, painted; the pages are the drawings' own files, put behind it as they were made.
  const fs::path combined = folder / "project.pdf";
  std::vector<std::string> coverFoot = {totalMassText(lists.takeOff, NumberFormat{})};
  if (const std::string banner = unknownMassBanner(lists.takeOff); !banner.empty()) coverFoot.push_back(banner);
  const fs::path coverFile = staging.path() / combined.filename();
  if (!writeCoverPdf(coverFile, "DRAWING REGISTER: " + reportFile.filename().string(),
                     {registerCover(register_), coverFoot}, session.ui, stamp)) {
    notWritten = true;
  } else if (std::optional<std::string> problem = combinedPages.write(combined, coverFile)) {
    std::cerr << kProgram << ": " << combined.string() << " not written: " << *problem << "\n";
    notWritten = true;
  } else {
    wrote(combined);
  }

  // The next run may keep what this one left only when every drawing is as
  // the register says; the stamp is taken after this run's own writes.
  const bool allInPlace = std::none_of(drawings.begin(), drawings.end(),
                                       [](const Drawing& drawing) { return drawing.known && drawing.skipped; });
  // So are the digests of the files checked, which a run that wrote everything keeps.
  if (allInPlace && problems.empty() && !moveProblems && !notWritten && batch.ui().shown() == 0)
    writeInputStamp(folder, stampNow());
  else
    forgetInputStamp(folder);
  if (!notWritten) {
    [[maybe_unused]] const std::error_code kept = writeFileReplacing(folder / kDigestCacheFileName, digests.text());
  } else {
    fs::remove(folder / kDigestCacheFileName, error);
  }

  for (const fs::path& file : written) std::cout << file.string() << "\n";

  // The summary of the run.
  printReportProblems(std::cerr, problems);
  printCuttingProblems(std::cerr, cutting.plan);
  std::size_t skipped = 0;
  for (const Drawing& drawing : drawings) {
    for (const std::string& warning : drawing.warnings)
      std::cerr << kProgram << ": warning: item " << drawing.item << " " << drawing.row.supportNumber << ": "
                << warning << "\n";
    if (!drawing.skipped) continue;
    ++skipped;
    if (drawing.stem.empty()) continue;  // never planned: listed with the report's problems
    std::cerr << kProgram << ": skipped item " << drawing.item << " " << drawing.row.supportNumber << ": "
              << batch.ui().userPaths(*drawing.skipped) << "\n";
    for (const std::string& message : drawing.messages) std::cerr << "    " << batch.ui().userPaths(message) << "\n";
  }
  for (const PlannedDrawing& planned : plan)
    if (planned.previous && planned.action == PlannedAction::Restore)
      if (const auto found = notAsIssued.find(issuedFileStem(*planned.previous)); found != notAsIssued.end())
        std::cerr << kProgram << ": item " << planned.line.item << " " << planned.line.identity.supportNumber << " "
                  << planned.line.drawingNumber << " REV " << planned.line.revision << ": " << found->second
                  << "; made again\n";
  const std::string tally = planText(plan);
  std::cerr << kProgram << ": register: " << tally.substr(tally.rfind('\n', tally.size() - 2) + 1);
  std::cerr << kProgram << ": " << inFolder << " of " << drawings.size() << " drawings produced, " << written.size()
            << " files written into " << folder.string() << "\n";
  if (counterNumbers) {
    std::string now;
    LoadDrawingNo(base, now, session.ui);
    std::cerr << kProgram << ": drawing-number counter now " << now << "\n";
  }
  if (notWritten) return fail(kNotWritten, "files could not be written (said above); every file listed is whole");
  if (!problems.empty() || skipped > 0 || moveProblems || batch.ui().shown() > 0 || !cutting.plan.problems.empty())
    return kReportedErrors;
  return kSuccess;
}

}  // namespace korvath::batch
