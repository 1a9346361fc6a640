/*
 * Keeps the project report: the report path remembered in a settings file, the report CSV read
 * into rows after an exact header check, the Load Report command, and the series descriptions
 * given to rows. ChooseReport runs ChooseReportFile, which records the previous path, rereads the
 * path file and opens the dialog, then runs LoadReport. On failure LoadReport restores the
 * previous path, so previousReportPath must be set before reportPath changes. ReportState is the
 * state every step reads and writes.
 */
#include "reports/report_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

// The header must hold exactly these six values in this order, each compared after trimming.
constexpr std::array<std::string_view, 6> kHeader = {"SUPPORT NUMBER", "L=", "H=", "L1=", "L2=", "CUSTOM NOTE"};
constexpr std::string_view kDefaultPath = "default";
// A series code is the first five characters of a support number; a shorter number is used whole.
constexpr std::size_t kSeriesLength = 5;

}  // namespace

namespace {

// The values of the reader's next line (a quoted value may run over line breaks).
std::vector<std::string_view> valuesOfLine(ValueReader& reader) {
  std::vector<std::string_view> values;
  while (std::optional<std::string_view> value = reader.next()) {
    values.push_back(*value);
    // Stopping at the value that ended the line keeps a quoted value that spans line breaks within
    // one row.
    if (reader.lastEndedLine()) break;
  }
  return values;
}

}  // namespace

std::optional<std::vector<ReportRow>> readReportRows(const std::string& path) {
  // With no progress callback the read is never stopped, so only the rows matter here.
  return std::move(readReportRows(path, nullptr).rows);
}

ReportRowsRead readReportRows(const std::string& path,
                              const std::function<bool(std::size_t linesRead, std::size_t lines)>& going) {
  // Often enough for a progress bar and a prompt stop, rarely enough to cost nothing.
  constexpr std::size_t kRowsBetweenReports = 4096;
  std::optional<std::string> content = readWholeFile(path, FileKind::Report);
  if (!content) return {};
  ValueReader reader(*content);
  const std::vector<std::string_view> header = valuesOfLine(reader);
  // A wrong header gives no rows and no stop, which callers treat as not a report.
  if (header.size() != kHeader.size()) return {};
  for (std::size_t i = 0; i < kHeader.size(); ++i)
    if (trimBlanks(header[i]) != kHeader[i]) return {};
  std::vector<ReportRow> rows;
  // A row a line, as reports are written: the rows are held once, without regrowing.
  const auto lines = static_cast<std::size_t>(std::count(content->begin(), content->end(), '\n'));
  rows.reserve(lines);
  // Each line is one row; a line of more or fewer values is kept as such, for the lists to name.
  while (!reader.atEnd()) {
    const int line = reader.line();
    // Progress is the reader's line before this row, out of the newline count; `going` is asked at
    // rows 0, 4096, 8192 and so on.
    if (going && rows.size() % kRowsBetweenReports == 0 && !going(static_cast<std::size_t>(line), lines))
      return {std::nullopt, true};
    const std::vector<std::string_view> values = valuesOfLine(reader);
    // A blank line makes no row and no problem.
    if (values.size() == 1 && trimBlanks(values.front()).empty()) continue;  // an empty line
    std::array<std::string, kReportLineValues> texts;
    // Missing values stay empty and extra values are dropped; valuesOnLine keeps the real count so
    // checkReportRows can name a malformed line.
    for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i) texts[i] = std::string(values[i]);
    rows.push_back({std::move(texts[0]), std::move(texts[1]), std::move(texts[2]), std::move(texts[3]),
                    std::move(texts[4]), std::move(texts[5]), {}, line, values.size()});
  }
  // A header followed by no rows is not a report.
  if (rows.empty()) return {};
  // A last call at lines of lines lets a progress bar reach the end; false here still discards
  // every row.
  if (going && !going(lines, lines)) return {std::nullopt, true};
  return {std::move(rows), false};
}

std::string reportFileNameOf(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/");
  // With no separator the result is empty, not the whole path; "C:\r\a.csv" gives "a.csv".
  return separator == std::string::npos ? std::string() : path.substr(separator + 1);
}

void LoadReportPath(ReportState& state, const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::ReportPath), FileKind::Settings);
  std::optional<std::string_view> value;
  ValueReader reader(content ? std::string_view(*content) : std::string_view());
  // Only the first value of the file is read as the path.
  if (content) value = reader.next();
  // A missing or empty file reports an error and leaves reportPath as it was, though the file name
  // is still recomputed from it.
  if (!value) {
    reportError(ui, "Load Report Path");
  } else if (*value == kDefaultPath) {
    state.reportPath = gensetsFile(baseFolder, GensetsFile::SampleReport).string();
    SaveReportPath(state, baseFolder, ui);
  } else {
    state.reportPath = std::string(*value);
  }
  state.reportFileName = reportFileNameOf(state.reportPath);
}

