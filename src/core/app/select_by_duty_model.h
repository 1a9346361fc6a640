#pragma once
// The Select by Duty window as plain data: the duty typed (type, NB, load,
// L, H and a tag), the standards that fit it, lightest first, each with its
// mass and utilisation, then the ones that just miss, greyed, with the
// reason. Enter or a double-click opens the highlighted standard with the
// duty's lengths; Add to Report appends its row to a report file. The
// desktop program mirrors it in a dialog.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/duty_selection.h"
#include "app/session.h"
#include "catalogue/duty_list.h"
#include "catalogue/standard_ratings.h"

namespace korvath {

enum class DutyField { Type, Nb, Load, L, H, Tag };

// A standard of the list.
struct DutyListRow {
  std::string drawingNumber;
  std::string title;
  std::string mass;         // "182.8 kg", "" when not known
  std::string utilisation;  // "80 %", "" without a load
  std::string reason;       // a miss: why it does not fit
  bool fits = true;         // false: greyed, and neither opened nor added
  bool operator==(const DutyListRow&) const = default;
};

// The standard to open and the lengths its output options are to show.
struct DutyPick {
  std::string drawingNumber;
  SupportLengths lengths;
  bool operator==(const DutyPick&) const = default;
};

class SelectByDutyModel {
 public:
  // The misses listed after the standards that fit: the nearest, and only
  // those short of a load or length (not of another type, bore or rating).
  static constexpr std::size_t kListedMisses = DutySelector::kDescribedMisses;

  explicit SelectByDutyModel(const Session& session);
  ~SelectByDutyModel();

  // A field changed: the list is made again for the duty (the ratings are
  // indexed again first when the tree, units or sections changed).
  void setField(DutyField field, std::string text);
  const std::string& field(DutyField field) const;

  const std::vector<DutyListRow>& rows() const noexcept { return rows_; }
  // Under the list: how many fit, or why none does ("no GOAL POST standard covers ...").
  const std::string& status() const noexcept { return status_; }
  int highlighted() const noexcept { return highlighted_; }  // -1: none
  void moveHighlight(int step);
  void highlight(int row);

  // Enter (row -1: the highlighted one) or a double-click: the standard and
  // the duty's lengths it leaves open; nothing for a greyed row or none.
  std::optional<DutyPick> choose(int row = -1) const;
  // Add to Report: the chosen row appended to the report file (started with
  // its title line when there is none), the tag as its note. The problem
  // when nothing is chosen or the file is no report or cannot be written.
  std::optional<std::string> addToReport(const std::filesystem::path& file, int row = -1) const;

  // The units of the lengths and loads typed: "millimetres and kg" or "inches and lb".
  std::string unitsCaption() const;

 private:
  struct Tree;
  void refresh();
  bool treeIsCurrent() const;
  Duty duty() const;

  const Session& session_;
  std::array<std::string, 6> fields_;
  std::unique_ptr<Tree> tree_;
  std::vector<DutyListRow> rows_;
  std::vector<DutyPick> picks_;  // of the fitting rows, in their order
  std::string status_;
  int highlighted_ = -1;
};

}  // namespace korvath
