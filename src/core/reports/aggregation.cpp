/*
 * Builds the three project lists from report rows. The summary hashes rows by position in
 * DistinctRows, counting each distinct row as it is found, then orders the distinct rows by the
 * sort-order file; PlacedSummary keeps only those positions and builds each row's texts when
 * asked. The drawing list maps the first eight characters of each support-list entry to its title.
 * The material list first gathers rows into SupportGroups by drawing number and lengths,
 * optionally regroups them by drawn lengths, and reads each group's parts list once. Its
 * quantities are multiplied by the group count, totalled by trimmed key, written and sorted by the
 * master index. The keys throughout come from keyOf, and guarded runs each step so a failing step
 * shows a message and the next step still runs.
 */
#include "reports/aggregation.h"

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "export/drawing_number_counter.h"
#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"
#include "parts/master_materials_index.h"
#include "parts/selected_sizes.h"
#include "ground/decimal_numbers.h"
#include "reports/report_file.h"

namespace korvath {
namespace {

// The floor for a written material total: writeTotals writes any total below it as "0.01".
constexpr double kSmallestQuantity = 0.01;
// The length of the prefix cut from support numbers and support-list entries; a number shorter
// than this is used whole, since substr stops at the end.
constexpr std::size_t kStandardCodeLength = 8;

// The fields joined so that different field lists never give the same key:
// each field is preceded by its length.
std::string keyOf(std::initializer_list<std::string_view> fields) {
  std::string key;
  std::size_t total = 0;
  // The first pass sizes the key so reserve allocates once. Example: ("AB", "C") gives 4 length
  // bytes holding 2, "AB", 4 length bytes holding 1, "C", while ("A", "BC") differs in the length
  // bytes.
  for (std::string_view field : fields) total += field.size() + sizeof(std::uint32_t);
  key.reserve(total);
  for (std::string_view field : fields) {
    const auto length = static_cast<std::uint32_t>(field.size());
    // The raw bytes of the length in the machine's own byte order, so keys compare equal only with
    // keys made the same way.
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(field);
  }
  return key;
}

// Six fields without the short description, so TotalUniqueItems counts rows that differ only in
// description under one key.
std::string sixFieldKey(const ReportRow& row) {
  return keyOf({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote});
}
std::string sixFieldKey(const SummaryRow& row) {
  return keyOf({row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote});
}

// Totals are summed and looked up under this trimmed key while lines are kept under the exact
// texts, so "PL1" and "PL1 " are two lines sharing one total; MaterialGathering and writeTotals
// must both use it.
std::string trimmedMaterialKey(const MaterialLine& line) {
  return keyOf({trimBlanks(line.materialId), trimBlanks(line.size), trimBlanks(line.description)});
}

// A step that fails unexpectedly reports its own name and ends; the next step
// runs on what it finds.
template <typename Step>
void guarded(UserInterface& ui, std::string_view name, Step step) {
  // Only exceptions derived from std::exception are caught; whatever the step had assigned before
  // the throw stays, so placesOf's places stays empty when PlaceSummary throws.
  try {
    step();
  } catch (const std::exception&) {
    reportError(ui, name);
  }
}

// The values of SortOrderFile.txt in order, or nothing when it cannot be read.
std::optional<std::vector<std::string>> loadSortOrderFile(const std::filesystem::path& baseFolder) {
  std::optional<std::string> content = readWholeFile(gensetsFile(baseFolder, GensetsFile::SortOrder), FileKind::List);
  // An unreadable file gives nothing, while a readable empty file gives an empty list, so callers
  // can tell the two apart.
  if (!content) return std::nullopt;
  std::vector<std::string> values;
  ValueReader reader(*content);
  while (!reader.atEnd()) {
    std::optional<std::string_view> value = reader.next();
    // The first value the reader cannot give ends the list; the values read before it are kept.
    if (!value) break;
    values.emplace_back(*value);
  }
  return values;
}

// substr clamps to the text, so a prefix longer than the text compares unequal instead of
// throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

namespace {

// Positions of report rows, told apart by their seven texts, which stay in
// the rows: a million rows need no copies of their texts as keys.
class DistinctRows {
 public:
  // Hash and Equal read rows by position through a pointer to the same vector, so the rows must
  // outlive this object and stay unchanged while positions are inserted. The set's buckets are
  // sized for every row up front.
  explicit DistinctRows(const std::vector<ReportRow>& rows)
      : rows_(rows), set_(rows.size(), Hash{&rows_}, Equal{&rows_}) {}
  DistinctRows(const DistinctRows&) = delete;
  DistinctRows& operator=(const DistinctRows&) = delete;

