/*
 * Turns the rows of the stock file into StockRules and looks them up by unit system, material ID
 * and size. lengthValue is the strict number parser that both this file and the piece list use.
 * StockList parses every row once when it is built and keeps the result, a rule or none, under
 * that row's key. ruleFor then tries the exact size before the every-size row.
 */
#include "cutting/stock_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "ground/data_tree.h"
#include "ground/file_io.h"
#include "ground/value_reader.h"

namespace korvath {
namespace {

// Unit system, material ID, size, lengths, kerf, trim, shortest remnant, in that order.
constexpr std::size_t kValuesPerRow = 7;

// A length that must be there and be at least 0 (positive when `positive`).
std::optional<double> measure(std::string_view text, bool positive) {
  const std::optional<double> value = lengthValue(text);
  // !(*value > 0) refuses 0 when a positive value is asked for.
  if (!value || *value < 0 || (positive && !(*value > 0))) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> lengthValue(std::string_view text) {
  text = trimBlanks(text);
  // std::from_chars takes no leading '+', so a single '+' is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars also reads "inf" and "nan", hence the isfinite check; end must reach the end of the
  // text, so "12.5mm" gives nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
    return std::nullopt;
  return number;
}

std::optional<UnitSystem> StockRow::units() const {
  // Blanks around the text are ignored, and the rest must equal unitSystemText's spelling exactly.
  const std::string_view text = trimBlanks(unitSystem);
  if (text == unitSystemText(UnitSystem::Metric)) return UnitSystem::Metric;
  if (text == unitSystemText(UnitSystem::Inches)) return UnitSystem::Inches;
  return std::nullopt;
}

std::optional<StockRule> StockRow::rule(std::string* problem) const {
  const auto refuse = [&](std::string why) -> std::optional<StockRule> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  StockRule rule;
  std::string_view rest = lengths;
  // Lengths are split on spaces and tabs, and runs of them count as one: "6000  12000" gives 6000
  // and 12000.
  while (true) {
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::optional<double> length = measure(rest.substr(0, end), true);
    if (!length) return refuse("the stock length \"" + std::string(rest.substr(0, end)) + "\" is not a positive number");
    rule.lengths.push_back(*length);
    rest.remove_prefix(end);
  }
  if (rule.lengths.empty()) return refuse("no stock length is given");
  std::sort(rule.lengths.begin(), rule.lengths.end());
  // Sorted and with repeats dropped, so "12000 6000 6000" becomes {6000, 12000}, and back() is the
  // longest.
  rule.lengths.erase(std::unique(rule.lengths.begin(), rule.lengths.end()), rule.lengths.end());
  const std::pair<std::string_view, double*> measures[] = {
      {kerf, &rule.kerf}, {trim, &rule.trim}, {shortestRemnant, &rule.shortestRemnant}};
  const char* names[] = {"kerf", "end trim", "shortest remnant"};
  for (std::size_t i = 0; i < std::size(measures); ++i) {
    // An empty kerf, trim or remnant text is refused: each must be written, even as 0.
    const std::optional<double> value = measure(measures[i].first, false);
    if (!value)
      return refuse(std::string("the ") + names[i] + " \"" + std::string(measures[i].first) +
                    "\" is not a number of 0 or more");
    *measures[i].second = *value;
  }
  // The longest bar must leave room after both trims: lengths {6000} with trim 3000 fail, since
  // 6000 is not above 6000.
  if (!(rule.lengths.back() > 2 * rule.trim)) return refuse("the end trims take the whole of the longest bar");
  return rule;
}

StockList::StockList(std::vector<StockRow> rows) : rows_(std::move(rows)) {
  for (const StockRow& row : rows_) {
    const std::optional<UnitSystem> units = row.units();
    if (!units) continue;
    // try_emplace keeps the first row of a key. A row whose rule fails is kept as none, and a
    // later row with the same key does not replace it.
    byMaterial_.try_emplace(Key{*units, std::string(trimBlanks(row.materialId)), std::string(trimBlanks(row.size))},
                            row.rule());
  }
}

std::optional<StockRule> StockList::ruleFor(UnitSystem units, std::string_view materialId,
                                            std::string_view size) const {
  const std::string id(trimBlanks(materialId));
  // The exact size is tried first, then the empty size that covers every size of the ID. A key
  // that holds none returns none without trying the fallback.
  for (const std::string& key : {std::string(trimBlanks(size)), std::string()}) {
    auto found = byMaterial_.find(Key{units, id, key});
    if (found != byMaterial_.end()) return found->second;
  }
  return std::nullopt;
}

StockList LoadStockLengths(const std::filesystem::path& baseFolder, UserInterface& ui) {
  const std::filesystem::path file = gensetsFile(baseFolder, GensetsFile::StockLengths);
  std::error_code error;
  // Given an error_code, exists does not throw; a failed check reads as a missing file, and
  // present becomes false with no message.
  if (!std::filesystem::exists(file, error)) {
    StockList none;
    none.setPresent(false);
    return none;
  }
  std::optional<std::string> content = readWholeFile(file, FileKind::List);
  if (!content) {
    reportError(ui, "LoadStockLengths");
    // An unreadable file reports an error and gives an empty list that still counts as present.
    return {};
  }
  TitledRows<kValuesPerRow> read = readTitledRows<kValuesPerRow>(*content);
  // A read that ends inside a row is reported, but the complete rows read before it are still
  // used.
  if (!read.complete) reportError(ui, "LoadStockLengths");
  std::vector<StockRow> rows;
  for (std::array<std::string, kValuesPerRow>& values : read.rows)
    rows.push_back({std::move(values[0]), std::move(values[1]), std::move(values[2]), std::move(values[3]),
                    std::move(values[4]), std::move(values[5]), std::move(values[6])});
  return StockList(std::move(rows));
}

}  // namespace korvath
