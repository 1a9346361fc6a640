// The support list and the short list: exact drawing-number lookups, the last
// matching description, and the failures that keep the previous count.
#include "recording_user_interface.h"
#include "catalogue/support_list.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Both paths are relative to the base folder passed to each call, so every test writes them under
// its own scratch folder.
const std::string kSupportList = "DATA/GENSETS/SupportList.csv";
const std::string kShortList = "DATA/GENSETS/SupportListShort.csv";
// The exact text the user interface is expected to show when the full list fails to load. It is
// compared character for character.
const std::string kErrorSupportList = "An error has occured at LoadSupportList";

// Builds count rows of the form "<prefix>N","ITEM N", numbered from 1 and ending in CR LF. A
// capacity case can then write exactly the number of entries it needs.
std::string entries(int count, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "\"" + prefix + std::to_string(i) + "\",\"ITEM " + std::to_string(i) + "\"\r\n";
  return text;
}

// Each test gets a fresh scratch folder, a default SupportLists and a user interface that records
// every message shown.
class SupportListTest : public ::testing::Test {
 protected:
  ScratchFolder base;
  SupportLists lists;
  RecordingUserInterface ui;
};

struct ExistsCase {
  const char* query;
  bool exists;
};

// The lookup compares the whole string with case. A prefix, lower case, a trailing space, a
// different last letter or an empty query find nothing, and none of these raises a message.
TEST_F(SupportListTest, DrawingExistsComparesTheWholeNumberExactly) {
  base.write(kSupportList, "\"PS-06-02-A\",\"SHOE WITH LINE STOP - 2 INCH NB x 150 HIGH\"\r\n"
                           "\"PS-06-03-A\",\"SHOE WITH LINE STOP - 2 INCH NB x 200 HIGH\"\r\n");
  const ExistsCase cases[] = {
      {"PS-06-03-A", true},  {"PS-06-02-A", true}, {"PS-06-03", false},  {"ps-06-03-a", false},
      {"PS-06-03-A ", false}, {"PS-06-03-B", false}, {"", false},
  };
  for (const ExistsCase& c : cases)
    EXPECT_EQ(DrawingExists(lists, base.path(), c.query, ui), c.exists) << '"' << c.query << '"';
  EXPECT_TRUE(ui.messages.empty());
}

// The second write keeps the same path but adds an entry. It is found only because the list is
// read again on this call rather than kept from the first.
TEST_F(SupportListTest, DrawingExistsReloadsTheFileEveryTime) {
  base.write(kSupportList, "\"PS-01-01-A\",\"GUIDE\"\r\n");
  EXPECT_FALSE(DrawingExists(lists, base.path(), "PS-01-02-A", ui));
  base.write(kSupportList, "\"PS-01-01-A\",\"GUIDE\"\r\n\"PS-01-02-A\",\"GUIDE\"\r\n");
  EXPECT_TRUE(DrawingExists(lists, base.path(), "PS-01-02-A", ui));
}

TEST_F(SupportListTest, FindShortDescriptionTakesTheLastEntryOfTheStandard) {
  // Descriptions with an inch mark are written bare; a quoted one may hold a comma.
  base.write(kSupportList,
             "\"PS-26-05-A\",TRUNNION HOLD DOWN - 6\" NB\r\n"
             "\"PS-26-05-B\",\"TRUNNION HOLD DOWN, SECOND\"\r\n"
             "\"PS-26-06-A\",\"OTHER STANDARD\"\r\n");
  // PS-26-05-A and PS-26-05-B both begin with the eight characters PS-26-05, so the later row's
  // description is returned. The quoted comma stays part of that description.
  EXPECT_EQ(FindShortDescription(lists, base.path(), "PS-26-05", "BEFORE", ui), "TRUNNION HOLD DOWN, SECOND");
  EXPECT_EQ(FindShortDescription(lists, base.path(), "PS-26-06", "BEFORE", ui), "OTHER STANDARD");
  // No entry: the previous result comes back unchanged.
  EXPECT_EQ(FindShortDescription(lists, base.path(), "PS-26-07", "BEFORE", ui), "BEFORE");
  // A whole drawing number is ten characters, never equal to an entry's first eight.
  EXPECT_EQ(FindShortDescription(lists, base.path(), "PS-26-05-A", "BEFORE", ui), "BEFORE");
  EXPECT_TRUE(ui.messages.empty());

  base.write(kSupportList, "\"PS-26-05-A\",TRUNNION HOLD DOWN - 6\" NB\r\n");
  // An empty previous result is replaced. The unquoted description keeps its inch mark, so the
  // quote inside it is not taken as the end of a field.
  EXPECT_EQ(FindShortDescription(lists, base.path(), "PS-26-05", "", ui), "TRUNNION HOLD DOWN - 6\" NB");
}

