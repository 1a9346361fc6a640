#pragma once
// The search field on the frame's toolbar as plain data: the text typed, the
// drawings found for it and the list that drops down under the field, with
// the row that Enter opens. The desktop program mirrors it in a line edit and
// a list; opening the chosen drawing is OpenFoundDrawing's.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "catalogue/find_index.h"

namespace korvath {

class FindBoxModel {
 public:
  // The list shows the best matches only; a search that finds more is
  // narrowed by typing on.
  static constexpr std::size_t kListedMatches = 50;

  explicit FindBoxModel(const Session& session);

  // Builds the index of the session's data tree in its unit system: at
  // start-up, once the settings are read. A search after the units or the
  // tree changed builds it again first.
  void rebuildIndex();

  // The field's text changed: the matches for it, the first highlighted; the
  // list drops down when anything was found, or shows kNothingFound when the
  // text found nothing, and closes when the field is empty.
  void setText(std::string text);
  // Up and Down move the highlight within the list.
  void moveHighlight(int step);
  // The pointer rests on a row.
  void highlight(int row);
  // Escape: the list closes, the text stays.
  void close();
  // Enter (row -1: the highlighted one) or a click on a row: the drawing to
  // open, and the list closes. Nothing when the text found nothing.
  std::optional<std::string> choose(int row = -1);

  const std::string& text() const noexcept { return text_; }
  const std::vector<FindMatch>& matches() const noexcept { return found_.matches; }
  // How many drawings the text found, listed or not.
  std::size_t total() const noexcept { return found_.total; }
  int highlighted() const noexcept { return highlighted_; }  // -1: none
  bool listOpen() const noexcept { return listOpen_; }
  // A row as korvath-batch find prints it: the drawing number, two blanks, the title.
  static std::string rowText(const FindMatch& match);
  // A row of the drop-down list: the row text, then two blanks and the
  // ratings the search matched, so that drawings of one title differ.
  static std::string listRowText(const FindMatch& match);
  // The grey line the list shows when the text found nothing.
  static constexpr std::string_view kNothingFound = "No standard matches";
  // Whether the list shows kNothingFound: text typed and nothing found.
  bool showsNothingFound() const noexcept { return listOpen_ && found_.matches.empty(); }

 private:
  bool indexIsCurrent() const;

  const Session& session_;
  FindIndex index_;
  std::optional<std::filesystem::path> indexedBase_;  // none until built
  std::string text_;
  FindResult found_;
  int highlighted_ = -1;
  bool listOpen_ = false;
};

}  // namespace korvath
