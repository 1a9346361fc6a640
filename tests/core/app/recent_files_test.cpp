/*
 * Tests a list of recently opened drawings, each a drawing number with its title, that holds at
 * most nine entries with the newest on top. They also cover the settings file that stores it: a
 * count line followed by a quoted number and title per entry, read back through ValueReader.
 * Loading either replaces the list or, after a failure, keeps what was held or what was read so
 * far, and every failure shows a single error message on the recording interface. The list also
 * drives the menu captions.
 */
#include "recording_user_interface.h"
#include "app/recent_files.h"
#include "ground/value_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Builds count entries starting at first, zero-padding numbers below ten: 5 gives "PS-05-01-A"
// with title "TITLE 5", and 12 gives "PS-12-01-A".
std::vector<RecentEntry> numbered(int count, int first = 1) {
  std::vector<RecentEntry> entries;
  for (int i = first; i < first + count; ++i) {
    const std::string number = (i < 10 ? "PS-0" : "PS-") + std::to_string(i) + "-01-A";
    entries.push_back({number, "TITLE " + std::to_string(i)});
  }
  return entries;
}

// Only the drawing numbers are compared in most cases, so the titles of the held entries do not
// matter there.
std::vector<std::string> drawings(const RecentList& list) {
  std::vector<std::string> result;
  for (const RecentEntry& entry : list.entries()) result.push_back(entry.drawingNumber);
  return result;
}

struct PutOnTopCase {
  const char* name;
  int initialCount;
  RecentEntry added;
  std::vector<std::string> expected;
};

// Adding to a full list of nine drops the last entry, PS-09. Adding the entry already on top
// leaves the list as it is, and that case alone reports no change.
TEST(RecentList, PutOnTopKeepsNineAndSkipsTheTopEntry) {
  const std::vector<PutOnTopCase> cases = {
      {"into an empty list", 0, {"PS-20-01-A", "TRUNNION"}, {"PS-20-01-A"}},
      {"in front of two", 2, {"PS-20-01-A", "TRUNNION"}, {"PS-20-01-A", "PS-01-01-A", "PS-02-01-A"}},
      {"already on top", 2, {"PS-01-01-A", "TITLE 1"}, {"PS-01-01-A", "PS-02-01-A"}},
      {"listed further down moves up", 3, {"PS-02-01-A", "TITLE 2"}, {"PS-02-01-A", "PS-01-01-A", "PS-03-01-A"}},
      {"full list drops its last",
       9,
       {"PS-20-01-A", "TRUNNION"},
       {"PS-20-01-A", "PS-01-01-A", "PS-02-01-A", "PS-03-01-A", "PS-04-01-A", "PS-05-01-A", "PS-06-01-A",
        "PS-07-01-A", "PS-08-01-A"}},
  };
  for (const PutOnTopCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecentList list;
    list.assign(numbered(c.initialCount));
    const bool changed = list.putOnTop(c.added);
    EXPECT_EQ(drawings(list), c.expected);
    EXPECT_EQ(changed, std::string(c.name) != "already on top");
    EXPECT_LE(list.count(), RecentList::kCapacity);
  }
}

// After remove the list holds eight, so the put-back entry goes to the top without dropping PS-09,
// and the rest keep their order.
TEST(RecentList, RemoveThenPutOnTopMovesAnEntryWithoutDuplicating) {
  RecentList list;
  list.assign(numbered(9));
  list.remove("PS-05-01-A");
  list.putOnTop({"PS-05-01-A", "TITLE 5"});
  EXPECT_EQ(drawings(list), (std::vector<std::string>{"PS-05-01-A", "PS-01-01-A", "PS-02-01-A", "PS-03-01-A",
                                                       "PS-04-01-A", "PS-06-01-A", "PS-07-01-A", "PS-08-01-A",
                                                       "PS-09-01-A"}));
}

// Each value is quoted and ends in CRLF, and a quote inside a title is doubled: GUIDE - 2" NB is
// written as "GUIDE - 2"" NB".
TEST(RecentFiles, FileHoldsTheCountThenNumberAndTitlePerEntry) {
  RecentList list;
  list.assign({{"PS-06-14-A", "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH"}, {"PS-01-01-A", "GUIDE - 2\" NB"}});
  EXPECT_EQ(recentFilesContent(list),
            "2\r\n\"PS-06-14-A\"\r\n\"SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH\"\r\n\"PS-01-01-A\"\r\n"
            "\"GUIDE - 2\"\" NB\"\r\n");
  // The inch mark is doubled, so the title reads back whole.
  const std::string content = recentFilesContent(list);
  // Reading the content back gives the count as the first value, then the number and title of each
  // entry, with the doubled quote reduced to one.
  ValueReader reader(content);
  std::vector<std::string> values;
  while (auto value = reader.next()) values.emplace_back(*value);
  EXPECT_EQ(values, (std::vector<std::string>{"2", "PS-06-14-A", "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH",
                                              "PS-01-01-A", "GUIDE - 2\" NB"}));
}

