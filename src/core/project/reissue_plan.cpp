/*
 * Decides what a run does with each drawing before any file is written. registerMatches pairs this
 * run's drawings with register lines. planReissue turns each pairing into a PlannedDrawing, then
 * adds one for each register line left unpaired. numbersWanted and handOutNumbers fill in the
 * counter numbers that first issues lack, markNotProduced reverts a drawing whose files could not
 * be written, and registerAfterRun collects the lines the register keeps. planText renders the
 * same plan as text. No function here touches files: whether files are present comes in only
 * through PlanInputs::filesPresent.
 */
#include "project/reissue_plan.h"

#include <algorithm>
#include <array>
#include <set>

#include "project/issued_files.h"
#include "project/revision_letters.h"

namespace korvath {
namespace {

// The line of a first issue.
RegisterLine firstIssue(const CurrentDrawing& drawing, const PlanInputs& inputs) {
  RegisterLine line;
  line.item = drawing.item;
  line.identity = identityOf(drawing.row);
  line.title = drawing.title;
  line.quantity = drawing.row.quantity;
  line.massEach = drawing.massEach;
  line.mass = drawing.mass;
  // With support numbering, the number is the support number. Otherwise it stays empty, which is
  // what numbersWanted counts and handOutNumbers fills.
  line.drawingNumber = inputs.supportNumbers ? drawing.row.supportNumber : std::string();
  line.revision = std::string(kFirstRevision);
  line.status = IssueStatus::New;
  line.date = inputs.date;
  line.fingerprint = drawing.fingerprint.value_or(std::string());  // a new drawing's comes when it is written
  return line;
}

// What changed in a row that was edited, for the reason of its revision.
std::string editedFields(const DrawingIdentity& before, const DrawingIdentity& now) {
  // A table of member pointers lets one loop compare the four lengths and the note. The loop
  // reports only these five fields, in this order.
  const struct {
    const char* name;
    const std::string DrawingIdentity::*field;
  } fields[] = {{"L", &DrawingIdentity::lengthL},   {"H", &DrawingIdentity::lengthH},
                {"L1", &DrawingIdentity::lengthL1}, {"L2", &DrawingIdentity::lengthL2},
                {"custom note", &DrawingIdentity::customNote}};
  std::string text;
  for (const auto& field : fields) {
    // Example: L going from "1200" to "1500" gives: its L changed from "1200" to "1500". A second
    // changed field is joined with ", ".
    if (before.*field.field == now.*field.field) continue;
    if (!text.empty()) text += ", ";
    text += std::string("its ") + field.name + " changed from \"" + before.*field.field + "\" to \"" +
            now.*field.field + "\"";
  }
  return text;
}

// A drawing of this run that the register knows (by its identity, or as the
// drawing of an edited row).
PlannedDrawing plannedAgain(const CurrentDrawing& drawing, const RegisterLine& previous, const PlanInputs& inputs) {
  PlannedDrawing planned;
  planned.previous = previous;
  // The line starts as a copy of the previous one, so anything no branch below sets (drawing
  // number, revision, digests) carries over. Only the item is always this run's.
  planned.line = previous;
  planned.line.item = drawing.item;
  // Without a fingerprint the content cannot be compared. The issued line stays as it was, apart
  // from its item and an Unchanged status, even if the row was edited or its quantity changed.
  if (!drawing.setUp || !drawing.fingerprint) {
    planned.action = PlannedAction::KeepAsIssued;
    planned.line.status = IssueStatus::Unchanged;
    planned.reason = "not produced by this run: kept as issued";
    return planned;
  }
  // The masses follow the unit masses, which a drawing does not show.
  planned.line.massEach = drawing.massEach;
  planned.line.mass = drawing.mass;
  const DrawingIdentity identity = identityOf(drawing.row);
  const bool withdrawn = previous.status == IssueStatus::Withdrawn;
  const bool edited = identity != previous.identity;
  // A line of a register written before the files' digests were kept holds the earlier fingerprint.
  const bool earlierLine = previous.dxfDigest.empty() && previous.pdfDigest.empty();
  const bool sameContent = *drawing.fingerprint == previous.fingerprint ||
                           (earlierLine && drawing.earlierFingerprint == previous.fingerprint);
  // A new quantity counts as a change even when the fingerprint is the same.
  const bool changed = !sameContent || drawing.row.quantity != previous.quantity;
  // A withdrawn line that is paired again is always re-issued at a new revision, even when its
  // content is the same.
  if (withdrawn || edited || changed) {
    planned.action = PlannedAction::Reissue;
    planned.line.identity = identity;
    planned.line.title = drawing.title;
    planned.line.quantity = drawing.row.quantity;
    // The drawing number carries over from the previous line: a re-issue keeps its number and
    // moves only the revision.
    planned.line.revision = nextRevision(previous.revision);
    planned.line.status = IssueStatus::Revised;
    planned.line.date = inputs.date;
    planned.line.fingerprint = *drawing.fingerprint;
    std::vector<std::string> reasons;
    if (withdrawn) reasons.push_back("back in the report (withdrawn " + previous.date + ")");
    if (edited) reasons.push_back(editedFields(previous.identity, identity));
    if (drawing.row.quantity != previous.quantity)
      reasons.push_back("its quantity changed from " + previous.quantity + " to " + drawing.row.quantity);
    // The list can be empty only when the fingerprint alone differs, since a withdrawal, an edit
    // and a quantity change each add their own reason.
    if (reasons.empty()) reasons.push_back("its drawing changed");
    // Joins the reasons with "; ", e.g. its L changed from "900" to "950"; its quantity changed
    // from 2 to 4.
    for (const std::string& reason : reasons) planned.reason += (planned.reason.empty() ? "" : "; ") + reason;
    return planned;
  }
  planned.line.status = IssueStatus::Unchanged;
  // The fingerprint is stored even when the content is unchanged, so a line matched through
  // earlierFingerprint is written back with the current one.
  planned.line.fingerprint = *drawing.fingerprint;
  if (!inputs.filesPresent(previous)) {
    planned.action = PlannedAction::Restore;
    planned.reason = "unchanged, but its files are missing or not as issued: made again";
  } else {
    planned.action = PlannedAction::Keep;
    // A moved item is noted here; renamesFiles then finds the changed file stem, and the kept
    // files are renamed.
    planned.reason = previous.item == drawing.item
                         ? "unchanged"
                         : "unchanged; item " + std::to_string(previous.item) + " before, its files renamed";
  }
  return planned;
}

// A drawing of the register that this run's summary does not hold.
PlannedDrawing plannedAbsent(const RegisterLine& previous, bool heldBack, std::size_t& nextItem,
                             const PlanInputs& inputs) {
  PlannedDrawing planned;
  planned.previous = previous;
  planned.line = previous;
  // An already withdrawn line stays exactly as it was, its item and date included.
  if (previous.status == IssueStatus::Withdrawn) {
    planned.action = PlannedAction::Withdrawn;
    planned.reason = "withdrawn " + previous.date;
  } else if (heldBack) {
    planned.action = PlannedAction::KeepAsIssued;
    // nextItem is passed by reference, so drawings held back take consecutive items after the
    // run's last item, in register order.
    planned.line.item = nextItem++;
    planned.line.status = IssueStatus::Unchanged;
    planned.reason = "left out of this run: kept as issued";
  } else {
    // A withdrawal keeps the item, number and revision; only the status and date change.
    planned.action = PlannedAction::Withdraw;
    planned.line.status = IssueStatus::Withdrawn;
    planned.line.date = inputs.date;
    planned.reason = "no longer in the report";
  }
  return planned;
}

}  // namespace

std::vector<std::optional<std::size_t>> registerMatches(const PlanInputs& inputs) {
  // paired[i] holds the index of the register line for drawing i. taken stops one line from
  // pairing with two drawings.
  std::vector<std::optional<std::size_t>> paired(inputs.current.size());
  std::vector<bool> taken(inputs.previous.size(), false);
  const std::set<DrawingIdentity> heldBack(inputs.heldBack.begin(), inputs.heldBack.end());
  // Each pass walks the drawings still unpaired, in summary order, and gives each one the first
  // untaken matching line, in register order. The looser passes skip withdrawn lines and held-back
  // lines.
  const auto pair = [&](auto sameDrawing, bool exact) {
    for (std::size_t i = 0; i < inputs.current.size(); ++i) {
      if (paired[i]) continue;
      const DrawingIdentity identity = identityOf(inputs.current[i].row);
      for (std::size_t l = 0; l < inputs.previous.size(); ++l) {
        const RegisterLine& line = inputs.previous[l];
        if (taken[l] || !sameDrawing(line.identity, identity)) continue;
        if (!exact && (line.status == IssueStatus::Withdrawn || heldBack.count(line.identity))) continue;
        paired[i] = l;
        taken[l] = true;
        break;
      }
    }
  };
  // Exact identity goes first for every drawing, so a looser pass cannot take a line whose own
  // drawing is still in the report.
  pair([](const DrawingIdentity& a, const DrawingIdentity& b) { return a == b; }, true);
  pair([](const DrawingIdentity& a, const DrawingIdentity& b) {
         return a.supportNumber == b.supportNumber && a.customNote == b.customNote;
       },
       false);
  // A row whose lengths and note were both edited matches no pass. If it is set up it is issued as
  // new, and its old line becomes absent.
  pair([](const DrawingIdentity& a, const DrawingIdentity& b) {
         return a.supportNumber == b.supportNumber && a.lengthL == b.lengthL && a.lengthH == b.lengthH &&
                a.lengthL1 == b.lengthL1 && a.lengthL2 == b.lengthL2;
       },
       false);
  return paired;
}

bool PlannedDrawing::writesFiles() const noexcept {
  return action == PlannedAction::Issue || action == PlannedAction::Reissue || action == PlannedAction::Restore;
}

bool PlannedDrawing::supersedesFiles() const noexcept {
  if (action == PlannedAction::Withdraw) return true;
  // A re-issue of a line that was already withdrawn moves no files to superseded/.
  return action == PlannedAction::Reissue && previous && previous->status != IssueStatus::Withdrawn;
}

bool PlannedDrawing::renamesFiles() const {
  const bool stays = action == PlannedAction::Keep || action == PlannedAction::Restore ||
                     action == PlannedAction::KeepAsIssued;
  // Compares the file stems of the old and new lines, so a kept drawing whose item moved has its
  // files renamed. Issue and Reissue write their files instead.
  return stays && previous && issuedFileStem(*previous) != issuedFileStem(line);
}

std::vector<PlannedDrawing> planReissue(const PlanInputs& inputs) {
  const std::vector<std::optional<std::size_t>> paired = registerMatches(inputs);
  std::vector<PlannedDrawing> plan;
  std::vector<bool> planned(inputs.previous.size(), false);
  std::size_t lastItem = 0;
  for (std::size_t i = 0; i < inputs.current.size(); ++i) {
    const CurrentDrawing& drawing = inputs.current[i];
    // lastItem is updated before a drawing can be skipped, so held-back lines are numbered after
    // every row of the summary, the skipped ones included.
    lastItem = std::max(lastItem, drawing.item);
    if (paired[i]) {
      plan.push_back(plannedAgain(drawing, inputs.previous[*paired[i]], inputs));
      planned[*paired[i]] = true;
    } else if (drawing.setUp) {
      PlannedDrawing issue;
      issue.action = PlannedAction::Issue;
      issue.line = firstIssue(drawing, inputs);
      issue.reason = "not in the register";
      plan.push_back(std::move(issue));
    } else {
      // A drawing that was not set up and has no register line gets no entry in the plan.
      continue;  // skipped, and never issued
    }
    plan.back().current = i;
  }

  const std::set<DrawingIdentity> heldBack(inputs.heldBack.begin(), inputs.heldBack.end());
  std::size_t nextItem = lastItem + 1;
  // Register lines that no drawing paired with follow, in register order.
  for (std::size_t l = 0; l < inputs.previous.size(); ++l) {
    const RegisterLine& line = inputs.previous[l];
    if (!planned[l]) plan.push_back(plannedAbsent(line, heldBack.count(line.identity) > 0, nextItem, inputs));
  }
  return plan;
}

std::optional<std::string> reusableFingerprint(const SummaryRow& row, const std::vector<RegisterLine>& previous) {
  const DrawingIdentity identity = identityOf(row);
  // Only the first line with this identity counts: if it is withdrawn or has a different quantity,
  // the result is nothing, and no later line is tried.
  for (const RegisterLine& line : previous)
    if (line.identity == identity)
      return line.status != IssueStatus::Withdrawn && line.quantity == row.quantity
                 ? std::optional<std::string>(line.fingerprint)
                 : std::nullopt;
  return std::nullopt;
}

std::size_t numbersWanted(const std::vector<PlannedDrawing>& plan) {
  return static_cast<std::size_t>(std::count_if(plan.begin(), plan.end(), [](const PlannedDrawing& planned) {
    return planned.action == PlannedAction::Issue && planned.line.drawingNumber.empty();
  }));
}

void handOutNumbers(std::vector<PlannedDrawing>& plan, const std::vector<std::string>& numbers) {
  auto number = numbers.begin();
  for (PlannedDrawing& planned : plan)
    if (planned.action == PlannedAction::Issue && planned.line.drawingNumber.empty() && number != numbers.end())
      planned.line.drawingNumber = *number++;
}

void markNotProduced(PlannedDrawing& planned) {
  if (planned.action == PlannedAction::Issue) {
    // A dropped first issue is left out by registerAfterRun and is not counted by planText.
    planned.action = PlannedAction::Dropped;
    return;
  }
  // Actions that write no files are left alone, and so is a Reissue or Restore without a previous
  // line.
  if (!planned.writesFiles() || !planned.previous) return;
  const std::size_t item = planned.line.item;
  const bool withdrawn = planned.previous->status == IssueStatus::Withdrawn;
  planned.action = withdrawn ? PlannedAction::Withdrawn : PlannedAction::KeepAsIssued;
  // The whole previous line comes back, its revision and fingerprint included. The item was saved
  // first so that a kept drawing holds this run's item.
  planned.line = *planned.previous;
  if (withdrawn) {
    planned.reason = "not produced by this run: stays withdrawn";
    return;
  }
  planned.line.item = item;
  planned.line.status = IssueStatus::Unchanged;
  planned.reason = "not produced by this run: kept as issued";
}

std::vector<RegisterLine> registerAfterRun(const std::vector<PlannedDrawing>& plan) {
  std::vector<RegisterLine> lines;
  for (const PlannedDrawing& planned : plan)
    if (planned.action != PlannedAction::Dropped) lines.push_back(planned.line);
  return lines;
}

IssueStatus plannedStatus(PlannedAction action) noexcept {
  switch (action) {
    case PlannedAction::Issue:
    case PlannedAction::Dropped: return IssueStatus::New;
    case PlannedAction::Reissue: return IssueStatus::Revised;
    case PlannedAction::Keep:
    case PlannedAction::Restore:
    case PlannedAction::KeepAsIssued: return IssueStatus::Unchanged;
    case PlannedAction::Withdraw:
    case PlannedAction::Withdrawn: return IssueStatus::Withdrawn;
  }
  // Reached only for a value outside the enumerators.
  return IssueStatus::New;
}

std::string planText(const std::vector<PlannedDrawing>& plan) {
  std::string text;
  std::array<std::size_t, 4> counts{};
  for (const PlannedDrawing& planned : plan) {
    if (planned.action == PlannedAction::Dropped) continue;
    const IssueStatus status = plannedStatus(planned.action);
    // Counts by IssueStatus's underlying value; the tally below reads slots 0 to 3 as new,
    // revised, unchanged and withdrawn.
    ++counts[static_cast<std::size_t>(status)];
    const RegisterLine& line = planned.line;
    std::string statusColumn(issueStatusText(status));
    // Pads or truncates the status word to ten characters, so the items line up in a column.
    statusColumn.resize(10, ' ');
    const std::string number = line.drawingNumber.empty() ? "(no number)" : line.drawingNumber;
    text += statusColumn + itemText(line.item) + " " + line.identity.supportNumber + "  " + number + " REV " +
            line.revision + "  " + planned.reason + "\n";
  }
  text += std::to_string(counts[0]) + " new, " + std::to_string(counts[1]) + " revised, " +
          std::to_string(counts[2]) + " unchanged, " + std::to_string(counts[3]) + " withdrawn\n";
  return text;
}

std::string registerDate(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  // Sixteen bytes hold the ten-character YYYY-MM-DD text and its terminator. localtime_r is the
  // POSIX reentrant form that fills the caller's tm.
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace korvath
