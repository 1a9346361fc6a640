// The journal of a project run and its folding by the next run: records read
// back as written (texts with tabs and line breaks too), a record cut short
// not read, and the folder's state after a stop at each step of a re-issue,
// a first issue and a rename made to agree with the register.
#include "project/register_journal.h"

#include <gtest/gtest.h>

#include "ground/content_digest.h"
#include "ground/file_io.h"
#include "project/folder_agreement.h"
#include "project/issued_files.h"
#include "project/register_file.h"
#include "test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Lower-case hex of the length the register accepts for a fingerprint.
const std::string kFingerprint(64, 'a');

// The digests are taken of the given file texts. writeFiles must be called with the same texts for
// the folder to agree with the line.
RegisterLine issued(std::size_t item, std::string support, std::string number, std::string revision,
                    const std::string& dxf, const std::string& pdf) {
  RegisterLine line;
  line.item = item;
  line.identity = {std::move(support), "0", "0", "0", "0", "NOTE"};
  line.title = "TITLE";
  line.quantity = "1";
  line.drawingNumber = std::move(number);
  line.revision = std::move(revision);
  line.status = IssueStatus::New;
  line.date = "2023-11-14";
  line.fingerprint = kFingerprint;
  line.dxfDigest = contentDigestHex(dxf);
  line.pdfDigest = contentDigestHex(pdf);
  return line;
}

// Both files go at the names issuedFileStem gives for the line's item and number.
void writeFiles(const ScratchFolder& folder, const RegisterLine& line, const std::string& dxf, const std::string& pdf) {
  folder.write(issuedFileStem(line) + ".dxf", dxf);
  folder.write(issuedFileStem(line) + ".pdf", pdf);
}

TEST(RegisterJournal, RecordsReadBackAsWrittenAndACutRecordIsNotRead) {
  RegisterLine before = issued(1, "PS-01-03-A", "00041", "A", "d", "p");
  // A tab, CR LF and a backslash in the note: the record text must carry them and give them back
  // unchanged, as the equality below checks.
  before.identity.customNote = "TAB\tAND\r\nBREAK \\ SLASH";
  RegisterLine after = before;
  after.revision = "B";
  // Records with no lines at all and with only an after line are covered too, along with the last
  // record's flag set.
  const std::vector<JournalRecord> records = {{JournalStep::Aside, before, after, false},
                                              {JournalStep::RenamesStaged, std::nullopt, std::nullopt, false},
                                              {JournalStep::Place, std::nullopt, after, false},
                                              {JournalStep::Aside, before, after, true}};
  std::string text = journalHeadingText("-", "2023-11-15");
  for (const JournalRecord& record : records) text += journalRecordText(record);
  const std::optional<Journal> journal = readJournal(text);
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->registerDigest, "-");
  EXPECT_EQ(journal->date, "2023-11-15");
  EXPECT_EQ(journal->records, records);

  // Cutting ten characters damages only the last record. The reader keeps the records before it
  // instead of refusing the journal.
  const std::optional<Journal> cut = readJournal(text.substr(0, text.size() - 10));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->records.size(), records.size() - 1);
  // Text that is not a journal gives nullopt.
  EXPECT_FALSE(readJournal("something else\n"));
}

class JournalFolding : public ::testing::Test {
 protected:
  // The folder with register.csv of the lines, and a journal of the records over it.
  Journal journalOver(const std::vector<RegisterLine>& lines, std::vector<JournalRecord> records) {
    // register.csv is written before its digest is taken, so the journal matches the folder. The
    // spent test later breaks that match.
    EXPECT_FALSE(writeFileReplacing(folder.path() / kRegisterFileName, registerFileText(lines)));
    return {registerFileDigest(folder.path()), "2023-11-15", std::move(records)};
  }
  // Each disagreement becomes a separate test failure.
  void expectAgreement(const std::vector<RegisterLine>& lines) const {
    for (const std::string& disagreement : folderDisagreements(folder.path(), lines)) ADD_FAILURE() << disagreement;
  }
  ScratchFolder folder;
};

