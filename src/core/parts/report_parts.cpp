/*
 * Finds and reads the parts list behind each report row. LoadPathFinder fills a table from support
 * number to folder, and FindPartsListForRow builds the list's path from that table.
 * readReportPartsList reads the file, and appendLines copies its lines with each "VAR" quantity
 * replaced by the row's member length. ReportPartsReader does the same through caches by support
 * number and by file, and problemFor says why a support's list cannot be used.
 */
#include "parts/report_parts.h"

#include <array>
#include <system_error>

#include "catalogue/series_lengths.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "parts/variable_length.h"

namespace korvath {
namespace {

std::string_view charactersOf(std::string_view text, std::size_t from, std::size_t count) {
  // A start past the end gives the empty text and substr clips the count, so a short support
  // number is never out of range.
  return from < text.size() ? text.substr(from, count) : std::string_view();
}

}  // namespace

void PathFinder::add(std::string supportNumber, std::string folder) {
  // The index is taken before the pair is appended, so it names the new pair. A repeated support
  // number then resolves to its latest folder while the earlier pair stays stored.
  last_[supportNumber] = pairs_.size();
  pairs_.emplace_back(std::move(supportNumber), std::move(folder));
}

std::optional<std::string_view> PathFinder::folderFor(std::string_view supportNumber) const {
  auto found = last_.find(std::string(supportNumber));
  if (found == last_.end()) return std::nullopt;
  return std::string_view(pairs_[found->second].second);
}

PathFinder LoadPathFinder(const std::filesystem::path& baseFolder, UserInterface& ui) {
  PathFinder finder;
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::PathFinder), FileKind::List);
  if (!content) {
    reportError(ui, "LoadPathFinder");
    return finder;
  }
  ValueReader reader(*content);
  while (!reader.atEnd()) {
    std::optional<std::string_view> number = reader.next();
    std::optional<std::string_view> folder = number ? reader.next() : std::nullopt;
    // A row that lacks its number or its folder ends the reading with an error, but the pairs
    // already added are kept.
    if (!folder) {
      reportError(ui, "LoadPathFinder");
      break;
    }
    finder.add(std::string(*number), std::string(*folder));
  }
  return finder;
}

std::optional<std::filesystem::path> FindPartsListForRow(const ReportRow& row, const PathFinder& pathFinder,
                                                         const std::filesystem::path& baseFolder, UnitSystem units) {
  std::optional<std::string_view> folder = pathFinder.folderFor(row.supportNumber);
  if (!folder) return std::nullopt;
  // Characters 9 and 10 are the "-V" suffix of the drawing number.
  std::string_view suffix = charactersOf(row.supportNumber, 8, 2);
  if (suffix.size() != 2 || suffix[0] != '-') return std::nullopt;
  return partsListFile(baseFolder, units, charactersOf(row.supportNumber, 0, 5), *folder, suffix.substr(1));
}

PartsListLines readReportPartsList(const std::filesystem::path& file) {
  PartsListLines result;
  std::optional<std::string> content = readWholeFile(file, FileKind::List);
  if (!content) return result;
  ValueReader reader(*content);
  // The eight title values are skipped unchecked; a file that ends inside them gives no lines and
  // stays incomplete.
  for (int title = 0; title < MaterialLine::kFieldCount; ++title)
    if (!reader.next()) return result;
  while (!reader.atEnd()) {
    MaterialLine line;
    for (int field = 1; field <= MaterialLine::kFieldCount; ++field) {
      std::optional<std::string_view> value = reader.next();
      if (!value) return result;
      line.setField(field, std::string(trimBlanks(*value)));
    }
    result.lines.push_back(std::move(line));
  }
  // Reached only when every line was whole, so a file of titles alone counts as complete with no
  // lines.
  result.complete = true;
  return result;
}

std::string reportRowVariableQuantity(std::string_view supportNumber, const SupportLengths& lengths,
                                      std::string_view lengthAllowance, UnitSystem units) {
  const double total = MemberLengthTotal(charactersOf(supportNumber, 0, 5), lengths.l, lengths.h, lengths.l1, lengths.l2);
  return variableLengthQuantity(units, total, lengthAllowance);
}

namespace {

void appendLines(const ReportRow& row, const PartsListLines& list, UnitSystem units,
                 std::vector<MaterialLine>& rawList, UserInterface& ui) {
  const SupportLengths lengths = lengthsOf(row);
  for (const MaterialLine& line : list.lines) {
    rawList.push_back(line);
    // Every "VAR" line is replaced, compared exactly as readReportPartsList trimmed it.
    if (line.quantity == "VAR")
      rawList.back().quantity = reportRowVariableQuantity(row.supportNumber, lengths, line.lengthAllowance, units);
  }
  // Lines of a list that was cut short are still appended before the error is shown.
  if (!list.complete) reportError(ui, "AddPartsList");
}

}  // namespace

void AddPartsList(const ReportRow& row, const PathFinder& pathFinder, const std::filesystem::path& baseFolder,
                  UnitSystem units, std::vector<MaterialLine>& rawList, UserInterface& ui) {
  std::optional<std::filesystem::path> file = FindPartsListForRow(row, pathFinder, baseFolder, units);
  // A row whose list path cannot be formed adds nothing and reports nothing.
  if (!file) return;
  appendLines(row, readReportPartsList(*file), units, rawList, ui);
}

const PartsListLines* ReportPartsReader::listFor(const std::string& supportNumber) {
  // A support seen before returns its cached answer, including a null one for no file. The path is
  // therefore worked out once per support, and each file is read once however many supports share
  // it.
  auto known = bySupport_.find(supportNumber);
  if (known != bySupport_.end()) return known->second;
  const PartsListLines* list = nullptr;
  ReportRow probe;
  probe.supportNumber = supportNumber;
  if (std::optional<std::filesystem::path> file = FindPartsListForRow(probe, pathFinder_, baseFolder_, units_)) {
    auto cached = byFile_.find(*file);
    if (cached == byFile_.end()) cached = byFile_.emplace(*file, readReportPartsList(*file)).first;
    list = &cached->second;
  }
  bySupport_.emplace(supportNumber, list);
  return list;
}

std::optional<std::string> ReportPartsReader::problemFor(const std::string& supportNumber) {
  const std::string pathFinderName(gensetsFileName(GensetsFile::PathFinder));
  const std::optional<std::string_view> folder = pathFinder_.folderFor(supportNumber);
  // The checks run in order: no folder, then no path, then the cached read. Only a list that is
  // not whole goes on to telling a missing file from an unreadable one.
  if (!folder) return pathFinderName + " names no parts-list folder for it";
  ReportRow probe;
  probe.supportNumber = supportNumber;
  const std::optional<std::filesystem::path> file = FindPartsListForRow(probe, pathFinder_, baseFolder_, units_);
  if (!file) return "its parts-list folder \"" + std::string(*folder) + "\" in " + pathFinderName + " names no file";
  const PartsListLines* list = listFor(supportNumber);
  if (list && list->complete) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*file, error)) return "its parts list " + file->string() + " is missing";
  return "its parts list " + file->string() + " cannot be read whole";
}

void ReportPartsReader::AddPartsList(const ReportRow& row, std::vector<MaterialLine>& rawList, UserInterface& ui) {
  if (const PartsListLines* list = listFor(row.supportNumber)) appendLines(row, *list, units_, rawList, ui);
}

}  // namespace korvath
