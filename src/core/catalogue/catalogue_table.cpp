/*
 * Builds, once per run, the table of every catalogue drawing from per-series rules and looks rows
 * up by drawing number. Each rule lists the series it covers, how many standards and variant
 * letters each series has, and how the title, drawing folder and parts-list folder of a standard
 * are derived. The constructor expands every rule into one row per series, standard and letter,
 * sorts the rows by drawing number and fills a flat index from series, standard and letter to row
 * position. find and seriesRows read that table through the single instance.
 */
#include "catalogue/catalogue_table.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "catalogue/size_lists.h"
#include "catalogue/support_types.h"

namespace korvath {
namespace {

using Sizes = sizes::SizeList;
using sizes::kClamp5;
using sizes::kM7;
using sizes::kP10;
using sizes::kS12;
using sizes::kS13;
using sizes::kS16;
using sizes::kU10;
using sizes::kU21;



// Series 6, standard 14 gives "PS-06-14".
std::string standardCode(int series, int standard) { return "PS-" + twoDigits(series) + "-" + twoDigits(standard); }

// A folder rule: ranges of standards mapped to the standard number whose folder
// they use; a target of 0 means the standard's own folder.
struct Range {
  int from, to, target;
};
using FolderRule = std::function<std::string(int series, int standard)>;

// The first range that holds the standard wins; a standard in no range keeps its own folder. For
// example, ranges {1-2→1, 3-11→3, 12-16→12} send series 1 standard 7 to "PS-01-03".
FolderRule byRanges(std::initializer_list<Range> ranges) {
  std::vector<Range> list(ranges);
  return [list](int series, int standard) {
    for (const Range& range : list)
      if (standard >= range.from && standard <= range.to)
        return standardCode(series, range.target == 0 ? standard : range.target);
    return standardCode(series, standard);
  };
}
// With no ranges, every standard keeps its own folder; kFirst sends every standard to the folder
// of standard 01.
const FolderRule kOwn = byRanges({});
const FolderRule kFirst = [](int series, int) { return standardCode(series, 1); };

// Parts lists of the welded shoes: groups of three standards cycle through three folders.
std::string sixPartsFolder(int series, int standard) {
  struct Block { int from, to, first; };
  static const Block blocks[] = {{1, 15, 1}, {16, 21, 4}, {22, 27, 7}, {28, 36, 10}, {37, 42, 13}, {43, 48, 16}};
  for (const Block& block : blocks)
    if (standard >= block.from && standard <= block.to)
      return standardCode(series, block.first + (standard - block.from) % 3);
  return standardCode(series, standard);
}

using TitleRule = std::function<std::string(int standard)>;

// The title of standard n is entry n-1 of the size list between before and after, so the list
// needs at least as many entries as the series has standards.
TitleRule sized(const Sizes& sizes, std::string_view before, std::string_view after) {
  return [&sizes, before, after](int standard) {
    return std::string(before) + sizes[static_cast<std::size_t>(standard - 1)] + std::string(after);
  };
}
// Standards run three heights per size: standard 5 gives size entry (5-1)/3 = 1 of kS16 and height
// entry (5-1)%3 = 1, "150" in the first shoe list.
TitleRule shoe(std::initializer_list<const char*> heights) {
  std::vector<std::string> list(heights.begin(), heights.end());
  return [list](int standard) {
    int size = (standard - 1) / 3, height = (standard - 1) % 3;
    return kS16[static_cast<std::size_t>(size)] + " INCH NB x " + list[static_cast<std::size_t>(height)] + " HIGH";
  };
}
// The first range holding the standard picks the name at the same position; the range target is
// not read. A standard outside every range gets an empty text and so no size after the name.
TitleRule grades(std::initializer_list<Range> ranges, std::vector<std::string> names) {
  std::vector<Range> list(ranges);
  return [list, names](int standard) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (standard >= list[i].from && standard <= list[i].to) return names[i];
    return std::string();
  };
}
const TitleRule kNoSize = [](int) { return std::string(); };

// One rule serves all series in its list; variants is the number of letters from A each standard
// gets.
struct SeriesRule {
  std::vector<int> series;
  int standards;
  int variants;
  // Series 58 sets this to null; its titles come from seriesFiftyEightTitle and this rule is never
  // called for it.
  TitleRule size;  // size text after " - ", empty for none
  SeriesFilter filter;
  FolderRule drawing;
  FolderRule parts;
};

std::vector<SeriesRule> seriesRules() {
  const TitleRule nb16 = sized(kS16, "", "\" NB");
  const TitleRule nb13 = sized(kS13, "", "\" NB");
  const TitleRule in13 = sized(kS13, "", "in");
  const TitleRule in16 = sized(kS16, "", "in");
  const FolderRule shoeDrawing = byRanges({{1, 15, 1}, {16, 48, 4}});
  const FolderRule frameFolders = byRanges({{1, 2, 1}, {3, 5, 3}, {6, 9, 6}});
  const FolderRule trimmerParts = byRanges({{1, 2, 1}, {3, 5, 3}, {6, 9, 6}, {10, 12, 10}});
  const FolderRule teePostDrawing = byRanges({{1, 2, 1}, {3, 4, 3}, {5, 12, 5}});
  const FolderRule teePostParts = byRanges({{1, 2, 1}, {3, 4, 3}, {5, 8, 5}, {9, 12, 9}});
  const TitleRule teePostGrades = grades({{1, 2, 0}, {3, 4, 0}, {5, 8, 0}, {9, 12, 0}},
                                         {"LIGHT", "MEDIUM", "HEAVY", "EXTRA HEAVY"});
  const FolderRule cantileverParts = byRanges({{1, 2, 1}, {3, 4, 3}, {5, 6, 5}, {7, 8, 7}, {9, 10, 9}});

  // Each entry lists, in order: series, standards per series, variants, size-title rule, filter
  // kind, drawing-folder rule and parts-list-folder rule.
  return {
      {{1}, 16, 1, nb16, SeriesFilter::NbDwg, byRanges({{1, 2, 1}, {3, 11, 3}, {12, 16, 12}}), kOwn},
      {{2, 3}, 16, 1, nb16, SeriesFilter::NbDwg, byRanges({{1, 2, 1}, {3, 16, 3}}), kOwn},
      {{4, 5, 6, 7, 8, 9}, 48, 1, shoe({"100", "150", "200"}), SeriesFilter::NbDwg, shoeDrawing, sixPartsFolder},
      {{10, 11, 12, 13}, 48, 1, shoe({"200", "250", "300"}), SeriesFilter::NbDwg, shoeDrawing, sixPartsFolder},
      {{14, 15, 16, 17}, 48, 1, shoe({"100", "150", "200"}), SeriesFilter::NbDwg, shoeDrawing, kOwn},
      {{18, 19}, 48, 1, shoe({"200", "250", "300"}), SeriesFilter::NbDwg, shoeDrawing, kOwn},
      {{20}, 1, 5, kNoSize, SeriesFilter::None, kFirst, kFirst},
      {{21, 22}, 13, 1, nb13, SeriesFilter::NbDwg, kFirst, kOwn},
      {{23}, 13, 2, nb13, SeriesFilter::NbDwg, kFirst, byRanges({{10, 13, 10}})},
      {{24, 25}, 13, 1, nb13, SeriesFilter::NbDwg, kFirst, byRanges({{1, 4, 1}, {5, 8, 5}, {9, 13, 9}})},
      {{26}, 13, 3, in13, SeriesFilter::NbDwg, kFirst, byRanges({{1, 3, 1}, {4, 7, 5}, {8, 10, 8}, {11, 13, 11}})},
      {{27}, 13, 1, in13, SeriesFilter::NbDwg, kFirst,
       byRanges({{1, 3, 1}, {4, 5, 4}, {6, 8, 6}, {9, 10, 9}, {11, 13, 0}})},
      {{28, 29}, 21, 1, sized(kU21, "", " INCH"), SeriesFilter::NbDwg, kFirst, kOwn},
      {{30, 31}, 10, 1, sized(kU10, "", " INCH"), SeriesFilter::NbDwg, kFirst, kOwn},
      {{32, 33}, 5, 1, sized(kClamp5, "", " INCH"), SeriesFilter::NbDwg, kFirst, kOwn},
      {{34, 35}, 10, 3, kNoSize, SeriesFilter::LMax, byRanges({{1, 4, 1}, {5, 6, 5}, {7, 10, 7}}), cantileverParts},
      {{36, 38, 39, 45}, 9, 3, kNoSize, SeriesFilter::HMax, frameFolders, frameFolders},
      {{37}, 10, 3, kNoSize, SeriesFilter::HMax,
       [frameFolders](int series, int standard) {
         // Standard 10 of series 37 borrows series 35's folders; the others follow frameFolders.
         return standard == 10 ? std::string("PS-35-07") : frameFolders(series, standard);
       },
       [frameFolders](int series, int standard) {
         return standard == 10 ? std::string("PS-35-09") : frameFolders(series, standard);
       }},
      {{40}, 12, 3, kNoSize, SeriesFilter::LMax, byRanges({{1, 2, 1}, {3, 12, 3}}), trimmerParts},
      {{41}, 12, 4, kNoSize, SeriesFilter::LMax, byRanges({{1, 2, 1}, {3, 12, 3}}), trimmerParts},
      {{42}, 5, 2, kNoSize, SeriesFilter::LMax, byRanges({{1, 2, 1}, {3, 5, 3}}), byRanges({{1, 2, 1}, {3, 5, 3}})},
      {{43}, 12, 6, teePostGrades, SeriesFilter::HMax, teePostDrawing, teePostParts},
      {{44}, 12, 2, teePostGrades, SeriesFilter::HMax, teePostDrawing, teePostParts},
      {{46}, 37, 2, grades({{1, 7, 0}, {8, 19, 0}, {20, 37, 0}}, {"LIGHT", "MEDIUM", "HEAVY"}), SeriesFilter::HMax,
       kFirst, byRanges({{1, 3, 1}, {4, 7, 4}, {8, 13, 8}, {14, 19, 14}, {20, 25, 20}, {26, 31, 26}, {32, 37, 32}})},
      {{47}, 6, 5, kNoSize, SeriesFilter::HMax, kFirst, byRanges({{1, 2, 1}, {3, 4, 3}, {5, 6, 5}})},
      {{48}, 12, 1, sized(kS12, "", " INCH"), SeriesFilter::NbDwg, kFirst, kOwn},
      {{49, 50}, 10, 1,
       [](int standard) {
         // Each kP10 entry supplies two sizes, the first before " INCH NB x " and the second
         // before "\" NB".
         const auto& pair = kP10[static_cast<std::size_t>(standard - 1)];
         return pair.first + " INCH NB x " + pair.second + "\" NB";
       },
       SeriesFilter::None, kFirst, kOwn},
      {{51}, 16, 1, in16, SeriesFilter::NbDwg, kFirst,
       byRanges({{1, 5, 1}, {6, 7, 6}, {8, 9, 8}, {10, 12, 10}, {13, 14, 13}, {15, 16, 15}})},
      {{52}, 16, 2, in16, SeriesFilter::NbDwg, kFirst, byRanges({{1, 3, 1}, {4, 6, 4}, {7, 9, 7}, {10, 16, 10}})},
      {{53}, 16, 2, in16, SeriesFilter::NbDwg, kFirst, kOwn},
      {{54, 55}, 6, 1, kNoSize, SeriesFilter::LMax, byRanges({{1, 4, 1}, {5, 6, 5}}),
       byRanges({{1, 2, 1}, {3, 4, 3}, {5, 6, 5}})},
      {{56, 57}, 4, 1, kNoSize, SeriesFilter::LMax, kFirst, byRanges({{1, 2, 1}, {3, 4, 3}})},
      {{58}, 8, 1, nullptr, SeriesFilter::NbDwg,
       [](int series, int standard) {
         // Series 58 standards 5 and up take their drawings from series 55 and 53; standards 1-4
         // share this series' standard 01 drawing.
         if (standard >= 7) return std::string("PS-53-01");
         if (standard >= 5) return std::string("PS-55-05");
         return standardCode(series, 1);
       },
       [](int series, int standard) {
         if (standard == 8) return std::string("PS-53-08");
         if (standard == 7) return std::string("PS-53-07");
         if (standard >= 5) return std::string("PS-55-05");
         return standardCode(series, standard);
       }},
      {{59}, 6, 1, sized(sizes::kVesselGuide, "", "\" NB"), SeriesFilter::NbDwg, byRanges({{1, 4, 1}, {5, 6, 5}}), kOwn},
      {{60, 61}, 7, 1, sized(kM7, "", ""), SeriesFilter::MaxLoad, kFirst, kOwn},
      {{62}, 2, 1, [](int standard) { return std::string(standard == 1 ? "MAX LINE SIZE 2\" NB" : "MAX LINE SIZE 6\" NB"); },
       SeriesFilter::None, kFirst, kOwn},
  };
}

// Whole titles of series 58, whose standards borrow other series' drawings.
std::string seriesFiftyEightTitle(int standard) {
  // Standards 1-4 use the name of support type 58 (index 57) with the vessel-guide size. For
  // example, standard 7 gives "REINFORCING PAD - 12in".
  if (standard <= 4)
    return std::string(supportTypes()[57].name) + " - " + sizes::kVesselGuide[static_cast<std::size_t>(standard - 1)] + "\" NB";
  if (standard <= 6) return "VESSEL ATTACHMENT BRACED DOUBLE CANTILEVER";
  return standard == 7 ? "REINFORCING PAD - 12in" : "REINFORCING PAD - 14in";
}

// Six letters cover the most variants any rule gives a standard (series 43 has six).
constexpr int kLetters = 6;
constexpr int kMaxStandard = 99;
// For example, PS-06-14-A maps to (6·100 + 14)·6 + 0 = 3684.
int indexKey(int series, int standard, int letter) { return (series * (kMaxStandard + 1) + standard) * kLetters + letter; }

}  // namespace

