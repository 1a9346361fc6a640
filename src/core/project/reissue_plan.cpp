#include "project/reissue_plan.h"

#include <algorithm>
#include <array>
#include <map>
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
  line.drawingNumber = inputs.supportNumbers ? drawing.row.supportNumber : std::string();
  line.revision = std::string(kFirstRevision);
  line.status = IssueStatus::New;
  line.date = inputs.date;
  line.fingerprint = *drawing.fingerprint;
  return line;
}

// A drawing of this run that the register knows.
PlannedDrawing plannedAgain(const CurrentDrawing& drawing, const RegisterLine& previous, const PlanInputs& inputs) {
  PlannedDrawing planned;
  planned.previous = previous;
  planned.line = previous;
  planned.line.item = drawing.item;
  if (!drawing.fingerprint) {
    planned.action = PlannedAction::KeepAsIssued;
    planned.line.status = IssueStatus::Unchanged;
    planned.reason = "not produced by this run: kept as issued";
    return planned;
  }
  const bool withdrawn = previous.status == IssueStatus::Withdrawn;
  const bool changed = *drawing.fingerprint != previous.fingerprint || drawing.row.quantity != previous.quantity;
  if (withdrawn || changed) {
    planned.action = PlannedAction::Reissue;
    planned.line.title = drawing.title;
    planned.line.quantity = drawing.row.quantity;
    planned.line.revision = nextRevision(previous.revision);
    planned.line.status = IssueStatus::Revised;
    planned.line.date = inputs.date;
    planned.line.fingerprint = *drawing.fingerprint;
    if (withdrawn)
      planned.reason = "back in the report (withdrawn " + previous.date + ")";
    else if (drawing.row.quantity != previous.quantity)
      planned.reason = "its quantity changed from " + previous.quantity + " to " + drawing.row.quantity;
    else
      planned.reason = "its drawing changed";
    return planned;
  }
  planned.line.status = IssueStatus::Unchanged;
  if (!inputs.filesPresent(previous)) {
    planned.action = PlannedAction::Restore;
    planned.reason = "unchanged, but its files are missing: written again";
  } else {
    planned.action = PlannedAction::Keep;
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
  if (previous.status == IssueStatus::Withdrawn) {
    planned.action = PlannedAction::Withdrawn;
    planned.reason = "withdrawn " + previous.date;
  } else if (heldBack) {
    planned.action = PlannedAction::KeepAsIssued;
    planned.line.item = nextItem++;
    planned.line.status = IssueStatus::Unchanged;
    planned.reason = "left out of this run: kept as issued";
  } else {
    planned.action = PlannedAction::Withdraw;
    planned.line.status = IssueStatus::Withdrawn;
    planned.line.date = inputs.date;
    planned.reason = "no longer in the report";
  }
  return planned;
}

}  // namespace

bool PlannedDrawing::writesFiles() const noexcept {
  return action == PlannedAction::Issue || action == PlannedAction::Reissue || action == PlannedAction::Restore;
}

bool PlannedDrawing::supersedesFiles() const noexcept {
  if (action == PlannedAction::Withdraw) return true;
  return action == PlannedAction::Reissue && previous && previous->status != IssueStatus::Withdrawn;
}

bool PlannedDrawing::renamesFiles() const {
  const bool stays = action == PlannedAction::Keep || action == PlannedAction::Restore ||
                     action == PlannedAction::KeepAsIssued;
  return stays && previous && issuedFileStem(*previous) != issuedFileStem(line);
}

std::vector<PlannedDrawing> planReissue(const PlanInputs& inputs) {
  std::map<DrawingIdentity, const RegisterLine*> registered;
  for (const RegisterLine& line : inputs.previous) registered.emplace(line.identity, &line);

  std::vector<PlannedDrawing> plan;
  std::set<DrawingIdentity> planned;
  std::size_t lastItem = 0;
  for (std::size_t i = 0; i < inputs.current.size(); ++i) {
    const CurrentDrawing& drawing = inputs.current[i];
    lastItem = std::max(lastItem, drawing.item);
    const DrawingIdentity identity = identityOf(drawing.row);
    const auto known = registered.find(identity);
    if (known == registered.end()) {
      if (!drawing.fingerprint) continue;  // skipped, and never issued
      PlannedDrawing issue;
      issue.action = PlannedAction::Issue;
      issue.line = firstIssue(drawing, inputs);
      issue.reason = "not in the register";
      issue.current = i;
      plan.push_back(std::move(issue));
    } else {
      plan.push_back(plannedAgain(drawing, *known->second, inputs));
      plan.back().current = i;
    }
    planned.insert(identity);
  }

  const std::set<DrawingIdentity> heldBack(inputs.heldBack.begin(), inputs.heldBack.end());
  std::size_t nextItem = lastItem + 1;
  for (const RegisterLine& line : inputs.previous)
    if (!planned.count(line.identity))
      plan.push_back(plannedAbsent(line, heldBack.count(line.identity) > 0, nextItem, inputs));
  return plan;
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
    planned.action = PlannedAction::Dropped;
    return;
  }
  if (!planned.writesFiles() || !planned.previous) return;
  const std::size_t item = planned.line.item;
  const bool withdrawn = planned.previous->status == IssueStatus::Withdrawn;
  planned.action = withdrawn ? PlannedAction::Withdrawn : PlannedAction::KeepAsIssued;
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
  return IssueStatus::New;
}

std::string planText(const std::vector<PlannedDrawing>& plan) {
  std::string text;
  std::array<std::size_t, 4> counts{};
  for (const PlannedDrawing& planned : plan) {
    if (planned.action == PlannedAction::Dropped) continue;
    const IssueStatus status = plannedStatus(planned.action);
    ++counts[static_cast<std::size_t>(status)];
    const RegisterLine& line = planned.line;
    std::string statusColumn(issueStatusText(status));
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
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace korvath
