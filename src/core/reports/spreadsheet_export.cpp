/*
 * Turns the list on show in a report view into comma-separated text, writes it over a fixed file,
 * and opens that file in a spreadsheet program through the ProgramStarter port. A report kind
 * picks both the file and the column count from kLayouts, while the column headings come from the
 * view's own layout. LoadToExcel drives the path: kind, then file, then content, then write (a
 * material list also writes the mass list), then a message on failure, then opening whatever file
 * now exists.
 */
#include "reports/spreadsheet_export.h"

#include <algorithm>

#include "ground/csv_fields.h"
#include "ground/error_numbers.h"
#include "ground/file_io.h"

namespace korvath {
namespace {

struct SpreadsheetLayout {
  std::string_view kind;
  GensetsFile file;
  int columns;
};
// The mass list takes its headings from the materials view layout but writes nine of its columns
// where the material list writes seven.
constexpr SpreadsheetLayout kLayouts[] = {
    {kSummaryKind, GensetsFile::ReportSummary, 9},
    {kMaterialListKind, GensetsFile::ReportMaterialList, 7},
    {kDrawingListKind, GensetsFile::ReportDrawingList, 3},
    {kMassListKind, GensetsFile::ReportMassList, 9},
};

// A kind not in the table, such as the project list, gives null, so spreadsheetFileOf returns
// nothing and spreadsheetContent returns an empty string.
const SpreadsheetLayout* layoutOf(std::string_view kind) {
  for (const SpreadsheetLayout& layout : kLayouts)
    if (layout.kind == kind) return &layout;
  return nullptr;
}

// Every kind other than summary, material list and mass list falls through to the drawing list's
// layout.
const ViewLayout& viewLayoutOf(std::string_view kind) {
  if (kind == kSummaryKind) return summaryLayout();
  if (kind == kMaterialListKind || kind == kMassListKind) return materialsLayout();
  return drawingListLayout();
}

constexpr const char* kLockedText = "Cannot proceed, the file may already be open in Excel";
constexpr const char* kUnknownText =
    "Un-Known error. The temporary file path may be write protected. This path can be changed by altering "
    "TempFilePath.txt in the GENSETS folder";

}  // namespace

std::optional<GensetsFile> spreadsheetFileOf(std::string_view reportKind) {
  const SpreadsheetLayout* layout = layoutOf(reportKind);
  return layout ? std::optional<GensetsFile>(layout->file) : std::nullopt;
}

std::string spreadsheetContent(std::string_view reportKind, const PageTable& table) {
  return spreadsheetContent(reportKind, [&](const std::function<void(const TableRow&)>& add) {
    for (int r = 1; r <= table.rowCount(); ++r) add(table.row(r));
  });
}

std::string spreadsheetContent(std::string_view reportKind,
                               const std::function<void(const std::function<void(const TableRow&)>&)>& forEachRow) {
  const SpreadsheetLayout* layout = layoutOf(reportKind);
  if (!layout) return {};
  const auto columns = static_cast<std::size_t>(layout->columns);
  TableRow headings;
  for (std::size_t c = 0; c < columns; ++c) headings[c] = viewLayoutOf(reportKind).columns[c].heading;

  // The size is an estimate for reserve only. For the values ab and x"y in two columns it gives
  // (2+0+3)+(3+1+3)+1 = 13, matching "ab","x""y" with CR LF. An apostrophe prefix only makes the
  // string grow past it.
  std::size_t size = 0;
  const auto measure = [&](const TableRow& row) {
    // Each value quoted, its quotes doubled, a comma after all but the last, CR LF at the end
    // (and an apostrophe before a text a spreadsheet would take for a formula: a little more).
    for (std::size_t c = 0; c < columns; ++c)
      size += row[c].size() + static_cast<std::size_t>(std::count(row[c].begin(), row[c].end(), '"')) + 3;
    size += 1;
  };
  measure(headings);
  // forEachRow runs once here and once below, so it must give the same rows both times, or the
  // estimate and the output differ.
  forEachRow(measure);
  std::string out;
  out.reserve(size);
  const auto append = [&](const TableRow& row) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) out += ',';
      appendCsvField(out, row[c], CsvQuoting::Always);
    }
    out += "\r\n";
  };
  append(headings);
  forEachRow(append);
  return out;
}

std::error_code writeSpreadsheetFile(const std::filesystem::path& file, std::string_view content) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A missing file or a status error is not a regular file, so it skips the permission test and
  // goes straight to the replacing write.
  fs::file_status status = fs::status(file, error);
  if (fs::is_regular_file(status)) {
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & anyWrite) == fs::perms::none)
      return std::make_error_code(std::errc::permission_denied);
  }
  return writeFileReplacing(file, content);
}

bool OpenInSpreadsheet(const std::filesystem::path& file, ProgramStarter& starter) {
  // The absolute path lets the started program find the file whatever its working directory.
  const std::string path = std::filesystem::absolute(file).string();
  if (std::string calc = starter.findProgram("localc"); !calc.empty()) {
    if (starter.startProgram(calc, {path})) return true;
  }
  if (std::string office = starter.findProgram("libreoffice"); !office.empty()) {
    if (starter.startProgram(office, {"--calc", path})) return true;
  }
  return starter.openWithDesktop(path);
}

std::string spreadsheetNotStartedMessage(const std::filesystem::path& file) {
  return "No spreadsheet program could be started. The list is in the file " + file.string();
}

void LoadToExcel(const ReportView& view, const std::filesystem::path& baseFolder, ProgramStarter& starter,
                 UserInterface& ui) {
  std::optional<GensetsFile> kind = spreadsheetFileOf(view.reportKind());
  if (!kind) return;
  const std::filesystem::path file = gensetsFile(baseFolder, *kind);
  std::error_code error = writeSpreadsheetFile(file, spreadsheetContent(view.reportKind(), view.pageTable()));
  // The material list's columns stay as others read them; its masses go beside it.
  if (!error && view.reportKind() == kMaterialListKind)
    error = writeSpreadsheetFile(gensetsFile(baseFolder, GensetsFile::ReportMassList),
                                 spreadsheetContent(kMassListKind, view.pageTable()));
  if (error) {
    const bool denied = error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
    std::string text = denied ? kLockedText : kUnknownText;
    // A full disk is no unknown error: say so rather than give advice that cannot help.
    if (speaksForItself(error)) text = "The list could not be written to " + file.string() + ": " + error.message();
    ui.showMessage({text, "Alert", MessageIcon::Exclamation, MessageButtons::Ok});
  }
  std::error_code ignored;
  // Even after a failed write, a file left from before is still opened; only a file that is absent
  // is skipped, with no further message.
  if (!std::filesystem::is_regular_file(file, ignored)) return;  // nothing to show
  if (!OpenInSpreadsheet(file, starter))
    ui.showMessage({spreadsheetNotStartedMessage(file), "Alert", MessageIcon::Exclamation, MessageButtons::Ok});
}

}  // namespace korvath
