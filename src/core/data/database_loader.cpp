#include "data/database_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/data_tree.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

constexpr std::string_view kOperation = "LoadDataBase";
// The header labels have room for 40 columns.
constexpr int kMaxColumnCount = 40;
constexpr std::string_view kTypical = " (TYP)";
// The longest value a database cell may hold; real cells hold a few dozen characters.
constexpr std::size_t kMaxCellLength = 4096;

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
bool startsWith(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

// The US name as shown: with an inch mark, except the W, HP and MC shapes
// whose names carry no inch size.
std::string usForm(const std::string& us) {
  if (startsWith(us, "W") || startsWith(us, "HP") || startsWith(us, "MC")) return us;
  return us + '"';
}

// Tries every entry in file order, each against the cell as the entries
// before it left it.
void substituteSections(std::string& cell, std::span<const SectionEquivalent> equivalents, SteelStandard steel) {
  for (const SectionEquivalent& entry : equivalents) {
    std::string_view trimmed = trimBlanks(cell);
    if (trimmed.size() == entry.base.size() + kTypical.size() && startsWith(trimmed, entry.base) &&
        endsWith(trimmed, kTypical)) {
      cell = (steel == SteelStandard::US ? usForm(entry.us) : entry.european) + std::string(kTypical);
      trimmed = trimBlanks(cell);
    }
    if (trimmed == entry.base) cell = steel == SteelStandard::US ? usForm(entry.us) : entry.european;
  }
}

// The substitution of one load. Most cells cannot be a section name (their
// length fits no name), and a database repeats the few names it uses row after
// row, so the walk over the entries runs once per distinct text. The walk's
// result depends only on the trimmed text: the first entry that matches
// replaces the whole cell.
class SectionSubstitution {
 public:
  SectionSubstitution(SteelStandard steel, std::span<const SectionEquivalent> equivalents)
      : steel_(steel), equivalents_(equivalents) {
    if (steel_ == SteelStandard::UK) return;
    for (const SectionEquivalent& entry : equivalents_) {
      markLength(entry.base.size());
      markLength(entry.base.size() + kTypical.size());
    }
  }

  void apply(std::string& cell) {
    if (steel_ == SteelStandard::UK || equivalents_.empty()) return;
    const std::string_view trimmed = trimBlanks(cell);
    if (!lengthMayMatch(trimmed.size())) return;
    for (const Seen& seen : seen_) {
      if (seen.text != trimmed) continue;
      if (seen.replacement) cell = *seen.replacement;
      return;
    }
    std::string text(trimmed);
    std::string result = cell;
    substituteSections(result, equivalents_, steel_);
    std::optional<std::string> replacement;
    if (result != cell) replacement = result;
    if (seen_.size() < kMaxSeen) seen_.push_back({std::move(text), replacement});
    cell = std::move(result);
  }

 private:
  static constexpr std::size_t kMaxSeen = 64;
  struct Seen {
    std::string text;
    std::optional<std::string> replacement;  // none: the text stays as it is
  };

  void markLength(std::size_t length) {
    if (length < 64)
      lengths_ |= std::uint64_t{1} << length;
    else
      longNames_ = true;
  }
  bool lengthMayMatch(std::size_t length) const {
    return length < 64 ? (lengths_ >> length & 1) != 0 : longNames_;
  }

  SteelStandard steel_;
  std::span<const SectionEquivalent> equivalents_;
  std::uint64_t lengths_ = 0;  // bit n: some name, alone or with " (TYP)", is n long
  bool longNames_ = false;
  std::vector<Seen> seen_;
};

std::span<const SectionEquivalent> equivalentsInForce(const ReferenceLists& references) {
  std::size_t count = static_cast<std::size_t>(std::max(references.equivalentCount, 0));
  return std::span<const SectionEquivalent>(references.equivalents.data(),
                                            std::min(count, references.equivalents.size()));
}

// A number read from a file, rounded to an integer with halves to even.
long long roundedCount(std::string_view field) {
  double value = LeadingNumber(field);
  if (!(std::fabs(value) < 1e9)) return 0;
  double whole = std::floor(value);
  double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<long long>(whole);
}


// " 5, 2, 3, 4, 5" and CR LF: the column count, then the numbers of columns 2 .. N.
std::string siblingFirstLine(int columnCount) {
  std::string line = " " + std::to_string(columnCount);
  for (int column = 2; column <= columnCount; ++column) {
    line += ", ";
    line += std::to_string(column);
  }
  line += "\r\n";
  return line;
}

// The sibling content, also noting where the sibling's series code was
// written: the siblings of one master differ only there. Every dispatch of a
// master series builds it, so it is written straight into a buffer of the
// largest size it can take.
std::string siblingContent(std::span<const std::string_view> cells, int columnCount, std::string_view masterSeries,
                           std::string_view siblingSeries, std::vector<std::size_t>* codePositions) {
  if (columnCount < 1) return {};
  const std::size_t columns = static_cast<std::size_t>(columnCount);
  std::string content = siblingFirstLine(columnCount);

  std::size_t largest = content.size();
  for (std::string_view cell : cells)  // quotes, separator, CR LF, and an inner quote doubled
    largest += cell.size() + 4 + static_cast<std::size_t>(std::count(cell.begin(), cell.end(), '"'));
  const std::size_t headerSize = content.size();
  content.resize(largest);
  char* out = content.data() + headerSize;
  auto put = [&out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  };
  const bool renames = masterSeries.size() == 5 && siblingSeries.size() == 5;

  for (std::size_t at = 0; at + columns <= cells.size(); at += columns) {
    for (std::size_t column = 0; column < columns; ++column) {
      std::string_view cell = cells[at + column];
      const bool last = column + 1 == columns;
      char* const start = out;
      std::size_t copied = 0;
      if (!last && renames && !cell.empty() && cell[0] == masterSeries[0] && startsWith(cell, masterSeries)) {
        if (codePositions) codePositions->push_back(static_cast<std::size_t>(out - content.data()));
        put(siblingSeries);
        copied = 5;
      }
      // Copy and look for what needs quotes in one pass: cells are short.
      bool special = !cell.empty() && (cell.front() == ' ' || cell.front() == '\t');
      for (char c : cell.substr(copied)) {
        special |= static_cast<unsigned char>(c) <= ',' && (c == ',' || c == '\r' || c == '\n');
        *out++ = c;
      }
      // A value that starts with a quote reads back only quoted, as one with a separator does.
      special |= copied == 0 && !cell.empty() && cell.front() == '"';
      if (special) {
        const std::string_view written(start, static_cast<std::size_t>(out - start));
        if (written.find('"') == std::string_view::npos) {
          std::memmove(start + 1, start, written.size());
          *start = '"';
          ++out;
          *out++ = '"';
        } else {
          // Inner quotes doubled, as the reader reads them back.
          std::string quoted = "\"";
          for (char c : written) quoted.append(c == '"' ? 2 : 1, c);
          quoted += '"';
          out = start;
          put(quoted);
        }
        if (codePositions && copied) ++codePositions->back();
      }
      if (last) {
        *out++ = '\r';
        *out++ = '\n';
      } else {
        *out++ = ',';
      }
    }
  }
  content.resize(static_cast<std::size_t>(out - content.data()));
  return content;
}

struct Propagation {
  std::string_view master;
  std::array<std::string_view, 3> siblings;
  std::size_t count;
};
constexpr Propagation kPropagations[] = {
    {"PS-03", {"PS-01-01", "PS-02-01"}, 2},
    {"PS-07", {"PS-04-01", "PS-05-01", "PS-06-01"}, 3},
    {"PS-09", {"PS-08-01"}, 1},
    {"PS-13", {"PS-12-01", "PS-11-01", "PS-10-01"}, 3},
    {"PS-15", {"PS-14-01"}, 1},
    {"PS-17", {"PS-16-01"}, 1},
    {"PS-19", {"PS-18-01"}, 1},
};

// The standard codes (column 1 of every row after the titles) of a database
// file's bytes; nothing when the bytes are no database.
std::optional<std::unordered_set<std::string>> standardCodesIn(std::string_view bytes) {
  ValueReader reader(bytes);
  std::optional<std::string_view> field = reader.next();
  if (!field) return std::nullopt;
  const long long columnCount = roundedCount(*field);
  if (columnCount < 1 || columnCount > kMaxColumnCount) return std::nullopt;
  for (long long column = 2; column <= columnCount; ++column)
    if (!reader.next()) return std::nullopt;
  std::unordered_set<std::string> codes;
  bool titles = true;
  while (!reader.atEnd()) {
    for (long long column = 1; column <= columnCount; ++column) {
      field = reader.next();
      if (!field) return std::nullopt;
      if (column == 1 && !titles && !field->empty()) codes.emplace(*field);
    }
    titles = false;
  }
  return codes;
}

// The sibling's name as the master's rows would give it.
std::string renamedCode(std::string_view code, std::string_view masterSeries, std::string_view siblingSeries) {
  if (!code.starts_with(masterSeries)) return std::string(code);
  return std::string(siblingSeries) + std::string(code.substr(masterSeries.size()));
}

// Rewrites the sibling databases of a master series from the master's cells
// as the file held them, in order; false at the first that is not written,
// which is reported. The siblings differ only in their series code; one that
// already holds exactly its bytes is left alone. A sibling is never made to
// lose data: not when the master lacks standards the sibling holds, not when
// it is marked read-only, not through a folder that leads out of the data tree.
bool PropagateSeriesDatabase(const CurrentSupport& support, std::span<const std::string_view> rawCells,
                             const std::filesystem::path& masterFile, UserInterface& ui) {
  std::span<const std::string_view> siblings = propagationSiblings(support.seriesCode);
  if (siblings.empty() || support.dbColumnCount < 1) return true;
  const std::size_t columns = static_cast<std::size_t>(support.dbColumnCount);
  // A master without a single row, not even its titles, would leave each
  // sibling a file no load can read: the siblings stay as they are.
  if (rawCells.size() < columns) return true;
  std::vector<std::size_t> codePositions;
  std::string content = siblingContent(rawCells, support.dbColumnCount, support.seriesCode,
                                       siblings.front().substr(0, 5), &codePositions);
  for (std::string_view sibling : siblings) {
    const std::string_view code = sibling.substr(0, 5);
    for (std::size_t at : codePositions) content.replace(at, 5, code);
    std::optional<std::filesystem::path> file = seriesDatabaseFile(support.baseFolder, support.unitSystem, code, sibling);
    if (!file || !liesInDataTree(support.baseFolder, *file)) {
      reportError(ui, kOperation);
      return false;
    }
    std::optional<std::string> existing = readWholeFile(*file, FileKind::Database);
    if (existing && *existing == content) continue;
    if (existing) {
      if (std::optional<std::unordered_set<std::string>> held = standardCodesIn(*existing)) {
        for (std::size_t at = columns; at < rawCells.size(); at += columns)
          held->erase(renamedCode(rawCells[at], support.seriesCode, code));
        if (!held->empty()) {
          ui.showMessage({"The database " + masterFile.string() + " lacks standards that " + file->string() +
                              " holds, so " + std::string(sibling) + " was left as it is.",
                          "Error", MessageIcon::Exclamation, MessageButtons::Ok});
          return false;
        }
      }
    }
    if (writeFileReplacing(*file, content)) {
      reportError(ui, kOperation);
      return false;
    }
  }
  return true;
}

}  // namespace

