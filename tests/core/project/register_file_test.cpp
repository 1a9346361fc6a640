// register.csv: what a run writes reads back the same, and a register that
// was edited into something else is refused with its line.
#include "project/register_file.h"

#include <gtest/gtest.h>

#include <string>

namespace korvath {
namespace {

// The headings of a register written before the files' digests were kept, which is still read.
const std::string kHeadings =
    "ITEM,SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE,TITLE,QTY,MASS EACH,MASS,DRAWING NO,REV,STATUS,DATE,"
    "FINGERPRINT\r\n";
// Drops the CRLF from the 16 older headings and appends the two digest columns, giving the 18
// headings a register with digests carries.
const std::string kDigestHeadings = kHeadings.substr(0, kHeadings.size() - 2) + ",DXF SHA-256,PDF SHA-256\r\n";
// Lower-case hex digits; the refusal cases show that 64 capital A's are refused.
const std::string kFingerprint(64, 'a');

// The custom note "LINE <item>" makes each item a separate drawing. Lines can then share a drawing
// number, such as the support number, without counting as the same drawing twice.
RegisterLine line(std::size_t item, std::string number, IssueStatus status = IssueStatus::New) {
  RegisterLine l;
  l.item = item;
  // The identity fields follow the column order: support number, L=, H=, L1=, L2= and custom note.
  l.identity = {"PS-01-03-A", "0", "0", "0", "0", "LINE " + std::to_string(item)};
  l.title = "GUIDE - 4\" NB";
  l.quantity = "2";
  l.massEach = "46.125";
  l.mass = "92.25";
  l.drawingNumber = std::move(number);
  l.revision = "A";
  l.status = status;
  // 29 February of a leap year is a valid date; the refusal cases reject the same day in 2023.
  l.date = "2024-02-29";
  l.fingerprint = kFingerprint;
  return l;
}

// A well-formed line of the file with one field replaced.
std::string fileLine(std::size_t field, const std::string& value) {
  // The 16 fields of the older layout in column order. Used indices: 0 ITEM, 1 SUPPORT NUMBER, 6
  // CUSTOM NOTE, 8 QTY, 9 MASS EACH, 10 MASS, 11 DRAWING NO, 12 REV, 13 STATUS, 14 DATE, 15
  // FINGERPRINT.
  std::vector<std::string> fields = {"1",     "PS-01-03-A", "0", "0",   "0",          "0",
                                     "NOTE",  "GUIDE",      "1", "4.5", "4.5",        "00041",
                                     "A",     "NEW",        "2024-01-31", kFingerprint};
  // The value goes in raw, without quoting. Cases can then plant quotes, carriage returns or extra
  // commas: kFingerprint + ",xyz," becomes the fingerprint, "xyz" and an empty field, 18 fields in
  // all.
  fields[field] = value;
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
  return text + "\r\n";
}

TEST(RegisterFile, ReadsBackWhatItWrites) {
  std::vector<RegisterLine> lines = {line(1, "00041"), line(2, "00042", IssueStatus::Revised),
                                     line(3, "00043", IssueStatus::Unchanged), line(4, "00044", IssueStatus::Withdrawn)};
  // Texts a report can hold: commas, quotes, blanks at the ends, nothing at all.
  lines[0].identity.customNote = "PUMP P-101, \"GRADE\" 2";
  lines[1].identity.lengthL = " 1800 ";
  lines[2].identity.customNote = "";
  lines[3].revision = "AB";
  // Line four takes line two's item 2. Two lines with the same item are allowed here because this
  // one is withdrawn.
  lines[3].item = 2;  // a withdrawn drawing's item may be taken by another
  lines[3].massEach = lines[3].mass = "";  // not known
  // Only the first line has digests, yet the written headings start with both digest columns.
  lines[0].dxfDigest = std::string(64, 'b');
  lines[0].pdfDigest = std::string(64, 'c');
  const std::string text = registerFileText(lines);
  EXPECT_TRUE(text.starts_with(kDigestHeadings)) << text;
  // The note holds a comma, so the whole field is quoted and each inner quote doubled.
  EXPECT_NE(text.find("\"PUMP P-101, \"\"GRADE\"\" 2\""), std::string::npos) << text;
  const RegisterReading read = readRegister(text);
  ASSERT_FALSE(read.fault) << read.fault->line << ": " << read.fault->what;
  // A round trip both ways: the lines come back equal, and writing them again gives the same
  // bytes.
  EXPECT_EQ(read.lines, lines);
  EXPECT_EQ(registerFileText(read.lines), text);
}

TEST(RegisterFile, ReadsWhatASpreadsheetMakesOfIt) {
  const std::string written = registerFileText({line(1, "00041")});
  std::string lf = written;
  // Erases every carriage return, leaving line feeds only.
  for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  const std::string cases[] = {
      "\xEF\xBB\xBF" + written,           // a byte-order mark
      lf,                                 // line feeds alone
      written.substr(0, written.size() - 2),  // no line end after the last line
  };
  for (const std::string& text : cases) {
    const RegisterReading read = readRegister(text);
    ASSERT_FALSE(read.fault) << read.fault->what;
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], line(1, "00041"));
  }
  // A spreadsheet that took the counter's numbers for numbers writes them back without their zeros.
  std::string unpadded = written;
  // Seven is the length of ",00041,". The commas pin the match to the DRAWING NO field, and
  // reading pads "41" back to "00041".
  unpadded.replace(unpadded.find(",00041,"), 7, ",41,");
  const RegisterReading numbers = readRegister(unpadded);
  ASSERT_FALSE(numbers.fault) << numbers.fault->what;
  EXPECT_EQ(numbers.lines.at(0).drawingNumber, "00041");
  // Lines of one support numbered by its support number share it.
  RegisterLine other = line(2, "PS-01-03-A");
  // Two items whose drawing number is their support number, differing only in item and note, are
  // read without fault.
  const RegisterReading shared = readRegister(registerFileText({line(1, "PS-01-03-A"), other}));
  EXPECT_FALSE(shared.fault) << shared.fault->what;
  // The headings alone: a register of no drawings.
  const RegisterReading empty = readRegister(kHeadings);
  EXPECT_FALSE(empty.fault);
  EXPECT_TRUE(empty.lines.empty());
}