  // The position of the first row equal to row `i`, and whether that is `i` itself.
  std::pair<std::size_t, bool> insert(std::size_t i) {
    // When an equal row is already held, insert leaves the set as it is and returns that row, so
    // *at is the first equal position.
    auto [at, added] = set_.insert(i);
    return {*at, added};
  }

 private:
  // Views into the row's own strings; nothing is copied.
  static auto textsOf(const ReportRow& row) {
    return std::array<std::string_view, 7>{row.supportNumber, row.lengthL,   row.lengthH,         row.lengthL1,
                                           row.lengthL2,      row.customNote, row.shortDescription};
  }
  struct Hash {
    const std::vector<ReportRow>* rows;
    // Each text's hash is folded into a running value by multiplying and xoring, so equal texts in
    // different fields usually change the result differently.
    std::size_t operator()(std::size_t i) const {
      std::size_t hash = 0;
      for (std::string_view text : textsOf((*rows)[i]))
        hash = hash * 1'000'003 ^ std::hash<std::string_view>{}(text);
      return hash;
    }
  };
  struct Equal {
    const std::vector<ReportRow>* rows;
    // Array equality compares all seven views text by text.
    bool operator()(std::size_t a, std::size_t b) const { return textsOf((*rows)[a]) == textsOf((*rows)[b]); }
  };

