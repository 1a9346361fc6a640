#pragma once
// The journal of a project run: what the run is about to change in its
// folder, written beside register.csv before each change, so that a run
// stopped at any moment (an interruption, kill -9, a power cut of the
// process) leaves the next run enough to make the register true again. The
// run writes register.csv at its end and removes the journal; a journal the
// next run finds is folded into the register first: renames of kept drawings
// finished, an interrupted re-issue completed when both its new files are in
// place and rolled back otherwise, a withdrawal finished, a first issue whose
// files are in place entered under the number it took, and a half-placed one
// removed.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "project/drawing_register.h"

namespace korvath {

inline constexpr std::string_view kJournalFileName = ".register-journal";
// The lock a run holds on its folder (ground/folder_lock.h) from before it reads the register to its end.
inline constexpr std::string_view kFolderLockFileName = ".korvath-project.lock";

enum class JournalStep {
  Aside,          // before: the issued line, whose files go to superseded/; after: the line if the run stops
  Rename,         // before: a kept drawing's line; after: the same under its new item
  AsideDone,      // every Aside's files are moved: renames may start
  RenamesStaged,  // every renamed file is at its hidden name (the swap's first half is done)
  Place,          // before: the line it replaces (none: a first issue); after: the new line with its digests
};

struct JournalRecord {
  JournalStep step = JournalStep::Place;
  std::optional<RegisterLine> before;
  std::optional<RegisterLine> after;
  bool withdrawal = false;  // an Aside for good

  bool operator==(const JournalRecord&) const = default;
};

struct Journal {
  // The SHA-256 of register.csv when the run began ("-": there was none): a
  // journal whose register has been written since is spent.
  std::string registerDigest;
  std::string date;  // the run's, for the withdrawals it finishes
  std::vector<JournalRecord> records;
};

// The journal's bytes: a heading line, then one line a record.
std::string journalHeadingText(std::string_view registerDigest, std::string_view date);
std::string journalRecordText(const JournalRecord& record);
// A journal of the bytes; nothing when they are not one. A last line that was
// not ended (a write stopped part way) is not a record.
std::optional<Journal> readJournal(std::string_view bytes);

// The SHA-256 of the register file's bytes, or "-" without one.
std::string registerFileDigest(const std::filesystem::path& folder);

// The run's journal, open for adding records: each is written through to the
// file before the change it names is made.
class JournalWriter {
 public:
  JournalWriter(const std::filesystem::path& folder, std::string_view registerDigest, std::string_view date);
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  const std::error_code& error() const noexcept { return error_; }
  std::error_code add(const JournalRecord& record);
  // The register is written: the journal goes.
  void remove();

 private:
  std::error_code write(std::string_view text);

  std::filesystem::path file_;
  int descriptor_ = -1;
  std::error_code error_;
};

struct JournalFold {
  std::vector<RegisterLine> lines;  // the register as the folder now holds it
  std::vector<std::string> said;    // what was done, one line each
  std::vector<std::string> problems;  // files that could not be moved, one line each
  std::vector<std::string> removed;   // names of half-placed files taken out (or that would be, without apply)
  bool spent = false;               // the register was written after the journal: nothing to fold
};

// Folds the journal into the register read from the folder (lines), looking
// at the files in the folder; `apply` makes the moves (else only says what
// they would be, as a dry run does) and adds to the journal the steps it
// finished, so that a fold stopped in turn is folded again the same way.
JournalFold foldJournal(const std::filesystem::path& folder, std::vector<RegisterLine> lines, const Journal& journal,
                        bool apply);

// What a run finds of a journal left in its folder before it reads on.
struct JournalRecovery {
  bool found = false;       // there was a journal
  bool unreadable = false;  // it is not one this program wrote: nothing is folded
  JournalFold fold;         // lines: the register the run goes on from
  std::error_code written;  // the folded register could not be written
};

// Folds a journal left in the folder into the register read from it (lines);
// with `apply`, makes the moves, writes register.csv and removes the journal.
JournalRecovery recoverFromJournal(const std::filesystem::path& folder, std::vector<RegisterLine> lines, bool apply);

}  // namespace korvath