TEST(RecentFiles, SavedListReadsBackTheSame) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "DATA" / "GENSETS");
  RecordingUserInterface ui;
  // A title with an inch mark among them: the file cannot quote it back intact.
  std::vector<RecentEntry> entries;
  for (const char* number : {"PS-06-14-A", "PS-36-02-B", "PS-01-01-A", "PS-26-05-C"}) {
    // The titles come from the catalogue, so each of these drawing numbers must exist there.
    const CatalogueRow* row = Catalogue::instance().find(number);
    ASSERT_NE(row, nullptr) << number;
    entries.push_back({number, row->title});
  }
  // The third entry, PS-01-01-A, must carry a quote mark in its title for this round trip to test
  // the doubling.
  ASSERT_NE(entries[2].title.find('"'), std::string::npos);
  RecentList saved;
  saved.assign(entries);
  SaveRecentFile(saved, scratch.path(), ui);
  RecentList loaded;
  LoadRecentFiles(loaded, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(loaded.entries(), saved.entries());
}

struct LoadCase {
  const char* name;
  // A null pointer means no file is written at all, so the load meets a missing file.
  const char* content;  // nullptr: no file
  std::vector<std::string> expected;
  bool reportsError;
};

// Each case starts from the held list {PS-44-01-A}. A count that is missing, not a number or
// negative leaves that list untouched. A short file replaces it with the entries that were
// complete, here one, because the second pair lacks its title.
TEST(RecentFiles, LoadKeepsWhatWasReadOrHeld) {
  const std::vector<LoadCase> cases = {
      {"missing file keeps the list held", nullptr, {"PS-44-01-A"}, true},
      {"unquoted file reads like a quoted one", "1\r\nPS-02-03-A\r\nLINE STOP\r\n", {"PS-02-03-A"}, false},
      {"empty list", "0\r\n", {}, false},
      {"short file keeps the entries read", "3\r\n\"PS-02-03-A\"\r\n\"LINE STOP\"\r\n\"PS-05-01-A\"\r\n",
       {"PS-02-03-A"}, true},
      {"count that is no number keeps the list held", "\"many\"\r\n\"PS-02-03-A\"\r\n\"X\"\r\n", {"PS-44-01-A"}, true},
      {"negative count keeps the list held", "-2\r\n", {"PS-44-01-A"}, true},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path() / "DATA" / "GENSETS");
    if (c.content) scratch.write("DATA/GENSETS/RecentFiles.set", c.content);
    RecordingUserInterface ui;
    RecentList list;
    list.assign({{"PS-44-01-A", "INVERTED TEE POST"}});
    LoadRecentFiles(list, scratch.path(), ui);
    EXPECT_EQ(drawings(list), c.expected);
    if (c.reportsError) {
      ASSERT_EQ(ui.messages.size(), 1u);
      // The message is compared in full, including its text, caption, icon and buttons, so the
      // text must match exactly as written.
      EXPECT_EQ(ui.messages[0], (Message{"An error has occured at LoadRecentFiles", "Error", MessageIcon::Exclamation,
                                         MessageButtons::Ok}));
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

// The file claims twelve entries and holds all twelve, yet only the first nine are kept, ending at
// PS-09, and the excess is reported as a load error.
TEST(RecentFiles, MoreEntriesThanTheMenusHoldGiveTheFirstNine) {
  ScratchFolder scratch;
  std::string content = "12\r\n";
  for (const RecentEntry& entry : numbered(12)) content += "\"" + entry.drawingNumber + "\"\r\n\"" + entry.title + "\"\r\n";
  scratch.write("DATA/GENSETS/RecentFiles.set", content);
  RecordingUserInterface ui;
  RecentList list;
  LoadRecentFiles(list, scratch.path(), ui);
  ASSERT_EQ(list.count(), 9);
  EXPECT_EQ(list.entries().back().drawingNumber, "PS-09-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadRecentFiles"});
}

// The save fails because there is no DATA/GENSETS folder, and the list in memory is left as it
// was.
TEST(RecentFiles, FailedSaveReportsAndKeepsTheList) {
  ScratchFolder scratch;  // no DATA/GENSETS folder to write into
  RecordingUserInterface ui;
  RecentList list;
  list.assign(numbered(2));
  SaveRecentFile(list, scratch.path(), ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at SaveRecentFile"});
  EXPECT_EQ(list.count(), 2);
}

TEST(RecentFiles, MenuCaptionsAreNumberedFromOne) {
  RecentList list;
  list.assign({{"PS-20-01-A", "TRUNNION"}, {"PS-34-01-A", "CANTILEVER"}});
  // Each caption is an ampersand and the position from one, a space, the title, three spaces and
  // the drawing number.
  EXPECT_EQ(recentMenuCaptions(list),
            (std::vector<std::string>{"&1 TRUNNION   PS-20-01-A", "&2 CANTILEVER   PS-34-01-A"}));
}

}  // namespace
}  // namespace korvath