  const std::vector<ReportRow>& rows_;
  std::unordered_set<std::size_t, Hash, Equal> set_;
};

// The distinct rows in first-appearance order with the number of rows equal
// to each. Empty slots of the old fixed table compared equal to an all-empty
// row, so such a row is never kept.
std::vector<SummaryPlace> distinctPlaces(const std::vector<ReportRow>& rows, const std::function<bool()>& going = {}) {
  // `going` is asked at rows 0, 16384, 32768 and so on, so a report of 40000 rows asks three
  // times.
  constexpr std::size_t kRowsBetweenAsking = 16384;
  std::vector<SummaryPlace> places;
  // Only entries at first occurrences are written; every later equal row reads its place through
  // the first one's entry.
  std::vector<std::size_t> placeOf(rows.size());  // of a first row: its place
  DistinctRows distinct(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A stop gives an empty result, so PlaceSummary then places nothing.
    if (going && i % kRowsBetweenAsking == 0 && !going()) return {};
    // Such a row is skipped before insertion, so it neither becomes a place nor adds to any count.
    if (holdsNothing(rows[i])) continue;
    const auto [first, added] = distinct.insert(i);
    if (added) {
      placeOf[i] = places.size();
      places.push_back({i, 0});
    }
    // Example: rows A, B, A give places {0, 2} and {1, 1}.
    ++places[placeOf[first]].count;
  }
  return places;
}

// For each drawing number of the sort order, in its order, the items of that
// number in their own order: positions into the items. Numbers not in the
// order are left out; a number listed twice is placed twice.
template <typename NumberOf>
std::vector<std::size_t> placeInSortOrder(std::size_t count, NumberOf numberOf, const std::vector<std::string>& order) {
  // Keys are views into the items' texts and are looked up with the order's strings converted to
  // views; the map lives only within this call.
  std::unordered_map<std::string_view, std::vector<std::size_t>> byNumber;
  for (std::size_t i = 0; i < count; ++i) byNumber[numberOf(i)].push_back(i);
  std::vector<std::size_t> placed;
  placed.reserve(count);
  for (const std::string& number : order) {
    auto found = byNumber.find(number);
    // Example: with order X, Y, X and items numbered Y, X, the result is the X item, the Y item,
    // then the X item again.
    if (found != byNumber.end()) placed.insert(placed.end(), found->second.begin(), found->second.end());
  }
  return placed;
}

SummaryRow summaryRowOf(const ReportRow& row, std::int64_t count) {
  // A count of 0 gives an empty quantity text, which is what DetermineUniqueItems leaves for
  // TotalUniqueItems to fill.
  return {row.supportNumber, row.lengthL, row.lengthH, row.lengthL1, row.lengthL2, row.customNote,
          count > 0 ? std::to_string(count) : std::string(), row.shortDescription};
}

}  // namespace

std::vector<SummaryRow> DetermineUniqueItems(const std::vector<ReportRow>& rows) {
  std::vector<SummaryRow> unique;
  // The counts from distinctPlaces are dropped here; TotalUniqueItems supplies the quantity.
  for (const SummaryPlace& place : distinctPlaces(rows)) unique.push_back(summaryRowOf(rows[place.row], 0));
  return unique;
}

void TotalUniqueItems(std::vector<SummaryRow>& unique, const std::vector<ReportRow>& rows) {
  // Every report row is counted, so a distinct row's quantity includes rows equal to it in the six
  // fields that differ in description.
  std::unordered_map<std::string, long long> counts;
  for (const ReportRow& row : rows) ++counts[sixFieldKey(row)];
  for (SummaryRow& row : unique) {
    auto found = counts.find(sixFieldKey(row));
    // A row that no report row matches gets "0".
    row.quantity = std::to_string(found == counts.end() ? 0 : found->second);
  }
}

std::vector<SummaryRow> SortInSortOrder(const std::vector<SummaryRow>& unique, const std::filesystem::path& baseFolder,
                                        UserInterface& ui) {
  std::optional<std::vector<std::string>> order = loadSortOrderFile(baseFolder);
  if (!order) {
    reportError(ui, "Load Sort Order File");
    return {};
  }
  std::vector<SummaryRow> sorted;
  // Each summary row is placed by its support number.
  for (std::size_t i : placeInSortOrder(unique.size(), [&](std::size_t i) { return std::string_view(unique[i].supportNumber); }, *order))
    sorted.push_back(unique[i]);
  return sorted;
}

std::vector<SummaryPlace> PlaceSummary(const std::vector<ReportRow>& rows, const std::vector<std::string>& sortOrder,
                                       const std::function<bool()>& going) {
  // When `going` stops the work, distinct is empty and so is the result.
  const std::vector<SummaryPlace> distinct = distinctPlaces(rows, going);
  std::vector<SummaryPlace> placed;
  const auto numberOf = [&](std::size_t i) { return std::string_view(rows[distinct[i].row].supportNumber); };
  for (std::size_t i : placeInSortOrder(distinct.size(), numberOf, sortOrder)) placed.push_back(distinct[i]);
  return placed;
}

std::optional<std::vector<std::string>> ReadSortOrderFile(const std::filesystem::path& baseFolder) {
  return loadSortOrderFile(baseFolder);
}

std::vector<std::string> LoadSortOrderFile(const std::filesystem::path& baseFolder, UserInterface& ui) {
  std::optional<std::vector<std::string>> order = loadSortOrderFile(baseFolder);
  if (!order) {
    reportError(ui, "Load Sort Order File");
    return {};
  }
  // Moves the list out of the optional instead of copying it.
  return std::move(*order);
}

std::vector<SummaryRow> BuildSummary(const std::vector<ReportRow>& rows, SupportLists& lists,
                                     const std::filesystem::path& baseFolder, UserInterface& ui) {
  // The sort-order file and short list are read once here, and every row's texts are then copied
  // out.
  const PlacedSummary placed(rows, lists, baseFolder, ui);
  std::vector<SummaryRow> summary;
  summary.reserve(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) summary.push_back(placed.row(i));
  return summary;
}

namespace {

// The rows are counted as they are told apart, which the letter does in two steps.
std::vector<SummaryPlace> placesOf(const std::vector<ReportRow>& rows, const std::filesystem::path& baseFolder,
                                   UserInterface& ui) {
  std::vector<SummaryPlace> places;
  const std::vector<std::string> order = LoadSortOrderFile(baseFolder, ui);
  // The order is read first, so an unreadable file gives an empty order, which places no rows; a
  // throw inside PlaceSummary leaves places empty and shows a message naming DetermineUniqueItems.
  guarded(ui, "DetermineUniqueItems", [&] { places = PlaceSummary(rows, order); });
  return places;
}

// Lets the constructor's initializer list load the short list before descriptions_ is built from
// it.
const SupportLists& withShortList(SupportLists& lists, const std::filesystem::path& baseFolder, UserInterface& ui) {
  LoadSupportShortList(lists, baseFolder, ui);
  return lists;
}

}  // namespace

// Members are initialized in declaration order, so the sort-order file is read and its message
// shown before the short list is loaded. rows_ is a reference; the rows must outlive this object.
PlacedSummary::PlacedSummary(const std::vector<ReportRow>& rows, SupportLists& lists,
                             const std::filesystem::path& baseFolder, UserInterface& ui)
    : rows_(rows), places_(placesOf(rows, baseFolder, ui)), descriptions_(withShortList(lists, baseFolder, ui)) {}

SummaryRow PlacedSummary::row(std::size_t i) const {
  const SummaryPlace& place = places_[i];
  SummaryRow row = summaryRowOf(rows_[place.row], place.count);
  // The row's own description is replaced by the one the short list gives for its support number.
  row.shortDescription = descriptions_.find(row.supportNumber);
  return row;
}

std::vector<DrawingListRow> BuildDrawingList(const std::vector<SummaryRow>& summary, SupportLists& lists,
                                             std::string& outputDrawingNumber,
                                             const std::filesystem::path& baseFolder, UserInterface& ui) {
  // Every call rereads the counter and the support list.
  const DrawingTitles titles = DrawingTitles::load(lists, outputDrawingNumber, baseFolder, ui);
  std::vector<DrawingListRow> drawings;
  drawings.reserve(summary.size());
  for (const SummaryRow& row : summary) drawings.push_back({row.supportNumber, titles.find(row.supportNumber)});
  return drawings;
}

DrawingTitles DrawingTitles::load(SupportLists& lists, std::string& outputDrawingNumber,
                                  const std::filesystem::path& baseFolder, UserInterface& ui) {
  LoadDrawingNo(baseFolder, outputDrawingNumber, ui);
  LoadSupportList(lists, baseFolder, ui);
  return DrawingTitles(lists);
}

DrawingTitles::DrawingTitles(const SupportLists& lists) {
  const TextPairList& supports = lists.supports;
  // Bounded by both the stated count and the vector's size; a later entry with the same
  // eight-character prefix replaces an earlier title.
  for (int i = 0; i < supports.count && i < static_cast<int>(supports.first.size()); ++i) {
    const auto index = static_cast<std::size_t>(i);
    titles_[supports.first[index].substr(0, kStandardCodeLength)] = supports.second[index];
  }
}

std::string DrawingTitles::find(std::string_view supportNumber) const {
  // Cut the same way as the constructor's keys, so any number sharing the first eight characters
  // finds the same title.
  auto found = titles_.find(std::string(supportNumber.substr(0, kStandardCodeLength)));
  return found == titles_.end() ? std::string() : found->second;
}

std::vector<MaterialLine> MakeRandumListing(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const std::filesystem::path& baseFolder, UnitSystem units,
                                            UserInterface& ui) {
  std::vector<MaterialLine> raw;
  // One reader serves every row, and each row's lines are appended in report order.
  ReportPartsReader reader(pathFinder, baseFolder, units);
  for (const ReportRow& row : rows) reader.AddPartsList(row, raw, ui);
  return raw;
}

namespace {

// Supports of one drawing number drawn with the same lengths: their parts
// lists give the same lines, so they are worked once and counted.
struct SupportGroup {
  std::string supportNumber;
  SupportLengths lengths;
  // Where origins point when a group's material is reported as a problem.
  int line = 0;  // the report line of the first such row
  // The number of report rows in the group; it multiplies every quantity of the group's parts
  // list.
  std::int64_t count = 0;
};

class SupportGroups {
 public:
  void add(const std::string& supportNumber, SupportLengths lengths, int line, std::int64_t count) {
    // The key leaves out the custom note, so rows differing only in their note share a group.
    // try_emplace inserts only a new key, with the index of the slot push_back fills next.
    auto [at, added] =
        index_.try_emplace(keyOf({supportNumber, lengths.l, lengths.h, lengths.l1, lengths.l2}), groups_.size());
    // A new group starts at zero so the first add and every later one are summed by the same line.
    if (added) groups_.push_back({supportNumber, std::move(lengths), line, 0});
    groups_[at->second].count += count;
  }
  const std::vector<SupportGroup>& groups() const { return groups_; }

