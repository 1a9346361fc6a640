#include "recording_user_interface.h"
#include "export/drawing_number_counter.h"

#include <gtest/gtest.h>

#include "ground/value_writer.h"
#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

TEST(DrawingNumberCounter, ReadsPaddedToFiveDigits) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {{"6", "00006"}, {"42", "00042"}, {"123", "00123"}, {"4567", "04567"},
               {"99999", "99999"}, {"100000", "100000"}, {"ABC", "0000ABC"}};
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.write("DATA/GENSETS/DRAWING_NO.txt", ValueWriter().text(c.stored).content());
    RecordingUserInterface ui;
    std::string number = "unchanged";
    LoadDrawingNo(folder.path(), number, ui);
    EXPECT_EQ(number, c.read) << c.stored;
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST(DrawingNumberCounter, SaveStoresTheNextNumberUnpadded) {
  const struct {
    const char* current;
    const char* stored;
    const char* read;
  } cases[] = {
      {"41", "42", "00042"},         // typed in the output options
      {"00041", "42", "00042"},      // as read from the file
      {"99999", "100000", "100000"},
      {"PS-01-02-A", "1", "00001"},  // the default support number is no number
      {"", "1", "00001"},
      {"12.7", "13", "00013"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.write("DATA/GENSETS/DRAWING_NO.txt", ValueWriter().text("7").content());
    RecordingUserInterface ui;
    std::string number = c.current;
    SaveDrawingNo(folder.path(), number, ui);
    EXPECT_EQ(folder.read("DATA/GENSETS/DRAWING_NO.txt"), ValueWriter().text(c.stored).content()) << c.current;
    EXPECT_EQ(number, c.read) << c.current;
    EXPECT_TRUE(ui.messages.empty());
  }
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

}  // namespace
}  // namespace korvath
