/*
 * Tests the CSV field writer and record reader together. appendCsvField quotes a field when needed
 * or always. It puts an apostrophe before texts that start like spreadsheet formulas unless they
 * read as numbers. CsvRecordReader splits bytes into records at line ends outside quotes. It
 * removes that apostrophe only from quoted fields, and reports malformed records with a problem
 * text instead of fields. The round trip shows writer and reader agree for every tested text.
 */
#include "ground/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvath {
namespace {

// Writes one field on its own, so the test sees exactly the bytes appendCsvField adds.
std::string field(std::string_view text, CsvQuoting quoting = CsvQuoting::WhenNeeded) {
  std::string out;
  appendCsvField(out, text, quoting);
  return out;
}

// Every field of a record written and read back.
std::vector<std::string> roundTrip(const std::vector<std::string>& fields, CsvQuoting quoting) {
  std::string bytes;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) bytes += ',';
    appendCsvField(bytes, fields[i], quoting);
  }
  bytes += "\r\n";
  CsvRecordReader reader(bytes);
  const std::optional<CsvRecord> record = reader.next();
  EXPECT_FALSE(reader.next().has_value()) << bytes;
  return record && !record->problem ? record->fields : std::vector<std::string>{"<" + record->problem.value_or("") + ">"};
}

// A leading =, +, -, @, tab or CR adds the apostrophe and quotes, but a text that reads as a
// number, such as -3 or 1E3, is left alone. Commas, double quotes (doubled), a leading space and
// line breaks force quotes.
TEST(CsvFields, FormulaLookingTextsAreNeutralisedNumbersAreNot) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"=1+1", "\"'=1+1\""},       {"+44 20 7946", "\"'+44 20 7946\""}, {"-5 DEG", "\"'-5 DEG\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""}, {"\tTAB", "\"'\tTAB\""},          {"\rCR", "\"'\rCR\""},
      {"'=A1", "\"''=A1\""},       // a text that starts with an apostrophe of its own keeps it
      {"-3", "-3"},                {"-0.5", "-0.5"}, {"+2", "+2"},     {"1E3", "1E3"},  // numbers
      {"A=B", "A=B"},              {"'QUOTED'", "'QUOTED'"},          {"", ""},
      {"NOTE, SEE", "\"NOTE, SEE\""}, {"PIPE 6\"", "\"PIPE 6\"\"\""}, {" BLANK", "\" BLANK\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
  };
  for (const auto& c : cases) EXPECT_EQ(field(c.text), c.written) << c.text;
  // Always quotes even numbers, and still neutralises a formula.
  EXPECT_EQ(field("-3", CsvQuoting::Always), "\"-3\"");
  EXPECT_EQ(field("=X", CsvQuoting::Always), "\"'=X\"");
}

TEST(CsvFields, EveryTextReadsBackAsItWas) {
  const std::vector<std::string> texts = {"=1+1", "-5 DEG", "-3", "'=A1", "''@X", "'", "'QUOTED'", "@", "-",
                                          "FIRST LINE\r\nSECOND LINE", "A\nB", "\"Q\"", "", " X ", "\tT", "a,b"};
  for (CsvQuoting quoting : {CsvQuoting::Always, CsvQuoting::WhenNeeded})
    EXPECT_EQ(roundTrip(texts, quoting), texts);
}

TEST(CsvFields, RecordsEndAtLineEndsOutsideQuotes) {
  CsvRecordReader reader("\xEF\xBB\xBF" "A,B\r\n\"TWO\nLINES\",C\n\r\nD,\"'=E\",'=F\nG\"H\nI,\"J\"K\nL,\"M\n");
  const struct {
    std::size_t line;
    std::vector<std::string> fields;
    const char* problem;
    bool blank;
  } expected[] = {
      {1, {"A", "B"}, nullptr, false},
      {2, {"TWO\nLINES", "C"}, nullptr, false},
      {4, {""}, nullptr, true},
      {5, {"D", "=E", "'=F"}, nullptr, false},  // the apostrophe goes only in a quoted field
      {6, {}, "a double quote inside a field that is not quoted", false},
      {7, {}, "text follows a quoted field", false},
      {8, {}, "a quoted field is not closed", false},
  };
  for (const auto& e : expected) {
    const std::optional<CsvRecord> record = reader.next();
    ASSERT_TRUE(record.has_value()) << e.line;
    EXPECT_EQ(record->line, e.line);
    EXPECT_EQ(record->blank, e.blank) << e.line;
    if (e.problem) {
      EXPECT_EQ(record->problem, e.problem) << e.line;
    } else {
      EXPECT_EQ(record->problem, std::nullopt) << e.line;
      EXPECT_EQ(record->fields, e.fields) << e.line;
    }
  }
  EXPECT_FALSE(reader.next().has_value());
}

}  // namespace
}  // namespace korvath