 private:
  std::vector<SupportGroup> groups_;
  std::unordered_map<std::string, std::size_t> index_;
};

// The groups as drawn: rows are gathered by their lengths as written first,
// so the drawn lengths are found once for each such group, not for every row.
SupportGroups drawnGroups(const SupportGroups& written, DrawnLengthsPort* port) {
  // Without a port the written groups are returned as a copy.
  if (!port) return written;
  SupportGroups drawn;
  for (const SupportGroup& group : written.groups())
    drawn.add(group.supportNumber, port->drawnLengths(group.supportNumber, group.lengths), group.line, group.count);
  return drawn;
}

// One line per material (exact ID, size and description, first appearance
// first), and the total of every material by its trimmed ID, size and
// description: the keys of the letter, which differ only for untrimmed texts.
class MaterialGathering {
 public:
  struct Origin {
    std::string supportNumber;
    int line = 0;
  };

  void add(const MaterialLine& line, ExactDecimal quantity, const Origin& origin) {
    // Every line adds to the total, even a line naming no material or one already seen, so
    // repeated lines raise a kept line's total.
    totals_[trimmedMaterialKey(line)] += quantity;
    if (namesNoMaterial(line)) return;
    // The exact, untrimmed texts decide which lines are kept.
    if (!seen_.insert(keyOf({line.materialId, line.size, line.description})).second) return;
    MaterialLine kept = line;
    kept.lengthAllowance.clear();  // the list holds the first seven fields
    unique_.push_back(std::move(kept));
    // origins_ runs parallel to unique_ by position, which the exceeded and unmatched positions
    // rely on.
    origins_.push_back(origin);
  }
  // Writable so writeTotals can set quantities in place; reordering it would break the parallel
  // with origins.
  std::vector<MaterialLine>& unique() { return unique_; }
  const std::vector<Origin>& origins() const { return origins_; }
  const std::unordered_map<std::string, ExactDecimal>& totals() const { return totals_; }