// Only one-digit numbers gain a leading zero; 7 gives "07", while 14 and 123 stay as they are.
std::string twoDigits(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? "0" + text : text;
}

// k counts from 1, so k = 1 gives the "-A" drawing.
std::string CatalogueRow::variantDrawing(int k) const {
  return standardCode() + "-" + static_cast<char>('A' + k - 1);
}

Catalogue::Catalogue() {
  for (const SeriesRule& rule : seriesRules()) {
    for (int series : rule.series) {
      for (int standard = 1; standard <= rule.standards; ++standard) {
        std::string title;
        // Titles are chosen case by case: series 58 gets whole titles, series 37 standard 10 a
        // fixed title, and every other standard gets its type name (index series - 1) followed by
        // its size when there is one.
        if (series == 58) {
          title = seriesFiftyEightTitle(standard);
        } else if (series == 37 && standard == 10) {
          title = "BRACED CANTILEVER";
        } else {
          title = std::string(supportTypes()[static_cast<std::size_t>(series - 1)].name);
          std::string size = rule.size(standard);
          if (!size.empty()) title += " - " + size;
        }
        // All variants of a standard share its title and folders; the database is always the
        // series' standard 01 code.
        for (int v = 0; v < rule.variants; ++v) {
          CatalogueRow row;
          row.letter = static_cast<char>('A' + v);
          row.drawingNumber = standardCode(series, standard) + "-" + row.letter;
          row.title = title;
          row.variantCount = rule.variants;
          row.databaseName = "PS-" + twoDigits(series) + "-01";
          row.drawingName = rule.drawing(series, standard);
          row.partsListName = rule.parts(series, standard);
          row.filter = rule.filter;
          row.series = series;
          row.standard = standard;
          rows_.push_back(std::move(row));
        }
      }
    }
  }
  // The codes are zero-padded, so string order is series, then standard, then letter order.
  std::sort(rows_.begin(), rows_.end(),
            [](const CatalogueRow& a, const CatalogueRow& b) { return a.drawingNumber < b.drawingNumber; });
  // The index is sized to cover series up to 62, standards up to 99 and letters A-F; -1 marks a
  // key with no row. It is filled after the sort, so the stored positions point into the sorted
  // rows.
  index_.assign(static_cast<std::size_t>(indexKey(63, 0, 0)), -1);
  for (std::size_t i = 0; i < rows_.size(); ++i)
    index_[static_cast<std::size_t>(indexKey(rows_[i].series, rows_[i].standard, rows_[i].letter - 'A'))] =
        static_cast<int>(i);
}

