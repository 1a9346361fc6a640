#pragma once
// What a project run does with every drawing, decided from the register of
// the runs before and the drawings of this run's report before anything is
// written: a drawing new to the register is issued at revision A; one whose
// content changed (its fingerprint or quantity, or its row was edited) is
// issued again under its number at the next revision; an unchanged one keeps
// its files; one no longer in the report is withdrawn. --dry-run prints this
// plan and stops.
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/drawing_register.h"

namespace korvath {

// A drawing of this run's summary.
struct CurrentDrawing {
  std::size_t item = 0;  // the summary row, from 1
  SummaryRow row;
  std::string title;
  // The fingerprint of its content. A drawing the register holds must have
  // one (registerMatches says which); a new one gets its fingerprint when it
  // is written.
  std::optional<std::string> fingerprint;
  bool setUp = true;  // false: it could not be set up this run
  // Its support's mass and the row's, as the register shows them (empty when
  // not known): the lines of the drawings issued or kept take them.
  std::string massEach;
  std::string mass;
  // The fingerprint as a register written before the files' digests were kept has it (drawing_fingerprint.h).
  std::optional<std::string> earlierFingerprint;
};

enum class PlannedAction {
  Issue,         // NEW: first issue at revision A; a number is handed out
  Reissue,       // REVISED: the next revision; the old files go to superseded/
  Keep,          // UNCHANGED: its files stay (renamed when its item moved)
  Restore,       // UNCHANGED, its files missing: written again at the same revision
  KeepAsIssued,  // in the report but not produced this run: the issued files and line stay
  Withdraw,      // no longer in the report: its files go to superseded/
  Withdrawn,     // withdrawn by an earlier run, still not in the report
  Dropped,       // a first issue that failed: it never reaches the register
};

struct PlannedDrawing {
  PlannedAction action = PlannedAction::Issue;
  std::optional<std::size_t> current;    // its drawing of this run (index into the run's drawings)
  std::optional<RegisterLine> previous;  // its line in the register before the run
  RegisterLine line;                     // its line as the run leaves it
  std::string reason;

  // The run writes the drawing's files.
  bool writesFiles() const noexcept;
  // The files issued before go to superseded/ (a re-issue moves them before
  // its new files are written; a withdrawal for good).
  bool supersedesFiles() const noexcept;
  // The files issued before stay, under the names of the drawing's new item.
  bool renamesFiles() const;
};

struct PlanInputs {
  std::vector<RegisterLine> previous;  // the register as read; empty without one
  std::vector<CurrentDrawing> current;
  // Drawings of the report that this run leaves out before its summary (not
  // in the catalogue, not in the sort-order file, ...): not withdrawn for that.
  std::vector<DrawingIdentity> heldBack;
  std::string date;             // this run's, registerDate()
  bool supportNumbers = false;  // --numbering support: a new drawing's number is its support number
  // Both of an issued drawing's files are in the project folder.
  std::function<bool(const RegisterLine&)> filesPresent;
};

// The register line (index into inputs.previous) each of this run's drawings
// is paired with: by its identity; else, for a row that was edited, a line of
// the same support number and note (its lengths edited) or of the same
// support number and lengths (its note edited), in order. Lines withdrawn
// earlier pair only by identity, and lines of rows held back not at all.
std::vector<std::optional<std::size_t>> registerMatches(const PlanInputs& inputs);

// The plan: this run's drawings in summary order, then the register's other
// drawings in its order. Every drawing not withdrawn has an item of its own:
// a drawing held back follows this run's last item.
std::vector<PlannedDrawing> planReissue(const PlanInputs& inputs);

// The fingerprint a row's drawing was issued with, when the register holds
// the row itself (not withdrawn, the same quantity): as long as the inputs of
// the drawings are the same (input_stamp.h), its content is the same too.
std::optional<std::string> reusableFingerprint(const SummaryRow& row, const std::vector<RegisterLine>& previous);

// How many numbers the counter must hand out: one for each first issue, with counter numbers.
std::size_t numbersWanted(const std::vector<PlannedDrawing>& plan);

// Gives the first issues the counter's numbers, in plan order; numbers holds numbersWanted(plan).
void handOutNumbers(std::vector<PlannedDrawing>& plan, const std::vector<std::string>& numbers);

// A drawing whose files could not be written: a first issue is dropped, a
// re-issue or restore keeps the line as issued.
void markNotProduced(PlannedDrawing& planned);

// The register the run leaves: every planned line but the dropped ones.
std::vector<RegisterLine> registerAfterRun(const std::vector<PlannedDrawing>& plan);

// The status the run gives the drawing.
IssueStatus plannedStatus(PlannedAction action) noexcept;

// One line a drawing: status, item, support number, drawing number and
// revision, and the reason; then a tally ("2 new, 1 revised, 30 unchanged, 1 withdrawn").
std::string planText(const std::vector<PlannedDrawing>& plan);

// The date a run writes into the register: the local date of the moment, YYYY-MM-DD.
std::string registerDate(std::time_t moment);

}  // namespace korvath
