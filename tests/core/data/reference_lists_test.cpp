// The four reference lists of DATA/GENSETS.
#include "recording_user_interface.h"
#include "data/reference_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// For example lines(2, "A,B") gives "A,B1\r\nA,B2\r\n". An empty pattern gives bare numbers.
std::string lines(int count, const std::string& pattern) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += pattern + std::to_string(i) + "\r\n";
  return bytes;
}

class ReferenceListsTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  ReferenceLists lists;
  RecordingUserInterface ui;
};

TEST_F(ReferenceListsTest, PipeSizesAreShownAsInchesNominalBore) {
  scratch.write("DATA/GENSETS/PipeSizeFile.csv", "2,3,4,6,8,10,12,14\r\n16,18,20,24,28,30,32,36\r\n");
  // The 16 sizes span two lines, so fields are read across line breaks.
  LoadPipeSizeFile(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  const char* expected[] = {"2\" NB",  "3\" NB",  "4\" NB",  "6\" NB",  "8\" NB",  "10\" NB", "12\" NB", "14\" NB",
                            "16\" NB", "18\" NB", "20\" NB", "24\" NB", "28\" NB", "30\" NB", "32\" NB", "36\" NB"};
  // Sizes sit at indices 1 to 16. Index 0 and index 17 stay empty.
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(lists.pipeSizes[k], expected[k - 1]) << k;
  EXPECT_EQ(lists.pipeSizes[0], "");
  EXPECT_EQ(lists.pipeSizes[17], "");
}

TEST_F(ReferenceListsTest, PipeSizeFieldsKeepTheirFirstTwoCharacters) {
  // The last twelve bare numbers make up the 16 fields the loader needs.
  scratch.write("DATA/GENSETS/PipeSizeFile.csv", "1.5, 8 ,\"10\",125\r\n" + lines(12, "") );
  LoadPipeSizeFile(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  // After outer spaces and quotes are dropped, a field keeps two characters, so "1.5" gives "1."
  // and "125" gives "12".
  EXPECT_EQ(lists.pipeSizes[1], "1.\" NB");
  EXPECT_EQ(lists.pipeSizes[2], "8\" NB");
  EXPECT_EQ(lists.pipeSizes[3], "10\" NB");
  EXPECT_EQ(lists.pipeSizes[4], "12\" NB");
}

TEST_F(ReferenceListsTest, ShortPipeSizeFileKeepsWhatWasReadAndReports) {
  lists.pipeSizes[5] = "old";
  scratch.write("DATA/GENSETS/PipeSizeFile.csv", "2,3,4,6\r\n");
  LoadPipeSizeFile(lists, scratch.path(), ui);
  // Only four of the 16 sizes are present. The first four are stored before the report and index 5
  // keeps its old value.
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadPipeSizeFile"});
  EXPECT_EQ(lists.pipeSizes[4], "6\" NB");
  EXPECT_EQ(lists.pipeSizes[5], "old");
}

TEST_F(ReferenceListsTest, EquivalentsLoadOneEntryPerLine) {
  scratch.write("DATA/GENSETS/Equivalents.csv",
                "\"UC 152x152x23\",\"HEB 160\",\"W6x15\"\r\n"
                "UB 203x133x25,IPE 200,W8x18\r\n"
                "\r\n"
                "\"PFC 100x50x10, special\",UPN 100,C4x7.25\r\n");
  LoadEquivalents(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(lists.equivalentCount, 3);
  EXPECT_EQ(lists.equivalents[0].base, "UC 152x152x23");
  EXPECT_EQ(lists.equivalents[0].european, "HEB 160");
  EXPECT_EQ(lists.equivalents[0].us, "W6x15");
  EXPECT_EQ(lists.equivalents[1].us, "W8x18");
  // The quoted base keeps its comma. Fields are stored as base, european, us.
  EXPECT_EQ(lists.equivalents[2].base, "PFC 100x50x10, special");
}

TEST_F(ReferenceListsTest, EquivalentsBeyondTheirRoomLoadNothingUsable) {
  scratch.write("DATA/GENSETS/Equivalents.csv", lines(100, "UB,IPE,W"));
  LoadEquivalents(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  // 100 entries fit exactly.
  EXPECT_EQ(lists.equivalentCount, 100);

  ReferenceLists fresh;
  scratch.write("DATA/GENSETS/Equivalents.csv", lines(101, "UB,IPE,W"));
  LoadEquivalents(fresh, scratch.path(), ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadEquivalents"});
  // One line more than the room gives a report and a count of 0, not 100.
  EXPECT_EQ(fresh.equivalentCount, 0);
}

TEST_F(ReferenceListsTest, DimensionEquivalentsHoldAThousand) {
  scratch.write("DATA/GENSETS/Equivalents_Dims.csv", lines(1000, "A,B"));
  LoadDimensionEquivalents(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(lists.dimensionEquivalentCount, 1000);
  // The thousandth line's second field carries its line number, "B1000".
  EXPECT_EQ(lists.dimensionEquivalents[999], (std::pair<std::string, std::string>{"A", "B1000"}));

  scratch.write("DATA/GENSETS/Equivalents_Dims.csv", lines(1001, "A,B"));
  LoadDimensionEquivalents(lists, scratch.path(), ui);
  // This loader reports with the LoadEquivalents text. It keeps the 1000 already held rather than
  // resetting them.
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadEquivalents"});
  EXPECT_EQ(lists.dimensionEquivalentCount, 1000);
}

TEST_F(ReferenceListsTest, PartsListEquivalentsNeedAtLeastOneEntry) {
  // The mixed-case "Gensets" folder is found all the same.
  scratch.write("DATA/Gensets/Equivalents_ForPartsList.csv", "UC 203x203x46,HEB 200,W8x31\r\n");
  LoadPartsListEquivs(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(lists.partsListEquivalentCount, 1);
  EXPECT_EQ(lists.partsListEquivalents[0].european, "HEB 200");

  scratch.write("DATA/Gensets/Equivalents_ForPartsList.csv", "");
  LoadPartsListEquivs(lists, scratch.path(), ui);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{"An error has occured at LoadPartsListEquivs"});
  // An empty file counts as a failure, and the count of 1 from the earlier load stays.
  EXPECT_EQ(lists.partsListEquivalentCount, 1);
}

// Damaged files: each loader reports its message and keeps the count it had.
TEST_F(ReferenceListsTest, DamagedFilesKeepThePreviousCount) {
  const struct {
    const char* name;
    const char* bytes;  // nullptr: no file
  } cases[] = {
      {"missing", nullptr},
      {"truncated entry", "UB,IPE,W\r\nUC,HEB\r\n"},
      {"binary junk", "\x01\xfe,\x80\r\n\xff"},
  };
  // Each case gets its own tree. For "missing", no file is written at all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder tree;
    if (c.bytes) {
      for (const char* file : {"Equivalents.csv", "Equivalents_Dims.csv", "Equivalents_ForPartsList.csv",
                               "PipeSizeFile.csv"})
        tree.write(std::string("DATA/GENSETS/") + file, c.bytes);
    }
    ReferenceLists kept;
    // Nonzero starting counts, so a reset to 0 would fail the checks below.
    kept.equivalentCount = 2;
    kept.dimensionEquivalentCount = 2;
    kept.partsListEquivalentCount = 2;
    ui.clear();
    LoadEquivalents(kept, tree.path(), ui);
    LoadPartsListEquivs(kept, tree.path(), ui);
    LoadPipeSizeFile(kept, tree.path(), ui);
    std::vector<std::string> expected = {"An error has occured at LoadEquivalents",
                                         "An error has occured at LoadPartsListEquivs",
                                         "An error has occured at LoadPipeSizeFile"};
    // Each loader adds exactly one message, in call order, including the pipe-size loader.
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(kept.equivalentCount, 2);
    EXPECT_EQ(kept.partsListEquivalentCount, 2);
  }
}

TEST_F(ReferenceListsTest, BinaryJunkWithEnoughFieldsIsOnlyText) {
  // The explicit length keeps the embedded zero byte, which a plain C string would cut off.
  scratch.write("DATA/GENSETS/Equivalents_Dims.csv", std::string("\x00\x01,\xff\xfe\r\n\x7f,\x80\x80\r\n", 13));
  LoadDimensionEquivalents(lists, scratch.path(), ui);
  EXPECT_TRUE(ui.messages.empty());
  // Two lines of two fields each are loaded as text, with no check on the characters.
  EXPECT_EQ(lists.dimensionEquivalentCount, 2);
  EXPECT_EQ(lists.dimensionEquivalents[0].first, std::string("\x00\x01", 2));
}

}  // namespace
}  // namespace korvath
