#include "recording_user_interface.h"
#include "export/drawing_number_counter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <thread>

#include "ground/value_writer.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

constexpr const char* kCounter = "DATA/GENSETS/DRAWING_NO.txt";

std::string stored(const char* value) { return ValueWriter().text(value).content(); }

// A tree whose counter holds the given value.
struct CounterTree {
  explicit CounterTree(const char* value) { folder.write(kCounter, stored(value)); }
  std::string counter() const { return folder.read(kCounter); }

  ScratchFolder folder;
  RecordingUserInterface ui;
};

TEST(DrawingNumberCounter, ReadsPaddedToFiveDigits) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {{"6", "00006"},         {"42", "00042"},         {"123", "00123"},
               {"4567", "04567"},      {"99999", "99999"},      {"100000", "100000"},
               {"0", "00000"},         {"00042", "00042"},      {" 42 ", "00042"},
               {"1000000000000000", "1000000000000000"}};
  for (const auto& c : cases) {
    CounterTree tree(c.stored);
    std::string number = "unchanged";
    LoadDrawingNo(tree.folder.path(), number, tree.ui);
    EXPECT_EQ(number, c.read) << c.stored;
    EXPECT_TRUE(tree.ui.messages.empty()) << c.stored;
  }
}

// A number went on a drawing: the counter moves past it, never backwards, and
// a number that does not start with digits leaves it alone.
TEST(DrawingNumberCounter, SaveMovesTheCounterPastTheNumberUsed) {
  const struct {
    const char* counter;
    const char* used;
    const char* stored;
    const char* read;
  } cases[] = {
      {"7", "41", "42", "00042"},  // typed in the output options
      {"20", "41", "42", "00042"},
      {"7", "00041", "42", "00042"},  // as read from the counter
      {"42", "00042", "43", "00043"},
      {"99999", "99999", "100000", "100000"},
      {"7", "12.7", "13", "00013"},
      {"7", "41-B", "42", "00042"},
      {"100", "41", "100", "00100"},        // the counter never moves backwards
      {"7", "PS-01-02-A", "7", "00007"},    // the default support number is no number
      {"7", "", "7", "00007"},
      {"7", "-5", "7", "00007"},
      {"7", "99999999999999999999", "7", "00007"},  // past anything the counter can reach
  };
  for (const auto& c : cases) {
    CounterTree tree(c.counter);
    std::string number = c.used;
    SaveDrawingNo(tree.folder.path(), number, tree.ui);
    EXPECT_EQ(tree.counter(), stored(c.stored)) << c.counter << " " << c.used;
    EXPECT_EQ(number, c.read) << c.counter << " " << c.used;
    EXPECT_TRUE(tree.ui.messages.empty()) << c.counter << " " << c.used;
  }
}

// A counter that holds no whole number from 0 to 10^15 is shown with its file
// and text, and nothing is numbered from it or written over it.
TEST(DrawingNumberCounter, ADamagedCounterIsShownAndNumbersNothing) {
  const char* const damaged[] = {"abc", "", "-5", "../../x", "999999999999999999999", "1000000000000001", "12.5",
                                 "4 2", "+3", "1e5"};
  for (const char* text : damaged) {
    CounterTree tree(text);
    const std::string before = tree.counter();
    const std::string expected = "The drawing-number counter " + (tree.folder.path() / kCounter).string() +
                                 " holds \"" + text + "\", which is not a whole number from 0 to 1000000000000000." +
                                 " Nothing is numbered from it until it does.";

    std::string number = "00041";
    LoadDrawingNo(tree.folder.path(), number, tree.ui);
    EXPECT_EQ(number, "00041") << text;
    number = "41";
    SaveDrawingNo(tree.folder.path(), number, tree.ui);
    EXPECT_EQ(number, "41") << text;
    const TakenNumbers taken = TakeDrawingNumbers(tree.folder.path(), 3, tree.ui);
    EXPECT_FALSE(taken.numbers) << text;
    EXPECT_EQ(taken.failure, CounterFailure::Damaged) << text;

    EXPECT_EQ(tree.counter(), before) << text;
    EXPECT_EQ(tree.ui.texts(), std::vector<std::string>(3, expected)) << text;
    EXPECT_EQ(tree.ui.messages.front().title, "Error");
  }
  // The text is shown short and without control characters.
  CounterTree tree("");
  tree.folder.write(kCounter, "\"" + std::string(50, '7') + "x\x1b[2J\"\r\n");
  std::string number;
  LoadDrawingNo(tree.folder.path(), number, tree.ui);
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_NE(tree.ui.messages[0].text.find("holds \"" + std::string(40, '7') + "...\""), std::string::npos);
}