void NormaliseSizeText(std::string& cell) {
  constexpr std::string_view kInchNb = "INCH NB";
  if (cell.size() <= kInchNb.size() || cell.back() != 'B' || !endsWith(cell, kInchNb)) return;
  std::string size(trimBlanks(std::string_view(cell).substr(0, cell.size() - kInchNb.size())));
  cell = size + "\" NB";
}

void SubstituteUsSections(std::string& cell, std::span<const SectionEquivalent> equivalents) {
  substituteSections(cell, equivalents, SteelStandard::US);
}

void SubstituteEuSections(std::string& cell, std::span<const SectionEquivalent> equivalents) {
  substituteSections(cell, equivalents, SteelStandard::EU);
}

std::span<const std::string_view> propagationSiblings(std::string_view seriesCode) {
  for (const Propagation& propagation : kPropagations)
    if (propagation.master == seriesCode) return {propagation.siblings.data(), propagation.count};
  return {};
}

std::string siblingDatabaseContent(std::span<const std::string_view> cells, int columnCount,
                                   std::string_view masterSeries, std::string_view siblingSeries) {
  return siblingContent(cells, columnCount, masterSeries, siblingSeries, nullptr);
}

void LoadDataBase(CurrentSupport& support, const ReferenceLists& references, UserInterface& ui) {
  LoadDataBase(support, references, ui, DatabaseLoad::AsTheProgram);
}

