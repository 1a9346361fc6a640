/*
 * Builds the output options dialog's model for the current standard and writes its choices back to
 * the record. The constructor asks MaximumLengthColumns which database columns hold each open
 * length, and fillFromColumns shows that box filled with the maximum read from the column. The
 * same text is kept as the box's maximum, so lengthsOverMaximum can compare later edits against
 * it. confirmLengths turns any excess into one Yes/No question. Continue copies the shown boxes,
 * number off, drawing number and note into the record, then looks up the title and recomputes the
 * total member length.
 */
#include "export/output_options.h"

#include <array>
#include <utility>

#include "ground/drawing_number.h"
#include "catalogue/series_lengths.h"
#include "catalogue/support_list.h"
#include "ground/value_reader.h"
#include "units/dimension_values.h"
#include "units/length_text.h"

namespace korvath {
namespace {

// A later column of the same kind overwrites the box.
void fillFromColumns(LengthBox& box, const std::vector<int>& columns, const CurrentSupport& support) {
  // Each column sets the box again, so with several columns of one kind the last one's maximum
  // stays; an empty list leaves the box hidden and empty.
  for (int column : columns) {
    box.visible = true;
    box.text = MaximumFromText(DimensionText(support, column), support.unitSystem);
    box.maximum = box.text;
  }
}

// The boxes in the dialog's order, with their names.
template <typename Model>
auto namedBoxes(Model& model) {
  // Pointers into the given model in the order L, H, L1, L2. The template serves both the const
  // model of lengthsOverMaximum and the mutable one of fillLengths.
  return std::array<std::pair<const char*, decltype(&model.l)>, 4>{
      {{"L", &model.l}, {"H", &model.h}, {"L1", &model.l1}, {"L2", &model.l2}}};
}

// A hidden box yields the empty text, so chosenLengths records no length for a column the standard
// does not leave open.
std::string shownText(const LengthBox& box) { return box.visible ? box.text : std::string(); }

}  // namespace

std::string_view outputActionText(OutputAction action) {
  switch (action) {
    case OutputAction::ExportToCad: return "Export To Cad";
    case OutputAction::QuickViewAndPrint: return "Quick View and Print";
  }
  // Reached only for a value outside the two enumerators, such as one made by a cast; it falls
  // back to the export text.
  return "Export To Cad";
}

std::optional<OutputAction> parseOutputAction(std::string_view text) {
  // An exact, case-sensitive match against the two texts, so "export to cad" gives nothing.
  for (OutputAction action : {OutputAction::ExportToCad, OutputAction::QuickViewAndPrint})
    if (text == outputActionText(action)) return action;
  return std::nullopt;
}

OutputOptionsModel::OutputOptionsModel(const CurrentSupport& support, OutputAction action)
    : supportNumber(support.drawingNumber),
      drawingNumber(support.drawingNumber),
      action_(action),
      dimensionsCaption_(support.unitSystem == UnitSystem::Inches ? "Dimensions in Inches"
                                                                  : "Dimensions in millimeters") {
  const MaximumLengthColumnSet columns = MaximumLengthColumns(support);
  fillFromColumns(l, columns.l, support);
  fillFromColumns(h, columns.h, support);
  fillFromColumns(l1, columns.l1, support);
  fillFromColumns(l2, columns.l2, support);
}

std::string OutputOptionsModel::caption() const {
  std::string text(outputActionText(action_));
  text += " Options";
  return text;
}

std::vector<LengthOverMaximum> OutputOptionsModel::lengthsOverMaximum() const {
  std::vector<LengthOverMaximum> over;
  for (const auto& [name, box] : namedBoxes(*this)) {
    // Hidden boxes are skipped, and so is any box whose text or maximum is not a length, so an
    // entry that is not a number never raises the question.
    if (!box->visible || !isLengthText(box->text) || !isLengthText(box->maximum)) continue;
    // Compares leading numbers: text "2000" against maximum "1500" is listed, and the listed
    // length has its outer blanks trimmed.
    if (LeadingNumber(box->text) > LeadingNumber(box->maximum))
      over.push_back({name, std::string(trimBlanks(box->text)), box->maximum});
  }
  return over;
}

bool OutputOptionsModel::confirmLengths(UserInterface& ui) const {
  const std::vector<LengthOverMaximum> over = lengthsOverMaximum();
  if (over.empty()) return true;
  std::string question;
  for (const LengthOverMaximum& length : over)
    question += length.name + " " + length.length + " is above this standard's maximum " + length.maximum + ". ";
  question += "Continue?";
  return ui.showMessage({question, caption(), MessageIcon::Question, MessageButtons::YesNo}) == MessageAnswer::Yes;
}

void OutputOptionsModel::fillLengths(const SupportLengths& lengths) {
  // These pointers must stay in namedBoxes' order, because i walks them in step with it.
  const std::array<const std::string*, 4> given = {&lengths.l, &lengths.h, &lengths.l1, &lengths.l2};
  std::size_t i = 0;
  for (const auto& [name, box] : namedBoxes(*this)) {
    const std::string& text = *given[i++];
    if (box->visible && !text.empty()) box->text = text;
  }
}

SupportLengths OutputOptionsModel::chosenLengths() const { return {shownText(l), shownText(h), shownText(l1), shownText(l2)}; }

bool OutputOptionsModel::confirmAndContinue(CurrentSupport& support, UserInterface& ui) const {
  if (!confirmLengths(ui)) return false;
  Continue(support, ui);
  return true;
}

void OutputOptionsModel::Continue(CurrentSupport& support, UserInterface& ui) const {
  const SupportLengths chosen = chosenLengths();
  support.lengthL = chosen.l;
  support.lengthH = chosen.h;
  support.lengthL1 = chosen.l1;
  support.lengthL2 = chosen.l2;
  support.supportQuantity = numberOff;
  support.outputDrawingNumber = drawingNumber;
  support.customNote = customNote;
  support.outputAction = std::string(outputActionText(action_));

  SupportLists lists;
  support.outputTitle = FindShortDescription(lists, support.baseFolder, standardCodeOf(support.drawingNumber),
                                             support.outputTitle, ui);

  // Computed only after the four lengths above are stored, since it is passed the record's new
  // values.
  support.lengthTotal =
      MemberLengthTotal(support.drawingNumber, support.lengthL, support.lengthH, support.lengthL1, support.lengthL2);
}

}  // namespace korvath
