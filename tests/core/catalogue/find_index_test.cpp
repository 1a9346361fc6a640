#include "catalogue/find_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/find_entries.h"
#include "test_support.h"

namespace korvath {
namespace {

std::vector<std::string> numbersOf(const FindResult& result) {
  std::vector<std::string> numbers;
  for (const FindMatch& match : result.matches) numbers.push_back(match.drawingNumber);
  return numbers;
}

std::vector<std::string> found(const FindIndex& index, std::string_view query, std::size_t limit = 0) {
  return numbersOf(index.find(query, limit));
}

FindEntry entry(std::string number, std::string title, std::vector<double> bores = {},
                std::vector<StandardRating> ratings = {}) {
  FindEntry e;
  e.drawingNumber = std::move(number);
  e.title = title;
  e.shortTitle = title.substr(0, title.find(" - "));
  e.names = {title};
  e.caption = std::string("TYPE ") + e.drawingNumber.back();
  e.bores = std::move(bores);
  e.ratings = std::move(ratings);
  return e;
}

// A few drawings in catalogue order, each there to show one rule of the ranking.
class SmallIndex : public ::testing::Test {
 protected:
  FindIndex index{{
                      entry("PS-01-05-A", "GUIDE - 8\" NB", {8}),
                      entry("PS-04-13-A", "SHOE - 8 INCH NB x 100 HIGH", {8}, {{RatingKind::Height, 100}}),
                      entry("PS-12-13-A", "SHOE WITH LINE STOP AND COLD INSULATING BLOCK - 8 INCH NB x 200 HIGH", {8}),
                      entry("PS-06-13-A", "SHOE WITH LINE STOP - 8 INCH NB x 100 HIGH", {8}),
                      entry("PS-20-01-A", "TRUNNION", {8}),
                      entry("PS-35-07-A", "BRACED CANTILEVER", {}, {{RatingKind::Length, 1500}}),
                      entry("PS-36-03-A", "GOAL POST", {}, {{RatingKind::Length, 1500}, {RatingKind::Load, 2500}}),
                      entry("PS-36-03-B", "GOAL POST", {}, {{RatingKind::Length, 1500}, {RatingKind::Load, 2500}}),
                      entry("PS-37-03-A", "INVERTED GOAL POST", {}, {{RatingKind::Height, 1500}}),
                      entry("PS-60-01-A", "HANGER LUG - M12"),
                  },
                  UnitSystem::Metric};
};

TEST_F(SmallIndex, EveryWordMustMatchInAnyOrder) {
  EXPECT_EQ(found(index, "post goal"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B", "PS-37-03-A"}));
  EXPECT_EQ(found(index, "goal post 2500kg"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B"}));
  EXPECT_EQ(found(index, "goal post hanger"), std::vector<std::string>{});
  const FindResult none = index.find("xyzzy");
  EXPECT_TRUE(none.matches.empty());
  EXPECT_EQ(none.total, 0u);
  EXPECT_EQ(index.find("").total, 0u);
}

TEST_F(SmallIndex, TheSupportTypeNamedMostFullyComesFirst) {
  // INVERTED GOAL POST has a word the search does not name; among the shoes
  // with a line stop, the one without a cold block.
  EXPECT_EQ(found(index, "goal post").back(), "PS-37-03-A");
  EXPECT_EQ(found(index, "line stop shoe"), (std::vector<std::string>{"PS-06-13-A", "PS-12-13-A"}));
}

TEST_F(SmallIndex, WholeNumbersFirstThenNamesThenSizesAndRatings) {
  // The whole number outranks the drawings the number only begins.
  EXPECT_EQ(found(index, "PS-36-03-B"), std::vector<std::string>{"PS-36-03-B"});
  EXPECT_EQ(found(index, "36-03"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B"}));
  EXPECT_EQ(found(index, "ps-36"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B"}));
  // "100" is a word of a title before it is a height.
  EXPECT_EQ(found(index, "100"), (std::vector<std::string>{"PS-04-13-A", "PS-06-13-A"}));
  // A title word "8" outranks a bore of 8 inches that only the database names.
  const std::vector<std::string> eight = found(index, "8");
  ASSERT_EQ(eight.size(), 5u);
  EXPECT_EQ(eight.front(), "PS-01-05-A");
  EXPECT_EQ(eight.back(), "PS-20-01-A");
  // A rating of any kind matches a bare number; a named kind only its own.
  EXPECT_EQ(found(index, "1500"), (std::vector<std::string>{"PS-35-07-A", "PS-36-03-A", "PS-36-03-B", "PS-37-03-A"}));
  EXPECT_EQ(found(index, "l 1500"), (std::vector<std::string>{"PS-35-07-A", "PS-36-03-A", "PS-36-03-B"}));
  EXPECT_EQ(found(index, "h 1500"), std::vector<std::string>{"PS-37-03-A"});
  EXPECT_EQ(found(index, "2500"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B"}));
  // A named rating is met by a higher one too, after the exact ones; a bare number only exactly.
  EXPECT_EQ(found(index, "h 1200"), std::vector<std::string>{"PS-37-03-A"});
  EXPECT_EQ(found(index, "h 1600"), std::vector<std::string>{});
  EXPECT_EQ(found(index, "2000kg"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B"}));
  EXPECT_EQ(found(index, "1200"), std::vector<std::string>{});
}

TEST_F(SmallIndex, SizesInEverySpellingFindTheSameDrawings) {
  const std::vector<std::string> eightInch = found(index, "8in");
  EXPECT_EQ(eightInch.size(), 5u);
  for (const char* query : {"8\"", "8 inch", "8 INCH NB", "200 NB", "DN200", "dn 200", "nps 8"})
    EXPECT_EQ(found(index, query), eightInch) << query;
  EXPECT_EQ(found(index, "6in"), std::vector<std::string>{});
  EXPECT_EQ(found(index, "dn150"), std::vector<std::string>{});
}

TEST_F(SmallIndex, FillerWordsAndPartialWords) {
  EXPECT_EQ(found(index, "a shoe with a line stop for an 8 inch pipe"),
            (std::vector<std::string>{"PS-06-13-A", "PS-12-13-A"}));
  // Words being typed: a prefix matches, and a plural its singular.
  EXPECT_EQ(found(index, "gue"), std::vector<std::string>{});
  EXPECT_EQ(found(index, "gui"), std::vector<std::string>{"PS-01-05-A"});
  EXPECT_EQ(found(index, "goal posts"), found(index, "goal post"));
  EXPECT_EQ(found(index, "hanger lug m12"), std::vector<std::string>{"PS-60-01-A"});
  // A filler word matches only whole: "a" is no start of ANCHOR, but variant A's caption.
  EXPECT_EQ(found(index, "goal post type a").front(), "PS-36-03-A");
  // A single letter is rather the variant than the start of a word.
  EXPECT_EQ(found(index, "post b").front(), "PS-36-03-B");
}

TEST_F(SmallIndex, ALimitListsTheBestAndCountsAll) {
  const FindResult result = index.find("goal post", 1);
  EXPECT_EQ(numbersOf(result), std::vector<std::string>{"PS-36-03-A"});
  EXPECT_EQ(result.total, 3u);
  EXPECT_EQ(result.matches.front().title, "GOAL POST");
}

TEST(FindEntries, RatingsOfDatabaseCells) {
  const struct {
    const char* cell;
    std::optional<StandardRating> rating;
  } cases[] = {
      {"L 1500 MAX", StandardRating{RatingKind::Length, 1500}},
      {" H 1000 MAX ", StandardRating{RatingKind::Height, 1000}},
      {"L1 300 MAX", StandardRating{RatingKind::Length1, 300}},
      {"L2 300 MAX", StandardRating{RatingKind::Length2, 300}},
      {"L 59in MAX", StandardRating{RatingKind::Length, 59}},
      {"L MAX", std::nullopt},
      {"X 100 MAX", std::nullopt},
      {"L 1500", std::nullopt},
      {"L abc MAX", std::nullopt},
      {"2500 Kg", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ratingOfCell(c.cell), c.rating) << c.cell;
}

// The sample catalogue's own tree, only read.
class SampleCatalogueSearch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path base = testing::sampleDataFolder().parent_path();
    metric = new FindIndex(buildFindIndex(base, UnitSystem::Metric));
    inches = new FindIndex(buildFindIndex(base, UnitSystem::Inches));
  }
  static void TearDownTestSuite() {
    delete metric;
    delete inches;
  }
  static FindIndex* metric;
  static FindIndex* inches;
};
FindIndex* SampleCatalogueSearch::metric = nullptr;
FindIndex* SampleCatalogueSearch::inches = nullptr;

// The first n found all start with the prefix.
bool firstAllStartWith(const std::vector<std::string>& numbers, std::size_t n, std::string_view prefix) {
  return numbers.size() >= n &&
         std::all_of(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(n),
                     [&](const std::string& number) { return number.starts_with(prefix); });
}

TEST_F(SampleCatalogueSearch, DesignersSearchesFindTheirDrawingsFirst) {
  ASSERT_EQ(metric->size(), 1677u);
  // All 27 goal posts before the inverted and civil ones.
  const std::vector<std::string> goalPosts = found(*metric, "goal post");
  EXPECT_TRUE(firstAllStartWith(goalPosts, 27, "PS-36-")) << goalPosts.front();
  EXPECT_EQ(goalPosts.size(), 27u + 30u + 27u);
  // 1500 is the L MAX or H MAX of goal posts 02, 03, 04 and 06.
  const std::vector<std::string> fifteenHundred = found(*metric, "goal post 1500", 12);
  EXPECT_EQ(fifteenHundred, (std::vector<std::string>{"PS-36-02-A", "PS-36-02-B", "PS-36-02-C", "PS-36-03-A",
                                                      "PS-36-03-B", "PS-36-03-C", "PS-36-04-A", "PS-36-04-B",
                                                      "PS-36-04-C", "PS-36-06-A", "PS-36-06-B", "PS-36-06-C"}));
  // The three heights of the 8 inch shoe with line stop, before the one with a cold block.
  EXPECT_EQ(found(*metric, "shoe 8in line stop", 4),
            (std::vector<std::string>{"PS-06-13-A", "PS-06-14-A", "PS-06-15-A", "PS-12-13-A"}));
  EXPECT_EQ(found(*metric, "shoe 8in line stop 150", 1), std::vector<std::string>{"PS-06-14-A"});
  EXPECT_TRUE(firstAllStartWith(found(*metric, "trunnion hold down"), 39, "PS-26-"));
  EXPECT_EQ(found(*metric, "36-03"), (std::vector<std::string>{"PS-36-03-A", "PS-36-03-B", "PS-36-03-C"}));
  EXPECT_EQ(found(*metric, "dn200 shoe", 3), (std::vector<std::string>{"PS-04-13-A", "PS-04-14-A", "PS-04-15-A"}));
  EXPECT_EQ(found(*metric, "PS-26-05-B").front(), "PS-26-05-B");
  EXPECT_EQ(found(*metric, "hanger lug m20"), (std::vector<std::string>{"PS-60-03-A", "PS-61-03-A"}));
  EXPECT_TRUE(found(*metric, "xyzzy").empty());
}

TEST_F(SampleCatalogueSearch, EverySpellingOfABoreFindsTheSameDrawings) {
  const std::vector<std::string> eightInch = found(*metric, "8in");
  // Guides, line stops, anchors, shoes, trunnions, U-bolts, clamps ... of 8 inch.
  EXPECT_GT(eightInch.size(), 50u);
  for (const char* query : {"8\"", "8 INCH", "200 NB", "DN200", "8 inch nb"})
    EXPECT_EQ(found(*metric, query), eightInch) << query;
}

TEST_F(SampleCatalogueSearch, RatingsAreSearchedInTheTreesUnits) {
  EXPECT_EQ(found(*inches, "goal post 59in", 12), found(*metric, "goal post 1500", 12));
  EXPECT_TRUE(found(*inches, "goal post l 1500").empty());
  // The title's nominal height: 150 mm, 6 inch on the inch sheet.
  EXPECT_EQ(found(*metric, "shoe 2in h 150", 1), std::vector<std::string>{"PS-04-02-A"});
  EXPECT_EQ(found(*inches, "shoe 2in h 6", 1), std::vector<std::string>{"PS-04-02-A"});
}

TEST(FindEntries, ATreeWithoutListsOrDatabasesStillFindsByNumberAndTitle) {
  testing::ScratchFolder empty;
  const FindIndex index = buildFindIndex(empty.path(), UnitSystem::Metric);
  EXPECT_EQ(index.size(), 1677u);
  EXPECT_EQ(found(index, "goal post", 1), std::vector<std::string>{"PS-36-01-A"});
  EXPECT_EQ(found(index, "ps-06-14-a"), std::vector<std::string>{"PS-06-14-A"});
  // The title's size and height are still known; the database's ratings are not.
  EXPECT_EQ(found(index, "shoe 8in line stop 150", 1), std::vector<std::string>{"PS-06-14-A"});
  EXPECT_TRUE(found(index, "goal post l 1500").empty());
}

}  // namespace
}  // namespace korvath
