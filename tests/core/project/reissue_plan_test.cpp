// The plan of a run from the register and the run's drawings: what is new,
// revised, unchanged and withdrawn, and why; the numbers handed out; what a
// failed drawing leaves in the register.
#include "project/reissue_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "project/issued_files.h"
#include "project/register_file.h"

namespace korvath {
namespace {

constexpr const char* kToday = "2024-03-01";

SummaryRow row(std::string number, std::string l = "0", std::string quantity = "1") {
  SummaryRow r;
  r.supportNumber = std::move(number);
  r.lengthL = std::move(l);
  r.lengthH = r.lengthL1 = r.lengthL2 = "0";
  r.customNote = "LINE 4";
  r.quantity = std::move(quantity);
  return r;
}

std::string fingerprint(char c) { return std::string(64, c); }

class ReissuePlan : public ::testing::Test {
 protected:
  void add(SummaryRow r, std::optional<std::string> print, bool setUp = true) {
    inputs.current.push_back({inputs.current.size() + 1, std::move(r), "GUIDE", std::move(print), setUp, "", "", std::nullopt});
  }
  // The register after a first run of the current drawings, numbered from 41.
  std::vector<RegisterLine> firstRun() {
    PlanInputs first = inputs;
    first.date = "2024-01-15";
    std::vector<PlannedDrawing> plan = planReissue(first);
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < numbersWanted(plan); ++i) numbers.push_back("000" + std::to_string(41 + i));
    handOutNumbers(plan, numbers);
    return registerAfterRun(plan);
  }
  std::vector<PlannedAction> actions(const std::vector<PlannedDrawing>& plan) const {
    std::vector<PlannedAction> out;
    for (const PlannedDrawing& p : plan) out.push_back(p.action);
    return out;
  }

  PlanInputs inputs{{}, {}, {}, kToday, false, [this](const RegisterLine& line) { return !missing.count(line.item); }};
  std::set<std::size_t> missing;  // items whose files are gone
};

TEST_F(ReissuePlan, AFirstRunIssuesEveryDrawingAtRevisionAWithTheCountersNumbers) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  add(row("PS-09-01-A"), std::nullopt, false);  // could not be set up: skipped, never issued
  add(row("PS-04-10-A"), std::nullopt);         // its fingerprint comes when it is written
  std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Issue, PlannedAction::Issue, PlannedAction::Issue}));
  EXPECT_EQ(plan[2].line.item, 4u);
  EXPECT_EQ(plan[2].line.fingerprint, "");
  plan.pop_back();
  EXPECT_EQ(numbersWanted(plan), 2u);
  handOutNumbers(plan, {"00041", "00042"});
  const std::vector<RegisterLine> lines = registerAfterRun(plan);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].item, 2u);
  EXPECT_EQ(lines[1].drawingNumber, "00042");
  EXPECT_EQ(lines[1].revision, "A");
  EXPECT_EQ(lines[1].status, IssueStatus::New);
  EXPECT_EQ(lines[1].date, kToday);
  EXPECT_EQ(lines[1].fingerprint, fingerprint('b'));
  EXPECT_EQ(planText(plan),
            "NEW       001 PS-01-03-A  00041 REV A  not in the register\n"
            "NEW       002 PS-02-04-A  00042 REV A  not in the register\n"
            "2 new, 0 revised, 0 unchanged, 0 withdrawn\n");
}

TEST_F(ReissuePlan, SupportNumberingNeedsNoNumbersFromTheCounter) {
  inputs.supportNumbers = true;
  add(row("PS-01-03-A"), fingerprint('a'));
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  EXPECT_EQ(numbersWanted(plan), 0u);
  EXPECT_EQ(plan[0].line.drawingNumber, "PS-01-03-A");
}

