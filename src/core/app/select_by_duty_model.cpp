/*
 * Builds the Select by Duty list from the typed fields. setField stores a field's text and, for
 * any field but the tag, calls refresh, which reads the fields into a Duty, asks the Tree's
 * DutySelector for the fitting standards and the misses, and fills rows_ and picks_ again. The
 * Tree (ratings index, catalogue masses and selector) is shared across refreshes and built again
 * only when the session's base folder, units or steel standard differ from those it was built for.
 * picks_ mirrors only the fitting rows, which come first in rows_, so a row index means the same
 * in both. choose and addToReport take -1 as the highlighted row.
 */
#include "app/select_by_duty_model.h"

#include <algorithm>

#include "ground/value_reader.h"

namespace korvath {

// The ratings and masses of the tree the session shows, and the selector on them.
struct SelectByDutyModel::Tree {
  // ratings is built in the initializer list from the live support, but masses are weighed through
  // start, a copy of the three keys, so later changes to the session do not reach this tree.
  Tree(const CurrentSupport& support, const ReferenceLists& references)
      : base(support.baseFolder),
        units(support.unitSystem),
        steel(support.steelStandard),
        ratings(RatingsIndex::build(support.baseFolder, support.unitSystem)) {
    start.baseFolder = base;
    start.unitSystem = units;
    start.steelStandard = steel;
    // start must be filled before this line, and the selector comes after it because it is handed
    // *masses.
    masses = std::make_unique<CatalogueMasses>(start, references, quiet);
    selector = std::make_unique<DutySelector>(ratings, *masses);
  }
  std::filesystem::path base;
  UnitSystem units;
  SteelStandard steel;
  CurrentSupport start;  // the tree, units and sections the standards are weighed in
  // A file the masses cannot read is the reports window's to say, not this list's at every key.
  MessageCounter quiet;
  RatingsIndex ratings;
  std::unique_ptr<CatalogueMasses> masses;
  std::unique_ptr<DutySelector> selector;
};

SelectByDutyModel::SelectByDutyModel(const Session& session) : session_(session) {}

SelectByDutyModel::~SelectByDutyModel() = default;

// False before the first tree is built; any one of the three keys differing forces a rebuild.
bool SelectByDutyModel::treeIsCurrent() const {
  const CurrentSupport& support = session_.support;
  return tree_ && tree_->base == support.baseFolder && tree_->units == support.unitSystem &&
         tree_->steel == support.steelStandard;
}

// Every field is trimmed; L and H fill the first two lengths and the other members are left empty
// or zero.
Duty SelectByDutyModel::duty() const {
  auto at = [this](DutyField field) { return std::string(trimBlanks(fields_[static_cast<std::size_t>(field)])); };
  return Duty{at(DutyField::Tag), at(DutyField::Type), at(DutyField::Nb), at(DutyField::Load),
              {at(DutyField::L), at(DutyField::H), {}, {}}, {}, {}, 0};
}

void SelectByDutyModel::setField(DutyField field, std::string text) {
  fields_[static_cast<std::size_t>(field)] = std::move(text);
  // The tag names the report row only: the list stays.
  if (field != DutyField::Tag) refresh();
}

const std::string& SelectByDutyModel::field(DutyField field) const { return fields_[static_cast<std::size_t>(field)]; }

// Everything is cleared first, so an empty type leaves no rows, no highlight and a prompt as the
// status.
void SelectByDutyModel::refresh() {
  rows_.clear();
  picks_.clear();
  highlighted_ = -1;
  const Duty typed = duty();
  if (typed.type.empty()) {
    status_ = "Type a support type or series";
    return;
  }
  if (!treeIsCurrent()) tree_ = std::make_unique<Tree>(session_.support, session_.references);
  const DutySelection selection = tree_->selector->select(typed);
  const UnitSystem units = tree_->units;
  for (const DutyCandidate& candidate : selection.fitting) {
    rows_.push_back({candidate.drawingNumber(), candidate.standard->row->title, massText(candidate.mass, units),
                     utilisationText(candidate.utilisation), {}, true});
    picks_.push_back({candidate.drawingNumber(), candidate.lengths});
  }
  std::size_t listed = 0;
  for (const DutyCandidate& miss : selection.misses) {
    // Short of load or length only: a miss of another bore or without a rating is no near one.
    if (listed == kListedMisses || miss.shortfall >= 1 || miss.reason.empty()) break;
    // A miss gets no pick, so its row index is at or past picks_.size() and choose and highlight
    // reject it.
    rows_.push_back({miss.drawingNumber(), miss.standard->row->title, massText(std::nullopt, units),
                     utilisationText(miss.utilisation), miss.reason, false});
    ++listed;
  }
  if (!selection.fitting.empty()) {
    const std::size_t fitting = selection.fitting.size();
    // Three fitting gives "3 standards fit, lightest first"; one gives "1 standard fits, lightest
    // first".
    status_ = std::to_string(fitting) + (fitting == 1 ? " standard fits" : " standards fit") + ", lightest first";
    highlighted_ = 0;
  } else {
    // Nothing fits: the status is the selector's problem and no row is highlighted.
    status_ = selection.problem;
  }
}

void SelectByDutyModel::moveHighlight(int step) {
  if (picks_.empty()) return;
  // With 4 picks, a step of +1 from row 3 stays at 3; from -1 (none) either step lands on row 0.
  highlighted_ = std::clamp(highlighted_ + step, 0, static_cast<int>(picks_.size()) - 1);
}

void SelectByDutyModel::highlight(int row) {
  if (row >= 0 && row < static_cast<int>(picks_.size())) highlighted_ = row;
}

// With the default -1 the highlighted row is used; if that is -1 too, nothing is chosen.
std::optional<DutyPick> SelectByDutyModel::choose(int row) const {
  if (row < 0) row = highlighted_;
  if (row < 0 || row >= static_cast<int>(picks_.size())) return std::nullopt;
  return picks_[static_cast<std::size_t>(row)];
}

// The trimmed tag becomes the row's note; appendToReport's answer is returned as it is.
std::optional<std::string> SelectByDutyModel::addToReport(const std::filesystem::path& file, int row) const {
  const std::optional<DutyPick> pick = choose(row);
  if (!pick) return std::string("Choose a standard that fits the duty first");
  const std::string tag(trimBlanks(field(DutyField::Tag)));
  const ReportRow reportRow{pick->drawingNumber, pick->lengths.l, pick->lengths.h, pick->lengths.l1, pick->lengths.l2,
                            tag, {}, 0};
  return appendToReport(file, {reportRow});
}

// Any unit system other than Inches gets the metric caption.
std::string SelectByDutyModel::unitsCaption() const {
  return session_.support.unitSystem == UnitSystem::Inches ? "Loads in lb, lengths in inches"
                                                           : "Loads in kg, lengths in millimetres";
}

}  // namespace korvath