TEST_F(JournalFolding, AReissueIsCompletedWhenBothFilesArePlacedAndRolledBackOtherwise) {
  const RegisterLine revA = issued(1, "PS-36-04-A", "00043", "A", "dxf A", "pdf A");
  RegisterLine revB = issued(2, "PS-36-04-A", "00043", "B", "dxf B", "pdf B");
  revB.status = IssueStatus::Revised;
  // The rollback is the old revision under the item the re-issue was given, 2.
  RegisterLine rollback = revA;
  rollback.item = 2;
  const std::vector<JournalRecord> records = {{JournalStep::Aside, revA, rollback, false},
                                              {JournalStep::Place, revA, revB, false}};
  // Stopped: before the move aside; after it; with one new file in place; with both.
  for (int stop = 0; stop < 4; ++stop) {
    SCOPED_TRACE(stop);
    // Empties the folder, superseded/ included, before each round.
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    writeFiles(folder, revA, "dxf A", "pdf A");
    if (stop >= 1) {
      ASSERT_FALSE(moveToSuperseded(folder.path(), revA));
    }
    if (stop >= 2) folder.write(issuedFileStem(revB) + ".dxf", "dxf B");
    if (stop >= 3) folder.write(issuedFileStem(revB) + ".pdf", "pdf B");
    const Journal journal = journalOver({revA}, records);
    // The last argument applies the fold; the first-issue test shows false makes a dry run.
    const JournalFold fold = foldJournal(folder.path(), {revA}, journal, true);
    EXPECT_FALSE(fold.spent);
    ASSERT_EQ(fold.lines.size(), 1u);
    // Revision B is taken only when both of its files are in place; any earlier stop gives the
    // rollback line.
    EXPECT_EQ(fold.lines[0], stop == 3 ? revB : rollback);
    ASSERT_EQ(fold.said.size(), 1u);
    EXPECT_NE(fold.said[0].find(stop == 3 ? "complete" : "rolled back"), std::string::npos) << fold.said[0];
    // The check that follows is given only the folded lines.
    fs::remove(folder.path() / kRegisterFileName);
    expectAgreement(fold.lines);
    if (stop < 3) {
      // At every earlier stop, 002-00043.dxf ends up holding revision A. That holds at stop 0,
      // when the files still sat under 001, and at stop 2, when "dxf B" had already been written
      // there.
      EXPECT_EQ(folder.read(issuedFileStem(rollback) + ".dxf"), "dxf A");
    }
  }
}

TEST_F(JournalFolding, AFirstIssueIsEnteredWhenWholeAndRemovedWhenHalfPlaced) {
  const RegisterLine kept = issued(1, "PS-01-03-A", "00041", "A", "d1", "p1");
  const RegisterLine whole = issued(2, "PS-02-04-A", "00042", "A", "d2", "p2");
  const RegisterLine half = issued(3, "PS-04-10-A", "00043", "A", "d3", "p3");
  writeFiles(folder, kept, "d1", "p1");
  writeFiles(folder, whole, "d2", "p2");
  // Only the DXF of the third drawing exists.
  folder.write(issuedFileStem(half) + ".dxf", "d3");
  // Place records with no before line are first issues.
  const Journal journal = journalOver({kept}, {{JournalStep::Place, std::nullopt, whole, false},
                                               {JournalStep::Place, std::nullopt, half, false}});
  // A dry run says what it would do and moves nothing.
  const JournalFold dry = foldJournal(folder.path(), {kept}, journal, false);
  EXPECT_EQ(dry.lines, (std::vector<RegisterLine>{kept, whole}));
  EXPECT_EQ(dry.removed, (std::vector<std::string>{issuedFileStem(half) + ".dxf"}));
  EXPECT_TRUE(fs::exists(folder.path() / (issuedFileStem(half) + ".dxf")));
  // Applied, the half-placed DXF is deleted and only the whole issue is entered.
  const JournalFold fold = foldJournal(folder.path(), {kept}, journal, true);
  EXPECT_EQ(fold.lines, (std::vector<RegisterLine>{kept, whole}));
  EXPECT_FALSE(fs::exists(folder.path() / (issuedFileStem(half) + ".dxf")));
  fs::remove(folder.path() / kRegisterFileName);
  expectAgreement(fold.lines);
}