TEST_F(ReissuePlan, ARerunOfTheSameDrawingsKeepsEveryoneUnchanged) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  inputs.previous = firstRun();
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  EXPECT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Keep}));
  EXPECT_EQ(numbersWanted(plan), 0u);
  for (const PlannedDrawing& p : plan) {
    EXPECT_FALSE(p.writesFiles());
    EXPECT_FALSE(p.supersedesFiles());
    EXPECT_FALSE(p.renamesFiles());
    EXPECT_EQ(p.line.status, IssueStatus::Unchanged);
    EXPECT_EQ(p.line.date, "2024-01-15");  // of the revision, not of this run
    EXPECT_EQ(p.line.revision, "A");
  }
  EXPECT_EQ(planText(plan).substr(planText(plan).rfind('\n', planText(plan).size() - 2) + 1),
            "0 new, 0 revised, 2 unchanged, 0 withdrawn\n");
}

TEST_F(ReissuePlan, AChangedDrawingOrQuantityIsRevisedUnderItsNumber) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  add(row("PS-36-04-A", "1800"), fingerprint('c'));
  inputs.previous = firstRun();
  inputs.previous[0].revision = "Z";
  inputs.current[0].fingerprint = fingerprint('d');  // the data tree changed its drawing
  inputs.current[1].row.quantity = "3";               // the quantity moves the fingerprint too
  inputs.current[1].fingerprint = fingerprint('e');
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Reissue, PlannedAction::Reissue, PlannedAction::Keep}));
  EXPECT_EQ(plan[0].reason, "its drawing changed");
  EXPECT_EQ(plan[0].line.revision, "AA");
  EXPECT_EQ(plan[1].reason, "its quantity changed from 1 to 3");
  EXPECT_EQ(plan[1].line.revision, "B");
  for (const PlannedDrawing* p : {&plan[0], &plan[1]}) {
    EXPECT_TRUE(p->writesFiles());
    EXPECT_TRUE(p->supersedesFiles());
    EXPECT_EQ(p->line.drawingNumber, p->previous->drawingNumber);
    EXPECT_EQ(p->line.status, IssueStatus::Revised);
    EXPECT_EQ(p->line.date, kToday);
  }
  EXPECT_EQ(plan[1].line.quantity, "3");
  EXPECT_EQ(plan[1].line.fingerprint, fingerprint('e'));
  EXPECT_EQ(numbersWanted(plan), 0u);
}

TEST_F(ReissuePlan, AnEditedRowIsItsDrawingRevised) {
  add(row("PS-36-04-A", "1800"), fingerprint('a'));
  add(row("PS-36-04-A", "2400"), fingerprint('b'));
  add(row("PS-01-03-A"), fingerprint('c'));
  inputs.previous = firstRun();
  // The first row's L goes from 1800 to 2000; the third row's note changes; the
  // second row, of the same support, stays as it was.
  inputs.current[0].row.lengthL = "2000";
  inputs.current[0].fingerprint = fingerprint('d');
  inputs.current[2].row.customNote = "LINE 4A";
  inputs.current[2].row.quantity = "2";
  inputs.current[2].fingerprint = fingerprint('e');
  EXPECT_EQ(registerMatches(inputs), (std::vector<std::optional<std::size_t>>{0, 1, 2}));
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Reissue, PlannedAction::Keep, PlannedAction::Reissue}));
  EXPECT_EQ(plan[0].reason, "its L changed from \"1800\" to \"2000\"");
  EXPECT_EQ(plan[0].line.drawingNumber, "00041");
  EXPECT_EQ(plan[0].line.revision, "B");
  EXPECT_EQ(plan[0].line.identity.lengthL, "2000");
  EXPECT_EQ(plan[2].reason,
            "its custom note changed from \"LINE 4\" to \"LINE 4A\"; its quantity changed from 1 to 2");
  EXPECT_EQ(plan[2].line.drawingNumber, "00043");
  EXPECT_EQ(numbersWanted(plan), 0u);
  // Both changed at once is another drawing: the old one withdrawn, the new one issued.
  inputs.current[0].row.customNote = "LINE 9";
  EXPECT_EQ(actions(planReissue(inputs)), (std::vector{PlannedAction::Issue, PlannedAction::Keep,
                                                       PlannedAction::Reissue, PlannedAction::Withdraw}));
}

