#pragma once
// The output options dialog as plain data: before a drawing is exported or
// shown for printing the user confirms the lengths L, H, L1 and L2 the
// standard leaves open, the number off, the drawing number to print and a
// custom note. The desktop program mirrors this model in its widgets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/current_support.h"
#include "ground/report_row.h"
#include "ground/user_interface.h"

namespace korvath {

enum class OutputAction { ExportToCad, QuickViewAndPrint };

// "Export To Cad" / "Quick View and Print": the record's text and the caption's first part.
std::string_view outputActionText(OutputAction action);
// The action a record's text names; nothing for any other text.
std::optional<OutputAction> parseOutputAction(std::string_view text);

// A length box and its label ("L =", ...): shown only for a standard that
// leaves that length open, and then filled with the standard's maximum.
struct LengthBox {
  bool visible = false;
  std::string text;
  std::string maximum;  // what the box opened with: the standard's maximum
};

// A length typed above the standard's maximum.
struct LengthOverMaximum {
  std::string name;     // "L", "H", "L1", "L2"
  std::string length;   // as typed
  std::string maximum;  // the standard's
  bool operator==(const LengthOverMaximum&) const = default;
};

class OutputOptionsModel {
 public:
  // Dialog size in twips, centred over the main frame.
  static constexpr int kWidth = 8500;
  static constexpr int kHeight = 4500;

  // Opening for the current standard: one box per length column of its
  // database, each holding the number inside the standard's maximum.
  OutputOptionsModel(const CurrentSupport& support, OutputAction action);

  OutputAction action() const { return action_; }
  // "Export To Cad Options" / "Quick View and Print Options".
  std::string caption() const;
  // "Dimensions in millimeters" or "Dimensions in Inches"; the frame shows
  // only when a length box does.
  const std::string& dimensionsCaption() const { return dimensionsCaption_; }
  bool dimensionsVisible() const { return l.visible || h.visible || l1.visible || l2.visible; }

  // The boxes, edited by the dialog.
  LengthBox l, h, l1, l2;
  std::string numberOff = "1";  // "No OFF", in the hidden Support frame
  std::string supportNumber;    // "Support Number" label, the standard's drawing number
  std::string drawingNumber;    // "Drawing Number" box
  std::string customNote;       // "Custom Note" box

  // The shown boxes whose length is above the maximum the box opened with.
  std::vector<LengthOverMaximum> lengthsOverMaximum() const;
  // Before Continue: for lengths above the standard's maximum, asks "L 2000
  // is above this standard's maximum 1500. Continue?" (one sentence a length);
  // true when there are none or the answer is Yes.
  bool confirmLengths(UserInterface& ui) const;

  // A report row's lengths in the boxes: each shown box takes the row's
  // value, or keeps the standard's maximum where the row leaves it empty. A
  // length the standard does not leave open has no box: its value is not used.
  void fillLengths(const SupportLengths& lengths);
  // The lengths Continue stores: the shown boxes' texts, empty for the others.
  SupportLengths chosenLengths() const;

  // Continue after confirmLengths: false (and nothing stored) when the
  // person does not want a length above the maximum.
  bool confirmAndContinue(CurrentSupport& support, UserInterface& ui) const;

  // Stores the boxes in the record's output fields (a hidden box gives the
  // empty text), the title of the standard from the support list, and the
  // total member length with the series extra. The caller then runs the
  // action. Cancel is simply not calling this: the record stays as it was.
  void Continue(CurrentSupport& support, UserInterface& ui) const;

 private:
  OutputAction action_;
  std::string dimensionsCaption_;
};

}  // namespace korvath
