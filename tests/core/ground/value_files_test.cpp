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
  std::string content = ValueWriter().text("UK").integer(-3).text("").text("a, b").content();
  EXPECT_EQ(content, "\"UK\"\r\n-3\r\n\"\"\r\n\"a, b\"\r\n");
  EXPECT_EQ(allValues(content), (Values{"UK", "-3", "", "a, b"}));
}

}  // namespace
}  // namespace korvath