TEST_F(ReissuePlan, OnlyAnUnchangedRowOfTheRegisterReusesItsFingerprint) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  inputs.previous = firstRun();
  inputs.previous[1].status = IssueStatus::Withdrawn;
  EXPECT_EQ(reusableFingerprint(row("PS-01-03-A"), inputs.previous), fingerprint('a'));
  EXPECT_FALSE(reusableFingerprint(row("PS-01-03-A", "0", "2"), inputs.previous));  // the quantity is on the drawing
  EXPECT_FALSE(reusableFingerprint(row("PS-01-03-A", "500"), inputs.previous));
  EXPECT_FALSE(reusableFingerprint(row("PS-02-04-A"), inputs.previous));
}

TEST_F(ReissuePlan, ARowNoLongerInTheReportIsWithdrawnAndStaysSo) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  inputs.previous = firstRun();
  inputs.current.erase(inputs.current.begin());
  inputs.current[0].item = 1;
  std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Withdraw}));
  EXPECT_TRUE(plan[0].renamesFiles());  // 002-00042 is now item 1
  EXPECT_EQ(plan[0].reason, "unchanged; item 2 before, its files renamed");
  EXPECT_EQ(issuedFileStem(plan[0].line), "001-00042");
  EXPECT_TRUE(plan[1].supersedesFiles());
  EXPECT_EQ(plan[1].line.status, IssueStatus::Withdrawn);
  EXPECT_EQ(plan[1].line.date, kToday);
  EXPECT_EQ(plan[1].reason, "no longer in the report");

  // The next run: still withdrawn, nothing to do. Then the row comes back:
  // the same drawing, its number kept, at the next revision.
  inputs.previous = registerAfterRun(plan);
  inputs.date = "2024-04-01";
  plan = planReissue(inputs);
  EXPECT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Withdrawn}));
  EXPECT_EQ(plan[1].line, inputs.previous[1]);
  add(row("PS-01-03-A"), fingerprint('a'));
  inputs.previous = registerAfterRun(plan);
  plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Reissue}));
  EXPECT_EQ(plan[1].reason, "back in the report (withdrawn 2024-03-01)");
  EXPECT_EQ(plan[1].line.drawingNumber, "00041");
  EXPECT_EQ(plan[1].line.revision, "B");
  EXPECT_FALSE(plan[1].supersedesFiles());  // its files went there when it was withdrawn
}

TEST_F(ReissuePlan, ANewRowTakesTheNextNumberAndMovesTheOthersItems) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  inputs.previous = firstRun();
  inputs.current.insert(inputs.current.begin() + 1, {2, row("PS-01-05-A"), "GUIDE", fingerprint('c'), true, "", "", std::nullopt});
  inputs.current[2].item = 3;
  std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Issue, PlannedAction::Keep}));
  ASSERT_EQ(numbersWanted(plan), 1u);
  handOutNumbers(plan, {"00043"});
  EXPECT_EQ(plan[1].line.drawingNumber, "00043");
  EXPECT_EQ(plan[1].line.item, 2u);
  EXPECT_FALSE(plan[0].renamesFiles());
  EXPECT_TRUE(plan[2].renamesFiles());
  EXPECT_EQ(issuedFileStem(*plan[2].previous), "002-00042");
  EXPECT_EQ(issuedFileStem(plan[2].line), "003-00042");
}

TEST_F(ReissuePlan, AnUnchangedDrawingWithoutItsFilesIsWrittenAgainAtItsRevision) {
  add(row("PS-01-03-A"), fingerprint('a'));
  inputs.previous = firstRun();
  missing.insert(1);
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Restore}));
  EXPECT_TRUE(plan[0].writesFiles());
  EXPECT_EQ(plan[0].line.revision, "A");
  EXPECT_EQ(plan[0].line.status, IssueStatus::Unchanged);
  EXPECT_EQ(plan[0].line.date, "2024-01-15");
}

TEST_F(ReissuePlan, ARegisterWrittenBeforeTheFilesDigestsIsComparedByItsEarlierFingerprintOnce) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  inputs.previous = firstRun();
  // Both lines hold the earlier fingerprint; the second's files have their digests, so it is of this register.
  for (RegisterLine& line : inputs.previous) line.fingerprint = fingerprint('e');
  inputs.previous[1].dxfDigest = inputs.previous[1].pdfDigest = fingerprint('d');
  for (CurrentDrawing& drawing : inputs.current) drawing.earlierFingerprint = fingerprint('e');
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::Reissue}));
  EXPECT_EQ(plan[0].line.fingerprint, fingerprint('a'));  // kept under the fingerprint as it is now taken
  EXPECT_EQ(plan[0].line.revision, "A");
  EXPECT_EQ(plan[1].line.revision, "B");
}