void SaveReportPath(const ReportState& state, const std::filesystem::path& baseFolder, UserInterface& ui) {
  ValueWriter writer;
  writer.text(state.reportPath);
  // A true result from writeFileReplacing is what raises the error message.
  if (writeFileReplacing(gensetsFile(baseFolder, GensetsFile::ReportPath), writer.content()))
    reportError(ui, "Save Report Path");
}

std::string reportLoadFailureMessage(const std::string& reportPath, const std::string& supportEmail) {
  return "An error has occurred at Load Report. The file Korvath is attempting to load is " + reportPath +
         ". Report Files have to be in the format: \u00a6 SUPPORT NUMBER \u00a6 L= \u00a6 H= \u00a6 L1= \u00a6 L2= "
         "\u00a6 CUSTOM NOTE \u00a6 and not contain any punctuation characters. The first row of the table has to "
         "have the above column descriptions. For guidance there is a Sample Report file in the Korvath GENSETS "
         "folder. If you can't determine why a report file will not load, send it to " +
         supportEmail + " for evaluation";
}

bool LoadReport(ReportState& state, const std::filesystem::path& baseFolder, const std::string& supportEmail,
                UserInterface& ui) {
  std::optional<std::vector<ReportRow>> rows = readReportRows(state.reportPath);
  if (!rows) {
    ui.showMessage({reportLoadFailureMessage(state.reportPath, supportEmail), "Error", MessageIcon::Exclamation,
                    MessageButtons::Ok});
    // Only the path is rolled back; reportRows and the path file keep the last good report.
    state.reportPath = state.previousReportPath;
    state.reportFileName = reportFileNameOf(state.reportPath);
    return false;
  }
  state.reportRows = std::move(*rows);
  state.reportFileName = reportFileNameOf(state.reportPath);
  // The path is saved only after a successful load, so the file names a report that loaded.
  SaveReportPath(state, baseFolder, ui);
  return true;
}

std::string ChooseReportFile(ReportState& state, const std::filesystem::path& baseFolder, OpenDialogPort& dialog,
                             UserInterface& ui) {
  // This must come before LoadReportPath, which can overwrite reportPath.
  state.previousReportPath = state.reportPath;
  LoadReportPath(state, baseFolder, ui);
  return dialog.chooseFile({"Open", state.reportPath, "Alls Files (*.csv)", "*.csv"});
}

ChooseReportResult ChooseReport(ReportState& state, const std::filesystem::path& baseFolder,
                                const std::string& supportEmail, OpenDialogPort& dialog, UserInterface& ui) {
  std::string chosen = ChooseReportFile(state, baseFolder, dialog, ui);
  // On cancel, reportPath is left as just reread from the path file.
  if (chosen.empty()) return ChooseReportResult::Cancelled;
  state.reportPath = std::move(chosen);
  return LoadReport(state, baseFolder, supportEmail, ui) ? ChooseReportResult::Loaded : ChooseReportResult::Failed;
}

SeriesDescriptions::SeriesDescriptions(const SupportLists& lists) {
  const TextPairList& series = lists.series;
  // The loop is bounded by both the count and the list's size, so a count larger than the list
  // stops at its end.
  for (int i = 0; i < series.count && i < static_cast<int>(series.first.size()); ++i) {
    const auto index = static_cast<std::size_t>(i);
    std::string code = series.first[index].substr(0, kSeriesLength);
    auto known = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == code; });
    // A repeated series code overwrites the earlier description, so the last entry wins.
    if (known != entries_.end())
      known->second = series.second[index];
    else
      entries_.emplace_back(std::move(code), series.second[index]);
  }
}

std::string SeriesDescriptions::find(std::string_view supportNumber) const {
  // For example, "AB123-07" is looked up as "AB123".
  std::string_view series = supportNumber.substr(0, kSeriesLength);
  for (const auto& [code, description] : entries_)
    if (code == series) return description;
  return {};
}

void AttachShortDescriptions(ReportState& state, SupportLists& lists, const std::filesystem::path& baseFolder,
                             UserInterface& ui) {
  // The short list is reloaded first so the descriptions follow the current file.
  LoadSupportShortList(lists, baseFolder, ui);
  const SeriesDescriptions descriptions(lists);
  // A row whose series matches no entry gets an empty description.
  for (ReportRow& row : state.reportRows) row.shortDescription = descriptions.find(row.supportNumber);
}

}  // namespace korvath
