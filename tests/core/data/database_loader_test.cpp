/*
 * Drives LoadDataBase through a fixture that points a CurrentSupport at a scratch folder, writes a
 * CSV database where the loader looks for it, and reads back the cell grid, row count, header
 * labels and the row index of the drawing's standard. Rows are cut by field count, not by line
 * breaks. Each failure gives one message and leaves the previous row index. Cells are rewritten
 * for inch sizes and for the chosen steel standard. Loading a master series also rewrites its
 * sibling series' databases from the file as read, and loading a sibling gives the master's cells
 * back. SubstituteUsSections, SubstituteEuSections, propagationSiblings and siblingDatabaseContent
 * are also checked on their own.
 */
#include "recording_user_interface.h"
#include "data/database_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace korvath {
namespace {

using testing::ScratchFolder;

// Every failure shows this text. For a standard the database does not list, the full path of the
// database file is appended to it (see the unlisted message built in RowIndexOfTheStandard).
const char* const kLoadError = "An error has occured at LoadDataBase";

// The database path of a series in a unit tree, relative to the base folder.
std::string databasePath(const std::string& series, const std::string& units = "Metric") {
  // For example databasePath("PS-34") gives "DATA/DATA_Metric/PS-34/PS-34-01/PS-34-01.csv". Every
  // series has its single table under "<series>-01".
  return "DATA/DATA_" + units + "/" + series + "/" + series + "-01/" + series + "-01.csv";
}

class DatabaseLoader : public ::testing::Test {
 protected:
  // Every path the loader builds is resolved under the scratch folder, so no test touches a real
  // data tree.
  DatabaseLoader() { support.baseFolder = folder.path(); }

  void writeDatabase(const std::string& series, const std::string& content, const std::string& units = "Metric") {
    folder.write(databasePath(series, units), content);
  }

  void load(const std::string& drawingNumber) {
    support.drawingNumber = drawingNumber;
    // The database name is the first five characters plus "-01", so "PS-34-02-B" loads PS-34-01.
    // One table is asked for, so only table 1 of dbCells is filled and read.
    support.databaseName = drawingNumber.substr(0, 5) + "-01";
    support.dbTableCount = 1;
    LoadDataBase(support, references, ui);
  }

  // Cells of one row, columns 1 .. dbColumnCount.
  std::vector<std::string> row(int r) const {
    std::vector<std::string> cells;
    // Columns run from 1 to dbColumnCount and the table index is fixed at 1, matching dbTableCount
    // set in load().
    for (int c = 1; c <= support.dbColumnCount; ++c) cells.push_back(support.dbCells.at(c, r, 1));
    return cells;
  }