TEST(DrawingNumberCounter, FailuresKeepTheNumber) {
  ScratchFolder folder;  // no GENSETS folder: nothing to read, nowhere to write
  RecordingUserInterface ui;
  std::string number = "00041";
  LoadDrawingNo(folder.path(), number, ui);
  SaveDrawingNo(folder.path(), number, ui);
  EXPECT_EQ(number, "00041");
  EXPECT_EQ(ui.texts(), (std::vector<std::string>{"An error has occured at LoadDrawingNo",
                                                  "An error has occured at SaveDrawingNo"}));
  folder.write("DATA/GENSETS/DRAWING_NO.txt", "");  // an empty file holds no number
  ui.clear();
  LoadDrawingNo(folder.path(), number, ui);
  EXPECT_EQ(number, "00041");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadDrawingNo"});
}

// In a folder that cannot be written, a number without digits still goes
// out (the counter is only read); one that would move the counter is refused.
TEST(DrawingNumberCounter, AReadOnlyTreeTakesOnlyNumbersThatLeaveTheCounter) {
  CounterTree tree("7");
  const std::filesystem::path gensets = tree.folder.path() / "DATA/GENSETS";
  ::chmod(tree.folder.path().c_str(), 0755);
  ::chmod((tree.folder.path() / "DATA").c_str(), 0755);
  ASSERT_EQ(::chmod(gensets.c_str(), 0555), 0);
  std::string support = "PS-06-14-A", typed = "41";
  bool ran = testing::withoutRootRights([&] {
    SaveDrawingNo(tree.folder.path(), support, tree.ui);
    SaveDrawingNo(tree.folder.path(), typed, tree.ui);
  });
  ::chmod(gensets.c_str(), 0755);
  ASSERT_TRUE(ran) << "could not take ordinary user rights";
  EXPECT_EQ(support, "00007");
  EXPECT_EQ(typed, "41");
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at SaveDrawingNo"});
  EXPECT_EQ(tree.counter(), stored("7"));
}

// With no counter file yet, a number used starts it; anything else leaves it missing.
TEST(DrawingNumberCounter, AMissingCounterStartsPastANumberUsed) {
  ScratchFolder folder;
  folder.write("DATA/GENSETS/Configs.set", "");
  RecordingUserInterface ui;
  std::string number = "PS-06-14-A";
  SaveDrawingNo(folder.path(), number, ui);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kCounter));
  number = "41";
  SaveDrawingNo(folder.path(), number, ui);
  EXPECT_EQ(folder.read(kCounter), stored("42"));
  EXPECT_EQ(number, "00042");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(DrawingNumberCounter, TakesNumbersAndWritesTheCounterPastThem) {
  CounterTree tree("5");
  const TakenNumbers taken = TakeDrawingNumbers(tree.folder.path(), 3, tree.ui);
  ASSERT_TRUE(taken.numbers);
  EXPECT_EQ(taken.numbers->first, 5);
  EXPECT_EQ(taken.numbers->count, 3u);
  EXPECT_EQ(taken.numbers->text(0), "00005");
  EXPECT_EQ(taken.numbers->text(2), "00007");
  EXPECT_EQ(tree.counter(), stored("8"));

  // None taken: the counter is read, not written.
  const TakenNumbers none = TakeDrawingNumbers(tree.folder.path(), 0, tree.ui);
  ASSERT_TRUE(none.numbers);
  EXPECT_EQ(none.numbers->first, 8);
  EXPECT_EQ(tree.counter(), stored("8"));
  EXPECT_TRUE(tree.ui.messages.empty());
}