const Catalogue& Catalogue::instance() {
  // The function-local static is built on the first call and lives for the rest of the program, so
  // row pointers handed out stay valid.
  static const Catalogue catalogue;
  return catalogue;
}

const CatalogueRow* Catalogue::find(std::string_view number) const {
  // Only the exact form "PS-dd-dd-L" can be a key.
  std::optional<DrawingNumber> checked = DrawingNumber::from(number);
  if (!checked || !checked->isCatalogueForm()) return nullptr;
  // After the format check, the digits sit at fixed places: "PS-20-01-C" gives series 20, standard
  // 1 and letter index 2.
  int series = (number[3] - '0') * 10 + (number[4] - '0');
  int standard = (number[6] - '0') * 10 + (number[7] - '0');
  if (series < 1 || series > 62) return nullptr;
  // A well-formed number that no rule produced finds -1 here and yields null.
  int at = index_[static_cast<std::size_t>(indexKey(series, standard, number[9] - 'A'))];
  return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
}

std::vector<const CatalogueRow*> Catalogue::seriesRows(int series) const {
  std::vector<const CatalogueRow*> result;
  // A linear scan over the sorted rows returns a series' rows ordered by standard, then letter.
  for (const CatalogueRow& row : rows_)
    if (row.series == series) result.push_back(&row);
  return result;
}

}  // namespace korvath