TEST_F(JournalFolding, RenamesThatSwapNamesAreFinishedFromEitherHalf) {
  // Two drawings of one support number (numbered by it) trade items.
  RegisterLine first = issued(1, "PS-01-03-A", "PS-01-03-A", "A", "d1", "p1");
  RegisterLine second = issued(2, "PS-01-03-A", "PS-01-03-A", "A", "d2", "p2");
  second.identity.customNote = "OTHER";
  RegisterLine firstMoved = first, secondMoved = second;
  firstMoved.item = 2;
  secondMoved.item = 1;
  // Unstaged: stopped while the first drawing's files were being hidden. Staged: all four files
  // hidden, the first drawing's already at item 2, and RenamesStaged recorded.
  for (bool staged : {false, true}) {
    SCOPED_TRACE(staged);
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    writeFiles(folder, first, "d1", "p1");
    writeFiles(folder, second, "d2", "p2");
    std::vector<JournalRecord> records = {{JournalStep::Rename, first, firstMoved, false},
                                          {JournalStep::Rename, second, secondMoved, false}};
    if (staged) {
      // Every file at its hidden name, and the first drawing's already at its new one.
      for (const RegisterLine* line : {&first, &second})
        for (const char* extension : {".dxf", ".pdf"})
          fs::rename(issuedFile(folder.path(), *line, extension),
                     folder.path() / ("." + issuedFileStem(*line) + extension + ".moving"));
      // Item 2's names are free because the second drawing's files are hidden.
      for (const char* extension : {".dxf", ".pdf"})
        fs::rename(folder.path() / ("." + issuedFileStem(first) + extension + ".moving"),
                   issuedFile(folder.path(), firstMoved, extension));
      records.push_back({JournalStep::RenamesStaged, std::nullopt, std::nullopt, false});
    } else {
      // Half of the first half: the first drawing's files at their hidden names.
      for (const char* extension : {".dxf", ".pdf"})
        fs::rename(issuedFile(folder.path(), first, extension),
                   folder.path() / ("." + issuedFileStem(first) + extension + ".moving"));
    }
    const Journal journal = journalOver({first, second}, records);
    const JournalFold fold = foldJournal(folder.path(), {first, second}, journal, true);
    // From either stop, the fold finishes the swap.
    EXPECT_EQ(fold.lines, (std::vector<RegisterLine>{firstMoved, secondMoved}));
    fs::remove(folder.path() / kRegisterFileName);
    expectAgreement(fold.lines);
    // The first drawing's DXF text now sits under item 2's name.
    EXPECT_EQ(folder.read(issuedFileStem(firstMoved) + ".dxf"), "d1");
  }
}

TEST_F(JournalFolding, AJournalWhoseRegisterWasWrittenSinceIsSpent) {
  const RegisterLine kept = issued(1, "PS-01-03-A", "00041", "A", "d1", "p1");
  writeFiles(folder, kept, "d1", "p1");
  Journal journal = journalOver({kept}, {{JournalStep::Aside, kept, kept, true}});
  // The journal's register digest no longer matches register.csv, as when the register was written
  // after the journal.
  journal.registerDigest = std::string(64, '0');
  const JournalFold fold = foldJournal(folder.path(), {kept}, journal, true);
  // A spent journal changes neither the lines nor the files.
  EXPECT_TRUE(fold.spent);
  EXPECT_EQ(fold.lines, (std::vector<RegisterLine>{kept}));
  EXPECT_TRUE(fs::exists(issuedFile(folder.path(), kept, ".dxf")));
}

}  // namespace
}  // namespace korvath