  // Each test gets its own folder, so files written by one test are never seen by another.
  ScratchFolder folder;
  CurrentSupport support;
  ReferenceLists references;
  // Records every message the loader shows, so tests can compare texts, titles and icons.
  RecordingUserInterface ui;
};

using Cells = std::vector<std::string>;

TEST_F(DatabaseLoader, ReadsRowsByFieldCountWhateverTheLineBreaks) {
  // The second standard is split over two lines; the third shares a line with it.
  writeDatabase("PS-34",
                " 4, 2, 3, 4\r\n"
                "\"STANDARD\",\"L MAX\",\"A\",\"B\"\r\n"
                "PS-34-01,L 1500 MAX,100,\"x, y\"\r\n"
                "PS-34-02,L 2000 MAX\r\n"
                "150,N/A,PS-34-03,  L 2500 MAX ,200,\r\n");
  // The 9 must be replaced. PS-34-02 lands in dbCells row 3, and the expected index 2 shows that
  // currentRow counts the title row as 0.
  support.currentRow = 9;
  load("PS-34-02-B");
  EXPECT_TRUE(ui.messages.empty());
  // The first line " 4, 2, 3, 4" gives 4 columns, and its other numbers become header labels. The
  // labels vector has 5 slots and the labels sit at indices 2 to 4.
  EXPECT_EQ(support.dbColumnCount, 4);
  EXPECT_EQ(support.dbRowCount[1], 4);
  EXPECT_EQ(support.seriesCode, "PS-34");
  ASSERT_EQ(support.dbHeaderLabels.size(), 5u);
  EXPECT_EQ(support.dbHeaderLabels[2], "2");
  EXPECT_EQ(support.dbHeaderLabels[4], "4");
  EXPECT_EQ(row(1), (Cells{"STANDARD", "L MAX", "A", "B"}));
  // The quoted "x, y" keeps its comma. Unquoted "  L 2500 MAX " loses only its leading spaces in
  // row 4. The trailing empty field becomes "".
  EXPECT_EQ(row(2), (Cells{"PS-34-01", "L 1500 MAX", "100", "x, y"}));
  EXPECT_EQ(row(3), (Cells{"PS-34-02", "L 2000 MAX", "150", "N/A"}));
  EXPECT_EQ(row(4), (Cells{"PS-34-03", "L 2500 MAX ", "200", ""}));
  EXPECT_EQ(support.currentRow, 2);
}

TEST_F(DatabaseLoader, RowIndexOfTheStandard) {
  struct Case {
    const char* drawing;
    int previousRow;
    int expectedRow;
  };
  // The second data row repeats the first's code: the later row wins.
  writeDatabase("PS-36",
                "3,2,3\r\nSTANDARD,H MAX,A\r\nPS-36-01,H 900 MAX,1\r\nPS-36-01,H 950 MAX,2\r\nPS-36-02,H 1200 MAX,3\r\n");
  struct Listed {
    Case c;
    bool listed;
  };
  // In each case, expectedRow is the data row of the standard. A code listed twice, PS-36-01,
  // gives 2, the later of its rows 1 and 2.
  const Listed cases[] = {
      {{"PS-36-01-A", 0, 2}, true},
      {{"PS-36-02-C", 0, 3}, true},
      {{"PS-36-09-A", 7, 7}, false},  // not listed: the row from the settings file stays
      {{"ps-36-01-A", 5, 5}, false},  // codes compare case-sensitively
  };
  // Both unlisted cases expect this message naming the PS-36 database file, including the
  // lower-case drawing "ps-36-01-A".
  const std::string unlisted = kLoadError + (folder.path() / databasePath("PS-36")).string();
  for (const Listed& l : cases) {
    ui.clear();
    // currentRow is a 16-bit field, hence the cast.
    support.currentRow = static_cast<std::int16_t>(l.c.previousRow);
    load(l.c.drawing);
    EXPECT_EQ(support.currentRow, l.c.expectedRow) << l.c.drawing;
    // A standard the database does not list would show no values: that is said, with the file.
    EXPECT_EQ(ui.texts(), l.listed ? std::vector<std::string>{} : std::vector<std::string>{unlisted}) << l.c.drawing;
  }
}

TEST_F(DatabaseLoader, RowWithoutStandardCodeIsOverwritten) {
  // ",orphan" has no code, so the next coded row, PS-40-02, takes its place as row 3. The trailing
  // ",trailing" is not counted, which is why dbRowCount is 3 and not 5.
  writeDatabase("PS-40", "2,2\r\nSTANDARD,A\r\nPS-40-01,1\r\n,orphan\r\nPS-40-02,2\r\n,trailing\r\n");
  load("PS-40-02-A");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(support.dbRowCount[1], 3);
  EXPECT_EQ(row(3), (Cells{"PS-40-02", "2"}));
  EXPECT_EQ(support.currentRow, 2);
}

TEST_F(DatabaseLoader, FailuresReportAndKeepTheRowIndex) {
  struct Case {
    const char* name;
    const char* content;  // null: no file at all
    const char* drawing;
  };
  // The title plus 1000 data rows make 1001 rows, one more than the loader accepts.
  std::string thousandAndOneRows = "2,2\r\nSTANDARD,A\r\n";
  for (int r = 1; r <= 1000; ++r) thousandAndOneRows += "PS-41-01," + std::to_string(r) + "\r\n";
  const Case cases[] = {
      {"missing file", nullptr, "PS-41-01-A"},
      {"first line only", "3,2,3\r\n", "PS-41-01-A"},
      {"first line only, no line end", "3,2,3", "PS-41-01-A"},
      {"header labels cut short", "3,2", "PS-41-01-A"},
      {"row cut short", "3,2,3\r\nSTANDARD,A,B\r\nPS-41-01,1,2\r\nPS-41-02,1\r\n", "PS-41-01-A"},
      {"more than 40 columns", "41,2,3\r\nSTANDARD\r\n", "PS-41-01-A"},
      {"no columns", "0\r\nPS-41-01\r\n", "PS-41-01-A"},
      {"column count not a number", "N/A,2\r\nPS-41-01,1\r\n", "PS-41-01-A"},
      {"more than 1000 rows", thousandAndOneRows.c_str(), "PS-41-01-A"},
      {"drawing number leaving its folder", "2,2\r\nSTANDARD,A\r\nPS-41-01,1\r\n", "../41-01-A"},
  };
  // Each case starts from a fresh folder and a fresh CurrentSupport. The previous load leaves its
  // fields and cells behind, and they would otherwise mask a failure.
  for (const Case& c : cases) {
    ScratchFolder own;
    support = CurrentSupport();
    support.baseFolder = own.path();
    if (c.content) own.write(databasePath("PS-41"), c.content);
    // 77 is not a row in any of these files, so keeping it proves that no failure writes the
    // index.
    support.currentRow = 77;
    ui.clear();
    load(c.drawing);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{kLoadError}) << c.name;
    // Guards the index access, so an empty message list fails only the EXPECT above.
    if (!ui.messages.empty()) {
      EXPECT_EQ(ui.messages[0].title, "Error");
      EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(support.currentRow, 77) << c.name;
  }
}

TEST_F(DatabaseLoader, FailureMidFileKeepsWhatWasRead) {
  // The last row has 2 of its 3 fields, so the load fails on it after reading three complete rows.
  writeDatabase("PS-43", "3,2,3\r\nSTANDARD,A,B\r\nPS-43-01,1,2\r\nPS-43-05,5,6\r\nPS-43-06,7\r\n");
  support.currentRow = 4;
  load("PS-43-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{kLoadError});
  EXPECT_EQ(support.currentRow, 4);  // although PS-43-01 was read
  EXPECT_EQ(row(2), (Cells{"PS-43-01", "1", "2"}));
  EXPECT_EQ(row(3), (Cells{"PS-43-05", "5", "6"}));
  EXPECT_EQ(support.dbCells.at(2, 4, 1), "7");
  // The four rows are the title, PS-43-01, PS-43-05 and the partial PS-43-06.
  EXPECT_EQ(support.dbRowCount[1], 4);  // not decremented after a failure
}

TEST_F(DatabaseLoader, ALoadEmptiesTheCellsOfTheLoadBefore) {
  writeDatabase("PS-44", "3,2,3\r\nSTANDARD,A,B\r\nPS-44-01,1,2\r\nPS-44-02,3,4\r\n");
  writeDatabase("PS-45", "2,2\r\nSTANDARD,A\r\nPS-45-01,9\r\n");
  load("PS-44-02-A");
  load("PS-45-01-A");
  EXPECT_TRUE(ui.messages.empty());
  // PS-45 has 2 columns and 2 rows. Column 3 of row 2 and row 3 held PS-44 values and must now be
  // empty.
  EXPECT_EQ(support.dbCells.at(3, 2, 1), "");
  EXPECT_EQ(support.dbCells.at(1, 3, 1), "");
}

TEST_F(DatabaseLoader, InchNbSizesTakeTheInchMark) {
  // Written under DATA_Inches, since the loader picks the tree from unitSystem.
  writeDatabase("PS-01", "5,2,3,4,5\r\nSTANDARD,NB DWG,A,B,C\r\nPS-01-01,2 INCH NB,  10   INCH NB,INCH NB,2INCH NB\r\n",
                "Inches");
  support.unitSystem = UnitSystem::Inches;
  load("PS-01-01-A");
  EXPECT_TRUE(ui.messages.empty());
  // "  10   INCH NB" loses the spaces around the number and "2INCH NB" gains none. A bare "INCH
  // NB" has no number and stays as it is.
  EXPECT_EQ(row(2), (Cells{"PS-01-01", "2\" NB", "10\" NB", "INCH NB", "2\" NB"}));
}

TEST_F(DatabaseLoader, SteelSectionNames) {
  // Fields are base (UK), EU, then US. The sixth entry's base is the fifth entry's US result with
  // an inch mark, so a later row is applied to an earlier row's result.
  references.equivalents = {
      {"UC 152x152x23", "HEB 160", "W6x25"},
      {"ANGLE 50x50x6", "L 50x50x6", "L2x2x1/4"},
      {"UC 254x254x73", "HEB 260", "HP10x42"},
      {"PFC 150x75", "UPN 160", "MC6x18"},
      {"UB 203x133x25", "IPE 200", "S8x18.4"},
      {"S8x18.4\"", "IPE 200 (2)", "W8x18"},  // applies to the row above's US result
      {"RSA 60x60x6", "L 60x60x6", "L2.5x2.5x1/4"},  // not in force
  };
  // Only the first six entries are used, so the RSA entry never applies and "RSA 60x60x6" stays as
  // stored under every standard.
  references.equivalentCount = 6;
  const std::string content =
      "8,2,3,4,5,6,7,8\r\n"
      "STANDARD,A,B,C,D,E,F,G\r\n"
      "PS-34-01,UC 152x152x23,ANGLE 50x50x6 (TYP),  UC 254x254x73 ,PFC 150x75,UB 203x133x25,RSA 60x60x6,"
      "2 OFF UC 152x152x23\r\n";
  writeDatabase("PS-34", content);
  struct Case {
    SteelStandard steel;
    Cells cells;
  };
  // A cell is replaced only when it is a whole name, with outer spaces ignored, or a name followed
  // by " (TYP)". The suffix is kept, so "2 OFF UC 152x152x23" never changes. Under UK cells stay
  // as stored, spaces included. Under US, UB 203x133x25 goes to S8x18.4 and then, by the sixth
  // entry, to W8x18.
  const Case cases[] = {
      {SteelStandard::UK,
       {"PS-34-01", "UC 152x152x23", "ANGLE 50x50x6 (TYP)", "UC 254x254x73 ", "PFC 150x75", "UB 203x133x25",
        "RSA 60x60x6", "2 OFF UC 152x152x23"}},
      {SteelStandard::US,
       {"PS-34-01", "W6x25", "L2x2x1/4\" (TYP)", "HP10x42", "MC6x18", "W8x18", "RSA 60x60x6",
        "2 OFF UC 152x152x23"}},
      {SteelStandard::EU,
       {"PS-34-01", "HEB 160", "L 50x50x6 (TYP)", "HEB 260", "UPN 160", "IPE 200", "RSA 60x60x6",
        "2 OFF UC 152x152x23"}},
  };
  // Each pass reloads the same file, so the three results come from the stored texts and not from
  // one another.
  for (const Case& c : cases) {
    support.steelStandard = c.steel;
    load("PS-34-01-A");
    EXPECT_EQ(row(2), c.cells) << static_cast<int>(c.steel);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(SectionSubstitution, MatchesTheWalkInFileOrder) {
  // In the US walk, "A" becomes B by the first entry. The US result B is then matched by the next
  // base "B\"" and becomes C, and C becomes W1 the same way. The EU walk stops at EA, because no
  // base names EA.
  const std::vector<SectionEquivalent> equivalents = {
      {"A", "EA", "B"},
      {"B\"", "EB", "C"},
      {"C\"", "EC", "W1"},
      {"W1 (TYP)", "x", "HP2"},
  };
  struct Case {
    const char* cell;
    const char* us;
    const char* eu;
  };
  // "A (TYP)" ends as W1 (TYP), which matches the whole last base and so becomes plain HP2. Two
  // spaces before (TYP) or a lower-case name block any match.
  const Case cases[] = {
      {"A", "W1", "EA"},
      {"A (TYP)", "HP2", "EA (TYP)"},
      {" B\" ", "W1", "EB"},
      {"C\" (TYP)", "HP2", "EC (TYP)"},
      {"W1", "W1", "W1"},
      {"a", "a", "a"},
      {"A  (TYP)", "A  (TYP)", "A  (TYP)"},
  };
  for (const Case& c : cases) {
    std::string us = c.cell, eu = c.cell;
    SubstituteUsSections(us, equivalents);
    SubstituteEuSections(eu, equivalents);
    EXPECT_EQ(us, c.us) << c.cell;
    EXPECT_EQ(eu, c.eu) << c.cell;
  }

  // The loader's index of names gives the same results as the plain walk.
  ScratchFolder folder;
  std::string content = "2,2\r\nSTANDARD,A\r\n";
  // Each case cell becomes one data row, so case i lands in dbCells row i + 2, column 2.
  for (const Case& c : cases) content += std::string("PS-35-01,") + c.cell + "\r\n";
  folder.write(databasePath("PS-35"), content);
  for (SteelStandard steel : {SteelStandard::US, SteelStandard::EU}) {
    CurrentSupport support;
    support.baseFolder = folder.path();
    support.steelStandard = steel;
    support.drawingNumber = "PS-35-01-A";
    support.databaseName = "PS-35-01";
    support.dbTableCount = 1;
    ReferenceLists references;
    references.equivalents = equivalents;
    references.equivalentCount = static_cast<int>(equivalents.size());
    RecordingUserInterface ui;
    LoadDataBase(support, references, ui);
    ASSERT_TRUE(ui.messages.empty());
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(support.dbCells.at(2, static_cast<int>(i) + 2, 1),
                steel == SteelStandard::US ? cases[i].us : cases[i].eu)
          << cases[i].cell;
  }
}

// The master database of the welded shoes with anchor, as stored: inch sizes
// in words, UK section names, a cell with a comma, a code in the last column.
const char* const kShoeAnchorDatabase =
    "5,2,3,4,5\r\n"
    "STANDARD,NB DWG,SECTION,NOTE,REF\r\n"
    "PS-07-01,2 INCH NB,UC 152x152x23,\"SEE PS-07-01, NOTE 2\",PS-07-01\r\n"
    "PS-07-02,2 INCH NB,UC 152x152x23 (TYP),N/A,PS-07-02\r\n"
    ",,,,\r\n"
    "PS-07-03,3 INCH NB,\" PAD\",\"PS-07 X, Y\",PS-07\r\n";

// The expected sibling text as written for PS-04. Spaces are added in the first line, the codeless
// row is dropped, and cells keep their stored text (inch words, UK names). The leading PS-07
// becomes PS-04 except in the last column. " PAD" stays quoted, and only cells with a comma are
// quoted again.
const char* const kShoeSiblingExpected =
    " 5, 2, 3, 4, 5\r\n"
    "STANDARD,NB DWG,SECTION,NOTE,REF\r\n"
    "PS-04-01,2 INCH NB,UC 152x152x23,\"SEE PS-07-01, NOTE 2\",PS-07-01\r\n"
    "PS-04-02,2 INCH NB,UC 152x152x23 (TYP),N/A,PS-07-02\r\n"
    "PS-04-03,3 INCH NB,\" PAD\",\"PS-04 X, Y\",PS-07\r\n";

TEST_F(DatabaseLoader, MasterSeriesRewritesItsSiblingsFromTheFileAsRead) {
  // US is chosen so the in-memory cells differ from the stored ones, which shows that siblings are
  // written from the file's texts.
  references.equivalents = {{"UC 152x152x23", "HEB 160", "W6x25"}};
  references.equivalentCount = 1;
  support.steelStandard = SteelStandard::US;
  writeDatabase("PS-07", kShoeAnchorDatabase);
  // Whatever a sibling held before, "stale" or empty, is replaced.
  writeDatabase("PS-04", "stale");
  folder.write(databasePath("PS-05"), "");
  folder.write(databasePath("PS-06"), "");
  load("PS-07-02-A");
  ASSERT_TRUE(ui.messages.empty());
  EXPECT_EQ(support.currentRow, 2);
  // In memory the cells are in display form ...
  EXPECT_EQ(support.dbCells.at(2, 2, 1), "2\" NB");
  EXPECT_EQ(support.dbCells.at(3, 3, 1), "W6x25 (TYP)");
  // ... the siblings hold the master's own texts with their series code.
  for (const char* sibling : {"PS-04", "PS-05", "PS-06"}) {
    std::string expected = kShoeSiblingExpected;
    // The search restarts 5 characters on, past the code just replaced, so every PS-04 is turned
    // into the sibling's name.
    for (std::size_t at = expected.find("PS-04"); at != std::string::npos; at = expected.find("PS-04", at + 5))
      expected.replace(at, 5, sibling);
    EXPECT_EQ(folder.read(databasePath(sibling)), expected) << sibling;
  }
}

TEST_F(DatabaseLoader, SiblingDatabaseLoadsBackToTheMastersCells) {
  writeDatabase("PS-07", kShoeAnchorDatabase);
  writeDatabase("PS-04", "");
  writeDatabase("PS-05", "");
  writeDatabase("PS-06", "");
  load("PS-07-01-A");
  ASSERT_TRUE(ui.messages.empty());
  std::vector<Cells> master;
  // The master's rows in display form. The codeless ",,,," row is overwritten, so there are four
  // rows.
  for (int r = 1; r <= support.dbRowCount[1]; ++r) master.push_back(row(r));

  load("PS-05-03-A");
  ASSERT_TRUE(ui.messages.empty());
  ASSERT_EQ(support.dbRowCount[1], static_cast<int>(master.size()));
  // PS-05-03 is the third data row, because the master's codeless row was not kept.
  EXPECT_EQ(support.currentRow, 3);
  for (int r = 1; r <= support.dbRowCount[1]; ++r) {
    Cells expected = master[static_cast<std::size_t>(r - 1)];
    // The last column stays as it was, so its PS-07 codes are not rewritten, matching the sibling
    // file.
    for (std::size_t c = 0; c + 1 < expected.size(); ++c)
      if (expected[c].rfind("PS-07", 0) == 0) expected[c].replace(0, 5, "PS-05");
    EXPECT_EQ(row(r), expected) << r;
  }
  EXPECT_EQ(support.dbCells.at(4, 2, 1), "SEE PS-07-01, NOTE 2");
  EXPECT_EQ(support.dbCells.at(3, 4, 1), " PAD");
  EXPECT_EQ(support.dbCells.at(4, 4, 1), "PS-05 X, Y");
}

TEST_F(DatabaseLoader, PropagationOfEveryMasterSeries) {
  struct Case {
    const char* master;
    std::vector<const char*> siblings;
  };
  const Case cases[] = {
      {"PS-03", {"PS-01", "PS-02"}}, {"PS-07", {"PS-04", "PS-05", "PS-06"}}, {"PS-09", {"PS-08"}},
      {"PS-13", {"PS-12", "PS-11", "PS-10"}}, {"PS-15", {"PS-14"}}, {"PS-17", {"PS-16"}},
      {"PS-19", {"PS-18"}},
  };
  for (const Case& c : cases) {
    std::string master = c.master;
    // A one-row master named after its own series, so each sibling's file differs only in its
    // code.
    writeDatabase(master, "2,2\r\nSTANDARD,A\r\n" + master + "-01,1\r\n");
    for (const char* sibling : c.siblings) writeDatabase(sibling, "");
    load(master + "-01-A");
    EXPECT_TRUE(ui.messages.empty()) << master;
    for (const char* sibling : c.siblings)
      EXPECT_EQ(folder.read(databasePath(sibling)), " 2, 2\r\nSTANDARD,A\r\n" + std::string(sibling) + "-01,1\r\n")
          << master << " to " << sibling;
    auto listed = propagationSiblings(master);
    ASSERT_EQ(listed.size(), c.siblings.size());
    // propagationSiblings gives the siblings' database names, with "-01" added, in the order the
    // loader writes them.
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], std::string(c.siblings[i]) + "-01");
  }
  // A sibling series and a series outside the table both have no siblings.
  EXPECT_TRUE(propagationSiblings("PS-04").empty());
  EXPECT_TRUE(propagationSiblings("PS-70").empty());
}

TEST_F(DatabaseLoader, UnchangedSiblingIsNotRewritten) {
  writeDatabase("PS-09", "3,2,3\r\nSTANDARD,A,B\r\nPS-09-01,1,2\r\nPS-09-02,3,4\r\n");
  writeDatabase("PS-08", "");
  load("PS-09-01-A");
  ASSERT_TRUE(ui.messages.empty());
  const std::string sibling = (folder.path() / databasePath("PS-08")).string();
  struct stat before {};
  ASSERT_EQ(::stat(sibling.c_str(), &before), 0);
  const std::string written = folder.read(databasePath("PS-08"));

  load("PS-09-02-A");
  struct stat after {};
  ASSERT_EQ(::stat(sibling.c_str(), &after), 0);
  // The same inode shows the second load compared the content and left the file alone.
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a replacement
  EXPECT_EQ(folder.read(databasePath("PS-08")), written);

  // A sibling edited in between is brought back to the master's content.
  std::string edited = written;
  // Changes the second value of PS-08-02 from 4 to 9.
  edited.replace(edited.find(",3,4"), 4, ",3,9");
  writeDatabase("PS-08", edited);
  load("PS-09-02-A");
  EXPECT_EQ(folder.read(databasePath("PS-08")), written);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatabaseLoader, SiblingThatCannotBeWrittenEndsTheLoad) {
  writeDatabase("PS-13", "2,2\r\nSTANDARD,A\r\nPS-13-01,1\r\n");
  // writeDatabase creates the folders of PS-12 and PS-10 only.
  writeDatabase("PS-12", "old 12");
  // PS-11's database has no folder to go into; PS-10 must not be written after it.
  writeDatabase("PS-10", "old 10");
  support.currentRow = 5;
  load("PS-13-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{kLoadError});
  // PS-12 comes first and is written. The write of PS-11 fails and stops the sequence before
  // PS-10.
  EXPECT_EQ(folder.read(databasePath("PS-12")), " 2, 2\r\nSTANDARD,A\r\nPS-12-01,1\r\n");
  EXPECT_EQ(folder.read(databasePath("PS-10")), "old 10");
  EXPECT_EQ(support.currentRow, 1);  // the row was found before the writes

  // A folder standing where the sibling file should be.
  ui.clear();
  // Now PS-11's folder exists, but its file path is a directory, so the write fails again and the
  // directory is left in place.
  std::filesystem::create_directories(folder.path() / databasePath("PS-11"));
  load("PS-13-01-A");
  EXPECT_EQ(ui.texts(), std::vector<std::string>{kLoadError});
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / databasePath("PS-11")));
}

TEST_F(DatabaseLoader, MasterWithoutRowsLeavesItsSiblings) {
  // Every row, the titles' too, lacks its code: nothing is loaded, and a
  // sibling written from it would hold the first line alone, which no load reads.
  const char* const titlesOnly = " 2, 2\r\n\"STANDARD\",\"A\"\r\n";
  // A titles row without a code alone, and the same with data rows that also lack codes, one of
  // them an empty quoted code.
  for (const char* master : {"2,2\r\n,A\r\n", "2,2\r\n,A\r\n,1\r\n\"\",2\r\n"}) {
    writeDatabase("PS-07", master);
    for (const char* sibling : {"PS-04", "PS-05", "PS-06"}) writeDatabase(sibling, titlesOnly);
    ui.clear();
    load("PS-07-01-A");
    EXPECT_EQ(support.dbRowCount[1], 0) << master;
    for (const char* sibling : {"PS-04", "PS-05", "PS-06"})
      EXPECT_EQ(folder.read(databasePath(sibling)), titlesOnly) << master << " to " << sibling;
  }
  // The siblings are still databases.
  ui.clear();
  load("PS-04-01-A");
  // The titles row alone loads as one row, so the siblings are still readable databases.
  EXPECT_EQ(support.dbRowCount[1], 1);
  EXPECT_EQ(row(1), (Cells{"STANDARD", "A"}));
}

TEST(SiblingContent, QuotesWhatTheReaderCouldNotGetBack) {
  // Fifteen cells read as three rows of 5 columns, the first line included as data.
  const std::vector<std::string_view> cells = {"PS-03-01", "a,b",        " lead",     "x\"y",   "PS-03",
                                               "PS-03-02", "",           "line\nend", "PS-033", "PS-03-02",
                                               "PS-03,x",  "PS-03 long, long cell text", "\tx",  "y\r", ",PS-03"};
  // Quotes are added for a comma, leading space, newline, tab or trailing carriage return, not for
  // an inner quote. PS-03 becomes PS-02 only at the start of a cell and outside the last column,
  // so "PS-033" becomes "PS-023" while ",PS-03" and the last-column codes stay.
  EXPECT_EQ(siblingDatabaseContent(cells, 5, "PS-03", "PS-02"),
            " 5, 2, 3, 4, 5\r\n"
            "PS-02-01,\"a,b\",\" lead\",x\"y,PS-03\r\n"
            "PS-02-02,,\"line\nend\",PS-023,PS-03-02\r\n"
            "\"PS-02,x\",\"PS-02 long, long cell text\",\"\tx\",\"y\r\",\",PS-03\"\r\n");
  // With no cells, only the column-count line is written.
  EXPECT_EQ(siblingDatabaseContent({}, 1, "PS-03", "PS-02"), " 1\r\n");
}

}  // namespace
}  // namespace korvath