// Numbers not used after all go back only while nobody has taken one since.
TEST(DrawingNumberCounter, NumbersGoBackOnlyWhileNoneWasTakenSince) {
  CounterTree tree("5");
  const TakenNumbers mine = TakeDrawingNumbers(tree.folder.path(), 2, tree.ui);
  ASSERT_TRUE(mine.numbers);
  ReturnDrawingNumbers(tree.folder.path(), *mine.numbers);
  EXPECT_EQ(tree.counter(), stored("5"));

  const TakenNumbers first = TakeDrawingNumbers(tree.folder.path(), 1, tree.ui);
  const TakenNumbers later = TakeDrawingNumbers(tree.folder.path(), 1, tree.ui);
  ASSERT_TRUE(first.numbers && later.numbers);
  ReturnDrawingNumbers(tree.folder.path(), *first.numbers);
  EXPECT_EQ(tree.counter(), stored("7")) << "00005 stays spent: 00006 was given after it";
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST(DrawingNumberCounter, TakesNothingPastTheLargestCounter) {
  CounterTree tree("999999999999999");
  EXPECT_FALSE(TakeDrawingNumbers(tree.folder.path(), 2, tree.ui).numbers);
  EXPECT_EQ(tree.counter(), stored("999999999999999"));
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_NE(tree.ui.messages[0].text.find("2 more numbers would take it past 1000000000000000"), std::string::npos);
  const TakenNumbers last = TakeDrawingNumbers(tree.folder.path(), 1, tree.ui);
  ASSERT_TRUE(last.numbers);
  EXPECT_EQ(last.numbers->text(0), "999999999999999");
  EXPECT_EQ(tree.counter(), stored("1000000000000000"));
}

TEST(DrawingNumberCounter, ACounterThatCannotBeWrittenGivesNoNumbers) {
  CounterTree tree("5");
  const std::filesystem::path file = tree.folder.path() / kCounter;
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);  // marked read-only: not replaced, even by root
  const TakenNumbers taken = TakeDrawingNumbers(tree.folder.path(), 3, tree.ui);
  EXPECT_FALSE(taken.numbers);
  EXPECT_EQ(taken.failure, CounterFailure::Unwritable);
  EXPECT_EQ(taken.reason, file.string() + ": Permission denied");
  EXPECT_EQ(tree.ui.texts(), std::vector<std::string>{"An error has occured at SaveDrawingNo"});
  EXPECT_EQ(tree.counter(), stored("5"));
}

// Takers running at once, each with its own lock as separate programs have,
// never get the same number, and the counter ends past all of them.
TEST(DrawingNumberCounter, TakersAtOnceNeverShareANumber) {
  CounterTree tree("1");
  constexpr int kTakers = 4;
  constexpr int kTakes = 50;
  std::vector<std::vector<std::int64_t>> numbers(kTakers);
  std::vector<std::thread> takers;
  for (int t = 0; t < kTakers; ++t)
    takers.emplace_back([&, t] {
      RecordingUserInterface ui;
      for (int i = 0; i < kTakes; ++i)
        if (const TakenNumbers taken = TakeDrawingNumbers(tree.folder.path(), 2, ui); taken.numbers)
          numbers[t].push_back(taken.numbers->first);
    });
  for (std::thread& taker : takers) taker.join();
  std::set<std::int64_t> firsts;
  for (const auto& own : numbers) firsts.insert(own.begin(), own.end());
  EXPECT_EQ(firsts.size(), static_cast<std::size_t>(kTakers * kTakes));
  EXPECT_EQ(*firsts.begin(), 1);
  EXPECT_EQ(*firsts.rbegin(), 1 + 2 * (kTakers * kTakes - 1));
  EXPECT_EQ(tree.counter(), stored(std::to_string(1 + 2 * kTakers * kTakes).c_str()));
}

}  // namespace
}  // namespace korvath