TEST(RegisterFile, RefusesADamagedRegisterWithTheLineAtFault) {
  const std::string good = fileLine(0, "1");
  // Item 2 with note OTHER is a different drawing but keeps number 00041, so the number is given
  // twice.
  std::string otherDrawingSameNumber = fileLine(0, "2");
  otherDrawingSameNumber.replace(otherDrawingSameNumber.find(",NOTE,"), 6, ",OTHER,");
  const struct {
    std::string text;
    std::size_t line;
    std::string says;
  } cases[] = {
      {"", 1, "the file is empty"},
      {"ITEM,SUPPORT NUMBER\r\n", 1, "2 fields where a register line has 18"},
      {kHeadings + good + "1,PS-01-03-A\r\n", 3, "2 fields where a register line has 16"},
      {kDigestHeadings + good, 2, "16 fields where a register line has 18"},
      {"ITEM,SUPPORT,L=,H=,L1=,L2=,CUSTOM NOTE,TITLE,QTY,MASS EACH,MASS,DRAWING NO,REV,STATUS,DATE,FINGERPRINT\r\n", 1,
       "column 2 is \"SUPPORT\""},
      {kHeadings + good + "\r\n" + fileLine(0, "2"), 3, "an empty line"},
      {kHeadings + "1,PS-01-03-A,0,0\r\n", 2, "4 fields"},
      {kHeadings + good + fileLine(6, "\"NOTE") , 3, "a quoted field is not closed"},
      {kHeadings + fileLine(6, "\"NOTE\"X"), 2, "text follows a quoted field"},
      {kHeadings + fileLine(6, "NO\"TE"), 2, "a double quote inside a field that is not quoted"},
      {kHeadings + fileLine(6, "NO\rTE"), 2, "a carriage return inside the line"},
      {kHeadings + fileLine(0, "0"), 2, "ITEM \"0\" is not a whole number from 1"},
      {kHeadings + fileLine(0, "007"), 2, "ITEM \"007\" is not a whole number"},
      {kHeadings + fileLine(0, "1234567890"), 2, "ITEM \"1234567890\" is not a whole number"},
      {kHeadings + fileLine(1, ""), 2, "SUPPORT NUMBER is empty"},
      {kHeadings + fileLine(8, "two"), 2, "QTY \"two\" is not a whole number from 1"},
      {kHeadings + fileLine(9, "1e3"), 2, "MASS EACH \"1e3\" is not a mass (a number such as 46.125) or empty"},
      {kHeadings + fileLine(9, "-4"), 2, "MASS EACH \"-4\" is not a mass"},
      {kHeadings + fileLine(10, "4."), 2, "MASS \"4.\" is not a mass"},
      {kHeadings + fileLine(10, ".5"), 2, "MASS \".5\" is not a mass"},
      {kHeadings + fileLine(10, "4.5 kg"), 2, "MASS \"4.5 kg\" is not a mass"},
      {kHeadings + fileLine(11, ""), 2, "DRAWING NO is empty"},
      {kHeadings + fileLine(12, "b"), 2, "REV \"b\" is not a revision (capital letters A to Z)"},
      {kHeadings + fileLine(12, ""), 2, "REV \"\" is not a revision"},
      {kHeadings + fileLine(13, "ISSUED"), 2, "STATUS \"ISSUED\" is not NEW, REVISED, UNCHANGED or WITHDRAWN"},
      {kHeadings + fileLine(14, "2023-02-29"), 2, "DATE \"2023-02-29\" is not a date YYYY-MM-DD"},
      {kHeadings + fileLine(14, "2024-13-01"), 2, "DATE \"2024-13-01\""},
      {kHeadings + fileLine(14, "31/01/2024"), 2, "DATE \"31/01/2024\""},
      {kHeadings + fileLine(15, std::string(63, 'a')), 2, "is not a fingerprint (64 hexadecimal digits)"},
      {kHeadings + fileLine(15, std::string(64, 'A')), 2, "is not a fingerprint"},
      {kHeadings + good + fileLine(0, "2"), 3, "the same drawing as line 2 (support number, lengths and custom note)"},
      {kHeadings + good + fileLine(6, "OTHER"), 3, "item 1 is also on line 2"},
      // Hand edits that cannot be true: a number given twice, a number the counter does not give.
      {kHeadings + good + otherDrawingSameNumber, 3,
       "DRAWING NO 00041 is also on line 2"},
      {kHeadings + fileLine(11, "D-41"), 2,
       "DRAWING NO \"D-41\" is not a number of the drawing-number counter (such as 00041) or the support number"},
      {kHeadings + fileLine(11, "4.1"), 2, "DRAWING NO \"4.1\" is not a number"},
      {kDigestHeadings + fileLine(15, kFingerprint + ",xyz,"), 2, "DXF SHA-256 \"xyz\" is not a SHA-256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const RegisterReading read = readRegister(c.text);
    // Any damaged register gives a fault and no lines at all, never the lines read before the
    // fault.
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->line, c.line);
    EXPECT_NE(read.fault->what.find(c.says), std::string::npos) << read.fault->what;
    EXPECT_TRUE(read.lines.empty());
  }
  // A long field is shown cut short.
  const RegisterReading long_ = readRegister(kHeadings + fileLine(13, std::string(500, 'X')));
  ASSERT_TRUE(long_.fault);
  EXPECT_LT(long_.fault->what.size(), 120u) << long_.fault->what;
}

}  // namespace
}  // namespace korvath
