/*
 * Keeps a journal beside register.csv of each file step of a register update, and after a stopped
 * run uses it to finish or undo those steps and to correct the register lines. JournalWriter
 * truncates the journal, writes a heading with the register's digest and a date, then appends one
 * tab-separated record per step: step name, withdrawal flag, and the lines before and after.
 * recoverFromJournal reads it back and folds it. It then rewrites register.csv and deletes the
 * journal. foldJournal works in a fixed order: withdrawals aside, renames through hidden names,
 * re-issues completed or rolled back, then the remaining placements. It appends ASIDE-DONE and
 * STAGED itself, so a second recovery does not repeat a phase.
 */
#include "project/register_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "ground/file_digest.h"
#include "ground/file_io.h"
#include "project/issued_files.h"
#include "project/register_file.h"

namespace fs = std::filesystem;

namespace korvath {
namespace {

constexpr std::string_view kHeading = "KORVATH REGISTER JOURNAL 1";

// readJournal matches the first field against these names, so renaming one makes existing journals
// unreadable.
constexpr std::string_view stepName(JournalStep step) {
  switch (step) {
    case JournalStep::Aside: return "ASIDE";
    case JournalStep::Rename: return "RENAME";
    case JournalStep::AsideDone: return "ASIDE-DONE";
    case JournalStep::RenamesStaged: return "STAGED";
    case JournalStep::Place: return "PLACE";
  }
  return "?";
}

// Fields are separated by tabs; a tab, a line end or a backslash in a field is escaped.
void appendEscaped(std::string& out, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Reverses appendEscaped: a field holding a tab is written as \t and comes back as one field. An
// unknown escape gives the character itself, and a backslash at the very end is kept.
std::vector<std::string> splitEscaped(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

const std::size_t kLineFields = registerHeadings().size();

// A line is always a presence field plus kLineFields fields, empty when absent, so every record
// has the 2 + 2 × 19 = 40 fields readJournal demands.
void appendLine(std::vector<std::string>& fields, const std::optional<RegisterLine>& line) {
  fields.push_back(line ? "1" : "0");
  std::vector<std::string> texts = line ? registerFields(*line) : std::vector<std::string>(kLineFields);
  fields.insert(fields.end(), texts.begin(), texts.end());
}

// The line at `at` (its presence field, then its fields); false when they are not one.
bool lineAt(const std::vector<std::string>& fields, std::size_t at, std::optional<RegisterLine>& line) {
  // For "0" the line stays empty. The caller has checked the width, so the fields after `at`
  // exist.
  if (fields[at] == "0") return true;
  if (fields[at] != "1") return false;
  line = registerLineOf(std::vector<std::string>(fields.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                                 fields.begin() + static_cast<std::ptrdiff_t>(at + 1 + kLineFields)));
  return line.has_value();
}

// The same drawing at the same revision, whatever its item.
bool sameIssue(const RegisterLine& a, const RegisterLine& b) {
  // The item is left out because a RENAME may already have changed it.
  return a.identity == b.identity && a.drawingNumber == b.drawingNumber && a.revision == b.revision;
}

std::string issueText(const RegisterLine& line) {
  return "item " + std::to_string(line.item) + " " + line.identity.supportNumber + " " + line.drawingNumber + " REV " +
         line.revision;
}

// Both files in the folder with the digests of the line.
bool placed(const fs::path& folder, const RegisterLine& line) {
  for (std::string_view extension : kIssuedExtensions) {
    const std::string& digest = issuedDigest(line, extension);
    if (digest.empty() || fileDigestHex(issuedFile(folder, line, extension)) != digest) return false;
  }
  return true;
}

// Removes the line's files that are the ones it was about to place, naming them in `removed`; true when there were any.
bool removePlaced(const fs::path& folder, const RegisterLine& line, bool apply, std::vector<std::string>& removed) {
  // Takes only files whose content still has the digest the line was to place, leaving a
  // same-named file with other content. With apply false the names are still gathered for a dry
  // run, and removal errors are ignored.
  bool any = false;
  for (std::string_view extension : kIssuedExtensions) {
    const fs::path file = issuedFile(folder, line, extension);
    const std::string& digest = issuedDigest(line, extension);
    if (digest.empty() || fileDigestHex(file) != digest) continue;
    any = true;
    removed.push_back(file.filename().string());
    std::error_code error;
    if (apply) fs::remove(file, error);
  }
  return any;
}

// The hidden name moveIssuedFiles gives a file between its two renames.
fs::path movingName(const fs::path& file) {
  // 007-00041.dxf waits as .007-00041.dxf.moving; the name must match moveIssuedFiles so a stopped
  // rename is found.
  std::string name = ".";
  name += file.filename().string();
  name += ".moving";
  return file.parent_path() / name;
}

// Adds a step the fold finished to the journal on the disk.
void addToJournal(const fs::path& folder, JournalStep step) {
  // No O_CREAT: if the journal is gone the marker is simply not written, and a failed write goes
  // unreported.
  const int descriptor = ::open((folder / kJournalFileName).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return;
  const std::string text = journalRecordText({step, std::nullopt, std::nullopt, false});
  [[maybe_unused]] const ssize_t wrote = ::write(descriptor, text.data(), text.size());
  ::close(descriptor);
}

}  // namespace

std::string journalHeadingText(std::string_view registerDigest, std::string_view date) {
  std::string text(kHeading);
  text += '\t';
  appendEscaped(text, registerDigest);
  text += '\t';
  appendEscaped(text, date);
  text += '\n';
  return text;
}

std::string journalRecordText(const JournalRecord& record) {
  std::vector<std::string> fields = {std::string(stepName(record.step)), record.withdrawal ? "1" : "0"};
  appendLine(fields, record.before);
  appendLine(fields, record.after);
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += '\t';
    appendEscaped(text, fields[i]);
  }
  text += '\n';
  return text;
}

std::optional<Journal> readJournal(std::string_view bytes) {
  Journal journal;
  bool heading = true;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) break;  // a record not written to its end
    const std::vector<std::string> fields = splitEscaped(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
    if (heading) {
      if (fields.size() != 3 || fields[0] != kHeading) return std::nullopt;
      journal.registerDigest = fields[1];
      journal.date = fields[2];
      heading = false;
      continue;
    }
    if (fields.size() != 2 + 2 * (1 + kLineFields)) return std::nullopt;
    JournalRecord record;
    bool known = false;
    for (JournalStep step : {JournalStep::Aside, JournalStep::Rename, JournalStep::AsideDone, JournalStep::RenamesStaged,
                             JournalStep::Place})
      if (fields[0] == stepName(step)) {
        record.step = step;
        known = true;
      }
    if (!known) return std::nullopt;
    record.withdrawal = fields[1] == "1";
    if (!lineAt(fields, 2, record.before) || !lineAt(fields, 3 + kLineFields, record.after)) return std::nullopt;
    journal.records.push_back(std::move(record));
  }
  if (heading) return std::nullopt;
  return journal;
}

std::string registerFileDigest(const fs::path& folder) {
  // "-" stands in when no digest can be taken of register.csv; it never equals a hex digest.
  return fileDigestHex(folder / kRegisterFileName).value_or("-");
}

JournalWriter::JournalWriter(const fs::path& folder, std::string_view registerDigest, std::string_view date)
    : file_(folder / kJournalFileName) {
  // O_TRUNC starts each run with an empty journal. On failure error_ keeps errno, and add returns
  // it for every record.
  descriptor_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor_ < 0) {
    error_ = std::error_code(errno, std::generic_category());
    return;
  }
  error_ = write(journalHeadingText(registerDigest, date));
}

JournalWriter::~JournalWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::error_code JournalWriter::write(std::string_view text) {
  // One write a record: a process killed meanwhile leaves it whole or not at all.
  while (!text.empty()) {
    const ssize_t wrote = ::write(descriptor_, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    // A write returning 0 is reported as ENOSPC so the loop cannot spin.
    if (wrote <= 0) return std::error_code(wrote < 0 ? errno : ENOSPC, std::generic_category());
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return {};
}

std::error_code JournalWriter::add(const JournalRecord& record) {
  if (descriptor_ < 0) return error_;
  return write(journalRecordText(record));
}

void JournalWriter::remove() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  std::error_code error;
  fs::remove(file_, error);
}

JournalFold foldJournal(const fs::path& folder, std::vector<RegisterLine> lines, const Journal& journal, bool apply) {
  JournalFold fold;
  fold.lines = std::move(lines);
  // The heading holds the digest of register.csv as the run found it. Once the file differs, the
  // records no longer describe it, so the fold changes no files and no lines.
  if (journal.registerDigest != registerFileDigest(folder)) {
    fold.spent = true;
    return fold;
  }
  const auto lineOf = [&](const RegisterLine& wanted) -> RegisterLine* {
    for (RegisterLine& line : fold.lines)
      if (sameIssue(line, wanted)) return &line;
    return nullptr;
  };
  const auto problem = [&](const std::string& what, const std::error_code& error) {
    if (error) fold.problems.push_back(what + ": " + error.message());
  };
  const std::vector<JournalRecord>& records = journal.records;
  std::error_code error;
  bool asideDone = false, staged = false;
  for (const JournalRecord& record : records) {
    asideDone = asideDone || record.step == JournalStep::AsideDone;
    staged = staged || record.step == JournalStep::RenamesStaged;
  }

  // As the run did: the withdrawn drawings' files into superseded/ before any
  // rename may take their names (a re-issue's stay where they are until it is
  // decided below whether it is completed or rolled back).
  if (!asideDone && apply) {
    for (const JournalRecord& record : records)
      if (record.step == JournalStep::Aside && record.withdrawal && record.before)
        problem(issuedFileStem(*record.before), moveToSuperseded(folder, *record.before));
    // Recorded after the moves so a later recovery does not move again, when renames may have put
    // other drawings' files under the withdrawn names.
    addToJournal(folder, JournalStep::AsideDone);
  }

  // Kept drawings whose item moved: first every file to its hidden name, then to its new one.
  for (int phase = staged ? 1 : 0; phase < 2; ++phase) {
    if (phase == 1 && !staged && apply) addToJournal(folder, JournalStep::RenamesStaged);
    for (const JournalRecord& record : records) {
      if (record.step != JournalStep::Rename || !record.before || !record.after) continue;
      for (std::string_view extension : kIssuedExtensions) {
        const fs::path file = issuedFile(folder, *record.before, extension);
        const fs::path moving = movingName(file);
        // A file whose hidden name already exists is not renamed again.
        if (phase == 0 && fs::is_regular_file(file, error) && !fs::exists(moving, error)) {
          if (apply) fs::rename(file, moving, error);
          problem(file.string(), error);
        } else if (phase == 1 && fs::exists(moving, error)) {
          if (apply) fs::rename(moving, issuedFile(folder, *record.after, extension), error);
          problem(moving.string(), error);
        }
      }
      // The item follows the files even with apply false, so a dry run shows the register as
      // recovery would leave it.
      if (phase == 1)
        if (RegisterLine* line = lineOf(*record.before); line && line->item != record.after->item) {
          fold.said.push_back(issueText(*line) + ": its files renamed to item " + std::to_string(record.after->item));
          line->item = record.after->item;
        }
    }
  }

  std::vector<bool> used(records.size(), false);
  for (const JournalRecord& record : records) {
    if (record.step != JournalStep::Aside || !record.before || !record.after) continue;
    RegisterLine* line = lineOf(*record.before);
    if (!line) continue;
    if (record.withdrawal) {
      if (line->status != IssueStatus::Withdrawn) fold.said.push_back(issueText(*line) + ": its withdrawal finished");
      *line = *record.after;
      continue;
    }
    // The re-issue's new files: completed when both are in place, else taken out and the issued files put back.
    std::optional<std::size_t> placement;
    // When several PLACE records match, the last one is taken.
    for (std::size_t r = 0; r < records.size(); ++r)
      if (records[r].step == JournalStep::Place && records[r].before && records[r].after &&
          sameIssue(*records[r].before, *record.before))
        placement = r;
    if (placement && placed(folder, *records[*placement].after)) {
      used[*placement] = true;
      *line = *records[*placement].after;
      fold.said.push_back(issueText(*line) + ": its re-issue was complete and is entered in the register");
      continue;
    }
    // Marked used so the loop below does not handle it again; only new files matching their
    // digests are removed, and the issued files are then taken back.
    if (placement) {
      used[*placement] = true;
      removePlaced(folder, *records[*placement].after, apply, fold.removed);
    }
    if (apply) problem(issuedFileStem(*record.before), takeBackIssuedFiles(folder, *record.before, *record.after));
    fold.said.push_back(issueText(*record.before) + ": its re-issue was stopped and is rolled back");
    *line = *record.after;
  }

  for (std::size_t r = 0; r < records.size(); ++r) {
    const JournalRecord& record = records[r];
    if (record.step != JournalStep::Place || used[r] || !record.after) continue;
    const RegisterLine& after = *record.after;
    if (!placed(folder, after)) {
      // A first issue half in place goes; a drawing made again leaves what it had.
      if (!record.before && removePlaced(folder, after, apply, fold.removed))
        fold.said.push_back(issueText(after) + ": half in place, removed (its number is not given again)");
      continue;
    }
    RegisterLine* line = record.before ? lineOf(*record.before) : nullptr;
    // Without a before-line, or when that issue is gone, the last line of the same drawing is
    // replaced; if there is none, the drawing is added.
    if (!line)
      for (RegisterLine& other : fold.lines)
        if (other.identity == after.identity) line = &other;
    if (line) {
      *line = after;
    } else {
      fold.lines.push_back(after);
    }
    fold.said.push_back(issueText(after) + ": in place, entered in the register");
  }
  return fold;
}

JournalRecovery recoverFromJournal(const fs::path& folder, std::vector<RegisterLine> lines, bool apply) {
  JournalRecovery recovery;
  const fs::path file = folder / kJournalFileName;
  std::error_code error;
  // symlink_status so a dangling symbolic link under the journal's name still counts as found.
  if (!fs::exists(fs::symlink_status(file, error))) {
    recovery.fold.lines = std::move(lines);
    return recovery;
  }
  recovery.found = true;
  const std::optional<std::string> bytes = readWholeFile(file, FileKind::Report);
  // A run stopped before its journal's heading was written had changed nothing.
  const std::optional<Journal> journal =
      bytes && bytes->find('\n') == std::string::npos ? Journal{registerFileDigest(folder), {}, {}}
                                                      : bytes ? readJournal(*bytes) : std::nullopt;
  // Returning here keeps an unreadable journal on disk.
  if (!journal) {
    recovery.unreadable = true;
    recovery.fold.lines = std::move(lines);
    return recovery;
  }
  recovery.fold = foldJournal(folder, std::move(lines), *journal, apply);
  if (!apply) return recovery;
  // The journal is removed whenever `written` tests false, which includes a spent fold or one with
  // no records, where nothing was written.
  if (!recovery.fold.spent && !journal->records.empty())
    recovery.written = writeFileReplacing(folder / kRegisterFileName, registerFileText(recovery.fold.lines));
  if (!recovery.written) fs::remove(file, error);
  return recovery;
}

}  // namespace korvath
