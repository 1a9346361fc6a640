// The value reader and writer every comma-and-line file of the program goes through.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ground/value_reader.h"
#include "ground/value_writer.h"

namespace korvath {
namespace {

std::vector<std::string> allValues(std::string_view content) {
  ValueReader reader(content);
  std::vector<std::string> values;
  while (std::optional<std::string_view> value = reader.next()) values.emplace_back(*value);
  return values;
}

using Values = std::vector<std::string>;

TEST(ValueReader, SplitsAtCommasAndLineEnds) {
  const struct {
    const char* content;
    Values values;
  } cases[] = {
      {"\"PS-06-14-A\"\r\n", {"PS-06-14-A"}},
      {"PS-06-14-A\r\n", {"PS-06-14-A"}},
      {"a,b\r\nc\nd\re", {"a", "b", "c", "d", "e"}},
      {"   leading, blanks  \r\n", {"leading", "blanks  "}},
      {"\"keeps, comma\",\"  inner  blanks \"\r\n", {"keeps, comma", "  inner  blanks "}},
      {"\"quoted\"tail,next", {"quoted", "next"}},
      {"\"\"\r\n0\r\n", {"", "0"}},
      {"a,,b", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"\"unterminated, quote\r\nrest", {"unterminated, quote\r\nrest"}},
      {"", {}},
      {"   ", {}},
      // Doubled quotes inside quotes are one quote, as spreadsheets and the list files write them.
      {"\"A \"\"QUOTED\"\" WORD\",x", {"A \"QUOTED\" WORD", "x"}},
      {"\"PIPE 6\"\" NB, RACK\"\r\nnext", {"PIPE 6\" NB, RACK", "next"}},
      {"\"\"\"\"\r\n\"6\"\"\"  ,y", {"\"", "6\"", "y"}},
      {"\"LINE 1\r\nSAID \"\"HOLD\"\"\"\r\nz", {"LINE 1\r\nSAID \"HOLD\"", "z"}},
      // A bare inch mark before the closing quote, as older files hold it: read as it always was.
      {"\"NOTE 6\"\"\r\nPS-01,\"X\"\r\n", {"NOTE 6", "PS-01", "X"}},
      {"\"6\" LINE\",b", {"6", "b"}},
      // A byte-order mark, as a spreadsheet saves "CSV UTF-8", is not part of the first value.
      {"\xEF\xBB\xBFSUPPORT NUMBER,L=", {"SUPPORT NUMBER", "L="}},
      {"\xEF\xBB\xBF\"quoted\"", {"quoted"}},
      {"a,\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(allValues(c.content), c.values);
  }
}

TEST(ValueReader, TellsWhereLinesEnd) {
  ValueReader reader("a,b\r\nc");
  reader.next();
  EXPECT_FALSE(reader.lastEndedLine());
  reader.next();
  EXPECT_TRUE(reader.lastEndedLine());
  EXPECT_FALSE(reader.atEnd());
  reader.next();
  EXPECT_TRUE(reader.lastEndedLine());
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(ValueReader, CountsTheLineOfTheNextValue) {
  ValueReader reader("a,b\r\n\"multi\r\nline\",c\n\r\n  d\re");
  std::vector<int> lines;
  while (!reader.atEnd()) {
    lines.push_back(reader.line());
    reader.next();
  }
  // a, b on 1; the quoted value starts on 2, c on 3; an empty line 4; d on 5, e on 6.
  EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 3, 4, 5, 6}));
}

TEST(ValueReader, ValuesOutliveLaterReads) {
  ValueReader reader("\"a\"\"b\",\"c\"\"d\"");
  const std::string_view first = *reader.next();
  const std::string_view second = *reader.next();
  EXPECT_EQ(first, "a\"b");
  EXPECT_EQ(second, "c\"d");
}

TEST(ValueReader, BinaryJunkNeverReadsOutsideTheContent) {
  std::string junk;
  for (int i = 0; i < 512; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
  for (std::size_t cut = 0; cut <= junk.size(); cut += 7) {
    ValueReader reader(std::string_view(junk).substr(0, cut));
    std::size_t total = 0;
    while (std::optional<std::string_view> value = reader.next()) total += value->size();
    EXPECT_LE(total, cut);
  }
}

TEST(LeadingNumber, TakesTheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12.5 Kg", 12.5}, {"-3", -3},     {"N/A", 0},      {"", 0},        {"  7", 7},
               {"+4.", 4},        {"-.5x", -0.5}, {"2E3", 2000},   {"2E", 2},      {"2e-1mm", 0.2},
               {".", 0},          {"-", 0},       {"1e999", 0},    {"0150", 150},  {"3,5", 3}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(TrimBlanks, RemovesSpacesAndTabsAtBothEnds) {
  EXPECT_EQ(trimBlanks(" \tSHOE \t"), "SHOE");
  EXPECT_EQ(trimBlanks("   "), "");
  EXPECT_EQ(trimBlanks("a b"), "a b");
}

TEST(ValueWriter, QuotesTextsAndWritesIntegersBareWithCrLf) {
  std::string content = ValueWriter().text("UK").integer(-3).text("").text("a, b").text("6\" \"NB\"").content();
  EXPECT_EQ(content, "\"UK\"\r\n-3\r\n\"\"\r\n\"a, b\"\r\n\"6\"\" \"\"NB\"\"\"\r\n");
  EXPECT_EQ(allValues(content), (Values{"UK", "-3", "", "a, b", "6\" \"NB\""}));
}

}  // namespace
}  // namespace korvath
