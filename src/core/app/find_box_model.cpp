/*
 * Holds the search field's state. Each setText rebuilds the find index if the session's base
 * folder or unit system changed since the last build, then fetches up to kListedMatches matches
 * and highlights the first. Highlight moves and choose act only on the matches of the last search.
 */
#include "app/find_box_model.h"

#include <algorithm>

#include "catalogue/find_entries.h"

namespace korvath {

FindBoxModel::FindBoxModel(const Session& session) : session_(session) {}

bool FindBoxModel::indexIsCurrent() const {
  // Before the first build indexedBase_ is empty, so the index counts as stale and the first
  // setText builds it.
  return indexedBase_ && *indexedBase_ == session_.support.baseFolder && index_.units() == session_.support.unitSystem;
}

void FindBoxModel::rebuildIndex() {
  index_ = buildFindIndex(session_.support.baseFolder, session_.support.unitSystem);
  indexedBase_ = session_.support.baseFolder;
}

void FindBoxModel::setText(std::string text) {
  text_ = std::move(text);
  if (!indexIsCurrent()) rebuildIndex();
  found_ = index_.find(text_, kListedMatches);
  highlighted_ = found_.matches.empty() ? -1 : 0;
  // Text that finds nothing says so in the list rather than leave the user guessing.
  listOpen_ = !found_.matches.empty() || text_.find_first_not_of(' ') != std::string::npos;
}

void FindBoxModel::moveHighlight(int step) {
  if (!listOpen_ || found_.matches.empty()) return;
  const int last = static_cast<int>(found_.matches.size()) - 1;
  // Clamping stops at the first and last rows rather than wrapping: Up on row 0 stays at 0.
  highlighted_ = std::clamp(highlighted_ + step, 0, last);
}

void FindBoxModel::highlight(int row) {
  if (row >= 0 && row < static_cast<int>(found_.matches.size())) highlighted_ = row;
}

void FindBoxModel::close() { listOpen_ = false; }

std::optional<std::string> FindBoxModel::choose(int row) {
  // With nothing highlighted, row stays -1 and the bounds check below returns nothing.
  if (row < 0) row = highlighted_;
  // The list closes even when no drawing is returned.
  listOpen_ = false;
  if (row < 0 || row >= static_cast<int>(found_.matches.size())) return std::nullopt;
  highlighted_ = row;
  return found_.matches[static_cast<std::size_t>(row)].drawingNumber;
}

std::string FindBoxModel::rowText(const FindMatch& match) { return match.drawingNumber + "  " + match.title; }

std::string FindBoxModel::listRowText(const FindMatch& match) {
  return match.ratings.empty() ? rowText(match) : rowText(match) + "  " + match.ratings;
}

}  // namespace korvath