TEST_F(ReissuePlan, DrawingsNotProducedKeepWhatWasIssued) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  add(row("PS-04-10-A"), fingerprint('c'));
  inputs.previous = firstRun();
  inputs.previous[0].status = IssueStatus::Revised;
  // Item 1 cannot be set up now; item 3 is left out of the run (say, no longer
  // in the sort-order file): neither is withdrawn. Item 2 changed but its files fail.
  inputs.current[0].setUp = false;
  inputs.current[1].fingerprint = fingerprint('x');
  inputs.heldBack.push_back(identityOf(inputs.current[2].row));
  inputs.current.pop_back();
  add(row("PS-05-10-A"), fingerprint('d'));  // takes item 3
  std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::KeepAsIssued, PlannedAction::Reissue, PlannedAction::Issue,
                                        PlannedAction::KeepAsIssued}));
  EXPECT_EQ(plan[0].line.revision, "A");
  EXPECT_EQ(plan[0].line.status, IssueStatus::Unchanged);
  EXPECT_EQ(plan[3].line.item, 4u);  // after the run's items, so no two drawings share one
  EXPECT_TRUE(plan[3].renamesFiles());
  EXPECT_EQ(plan[3].reason, "left out of this run: kept as issued");

  markNotProduced(plan[1]);
  markNotProduced(plan[2]);
  EXPECT_EQ(plan[1].action, PlannedAction::KeepAsIssued);
  EXPECT_EQ(plan[1].line.revision, "A");
  EXPECT_EQ(plan[1].line.fingerprint, fingerprint('b'));  // so the next run tries again
  EXPECT_EQ(plan[2].action, PlannedAction::Dropped);
  const std::vector<RegisterLine> lines = registerAfterRun(plan);
  ASSERT_EQ(lines.size(), 3u);
  // A register the next run can read: every item once.
  EXPECT_FALSE(readRegister(registerFileText(lines)).fault);
}

TEST_F(ReissuePlan, TheMassesOfARunsDrawingsAreThisRunsAndTheOthersKeepTheirs) {
  add(row("PS-01-03-A"), fingerprint('a'));
  add(row("PS-02-04-A"), fingerprint('b'));
  add(row("PS-04-10-A"), fingerprint('c'));
  for (CurrentDrawing& drawing : inputs.current) drawing.massEach = drawing.mass = "10.5";
  inputs.previous = firstRun();
  EXPECT_EQ(inputs.previous[0].massEach, "10.5");

  // The unit masses were edited: no drawing changes, every mass does. Item 2
  // cannot be set up and keeps what was issued; item 3 is withdrawn.
  inputs.current.pop_back();
  inputs.current[0].massEach = "12.25";
  inputs.current[0].mass = "";  // not known now
  inputs.current[1].massEach = inputs.current[1].mass = "99";
  inputs.current[1].setUp = false;
  const std::vector<PlannedDrawing> plan = planReissue(inputs);
  ASSERT_EQ(actions(plan), (std::vector{PlannedAction::Keep, PlannedAction::KeepAsIssued, PlannedAction::Withdraw}));
  EXPECT_EQ(plan[0].line.massEach, "12.25");
  EXPECT_EQ(plan[0].line.mass, "");
  for (const PlannedDrawing* kept : {&plan[1], &plan[2]}) {
    EXPECT_EQ(kept->line.massEach, "10.5");
    EXPECT_EQ(kept->line.mass, "10.5");
  }
}

TEST(RegisterDate, IsTheLocalDateOfTheMoment) {
  EXPECT_EQ(registerDate(1700000000).size(), 10u);
  EXPECT_TRUE(registerDate(1700000000) == "2023-11-14" || registerDate(1700000000) == "2023-11-15")
      << registerDate(1700000000);
}

}  // namespace
}  // namespace korvath