TEST_F(SupportListTest, AMissingFileIsReportedAndTheEarlierListStays) {
  base.write(kSupportList, "\"PS-01-01-A\",\"GUIDE - 2\"\r\n");
  ASSERT_TRUE(DrawingExists(lists, base.path(), "PS-01-01-A", ui));
  // Removing the file after a good load makes the next load fail. The call still answers true from
  // the entries and the count already held in lists.
  std::filesystem::remove(base.path() / kSupportList);

  EXPECT_TRUE(DrawingExists(lists, base.path(), "PS-01-01-A", ui));
  // Exactly one message is expected for the one failed load.
  ASSERT_EQ(ui.texts(), std::vector<std::string>{kErrorSupportList});
  EXPECT_EQ(ui.messages[0].title, "Error");
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(lists.supports.count, 1);
}

TEST_F(SupportListTest, AFileEndingInsideAnEntryKeepsThePreviousCount) {
  // The third field starts another entry, PS-01-02-A, whose description never arrives before the
  // file ends, so the load fails.
  base.write(kSupportList, "\"PS-01-01-A\",\"GUIDE\",\"PS-01-02-A\"\r\n");
  EXPECT_FALSE(DrawingExists(lists, base.path(), "PS-01-01-A", ui));
  EXPECT_EQ(ui.texts(), std::vector<std::string>{kErrorSupportList});
  // The count stays 0 because lists started empty. The count before the fault survives, not the
  // number of entries read.
  EXPECT_EQ(lists.supports.count, 0);
  // The entries read before the fault are in place, beyond the count.
  ASSERT_GE(lists.supports.first.size(), 2u);
  EXPECT_EQ(lists.supports.first[1], "PS-01-02-A");
}

struct CapacityCase {
  bool shortList;
  int entries;
  bool fails;
};

TEST_F(SupportListTest, CapacitiesAreFiveThousandAndTwoHundred) {
  // Each capacity is tried at its limit and at one more. Fresh lists make a failed load show a
  // count of 0.
  const CapacityCase cases[] = {
      {false, 5000, false}, {false, 5001, true}, {true, 200, false}, {true, 201, true}};
  for (const CapacityCase& c : cases) {
    SupportLists fresh;
    RecordingUserInterface messages;
    if (c.shortList) {
      base.write(kShortList, entries(c.entries, "PS-"));
      LoadSupportShortList(fresh, base.path(), messages);
    } else {
      base.write(kSupportList, entries(c.entries, "PS-"));
      LoadSupportList(fresh, base.path(), messages);
    }
    // The short list fills series and the full list fills supports.
    const TextPairList& list = c.shortList ? fresh.series : fresh.supports;
    SCOPED_TRACE(std::to_string(c.entries) + (c.shortList ? " short" : " support"));
    EXPECT_EQ(list.count, c.fails ? 0 : c.entries);
    EXPECT_EQ(messages.messages.size(), c.fails ? 1u : 0u);
    if (c.fails)
      EXPECT_EQ(messages.texts()[0], c.shortList ? "An error has occured at LoadSupportShortList" : kErrorSupportList);
  }
}

TEST_F(SupportListTest, ShortListReadsSeriesAndDescriptions) {
  base.write(kShortList, "\"PS-01\",\"GUIDE\"\r\n\"PS-62\",\"SHEAR LUG\"\r\n");
  LoadSupportShortList(lists, base.path(), ui);
  ASSERT_EQ(lists.series.count, 2);
  EXPECT_EQ(lists.series.first[1], "PS-62");
  EXPECT_EQ(lists.series.second[1], "SHEAR LUG");
  std::filesystem::remove(base.path() / kShortList);
  // Loading the missing short list reports its own message, and the two series read earlier stay
  // counted.
  LoadSupportShortList(lists, base.path(), ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadSupportShortList"});
  EXPECT_EQ(lists.series.count, 2);
}

TEST(SupportListSample, TheBundledListDescribesTheCatalogue) {
  SupportLists lists;
  RecordingUserInterface ui;
  // The program folder holding the generated DATA tree.
  const std::filesystem::path base = std::filesystem::path(KORVATH_SAMPLE_DATA).parent_path();
  EXPECT_TRUE(DrawingExists(lists, base, "PS-43-05-F", ui));
  EXPECT_FALSE(DrawingExists(lists, base, "PS-06-03-B", ui));
  EXPECT_EQ(FindShortDescription(lists, base, "PS-06-14", "", ui), "SHOE WITH LINE STOP - 8 INCH NB x 150 HIGH");
  EXPECT_EQ(FindShortDescription(lists, base, "PS-26-05", "", ui), "TRUNNION HOLD DOWN - 6in");
  LoadSupportShortList(lists, base, ui);
  EXPECT_EQ(lists.series.count, 62);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace korvath