void LoadDataBase(CurrentSupport& support, const ReferenceLists& references, UserInterface& ui, DatabaseLoad load) {
  const bool asTheProgram = load == DatabaseLoad::AsTheProgram;
  auto fail = [&ui] { reportError(ui, kOperation); };
  support.dbCells.clear();
  SectionSubstitution substitution(support.steelStandard, equivalentsInForce(references));
  const std::string standardCode = standardCodeOf(support.drawingNumber);

  // Table 1's bytes and its cells as read, kept for the sibling databases,
  // which must hold the master's own texts, not their display forms.
  std::string tableOneBytes;
  std::filesystem::path tableOneFile;
  std::vector<std::string_view> rawCells;
  // Table 1's reader outlives the loop: a value it unquoted lives in it, and rawCells may view one.
  std::optional<ValueReader> tableOneReader;

  for (int table = 1; table <= support.dbTableCount; ++table) {
    if (table > DatabaseCells::kMaxTable) return fail();
    int& rowCount = support.dbRowCount[static_cast<std::size_t>(table)];
    rowCount = 1;
    support.seriesCode = seriesCodeOf(support.drawingNumber);
    const bool keepRaw = asTheProgram && table == 1 && !propagationSiblings(support.seriesCode).empty();

    std::optional<std::filesystem::path> file =
        seriesDatabaseFile(support.baseFolder, support.unitSystem, support.seriesCode, support.databaseName);
    if (!file) return fail();
    std::optional<std::string> bytes = readWholeFile(*file, FileKind::Database);
    if (!bytes) return fail();
    if (table == 1) {
      tableOneBytes = std::move(*bytes);
      tableOneFile = *file;
    }
    std::optional<ValueReader> otherReader;
    ValueReader& reader = table == 1 ? tableOneReader.emplace(std::string_view(tableOneBytes))
                                     : otherReader.emplace(std::string_view(*bytes));

    std::optional<std::string_view> field = reader.next();
    if (!field) return fail();
    const long long columnCount = roundedCount(*field);
    // No room for more labels; and a row of no fields would never end.
    if (columnCount < 1 || columnCount > kMaxColumnCount) return fail();
    support.dbColumnCount = static_cast<int>(columnCount);
    support.dbHeaderLabels.assign(static_cast<std::size_t>(columnCount) + 1, std::string());
    for (int column = 2; column <= columnCount; ++column) {
      field = reader.next();
      if (!field) return fail();
      support.dbHeaderLabels[static_cast<std::size_t>(column)] = std::string(*field);
    }

    rawCells.clear();
    // At least the title row must be there: a file of the first line alone fails.
    do {
      std::vector<std::string>* cells = support.dbCells.rowForWriting(rowCount, table, static_cast<int>(columnCount));
      if (!cells) return fail();  // more than 1000 rows
      for (int column = 1; column <= columnCount; ++column) {
        field = reader.next();
        if (!field) return fail();  // the cells read so far stay
        if (field->size() > kMaxCellLength) return fail();  // no database holds such a value
        std::string& cell = (*cells)[static_cast<std::size_t>(column)];
        cell.assign(*field);
        if (!cell.empty() && cell.back() == 'B') NormaliseSizeText(cell);
        substitution.apply(cell);
        if (keepRaw) rawCells.push_back(*field);
      }
      // A row without a standard code is overwritten by the next one.
      if (!(*cells)[1].empty())
        ++rowCount;
      else if (keepRaw)
        rawCells.resize(rawCells.size() - static_cast<std::size_t>(columnCount));
    } while (!reader.atEnd());
    --rowCount;
  }

  // The last row of the standard wins. A database without it would give a
  // sheet without values: that is said, with the file.
  bool found = false;
  for (int row = support.dbRowCount[1]; row >= 1 && !found; --row) {
    if (support.dbCells.at(1, row, 1) == standardCode) {
      support.currentRow = static_cast<std::int16_t>(row - 1);
      found = true;
    }
  }
  if (!asTheProgram) return;
  if (!found) reportError(ui, kOperation, tableOneFile.string());

  if (support.dbTableCount >= 1) PropagateSeriesDatabase(support, rawCells, tableOneFile, ui);
}

}  // namespace korvath