 private:
  std::vector<MaterialLine> unique_;
  std::vector<Origin> origins_;
  std::unordered_set<std::string> seen_;
  std::unordered_map<std::string, ExactDecimal> totals_;
};

// Writes each line's total; the positions of the lines whose total lies beyond
// what an exact decimal holds (the list shows the largest) go to `exceeded`.
void writeTotals(std::vector<MaterialLine>& unique, const std::unordered_map<std::string, ExactDecimal>& totals,
                 const MaterialListSettings& settings, const ReferenceLists& references,
                 std::vector<std::size_t>* exceeded = nullptr) {
  const ExactDecimal smallest = ExactDecimal::of(kSmallestQuantity);
  for (MaterialLine& line : unique) {
    const auto found = totals.find(trimmedMaterialKey(line));
    const ExactDecimal total = found == totals.end() ? ExactDecimal() : found->second;
    // The position is found from the line's address, which works because `line` refers into
    // unique's own storage.
    if (total.exceedsRange() && exceeded) exceeded->push_back(static_cast<std::size_t>(&line - unique.data()));
    // The total is found before the size is renamed below, since the key holds the size as
    // gathered.
    line.quantity = total.text();
    // Inch lists hold feet already; the blank before them is the list's way of writing them.
    if (settings.units == UnitSystem::Inches && (line.units == "FT" || line.units == "SQ FT"))
      line.quantity = " " + line.quantity;
    // Renames only after the lookup; the US name never reaches the totals key.
    if (settings.steel == SteelStandard::US) line.size = UsSectionName(line.size, references);
    // This replaces whatever quantity text was written above, the blank before feet included.
    if (total < smallest) line.quantity = "0.01";
  }
}

// The lines in index order with the index's material standard; the positions
// of the lines whose ID the index does not hold go to `unmatched`.
std::vector<MaterialLine> sortInIndex(const std::vector<MaterialLine>& unique, const std::vector<MasterIndexRow>& index,
                                      std::vector<std::size_t>* unmatched) {
  std::unordered_map<std::string_view, std::vector<std::size_t>> byId;
  // Lines of one trimmed ID are grouped in their first-appearance order, so they follow each other
  // in the output.
  for (std::size_t i = 0; i < unique.size(); ++i) byId[trimBlanks(unique[i].materialId)].push_back(i);
  std::vector<MaterialLine> sorted;
  std::unordered_set<std::string_view> indexed;
  // The index order drives the output: an ID listed twice in the index places its lines twice,
  // each time taking that index row's grade.
  for (const MasterIndexRow& row : index) {
    indexed.insert(row.materialId);
    auto found = byId.find(row.materialId);
    if (found == byId.end()) continue;
    for (std::size_t i : found->second) {
      sorted.push_back(unique[i]);
      sorted.back().materialGrade = row.materialGrade;
    }
  }
  if (unmatched)
    for (std::size_t i = 0; i < unique.size(); ++i)
      if (!indexed.contains(trimBlanks(unique[i].materialId))) unmatched->push_back(i);
  return sorted;
}

using Origin = MaterialGathering::Origin;

// The material list of counted supports: the letter's four steps, worked per
// distinct support.
std::vector<MaterialLine> materialListOf(const SupportGroups& supports, const PathFinder& pathFinder,
                                         const MaterialListSettings& settings, ReferenceLists& references,
                                         const std::filesystem::path& baseFolder, UserInterface& ui,
                                         const MaterialListSources& sources) {
  // The equivalents are reloaded before any line is gathered, so writeTotals renames with the
  // current file.
  if (settings.steel == SteelStandard::US) LoadEquivalents(references, baseFolder, ui);
  MaterialGathering gathering;
  std::vector<MaterialLine> sorted;
  guarded(ui, "MakeRandumListing", [&] {
    ReportPartsReader reader(pathFinder, baseFolder, settings.units);
    SelectedSizes selectedSizes(baseFolder, settings.units);
    for (const SupportGroup& group : supports.groups()) {
      const PartsListLines* list = reader.listFor(group.supportNumber);
      // A support with no parts list adds nothing and shows no message.
      if (!list) continue;
      for (const MaterialLine& line : list->lines) {
        // A "VAR" line's quantity comes from the group's lengths and allowance; the number at the
        // start of the text is then read.
        const ExactDecimal each = ExactDecimal::leadingNumberOf(
            line.quantity == "VAR"
                ? reportRowVariableQuantity(group.supportNumber, group.lengths, line.lengthAllowance, settings.units)
                : line.quantity);
        const Origin origin{group.supportNumber, group.line};
        if (std::optional<MaterialLine> sized = withSelectedSize(line, group.supportNumber, selectedSizes))
          gathering.add(*sized, each.times(group.count), origin);
        else
          gathering.add(line, each.times(group.count), origin);
      }
      // One message per incomplete list, after whatever lines it had were gathered.
      if (!list->complete) reportError(ui, "AddPartsList");
    }
  });
  std::vector<std::size_t> exceeded;
  guarded(ui, "TotalUniqueItemsMatList",
          [&] { writeTotals(gathering.unique(), gathering.totals(), settings, references, &exceeded); });
  // The lines are not yet sorted here, so each position still indexes both unique and origins.
  if (sources.problems)
    for (std::size_t i : exceeded) {
      const MaterialLine& line = gathering.unique()[i];
      const MaterialGathering::Origin& origin = gathering.origins()[i];
      sources.problems->add(origin.line, origin.supportNumber,
                            "the total quantity of material \"" + line.materialId + "\" (" + line.size + ", " +
                                line.description + ") is more than the largest a list holds (" +
                                ExactDecimal::largestText() + "); the material list shows that largest");
    }
  guarded(ui, "SortInMasterMaterialsIndex", [&] {
    std::vector<std::size_t> unmatched;
    const std::vector<MasterIndexRow> index = LoadSortOrderFileMatList(baseFolder, ui);
    // Unmatched lines are collected only with a problems sink and a non-empty index; with an empty
    // index every line would be unmatched.
    sorted = sortInIndex(gathering.unique(), index, sources.problems && !index.empty() ? &unmatched : nullptr);
    const std::string indexName(gensetsFileName(GensetsFile::MasterMaterialsIndex));
    for (std::size_t i : unmatched) {
      const MaterialLine& line = gathering.unique()[i];
      const MaterialGathering::Origin& origin = gathering.origins()[i];
      sources.problems->add(origin.line, origin.supportNumber,
                            "material \"" + line.materialId + "\" (" + line.size + ", " + line.description +
                                ") is not in " + indexName + "; left out of the material list");
    }
  });
  return sorted;
}

}  // namespace

// Every quantity added is empty, so the gathering's totals are unused and only the kept lines
// matter.
std::vector<MaterialLine> DetermineUniqueItemsMatList(const std::vector<MaterialLine>& raw) {
  MaterialGathering gathering;
  for (const MaterialLine& line : raw) gathering.add(line, {}, {});
  // The local gathering ends here, so its lines are moved out.
  return std::move(gathering.unique());
}

void TotalUniqueItemsMatList(std::vector<MaterialLine>& unique, const std::vector<MaterialLine>& raw,
                             const MaterialListSettings& settings, const ReferenceLists& references) {
  std::unordered_map<std::string, ExactDecimal> totals;
  // The raw lines carry no counts, so each line adds its own leading number once, under the key
  // writeTotals looks up.
  for (const MaterialLine& line : raw) totals[trimmedMaterialKey(line)] += ExactDecimal::leadingNumberOf(line.quantity);
  writeTotals(unique, totals, settings, references);
}

std::string UsSectionName(const std::string& size, const ReferenceLists& references) {
  std::string name = size;
  // Bounded by both the stated count and the vector's size.
  const int equivalentCount = std::min(references.equivalentCount, static_cast<int>(references.equivalents.size()));
  for (int i = 0; i < equivalentCount; ++i) {
    const SectionEquivalent& entry = references.equivalents[static_cast<std::size_t>(i)];
    // The current name is compared trimmed, so after a match the new name is checked against the
    // later entries too.
    if (trimBlanks(name) != entry.base) continue;
    // Wide-flange, bearing-pile and channel names carry no inch mark.
    const bool bareName = startsWith(entry.us, "W") || startsWith(entry.us, "HP") || startsWith(entry.us, "MC");
    // Example: a US name "W8X10" is written as it stands, while a US name "6" becomes 6" with an
    // inch mark.
    name = bareName ? entry.us : entry.us + "\"";
  }
  return name;
}

std::vector<MaterialLine> SortInMasterMaterialsIndex(const std::vector<MaterialLine>& unique,
                                                     const std::filesystem::path& baseFolder, UserInterface& ui) {
  // Without a problems sink, lines missing from the index drop out silently.
  return sortInIndex(unique, LoadSortOrderFileMatList(baseFolder, ui), nullptr);
}

std::vector<MaterialLine> BuildMaterialList(const std::vector<ReportRow>& rows, const PathFinder& pathFinder,
                                            const MaterialListSettings& settings, ReferenceLists& references,
                                            const std::filesystem::path& baseFolder, UserInterface& ui,
                                            const MaterialListSources& sources) {
  SupportGroups supports;
  // Every row counts once; rows with the same number and written lengths join one group at the
  // first row's line.
  for (const ReportRow& row : rows) supports.add(row.supportNumber, lengthsOf(row), row.line, 1);
  // Drawn lengths are asked once per written group, then the material list is worked per drawn
  // group.
  return materialListOf(drawnGroups(supports, sources.drawnLengths), pathFinder, settings, references, baseFolder, ui,
                        sources);
}

}  // namespace korvath
